#pragma once
// The Fourbrine second-edition editor's geometry without dependencies: the window, the control
// groups, the three background tiles and the places of the controls and displays the
// backgrounds frame. The edition's editor lays its trees out from these numbers (through
// GuiConstants) and the skin tool draws the backgrounds' plates, wells and labels from them.

namespace fourbrine_2_skin {

struct Area {
  int x, y, w, h;
};
struct Pt {
  int x, y;
};

inline constexpr int W_TOTAL = 751;
inline constexpr int H_TOTAL = 504;

// Control groups: row 1 tempo, expert (modulation blocks and routing), presets; row 2 edit,
// LFO, envelope follower, ADSR; row 3 an empty 8-pixel column, the four bands and the global
// pane.
inline constexpr int CG_W_TEMPO = 104;
inline constexpr int CG_H_TEMPO = 86;
inline constexpr int CG_W_EXPERT = 412;
inline constexpr int CG_H_EXPERT = 86;
inline constexpr int CG_W_PRESETS = 235;
inline constexpr int CG_H_PRESETS = 86;
inline constexpr int CG_W_EDIT = 206;
inline constexpr int CG_H_EDIT = 135;
inline constexpr int CG_W_LFO = 178;
inline constexpr int CG_H_LFO = 135;
inline constexpr int CG_W_PARAM_EF = 177;
inline constexpr int CG_H_PARAM_EF = 135;
inline constexpr int CG_W_PARAM_ADSR = 190;
inline constexpr int CG_H_PARAM_ADSR = 135;
inline constexpr int CG_W_BAND_OFFSET = 8;
inline constexpr int CG_W_BAND = 157;
inline constexpr int CG_H_BAND = 283;
inline constexpr int CG_W_GLOBAL_OFFSET = 0;
inline constexpr int CG_W_GLOBAL = 115;
inline constexpr int CG_H_GLOBAL = 283;

inline constexpr Area TEMPO{0, 0, CG_W_TEMPO, CG_H_TEMPO};
inline constexpr Area EXPERT{CG_W_TEMPO, 0, CG_W_EXPERT, CG_H_EXPERT};
inline constexpr Area PRESETS{CG_W_TEMPO + CG_W_EXPERT, 0, CG_W_PRESETS, CG_H_PRESETS};
inline constexpr Area EDIT{0, CG_H_TEMPO, CG_W_EDIT, CG_H_EDIT};
inline constexpr Area LFO{CG_W_EDIT, CG_H_TEMPO, CG_W_LFO, CG_H_LFO};
inline constexpr Area PARAM_EF{CG_W_EDIT + CG_W_LFO, CG_H_TEMPO, CG_W_PARAM_EF, CG_H_PARAM_EF};
inline constexpr Area PARAM_ADSR{CG_W_EDIT + CG_W_LFO + CG_W_PARAM_EF, CG_H_TEMPO, CG_W_PARAM_ADSR, CG_H_PARAM_ADSR};
inline constexpr int BAND_Y = CG_H_TEMPO + CG_H_EDIT;
inline constexpr Area band(int b) {
  return {CG_W_BAND_OFFSET + CG_W_BAND * b, BAND_Y, b == 3 ? CG_W_BAND - CG_W_GLOBAL_OFFSET : CG_W_BAND, CG_H_BAND};
}
inline constexpr Area GLOBAL{CG_W_BAND_OFFSET + 4 * CG_W_BAND - CG_W_GLOBAL_OFFSET, BAND_Y, CG_W_GLOBAL, CG_H_GLOBAL};

// Background tiles: the top row (its left part switched with the expert pane) and the main area.
inline constexpr int BS_W_TL = 510;
inline constexpr int BS_H_TL = 80;
inline constexpr int BS_W_TR = 241;
inline constexpr int BS_H_TR = 80;
inline constexpr int BS_W_MAIN = 751;
inline constexpr int BS_H_MAIN = 424;
inline constexpr Area BKG_TOP_LEFT{0, 0, BS_W_TL, BS_H_TL};       // "bkg_29_0" / "bkg_29_1"
inline constexpr Area BKG_TOP_RIGHT{BS_W_TL, 0, BS_W_TR, BS_H_TR};  // "bkg_30"
inline constexpr Area BKG_MAIN{0, BS_H_TL, BS_W_MAIN, BS_H_MAIN};  // "bkg_31"

// Scope screens, relative to their groups.
inline constexpr Area PARAM_SCOPE{19, 22, 143, 59};
inline constexpr Area LFO_SCOPE{43, 20, 126, 53};
inline constexpr Area EF_SCOPE{45, 20, 126, 53};
inline constexpr Area ADSR_SCOPE{43, 20, 126, 53};
// The edit group's name, value and unit boxes.
inline constexpr Area EDIT_NAME_TB{15, 102, 186, 15};
inline constexpr Area EDIT_VAL_TB{15, 117, 90, 15};
inline constexpr Area EDIT_UNIT_TB{105, 117, 90, 15};

// A band pane's controls, relative to its group (the controls' hot spots).
inline constexpr Pt BAND_DELAY{52, 27};
inline constexpr Pt BAND_DELAY_LNK{134, 28};
inline constexpr Pt BAND_CUTOFF_LNK{20, 91};
inline constexpr Pt BAND_TYPE{12, 49};
inline constexpr Pt BAND_SUB_TYPE{9, 69};
inline constexpr Pt BAND_SLOPE{79, 69};
inline constexpr Pt BAND_CUTOFF{29, 118};
inline constexpr Pt BAND_RES{75, 118};
inline constexpr Pt BAND_FATNESS{121, 118};
inline constexpr Area BAND_FATNESS_TB{98, 86, 43, 11};
inline constexpr Area BAND_INPUT_TB{66, 6, 73, 11};
inline constexpr Pt BAND_DIST_GAIN{29, 182};
inline constexpr Pt BAND_DIST_TYPE{75, 182};
inline constexpr Pt BAND_DIST_DENS{121, 182};
inline constexpr Pt BAND_PAN{29, 247};
inline constexpr Pt BAND_GAIN{75, 247};
inline constexpr Pt BAND_MUTE{127, 234};
inline constexpr Pt BAND_VU{101, 266};  // left meter; the right one 5 further
// The global pane's, relative to its group.
inline constexpr Pt GLOBAL_DELAY_LNK{41, 27};
inline constexpr Pt GLOBAL_DELAY_LNK_LED{18, 27};
inline constexpr Pt GLOBAL_CUTOFF_LNK_LED{18, 47};
inline constexpr Pt GLOBAL_CUTOFF_LNK{18, 67};
inline constexpr Pt GLOBAL_CUTOFF_LNK_MODE{18, 86};
inline constexpr Pt GLOBAL_CUTOFF_LNK_VAL{78, 83};
inline constexpr Pt GLOBAL_STEREO_MODE{50, 125};
inline constexpr Pt GLOBAL_MASTER_VOL{26, 146};
inline constexpr Pt GLOBAL_CLIP_LED{90, 173};
inline constexpr Pt GLOBAL_VU_L{58, 265};
inline constexpr Pt GLOBAL_VU_R{71, 265};
// The routing and modulation-block controls, relative to the expert group.
inline constexpr Pt PATH_SER_12{279, 21};
inline constexpr Pt PATH_SER_GLOBAL{300, 21};
inline constexpr Pt PATH_SER_34{321, 21};
inline constexpr Pt PATH_DISPLAY{365, 42};
inline constexpr Pt BLOCK_SRC{62, 49};
inline constexpr Pt BLOCK_EF_ATK{105, 56};
inline constexpr Pt BLOCK_EF_SUS{138, 56};
inline constexpr Pt BLOCK_EF_RLS{171, 56};
inline constexpr Pt BLOCK_EG_SENS{212, 56};
inline constexpr Pt BLOCK_EG_DENS{248, 56};
inline constexpr Area BLOCK_VAL_TB{262, 58, 53, 10};
inline constexpr Area BLOCK_UNIT_TB{304, 58, 32, 10};

}  // namespace fourbrine_2_skin
