#pragma once
// The Tapfellows editor's geometry without dependencies: the window, its rows and control
// groups, every placed control (relative to its group) and the sizes of the pictures the
// skin tool draws. The editor places its controls from these numbers and the skin tool draws
// the backgrounds' wells and labels from the same ones.

namespace tapfellows_skin {

struct Pt {
  int x, y;
};
struct Group {
  int x, y, w, h;
};
// A text box: position (its text hot point), text hot point x and frame size.
struct Box {
  int x, y, hot_x, w, h;
};

inline constexpr int W_TOTAL = 700;
inline constexpr int H_TOTAL = 700;

// Background rows, top to bottom.
inline constexpr int BG_TOP_H = 150;
inline constexpr int BG_DELAY_H = 232;
inline constexpr int BG_MAIN_H = 86;
inline constexpr int Y_DELAY1 = BG_TOP_H;
inline constexpr int Y_MAIN = Y_DELAY1 + BG_DELAY_H;
inline constexpr int Y_DELAY2 = Y_MAIN + BG_MAIN_H;

// Control-group rows and columns.
inline constexpr int ROW_FIRST_H = 67;
inline constexpr int ROW_TAP_H = 83;
inline constexpr int CG_W_TOP = 344;
inline constexpr int CG_W_TEMPO = 144;
inline constexpr int CG_W_PRESET = 212;
inline constexpr int CG_W_MISC_TAP = 132;
inline constexpr int CG_W_TAP = 142;
inline constexpr int CG_W_DELAY_2 = 112;
inline constexpr int CG_W_VALUE = 112;
inline constexpr int CG_W_COLUMN = CG_W_DELAY_2 + CG_W_VALUE;
inline constexpr int CG_W_LFO = 314;
inline constexpr int CG_W_FDBK_SEP = 162;

inline constexpr Group CG_TOP{0, 0, CG_W_TOP, ROW_FIRST_H};
inline constexpr Group CG_TEMPO{CG_W_TOP, 0, CG_W_TEMPO, ROW_FIRST_H};
inline constexpr Group CG_PRESET{CG_W_TOP + CG_W_TEMPO, 0, CG_W_PRESET, ROW_FIRST_H};
inline constexpr Group CG_MISC_TAP{0, ROW_FIRST_H, CG_W_MISC_TAP, ROW_TAP_H};
inline constexpr Group tap_group(int t) { return {CG_W_MISC_TAP + CG_W_TAP * t, ROW_FIRST_H, CG_W_TAP, ROW_TAP_H}; }
inline constexpr Group line_group(int l) { return {0, l == 0 ? Y_DELAY1 : Y_DELAY2, W_TOTAL, BG_DELAY_H}; }
inline constexpr Group CG_DELAY_2{0, Y_MAIN, CG_W_DELAY_2, BG_MAIN_H};
inline constexpr Group CG_VALUE{CG_W_DELAY_2, Y_MAIN, CG_W_VALUE, BG_MAIN_H};
inline constexpr Group CG_LFO{CG_W_COLUMN, Y_MAIN, CG_W_LFO, BG_MAIN_H};
inline constexpr Group CG_FDBK_SEP{CG_W_COLUMN + CG_W_LFO, Y_MAIN, CG_W_FDBK_SEP, BG_MAIN_H};

// Top group.
inline constexpr Pt SETUP_BUTTON{178, 34};
inline constexpr int SETUP_W = 73;
inline constexpr int SETUP_H = 32;

// Tempo group.
inline constexpr Pt TEMPO_SPIN{110, 33};
inline constexpr Box TEMPO_TB{67, 28, 36, 72, 12};
inline constexpr Pt TIME_DISPLAY_FF{22, 33};

// Preset group.
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_button(int i) { return {15 + 19 * i, 22}; }
inline constexpr Pt PRESET_STORE{182, 24};
inline constexpr Pt PRESET_LOAD{160, 38};
inline constexpr Pt PRESET_SAVE{160, 54};
inline constexpr int BANK_BUTTON_W = 37;
inline constexpr int BANK_BUTTON_H = 13;
inline constexpr Pt PRESET_FADER{10, 45};
inline constexpr int PRESET_FADER_AMP = 90;
inline constexpr Box PRESET_FADE_TB{134, 42, 12, 24, 12};

// Miscellaneous tap group, delay-2 group and feedback-separation group.
inline constexpr Pt PREDLY_KNOB{83, 47};
inline constexpr Pt SUST_LOOP_FF{34, 62};
inline constexpr Pt DUAL_DELAY_FF{84, 52};
inline constexpr Pt FDBK_SEP_FADER{13, 48};
inline constexpr int FDBK_SEP_AMP = 86;

// A tap section.
inline constexpr Pt TAP_TIME{75, 16};
inline constexpr int TAP_TIME_AMP = 56;
inline constexpr Pt TAP_LEVEL{78, 64};
inline constexpr Pt TAP_PAN{123, 64};

// A delay-line section.
inline constexpr Pt LINE_LEVEL{405, 95};
inline constexpr Pt LINE_PAN{488, 95};
inline constexpr Pt LINE_TIME{243, 34};
inline constexpr int LINE_TIME_AMP = 404;
inline constexpr Pt LINE_FDBK{540, 95};
inline constexpr int LINE_FDBK_AMP = 109;
inline constexpr Pt LINE_FILT_TYPE{243, 66};
inline constexpr int FILT_TYPE_W = 101;
inline constexpr int FILT_TYPE_H = 55;
// Each filter-type position's hot point: its picture sits at the switch's position minus it.
inline constexpr Pt FILT_TYPE_HOT[4] = {{0, -28}, {0, 0}, {-51, 0}, {-51, -28}};
inline constexpr int FILT_CELL_W = 50;
inline constexpr int FILT_CELL_H = 27;
inline constexpr Pt line_cutoff(int) { return {290, 184}; }
inline constexpr Pt line_reso(int l) { return l == 0 ? Pt{103, 55} : Pt{53, 72}; }
inline constexpr Pt line_q(int l) { return l == 0 ? Pt{67, 184} : Pt{68, 184}; }
inline constexpr Pt LINE_DIST_TYPE{620, 200};
inline constexpr int LINE_DIST_TYPE_AMP = -69;
inline constexpr Pt LINE_DIST_LVL{618, 94};
inline constexpr Pt LINE_HS_CUTOFF{405, 183};
inline constexpr Pt LINE_HS_LEVEL{488, 183};

// The parameter editor: value group boxes, LFO group controls.
inline constexpr Box NAME_TB{54, 30, 44, 88, 12};
inline constexpr Box VALUE_TB{54, 46, 36, 72, 12};
inline constexpr Box UNIT_TB{54, 62, 36, 72, 12};
inline constexpr Box PERIOD_TB{53, 27, 36, 72, 12};
inline constexpr Box DEPTH_TB{118, 27, 36, 72, 12};
inline constexpr Pt PERIOD_KNOB{53, 60};
inline constexpr Pt DEPTH_KNOB{118, 60};
inline constexpr Pt WAVEFORM_SW{161, 47};
inline constexpr int WAVE_CELL_DX = 29;
inline constexpr int WAVE_CELL_DY = 13;
inline constexpr int WAVE_CELL_W = 28;
inline constexpr int WAVE_CELL_H = 12;
inline constexpr int wave_cell_x(int col) { return col == 0 ? 0 : (col == 1 ? 29 : (col == 2 ? 57 : (col == 3 ? 86 : 115))); }
// The LFO waveform shown in grid cell k (row-major, two rows of five).
inline constexpr int WAVE_ORDER[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

// Picture sizes (the hot points are the list's).
inline constexpr int KN_01_SIZE = 73;
inline constexpr int KN_02_SIZE = 41;
inline constexpr int KN_03_SIZE = 23;

}  // namespace tapfellows_skin
