#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace dsp {

// Fast power of two: exact at integers, within 0.35 % in between (a quadratic on the
// fraction, with the integer part added to the exponent field).
inline float fast_exp2(float y) {
  const int k = int(std::floor(y));
  const float f = y - float(k);
  const float m = 1.0f + f * (0.6666667f + f * 0.33333334f);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(m) + (std::uint32_t(k) << 23);
  return std::bit_cast<float>(bits);
}

}  // namespace dsp
