#include "grindace/DistoDspInterpolator.h"

void DistoDspInterpolatorBase::note_whole_blocks(DistoDspInterface* inner, std::int64_t ramp_pos, float gain) {
  _whole_inner = (ramp_pos == 0 && passes_signal(gain)) ? inner : nullptr;
  _whole_gain = gain;
}
