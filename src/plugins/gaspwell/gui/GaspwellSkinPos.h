#pragma once
// The Gaspwell editor's geometry without dependencies: the window, its four areas, every placed
// control (relative to its group) and the LFO waveform switch's picture order. The editor places
// its controls from these numbers and the skin tool draws the backgrounds' wells and labels from
// the same ones.

namespace gaspwell_skin {

struct Pt {
  int x, y;
};

inline constexpr int W_TOTAL = 465;
inline constexpr int H_TOTAL = 322;

// The four areas: window position and size; each is a background item and a control group.
struct Area {
  int x, y, w, h;
};
inline constexpr Area INFO{0, 0, 223, 161};      // "bkg_38": logo, comb mode, tempo, edit boxes
inline constexpr Area PRESETS{223, 0, 242, 76};  // "bkg_39"
inline constexpr Area LFO{223, 76, 242, 85};     // "bkg_40_0" with LFO, "bkg_40_1" without
inline constexpr Area EFFECT{0, 161, 465, 161};  // "bkg_41"

// Info group.
inline constexpr Pt COMB_MODE{34, 114};
inline constexpr int COMB_MODE_STEP = 16;  // between the comb-mode lamps
inline constexpr Pt SETUP_BUTTON{137, 60};
inline constexpr int SETUP_W = 35;
inline constexpr int SETUP_H = 14;
inline constexpr Pt TEMPO_SPIN{218, 94};
struct Box {
  int x, y, w, h;
};
inline constexpr Box TEMPO_TB{138, 88, 62, 15};
inline constexpr Pt TEMPO_UNIT{212, 74};
inline constexpr Box EDIT_NAME_TB{109, 123, 102, 11};
inline constexpr Box EDIT_VAL_TB{106, 136, 80, 11};
inline constexpr Box EDIT_UNIT_TB{186, 136, 28, 11};

// Preset group.
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_mem(int i) { return {11 + 16 * (i % 4), 20 + 16 * (i / 4)}; }
inline constexpr int PRESET_W = 17;
inline constexpr int PRESET_H = 15;
inline constexpr Pt PRESET_STORE{76, 22};
inline constexpr int PRESET_STORE_W = 36;
inline constexpr int PRESET_STORE_H = 29;
inline constexpr Pt PRESET_LOAD{190, 21};
inline constexpr Pt PRESET_SAVE{190, 36};
inline constexpr int BANK_W = 36;
inline constexpr int BANK_H = 15;
inline constexpr Pt PRESET_FADE_KNOB{174, 35};
// The fade-time box's right edge: its text hot point and hit box end there.
inline constexpr Box PRESET_FADE_TB{155 - 42, 32, 42, 15};
inline constexpr Box PRESET_NAME_TB{83, 57, 139, 11};
inline constexpr Pt PRESET_MENU{24, 56};

// LFO group.
inline constexpr Pt LFO_AMP_CTRL{76, 59};
inline constexpr Pt LFO_PER_CTRL{76, 31};
inline constexpr Pt LFO_AMP_TB{121, 47};
inline constexpr Pt LFO_PER_TB{121, 33};
inline constexpr int LFO_TB_W = 100;
inline constexpr int LFO_TB_H = 10;
inline constexpr Pt LFO_TYPE_CTRL{24, 19};
// The waveform switch: two columns of five cells; picture k of "sw_11" shows position
// LFO_TYPE_ORDER[k] in cell k.
inline constexpr int LFO_TYPE_CELL_W = 15;
inline constexpr int LFO_TYPE_CELL_H = 11;
inline constexpr int LFO_TYPE_ORDER[10] = {0, 1, 3, 5, 4, 6, 2, 7, 8, 9};

// Effect group.
inline constexpr Pt COMB{187, 44};
inline constexpr Pt POLARITY{122, 44};
inline constexpr Pt FDBK_AMOUNT{247, 44};
inline constexpr Pt FDBK_FILT_AMNT{127, 123};
inline constexpr Pt FDBK_FILT{187, 123};
inline constexpr Pt FDBK_FILT_RESO{247, 123};
inline constexpr Pt DIST_GAIN{319, 56};
inline constexpr Pt FILT{319, 125};
inline constexpr Pt FILT_RESO{378, 125};
inline constexpr Pt FILTER_TYPE{410, 109};
inline constexpr int FILTER_TYPE_CELL = 16;
inline constexpr Pt MASTER_VOL{27, 24};
inline constexpr int MASTER_TRAVEL = 117;
inline constexpr Pt METER_L{53, 141};
inline constexpr Pt METER_R{66, 141};
inline constexpr int METER_H = 119;
inline constexpr Pt CLIP_LED{81, 26};

}  // namespace gaspwell_skin
