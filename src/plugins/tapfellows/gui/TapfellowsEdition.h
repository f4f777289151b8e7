#pragma once
// What the first edition's sections hold where the editions differ: the kinds of the tap-time,
// delay-line, fade-time and feedback-separation controls, and the editor area's two zones in
// window coordinates. Each edition has a header of this name; the shared sources include it by
// its bare name.

#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"

namespace tapfellows_edition {

namespace S = tapfellows_skin;

using TapTimeCtrl = direzi::Fader;
using FadeCtrl = direzi::Fader;
using FdbkSepCtrl = direzi::Fader;
// The delay time, the feedback and the distortion type are faders on a delay line.
inline constexpr bool LINE_FADERS = true;
inline constexpr int PARAM_W = S::CG_W_VALUE;
inline constexpr int LFO_W = S::CG_W_LFO;
// Left, top, right, bottom.
inline constexpr int PARAM_ZONE[4] = {S::CG_VALUE.x, S::CG_VALUE.y, S::CG_VALUE.x + S::CG_W_VALUE,
                                      S::CG_VALUE.y + S::BG_MAIN_H};
inline constexpr int LFO_ZONE[4] = {S::CG_LFO.x, S::CG_LFO.y, S::CG_LFO.x + S::CG_W_LFO, S::CG_LFO.y + S::BG_MAIN_H};

// The window's set-up button, backgrounds and group sizes.
struct Layout {
  const char* setup_pic_0[2];
  double setup_transition;
  int setup_box[4];
  int setup_at[2];
  const char* bkg_0[5];  // top, first line, middle, second line, no second line
  int w_setup, w_tempo, w_preset, w_misc_tap, w_tap, w_delay_2, w_param, w_center, w_lfo, w_fdbk_sep;
  int row_first_h, row_tap_h;
};
inline constexpr Layout LAYOUT{{"pb_54_0", "pb_54_1"},
                               0.25,
                               {0, 0, S::SETUP_W, S::SETUP_H},
                               {S::SETUP_BUTTON.x, S::SETUP_BUTTON.y},
                               {"bkg_top", "bkg_delay1", "bkg_main", "bkg_delay2", "bkg_nodelay2"},
                               S::CG_W_TOP, S::CG_W_TEMPO, S::CG_W_PRESET, S::CG_W_MISC_TAP, S::CG_W_TAP, S::CG_W_DELAY_2,
                               S::CG_W_VALUE, S::CG_W_COLUMN, S::CG_W_LFO, S::CG_W_FDBK_SEP,
                               S::ROW_FIRST_H, S::ROW_TAP_H};

}  // namespace tapfellows_edition
