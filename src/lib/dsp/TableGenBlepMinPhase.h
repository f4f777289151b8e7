#pragma once
// Step table of the band-limited sample-and-hold: the running sum of sinc(x) over [-8, 8),
// sampled 65536 times per unit, with 256 phase rows of 16 taps. Row r, tap t holds the step's
// value at t - 8 + r / 256 samples from its centre: from about 0 to about `scale`, without a
// window, overshooting to about 1.0727 scale.

#include "dsp/WavetablePolyphaseData.h"

namespace dsp {

void TableGenBlepMinPhase_build(WavetablePolyphaseData<16, 8, float>& table, long scale);

}  // namespace dsp
