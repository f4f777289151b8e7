#include "grindace/DistoDspWshpLp.h"

float disto_wshp_lp_fast_q(float g) {
  // log2 g: the exponent plus a quadratic on the mantissa, exact at powers of two.
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(g);
  const int e = int((bits >> 23) & 0xFFu) - 128;
  const float m = std::bit_cast<float>((bits & 0x807FFFFFu) | 0x3F800000u);
  const float l2 = m * (2.0f + m * -0.33333334f) - 0.6666667f + float(e);
  // 0.3 log2 g by way of decibels.
  const float t = ((20.0f / float(std::log2(10.0))) * l2) * 0.3f * 0.1660964f;
  return dsp::fast_exp2(t);
}
