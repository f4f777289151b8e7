#pragma once
// The second-edition Tapfellows editor's geometry without dependencies: the 500 x 422 window,
// its bands and control groups, every placed control (relative to its group) and the sizes of
// the pictures the skin tool draws. The editor places its controls from these numbers and the
// skin tool draws the backgrounds' seats and labels from the same ones.

namespace tapfellows_skin_ed2 {

struct Pt {
  int x, y;
};
struct Group {
  int x, y, w, h;
};
// A bounding box relative to its control's position.
struct Rect {
  int l, t, r, b;
};

inline constexpr int W_TOTAL = 500;
inline constexpr int H_TOTAL = 422;

// Background bands, top to bottom.
inline constexpr int BG_TOP_H = 120;
inline constexpr int BG_DELAY_H = 122;
inline constexpr int BG_MAIN_H = 58;
inline constexpr int Y_DELAY1 = BG_TOP_H;
inline constexpr int Y_MAIN = Y_DELAY1 + BG_DELAY_H;
inline constexpr int Y_DELAY2 = Y_MAIN + BG_MAIN_H;

// Control-group rows and columns.
inline constexpr int ROW_FIRST_H = 62;
inline constexpr int ROW_TAP_H = 58;
inline constexpr int CG_W_SETUP = 120;
inline constexpr int CG_W_TEMPO = 146;
inline constexpr int CG_W_PRESET = 234;
inline constexpr int CG_W_MISC_TAP = 120;
inline constexpr int CG_W_TAP = 95;
inline constexpr int CG_W_DELAY_2 = 37;
inline constexpr int CG_W_PARAM = 128;
inline constexpr int CG_W_CENTER = CG_W_DELAY_2 + CG_W_PARAM;
inline constexpr int CG_W_LFO = 243;
inline constexpr int CG_W_FDBK_SEP = 92;

inline constexpr Group CG_SETUP{0, 0, CG_W_SETUP, ROW_FIRST_H};
inline constexpr Group CG_TEMPO{CG_W_SETUP, 0, CG_W_TEMPO, ROW_FIRST_H};
inline constexpr Group CG_PRESET{CG_W_SETUP + CG_W_TEMPO, 0, CG_W_PRESET, ROW_FIRST_H};
inline constexpr Group CG_MISC_TAP{0, ROW_FIRST_H, CG_W_MISC_TAP, ROW_TAP_H};
inline constexpr Group tap_group(int t) { return {CG_W_MISC_TAP + CG_W_TAP * t, ROW_FIRST_H, CG_W_TAP, ROW_TAP_H}; }
inline constexpr Group line_group(int l) { return {0, l == 0 ? Y_DELAY1 : Y_DELAY2, W_TOTAL, BG_DELAY_H}; }
inline constexpr Group CG_DELAY_2{0, Y_MAIN, CG_W_DELAY_2, BG_MAIN_H};
inline constexpr Group CG_PARAM{CG_W_DELAY_2, Y_MAIN, CG_W_PARAM, BG_MAIN_H};
inline constexpr Group CG_LFO{CG_W_CENTER, Y_MAIN, CG_W_LFO, BG_MAIN_H};
inline constexpr Group CG_FDBK_SEP{CG_W_CENTER + CG_W_LFO, Y_MAIN, CG_W_FDBK_SEP, BG_MAIN_H};

// Knob boxes.
inline constexpr Rect KN_06_BOX{-17, -17, 18, 18};
inline constexpr Rect KN_05_BOX{-10, -10, 11, 11};
inline constexpr Rect KN_07_BOX{-21, -21, 22, 22};
inline constexpr Rect KN_08_BOX{-13, -14, 14, 13};

// Setup group.
inline constexpr Pt SETUP_BUTTON{77, 36};
inline constexpr Rect SETUP_BOX{0, 0, 35, 14};

// Tempo group.
inline constexpr Pt TEMPO_SPIN{102, 13};
inline constexpr Rect TEMPO_SPIN_BOX{0, -9, 27, 40};
inline constexpr Pt TEMPO_TB{61, 24};
inline constexpr Rect TEMPO_TB_BOX{-31, 0, 31, 15};
inline constexpr Pt TIME_DISPLAY_FF{10, 17};
inline constexpr Rect FF_04_BOX{0, 0, 17, 17};

// Preset group.
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_button(int i) { return {5 + 16 * (i % 4), 15 + 16 * (i / 4)}; }
inline constexpr Rect PRESET_BOX{0, 0, 13, 13};
inline constexpr Pt PRESET_MODE_FF{70, 16};
inline constexpr Rect PRESET_MODE_BOX{0, 0, 28, 28};
inline constexpr Pt BANK_LOAD{163, 16};
inline constexpr Pt BANK_SAVE{192, 16};
inline constexpr Rect BANK_BOX{0, 0, 24, 25};
inline constexpr Pt FADE_KNOB{145, 30};
inline constexpr Pt FADE_TB{127, 27};
inline constexpr Rect FADE_TB_BOX{-24, 0, 0, 15};

// Tap group of the misc section, second-delay group and feedback-separation group.
inline constexpr Pt PREDLY_KNOB{36, 24};
inline constexpr Pt SUST_LOOP_FF{83, 25};
inline constexpr Pt DUAL_DELAY_FF{10, 23};
inline constexpr Pt FDBK_SEP_KNOB{36, 26};

// A tap section.
inline constexpr Pt TAP_TIME{43, 28};
inline constexpr Pt TAP_LEVEL{16, 28};
inline constexpr Pt TAP_PAN{70, 28};

// A delay-line section (both lines alike).
inline constexpr Pt LINE_LEVEL{35, 37};
inline constexpr Pt LINE_PAN{89, 37};
inline constexpr Pt LINE_TIME{35, 88};
inline constexpr Pt LINE_FDBK{89, 88};
inline constexpr Pt LINE_FILT_TYPE{196, 69};
inline constexpr Rect FILT_TYPE_BOX{0, 0, 51, 33};
// Each filter-type position's hot point: its picture sits at the switch's position minus it.
inline constexpr Pt FILT_TYPE_HOT[4] = {{0, -18}, {0, 0}, {-27, 0}, {-27, -18}};
inline constexpr int FILT_CELL_W = 24;
inline constexpr int FILT_CELL_H = 15;
inline constexpr Pt LINE_CUTOFF{165, 82};
inline constexpr Pt LINE_RESO{158, 37};
inline constexpr Pt LINE_Q{222, 37};
inline constexpr Pt LINE_DIST_TYPE{328, 37};
inline constexpr Pt LINE_DIST_LVL{274, 37};
inline constexpr Pt LINE_HS_CUTOFF{328, 88};
inline constexpr Pt LINE_HS_LEVEL{274, 88};

// The parameter editor: the parameter group's boxes (position, box) and the LFO group's controls.
inline constexpr Pt NAME_TB{52, 15};
inline constexpr Rect NAME_TB_BOX{-45, 0, 45, 11};
inline constexpr Pt VALUE_TB{33, 29};
inline constexpr Rect VALUE_TB_BOX{0, 0, 40, 9};
inline constexpr Pt UNIT_TB{70, 29};
inline constexpr Rect UNIT_TB_BOX{0, 0, 24, 9};
inline constexpr Pt PERIOD_KNOB{5, 30};
inline constexpr Pt PERIOD_TB{106, 15};
inline constexpr Pt DEPTH_KNOB{32, 30};
inline constexpr Pt DEPTH_TB{106, 30};
inline constexpr Rect LFO_TB_BOX{-23, 0, 23, 9};
inline constexpr Pt WAVEFORM_SW{142, 12};
inline constexpr Rect WAVEFORM_BOX{0, 0, 87, 27};
inline constexpr int WAVE_CELL_DX = 18;
inline constexpr int WAVE_CELL_DY = 15;
inline constexpr int WAVE_CELL_W = 17;
inline constexpr int WAVE_CELL_H = 12;
// The LFO waveform of switch picture k (grid cell k, row-major, two rows of five).
inline constexpr int WAVE_ORDER[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

// Picture sizes (the hot points are the list's).
inline constexpr int KN_05_SIZE = 17;
inline constexpr int KN_06_SIZE = 27;
inline constexpr int KN_07_SIZE = 37;

}  // namespace tapfellows_skin_ed2
