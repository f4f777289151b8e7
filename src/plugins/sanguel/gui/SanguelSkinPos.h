#pragma once
// The Sanguel editor's geometry without dependencies: the window, its eight control groups and
// every placed control (relative to the group that receives it, at the control's hot spot). The
// editor places its controls from these numbers and the skin tool draws the background's wells
// and labels from the same ones.

namespace sanguel_skin {

struct Pt {
  int x, y;
};

struct Group {
  int x, y, w, h;
};

struct Box {
  int x, y, w, h;
};

inline constexpr int W_TOTAL = 380;
inline constexpr int H_TOTAL = 450;

// Control groups, in window pixels: two rows on top, then the delay, envelope and LFO strips.
inline constexpr Group CG_INFO{0, 0, 190, 85};
inline constexpr Group CG_PRESETS{190, 0, 190, 85};
inline constexpr Group CG_TEMPO{0, 85, 115, 130};
inline constexpr Group CG_EFFECT{115, 85, 150, 130};
inline constexpr Group CG_EDIT{265, 85, 115, 130};
inline constexpr Group CG_DLY{0, 215, 380, 75};
inline constexpr Group CG_ENV{0, 290, 380, 85};
inline constexpr Group CG_LFO{0, 375, 380, 75};

// Presets group (the information section's setup button sits there too).
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_num(int i) { return {15 + 22 * i, 32}; }
inline constexpr Pt PRESET_MEM{20, 56};
inline constexpr Box BANK_LOAD{13, 3, 48, 20};
inline constexpr Box BANK_SAVE{62, 3, 48, 20};
inline constexpr Box SETUP{111, 3, 51, 20};
inline constexpr Pt FADE_FADER{39, 53};
inline constexpr int FADE_TRAVEL = 85;
inline constexpr Box FADE_TB{133, 49, 30, 12};

// Tempo group.
inline constexpr Pt TEMPO_SPIN{102, 88};
inline constexpr Box TEMPO_TB{36, 83, 51, 12};
inline constexpr Pt TEMPO_UNIT{69, 44};

// Effect group.
inline constexpr Pt MIX_FADER{20, 17};
inline constexpr int MIX_TRAVEL = 108;
inline constexpr Pt AMOUNT_KNOB{74, 90};

// Edit group: the name plate's place, the value and unit boxes.
inline constexpr Pt EDIT_NAME{43, 68};
inline constexpr Box EDIT_VAL_TB{0, 102, 88, 12};
inline constexpr Box EDIT_UNIT_TB{0, 115, 88, 12};

// Delay, envelope and LFO groups.
inline constexpr Pt DLY_ROUTING{188, 39};
inline constexpr Pt DLY_TIME{137, 42};
inline constexpr Pt DLY_FDBK{239, 42};
inline constexpr Pt ENV_AMOUNT{137, 34};
inline constexpr Pt ENV_ATK{189, 34};
inline constexpr Pt ENV_REL{239, 34};
inline constexpr Pt LFO_PER{109, 33};
inline constexpr Pt LFO_DEPTH{267, 33};
inline constexpr Pt LFO_WF{141, 16};
inline constexpr int LFO_WF_W = 95;
inline constexpr int LFO_WF_H = 33;
inline constexpr int LFO_WF_CELL_W = 19;
inline constexpr int LFO_WF_CELL_H = 18;
// The waveform that the switch's picture k shows (two rows of five).
inline constexpr int LFO_WF_ORDER[10] = {0, 1, 2, 7, 9, 3, 5, 4, 6, 8};

// The names on the edit group's name plates "tb_02_00" to "tb_02_10", parameters 1 to 11.
inline constexpr const char* PLATE_NAMES[11] = {"Dry/Wet mix",  "Amount",       "LFO Period",    "LFO Depth",
                                                "LFO Wave",     "Env amnt",     "Env Atk Time",  "Env Rel Time",
                                                "Delay routing", "Delay Time",  "Delay Fdbk"};

}  // namespace sanguel_skin
