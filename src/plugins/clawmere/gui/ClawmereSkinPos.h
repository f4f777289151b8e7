#pragma once
// The Clawmere editor's geometry without dependencies: the window, its four areas and every
// placed control (relative to its control group). The editor places its controls from these
// numbers and the skin tool draws the backgrounds' wells and labels from the same ones.

namespace clawmere_skin {

struct Pt {
  int x, y;
};

struct Area {
  int x, y, w, h;
};

inline constexpr int W_TOTAL = 522;
inline constexpr int H_TOTAL = 400;
inline constexpr int H_TOP = 66;

// The four areas: "bkg_22_preset", "bkg_22_edit", "bkg_22_setup" along the top, "bkg_22_main"
// below; each is a background item and a control group.
inline constexpr Area PRESETS{0, 0, 194, H_TOP};
inline constexpr Area EDIT{194, 0, 137, H_TOP};
inline constexpr Area SETUP{331, 0, 191, H_TOP};
inline constexpr Area MAIN{0, H_TOP, W_TOTAL, H_TOTAL - H_TOP};
// The main background's place in its split: the split's size only places it.
inline constexpr int MAIN_SPLIT_W = 400;

// Preset group.
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_mem(int i) { return {26 + 14 * i, 49}; }
inline constexpr Pt PRESET_STORE{140, 41};
inline constexpr Pt PRESET_LOAD{126, 5};
inline constexpr Pt PRESET_SAVE{126, 22};
inline constexpr int LOAD_W = 56;
inline constexpr int SAVE_W = 59;
inline constexpr int BANK_H = 13;
inline constexpr Pt PRESET_FADE{19, 33};
inline constexpr int PRESET_FADE_TRAVEL = 65;
inline constexpr Pt PRESET_FADE_TB{112, 24};  // centre of the top edge

// Numeric display (edit group): centres of the boxes' top edges.
inline constexpr Pt EDIT_VAL_TB{64, 27};
inline constexpr Pt EDIT_UNIT_TB{118, 27};
inline constexpr Pt EDIT_NAME_TB{68, 42};
inline constexpr int EDIT_VAL_W = 85;
inline constexpr int EDIT_UNIT_W = 18;
inline constexpr int EDIT_NAME_W = 103;
inline constexpr int EDIT_TB_H = 12;

// Setup group.
inline constexpr Pt SETUP_BUTTON{125, 52};
inline constexpr int SETUP_W = 57;
inline constexpr int SETUP_H = 14;

// Master group: the global controls.
inline constexpr Pt STEREO_BOOST{56, 61};
inline constexpr Pt OVERSAMPLING{84, 20};
inline constexpr Pt TONE_FREQ{58, 174};
inline constexpr Pt TONE_SHAPE{51, 222};
inline constexpr Pt STEREO_PHASE{35, 21};
inline constexpr Pt FDBK_AMNT{67, 286};
inline constexpr Pt FDBK_FREQ{106, 305};
inline constexpr Pt MASTER_VOL{23, 84};
inline constexpr int MASTER_TRAVEL = 51;
inline constexpr Pt SPLIT[3] = {{152, 49}, {276, 26}, {398, 28}};

// Master group: the four bands.
inline constexpr int NBR_BANDS = 4;
inline constexpr Pt CHARACTER[4] = {{170, 154}, {272, 124}, {374, 117}, {476, 120}};
inline constexpr Pt INTENSITY[4] = {{202, 199}, {300, 178}, {391, 170}, {483, 164}};
inline constexpr Pt DIST_AMNT[4] = {{229, 272}, {311, 268}, {391, 250}, {469, 232}};
inline constexpr Pt DIST_TYPE[4] = {{224, 242}, {311, 233}, {396, 214}, {480, 200}};
inline constexpr Pt VOLUME[4] = {{93, 83}, {192, 48}, {312, 38}, {425, 46}};
inline constexpr Pt SOLO[4] = {{266, 311}, {347, 308}, {419, 292}, {497, 262}};
inline constexpr Pt METER[4] = {{106, 131}, {205, 96}, {325, 86}, {438, 94}};
inline constexpr Pt PICTO[4] = {{132, 108}, {231, 73}, {351, 63}, {464, 71}};
// The covers of bands 1 to 3 while unused: the boxes of what differs from the main background
// when the band is off (its labels, slots and the reason); band 0 is always used.
inline constexpr Area BAND_OFF[4] = {{0, 0, 0, 0}, {182, 29, 156, 287}, {302, 19, 107, 280}, {415, 27, 86, 242}};
inline constexpr int BAND_TRAVEL = 43;
inline constexpr int METER_H = 49;

}  // namespace clawmere_skin
