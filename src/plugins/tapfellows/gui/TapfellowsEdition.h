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

}  // namespace tapfellows_edition
