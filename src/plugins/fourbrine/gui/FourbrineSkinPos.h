#pragma once
// The Fourbrine first-edition editor's geometry without dependencies: the window, the control
// groups, the background tiles and the places of the displays the backgrounds frame. The editor
// lays its trees out from these numbers (through GuiConstants) and the skin tool draws the
// backgrounds' plates, wells and titles from the same ones.

namespace fourbrine_skin {

struct Area {
  int x, y, w, h;
};

inline constexpr int W_TOTAL = 560;
inline constexpr int H_TOTAL = 560;

// Control groups: the top row (expert area, tempo, presets), the middle row (edit, LFO,
// envelope follower, ADSR) and the band row (four bands, the fourth narrower, and the global
// pane).
inline constexpr int CG_H_TEMPO = 85;
inline constexpr int CG_H_EDIT = 155;
inline constexpr int CG_H_BAND = 320;
inline constexpr int CG_W_EXPERT = 310;
inline constexpr int CG_W_TEMPO = 92;
inline constexpr int CG_W_PRESETS = 158;
inline constexpr int CG_W_EDIT = 150;
inline constexpr int CG_W_LFO = 131;
inline constexpr int CG_W_PARAM_EF = 135;
inline constexpr int CG_W_PARAM_ADSR = 144;
inline constexpr int CG_W_BAND = 120;
inline constexpr int CG_W_GLOBAL_OFFSET = 3;
inline constexpr int CG_W_GLOBAL = 83;

inline constexpr Area EXPERT{0, 0, CG_W_EXPERT, CG_H_TEMPO};
inline constexpr Area TEMPO{CG_W_EXPERT, 0, CG_W_TEMPO, CG_H_TEMPO};
inline constexpr Area PRESETS{CG_W_EXPERT + CG_W_TEMPO, 0, CG_W_PRESETS, CG_H_TEMPO};
inline constexpr Area EDIT{0, CG_H_TEMPO, CG_W_EDIT, CG_H_EDIT};
inline constexpr Area LFO{CG_W_EDIT, CG_H_TEMPO, CG_W_LFO, CG_H_EDIT};
inline constexpr Area PARAM_EF{CG_W_EDIT + CG_W_LFO, CG_H_TEMPO, CG_W_PARAM_EF, CG_H_EDIT};
inline constexpr Area PARAM_ADSR{CG_W_EDIT + CG_W_LFO + CG_W_PARAM_EF, CG_H_TEMPO, CG_W_PARAM_ADSR, CG_H_EDIT};
inline constexpr int BAND_Y = CG_H_TEMPO + CG_H_EDIT;
inline constexpr Area band(int b) {
  return {CG_W_BAND * b, BAND_Y, b == 3 ? CG_W_BAND - CG_W_GLOBAL_OFFSET : CG_W_BAND, CG_H_BAND};
}
inline constexpr Area GLOBAL{4 * CG_W_BAND - CG_W_GLOBAL_OFFSET, BAND_Y, CG_W_GLOBAL, CG_H_BAND};

// Background tiles: the top strip (left part switched with the expert pane), the modulation
// strip, and the lower area's left column (three tiles) and right column (two).
inline constexpr int BS_W_TL = 400;
inline constexpr int BS_W_TR = 160;
inline constexpr int BS_H_TL = 85;
inline constexpr int BS_H_MOD = 154;
inline constexpr int BS_H_SUB = 321;
inline constexpr int BS_W_SUB_L = 475;
inline constexpr int BS_W_SUB_R = 85;
inline constexpr int BS_H_SUB_L_T = 53;
inline constexpr int BS_H_SUB_L_M = 137;
inline constexpr int BS_H_SUB_L_B = 131;
inline constexpr int BS_H_SUB_R_T = 152;
inline constexpr int BS_H_SUB_R_B = 169;

inline constexpr Area BKG_TOP_LEFT{0, 0, BS_W_TL, BS_H_TL};                 // "bkg_35_0" / "bkg_35_1"
inline constexpr Area BKG_TOP_RIGHT{BS_W_TL, 0, BS_W_TR, BS_H_TL};          // "bkg_36"
inline constexpr Area BKG_MOD{0, BS_H_TL, W_TOTAL, BS_H_MOD};               // "bkg_37"
inline constexpr int SUB_Y = BS_H_TL + BS_H_MOD;
inline constexpr Area BKG_SUB_L_T{0, SUB_Y, BS_W_SUB_L, BS_H_SUB_L_T};      // "bkg_42"
inline constexpr Area BKG_SUB_L_M{0, SUB_Y + BS_H_SUB_L_T, BS_W_SUB_L, BS_H_SUB_L_M};  // "bkg_43"
inline constexpr Area BKG_SUB_L_B{0, SUB_Y + BS_H_SUB_L_T + BS_H_SUB_L_M, BS_W_SUB_L, BS_H_SUB_L_B};  // "bkg_44"
inline constexpr Area BKG_SUB_R_T{BS_W_SUB_L, SUB_Y, BS_W_SUB_R, BS_H_SUB_R_T};  // "bkg_45"
inline constexpr Area BKG_SUB_R_B{BS_W_SUB_L, SUB_Y + BS_H_SUB_R_T, BS_W_SUB_R, BS_H_SUB_R_B};  // "bkg_46"

// Scope screens, relative to their groups: the parameter scope in the edit group, the LFO,
// envelope-follower and ADSR scopes in their editors' groups.
inline constexpr Area PARAM_SCOPE{21, 22, 115, 89};
inline constexpr Area LFO_SCOPE{39, 21, 81, 60};
inline constexpr Area EF_SCOPE{37, 21, 81, 60};
inline constexpr Area ADSR_SCOPE{37, 21, 81, 60};
// The edit group's name, value and unit boxes.
inline constexpr Area EDIT_NAME_TB{20, 120, 111, 13};
inline constexpr Area EDIT_VAL_TB{20, 133, 76, 15};
inline constexpr Area EDIT_UNIT_TB{96, 133, 36, 15};

// Places of a band pane's controls, relative to its group (the knobs' and switches' hot spots);
// the backgrounds set their labels by them.
struct Pt {
  int x, y;
};
inline constexpr Pt BAND_DELAY{90, 24};
inline constexpr Pt BAND_INPUT_TB{23, 14};  // 50 x 14
inline constexpr Pt BAND_TYPE{21, 69};
inline constexpr Pt BAND_CUTOFF{37, 136};
inline constexpr Pt BAND_RES{82, 135};
inline constexpr Pt BAND_FATNESS{38, 169};
inline constexpr Pt BAND_DIST_GAIN{29, 227};
inline constexpr Pt BAND_DIST_TYPE{29, 263};
inline constexpr Pt BAND_DIST_DENS{29, 300};
inline constexpr Pt BAND_MUTE{91, 229};
inline constexpr Pt BAND_PAN{62, 227};
inline constexpr Pt BAND_GAIN{62, 251};
// The global pane's, relative to its group.
inline constexpr Pt GLOBAL_DELAY_LNK{14, 22};
inline constexpr Pt GLOBAL_PROCESS_MODE{0, 59};
inline constexpr Pt GLOBAL_CUTOFF_LNK{14, 105};
inline constexpr Pt GLOBAL_CUTOFF_LNK_MODE{14, 138};
inline constexpr Pt GLOBAL_CUTOFF_LNK_VAL{15, 169};
inline constexpr Pt GLOBAL_MASTER_VOL{31, 193};
inline constexpr Pt GLOBAL_VU_L{48, 196};

}  // namespace fourbrine_skin
