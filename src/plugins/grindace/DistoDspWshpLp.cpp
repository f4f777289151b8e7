#include "grindace/DistoDspWshpLp.h"

float disto_wshp_lp_fast_q(float g) {
  // 0.3 log2 g by way of decibels.
  const float t = ((20.0f / float(std::log2(10.0))) * dsp::fast_log2(g)) * 0.3f * 0.1660964f;
  return dsp::fast_exp2(t);
}
