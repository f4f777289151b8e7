#pragma once
// The Sanguel second-edition editor's geometry without dependencies: the 642 x 130 window, its
// two rows of four control groups and every placed control (relative to the group that receives
// it, at the control's hot spot), with the controls' hit boxes. The editor places its controls
// from these numbers and the skin tool draws the background's wells and labels from the same
// ones.

namespace sanguel_2_skin {

struct Pt {
  int x, y;
};

struct Group {
  int x, y, w, h;
};

struct Box {
  int x, y, w, h;
};

// A hit box around a control's position: left, top, right, bottom.
struct Hit {
  int l, t, r, b;
};

inline constexpr int W_TOTAL = 642;
inline constexpr int H_TOTAL = 130;
inline constexpr int ROW_A_H = 54;
inline constexpr int ROW_B_H = 76;

// Row A: info, edit, tempo, presets; row B: effect, LFO, envelope, delay.
inline constexpr Group CG_INFO{0, 0, 112, ROW_A_H};
inline constexpr Group CG_EDIT{112, 0, 142, ROW_A_H};
inline constexpr Group CG_TEMPO{254, 0, 148, ROW_A_H};
inline constexpr Group CG_PRESETS{402, 0, 240, ROW_A_H};
inline constexpr Group CG_EFFECT{0, ROW_A_H, 143, ROW_B_H};
inline constexpr Group CG_LFO{143, ROW_A_H, 201, ROW_B_H};
inline constexpr Group CG_ENV{344, ROW_A_H, 150, ROW_B_H};
inline constexpr Group CG_DLY{494, ROW_A_H, 148, ROW_B_H};

// The fonts: parameter texts, and the tempo and fade-time displays.
inline constexpr int DEFAULT_FONT = 0;
inline constexpr int BAR_LCD_FONT = 1;

// The parameter knob (97 frames), the LEDs, the two-position selectors.
inline constexpr int KNOB_FRAMES = 97;
inline constexpr Hit KNOB_HIT{-19, -19, 20, 23};
inline constexpr Hit LED_HIT{-8, -8, 9, 9};
inline constexpr Hit SELECTOR_HIT{-7, -6, 8, 12};
inline constexpr Pt LED{13, 8};

// Info group: the setup button. Its picture is narrower than its hit box, which reaches into
// the edit group under the value box: it ends where the edit group's plate begins.
inline constexpr Box SETUP{82, 38, 57, 14};
inline constexpr int SETUP_PIC_W = 32;

// Edit group: the selected parameter's name, value and unit.
inline constexpr Box EDIT_NAME_TB{17, 21, 112, 11};
inline constexpr Box EDIT_VAL_TB{17, 34, 82, 9};
inline constexpr Box EDIT_UNIT_TB{99, 34, 30, 9};
inline constexpr long EDIT_NAME_COLOR = 0x88C830;
inline constexpr long EDIT_VAL_COLOR = 0x101808;

// Tempo group.
inline constexpr Pt TEMPO_SPIN{121, 29};
inline constexpr Hit TEMPO_SPIN_HIT{-13, -14, 14, 17};
inline constexpr Box TEMPO_TB{38, 25, 62, 15};
inline constexpr Pt TEMPO_UNIT{24, 23};
inline constexpr long TEMPO_COLOR = 0x00FFFF;
inline constexpr int TEMPO_FONT = BAR_LCD_FONT;

// Presets group: two rows of four buttons at a 16-pixel pitch, the store flip-flop, the bank
// buttons, the fade-time knob and its display (text hot point at its right edge).
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_num(int i) { return {(i % 4) * 16 + 17, (i / 4) * 16 + 22}; }
inline constexpr Hit PRESET_HIT{-6, -6, 7, 7};
inline constexpr Pt PRESET_MEM{89, 24};
inline constexpr Pt BANK_LOAD{180, 24};
inline constexpr Pt BANK_SAVE{209, 24};
inline constexpr Hit PRESET_KEY_HIT{-12, -8, 13, 20};
inline constexpr Pt FADE_KNOB{149, 31};
inline constexpr Hit FADE_KNOB_HIT{-13, -13, 14, 14};
inline constexpr Pt FADE_TB{131, 28};
inline constexpr int FADE_TB_W = 24;
inline constexpr int FADE_TB_H = 15;

// Effect group.
inline constexpr Pt MIX_KNOB{68, 45};
inline constexpr Pt AMOUNT_KNOB{113, 45};

// LFO group: period, depth and the waveform switch of two rows of five cells.
inline constexpr Pt LFO_PER{29, 45};
inline constexpr Pt LFO_DEPTH{74, 45};
inline constexpr Pt LFO_WF{106, 29};
inline constexpr int LFO_WF_W = 87;
inline constexpr int LFO_WF_H = 27;
inline constexpr int LFO_WF_CELL_W = 18;
inline constexpr int LFO_WF_CELL_H = 15;
// The waveform that picture k of the switch shows: the buttons are given pictures in this
// order, so picture k is the button of that number.
inline constexpr int LFO_WF_ORDER[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

// Envelope group.
inline constexpr Pt ENV_AMOUNT{28, 45};
inline constexpr Pt ENV_ATK{74, 45};
inline constexpr Pt ENV_REL{120, 45};

// Delay group.
inline constexpr Pt DLY_ROUTING{117, 41};
inline constexpr Pt DLY_TIME{29, 45};
inline constexpr Pt DLY_FDBK{75, 45};

}  // namespace sanguel_2_skin
