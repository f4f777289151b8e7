#pragma once
// What the second edition's sections hold where the editions differ: every time, feedback,
// fade-time and feedback-separation control is a knob, and the editor area's two zones in
// window coordinates.

#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "tapfellows/gui/ed2/TapfellowsSkinPosEd2.h"

namespace tapfellows_edition {

namespace S = tapfellows_skin_ed2;

using TapTimeCtrl = direzi::Knob;
using FadeCtrl = direzi::Knob;
using FdbkSepCtrl = direzi::Knob;
inline constexpr bool LINE_FADERS = false;
inline constexpr int PARAM_W = S::CG_W_PARAM;
inline constexpr int LFO_W = S::CG_W_LFO;
// Left, top, right, bottom.
inline constexpr int PARAM_ZONE[4] = {S::CG_PARAM.x, S::CG_PARAM.y, S::CG_PARAM.x + S::CG_W_PARAM,
                                      S::CG_PARAM.y + S::BG_MAIN_H};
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
inline constexpr Layout LAYOUT{{"pb_53_0", "pb_53_1"},
                               0.1,
                               {S::SETUP_BOX.l, S::SETUP_BOX.t, S::SETUP_BOX.r, S::SETUP_BOX.b},
                               {S::SETUP_BUTTON.x, S::SETUP_BUTTON.y},
                               {"bkg_02_top", "bkg_02_delay1", "bkg_02_main", "bkg_02_delay2", "bkg_02_nodelay2"},
                               S::CG_W_SETUP, S::CG_W_TEMPO, S::CG_W_PRESET, S::CG_W_MISC_TAP, S::CG_W_TAP,
                               S::CG_W_DELAY_2, S::CG_W_PARAM, S::CG_W_CENTER, S::CG_W_LFO, S::CG_W_FDBK_SEP,
                               S::ROW_FIRST_H, S::ROW_TAP_H};

}  // namespace tapfellows_edition
