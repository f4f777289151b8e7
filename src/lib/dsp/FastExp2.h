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

// Fast base-2 logarithm of a positive float: the mantissa m in [1, 2) through a quadratic, plus
// the exponent. Within 1e-7 at powers of two, at most about 0.01 below log2 in between. Zero,
// negative and non-finite inputs are outside its domain (they give the value of their bit
// pattern, never a trap).
inline float fast_log2(float g) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(g);
  const int e = int((bits >> 23) & 0xFFu) - 128;
  const float m = std::bit_cast<float>((bits & 0x807FFFFFu) | 0x3F800000u);
  return m * (m * -0.33333334f + 2.0f) - 0.6666667f + float(e);
}

}  // namespace dsp
