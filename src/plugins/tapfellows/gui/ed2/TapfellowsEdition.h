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

}  // namespace tapfellows_edition
