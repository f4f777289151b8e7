#pragma once
// The Clawmere second edition's geometry without dependencies: the window, its background tiles
// and control groups, and every placed control (relative to its control group) with its hit box.
// The editor places its controls from these numbers and the skin tool draws the backgrounds'
// wells and labels from the same ones.

namespace clawmere_2_skin {

struct Pt {
  int x, y;
};

struct Area {
  int x, y, w, h;
};

// A hit box around a control's hot spot: left, top, right, bottom.
struct Hit {
  int l, t, r, b;
};

inline constexpr int W_TOTAL = 609;
inline constexpr int H_TOTAL = 282;
inline constexpr int H_TOP = 53;
inline constexpr int H_MAIN = H_TOTAL - H_TOP;

// The top row: presets, edit area, information strip (with the setup button); each is a
// background tile and a control group (the information strip's group is the setup group).
inline constexpr Area PRESETS{0, 0, 239, H_TOP};
inline constexpr Area EDIT{239, 0, 117, H_TOP};
inline constexpr Area INFO{356, 0, 253, H_TOP};
// The main row: the master panel, then the band area, the split strip over the four band panels.
inline constexpr Area MASTER{0, H_TOP, 147, H_MAIN};
inline constexpr int BAND_AREA_W = W_TOTAL - MASTER.w;
inline constexpr Area BAND_TOP{MASTER.w, H_TOP, BAND_AREA_W, 36};
inline constexpr int BAND_ROW_H = H_MAIN - BAND_TOP.h;
inline constexpr int NBR_BANDS = 4;
inline constexpr int BAND_W[NBR_BANDS] = {115, 114, 114, 119};
inline constexpr Area band(int b) {
  int x = MASTER.w;
  for (int i = 0; i < b; ++i) x += BAND_W[i];
  return {x, BAND_TOP.y + BAND_TOP.h, BAND_W[b], BAND_ROW_H};
}
static_assert(BAND_W[0] + BAND_W[1] + BAND_W[2] + BAND_W[3] == BAND_AREA_W);
static_assert(PRESETS.w + EDIT.w + INFO.w == W_TOTAL);

// The master group covers the main row: its origin is the window point (0, H_TOP).
inline constexpr Area CG_MASTER{0, H_TOP, W_TOTAL, H_MAIN};

// Edit group: the selected parameter's name, value and unit boxes.
inline constexpr Pt EDIT_VAL_TB{14, 34};
inline constexpr int EDIT_VAL_W = 76;
inline constexpr int EDIT_VAL_HIT_W = 72;
inline constexpr Pt EDIT_UNIT_TB{86, 34};
inline constexpr int EDIT_UNIT_W = 24;
inline constexpr int EDIT_VAL_H = 9;
inline constexpr Pt EDIT_NAME_TB{59, 22};
inline constexpr int EDIT_NAME_W = 90;
inline constexpr int EDIT_NAME_H = 11;

// Preset group.
inline constexpr int NBR_PRESETS = 8;
inline constexpr Pt preset_mem(int i) { return {14 + 16 * (i % 4), 16 + 16 * (i / 4)}; }
inline constexpr Hit PRESET_HIT{0, 0, 13, 13};
inline constexpr Pt PRESET_STORE{93, 22};
inline constexpr Pt PRESET_LOAD{184, 22};
inline constexpr Pt PRESET_SAVE{213, 22};
inline constexpr Hit PRESET_KEY_HIT{-15, -9, 16, 26};
inline constexpr Pt FADE_KNOB{153, 31};
inline constexpr Hit FADE_KNOB_HIT{-13, -14, 14, 13};
inline constexpr Pt FADE_TB{135, 28};
inline constexpr int FADE_TB_W = 24;
inline constexpr int FADE_TB_H = 15;

// Setup group (the information strip): the setup button, 57 x 14 from its top-left corner.
inline constexpr Pt SETUP_BUTTON{181, 40};
inline constexpr Hit SETUP_HIT{0, 0, 57, 14};
// Its picture stops at the top strip's lower edge.
inline constexpr int SETUP_PIC_H = H_TOP - SETUP_BUTTON.y;

// Master group: the master panel.
inline constexpr Pt STEREO_BOOST{112, 188};
inline constexpr Pt OVERSAMPLING{26, 8};
inline constexpr Pt TONE_FREQ{35, 72};
inline constexpr Pt TONE_SHAPE{94, 72};
inline constexpr Pt STEREO_PHASE{35, 197};
inline constexpr Pt FDBK_AMNT{94, 135};
inline constexpr Pt FDBK_FREQ{35, 135};
inline constexpr Pt MASTER_VOL{94, 22};
// LED 1 follows Tone Shape, LED 2 Stereo Boost, LED 3 Fdbk Amnt.
inline constexpr Pt LED[3] = {{68, 44}, {120, 169}, {92, 107}};
inline constexpr Pt PEAK{126, 20};
// The band splits across the band area's top strip.
inline constexpr Pt SPLIT[3] = {{162, 10}, {162, 20}, {162, 30}};
inline constexpr int SPLIT_TRAVEL = 437;

// Band strips: x per band, y shared.
inline constexpr int KNOB_A_X0 = 177;  // Character, Dist Amnt
inline constexpr int KNOB_B_X0 = 230;  // Intensity, Dist Type, Volume
inline constexpr int BAND_STEP = 114;
inline constexpr int SOLO_X[NBR_BANDS] = {226, 340, 455, 569};
inline constexpr int METER_X0 = 180;
inline constexpr Pt character(int b) { return {KNOB_A_X0 + BAND_STEP * b, 136}; }
inline constexpr Pt intensity(int b) { return {KNOB_B_X0 + BAND_STEP * b, 136}; }
inline constexpr Pt dist_amnt(int b) { return {KNOB_A_X0 + BAND_STEP * b, 197}; }
inline constexpr Pt dist_type(int b) { return {KNOB_B_X0 + BAND_STEP * b, 197}; }
inline constexpr Pt volume(int b) { return {KNOB_B_X0 + BAND_STEP * b, 82}; }
inline constexpr Pt solo(int b) { return {SOLO_X[b], 39}; }
inline constexpr Pt meter(int b) { return {METER_X0 + BAND_STEP * b, 118}; }

// Hit boxes of the master section's controls.
inline constexpr Hit KNOB_HIT{-19, -19, 20, 23};
inline constexpr Hit SPLIT_HIT{-4, -3, 448, 4};
inline constexpr Hit BOOST_HIT{0, 0, 17, 17};
inline constexpr Hit OVERSAMPLING_HIT{-16, -5, 41, 28};
inline constexpr Hit SOLO_HIT{-4, -3, 27, 15};
inline constexpr Hit LED_HIT{-8, -8, 9, 9};
inline constexpr Hit PEAK_HIT{-10, -5, 20, 10};
inline constexpr Hit METER_HIT{-23, -59, 23, -22};

// A point of the master group in window coordinates.
inline constexpr Pt in_master(Pt p) { return {p.x + CG_MASTER.x, p.y + CG_MASTER.y}; }

}  // namespace clawmere_2_skin
