#pragma once
// The Driftling editor's geometry without dependencies: the window, the control groups and
// background items, every placed control (relative to its group) and the labels the
// backgrounds carry. The editor places its controls from these numbers and the skin tool draws
// the backgrounds' wells and labels from the same ones.

namespace driftling_skin {

struct Pt {
  int x, y;
};

inline constexpr int W_TOTAL = 595;
inline constexpr int H_TOTAL = 405;

// Control groups: window position and size.
struct Group {
  int x, y, w, h;
};
inline constexpr Group CG_INFO{0, 0, 194, 108};
inline constexpr Group CG_TEMPO{194, 0, 161, 58};
inline constexpr Group CG_PRESETS{355, 0, 240, 58};
inline constexpr Group CG_EDIT{194, 58, 139, 50};
inline constexpr Group CG_LFO{333, 58, 262, 50};
inline constexpr Group CG_MASTER{0, 108, 76, 297};
inline constexpr int CG_H_MASTER = 115;
inline constexpr int CG_W_CELL = 256;
inline constexpr int CG_H_CELL = 145;
inline constexpr Group cell_group(int i) { return {76 + CG_W_CELL * (i / 2), 108 + CG_H_CELL * (i % 2), CG_W_CELL, CG_H_CELL}; }

// Background items: the logo, the main strip, the presets, the LFO area and the cells.
inline constexpr Group BG_LOGO{0, 0, 158, 112};
inline constexpr Group BG_MAIN{158, 0, 175, 112};
inline constexpr Group BG_PRESETS{333, 0, 262, 57};
inline constexpr Group BG_LFO{333, 57, 262, 55};
inline constexpr Group BG_CELLS{0, 112, 595, 293};

// A voice cell's controls (relative to the cell).
inline constexpr Pt CELL_GAIN{32, 54};
inline constexpr Pt CELL_OSCRATE{80, 54};
inline constexpr Pt CELL_MAN_PHASE{128, 54};
inline constexpr Pt CELL_OSC_HOLD{167, 43};
inline constexpr Pt CELL_DEPTH{195, 33};
inline constexpr Pt CELL_PAN{32, 118};
inline constexpr Pt CELL_FDBK_LVL{80, 118};
inline constexpr Pt CELL_FDBK_COL{128, 118};
inline constexpr Pt CELL_FILT_FREQ{175, 118};
inline constexpr Pt CELL_FILT_Q{223, 118};
inline constexpr Pt CELL_GAIN_LED{18, 8};
inline constexpr Pt CELL_FDBK_LED{69, 81};
inline constexpr Pt CELL_FILT_LED{165, 81};
// The Depth switch's lamps, 16 pixels apart from its position.
inline constexpr int DEPTH_LAMP_STEP = 16;

// The master group's controls (relative to the master group).
inline constexpr Pt MASTER_VOL{40, 88};
inline constexpr Pt CLIP_LED{40, 41};
inline constexpr Pt TONE_GAIN{40, CG_H_MASTER + 48};
inline constexpr Pt TONE_X{40, CG_H_MASTER + 98};
inline constexpr Pt TONE_Y{40, CG_H_MASTER + 148};
inline constexpr Pt TONE_LED{21, CG_H_MASTER + 9};

// The edit group's boxes: position and frame size.
struct Box {
  int x, y, w, h;
};
inline constexpr Box EDIT_NAME_TB{17, 20, 98, 10};
inline constexpr Box EDIT_VAL_TB{20, 31, 60, 13};
inline constexpr Box EDIT_UNIT_TB{70, 31, 24, 14};

// The LFO group's controls.
inline constexpr Pt LFO_AMP_CTRL{50, 34};
inline constexpr Pt LFO_PER_CTRL{23, 34};
inline constexpr Box LFO_PER_TB{93, 18, 58, 10};
inline constexpr Box LFO_AMP_TB{93, 29, 58, 10};
inline constexpr Pt LFO_TYPE_CTRL{158, 19};
inline constexpr int LFO_TYPE_W = 87;
inline constexpr int LFO_TYPE_H = 27;
inline constexpr int LFO_TYPE_CELL_W = 18;
inline constexpr int LFO_TYPE_CELL_H = 15;
// The waveform shown by the switch's picture j (two rows of five).
inline constexpr int LFO_TYPE_ORDER[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

// The info group's setup button.
inline constexpr Box SETUP_BUTTON{142, 60, 35, 12};

// The tempo group's controls.
inline constexpr Pt TEMPO_SPIN{137, 31};
inline constexpr Box TEMPO_TB{52, 27, 62, 15};
inline constexpr Pt TEMPO_UNIT{38, 25};

// The presets group's controls.
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_mem(int i) { return {16 + 16 * (i % 4), 24 + 16 * (i / 4)}; }
inline constexpr Pt PRESET_STORE{88, 27};
inline constexpr Pt PRESET_LOAD{180, 27};
inline constexpr Pt PRESET_SAVE{208, 27};
inline constexpr Pt PRESET_FADE_KNOB{150, 33};
// The fade-time box is right-aligned: its frame ends at its position.
inline constexpr Box PRESET_FADE_TB{131 - 24, 30, 24, 15};

// Labels of the backgrounds, in window pixels: text centred on x (align 1), left of x (0) or
// ending at x (2), its top at y.
struct Label {
  const char* text;
  int x, y;
  int align;
};

}  // namespace driftling_skin
