#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include <emmintrin.h>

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

// fast_log2 on four lanes, operation for operation.
inline __m128 fast_log2_lanes(__m128 g) {
  const __m128i bits = _mm_castps_si128(g);
  const __m128i e = _mm_sub_epi32(_mm_and_si128(_mm_srli_epi32(bits, 23), _mm_set1_epi32(0xFF)), _mm_set1_epi32(128));
  const __m128 m = _mm_castsi128_ps(_mm_or_si128(_mm_and_si128(bits, _mm_set1_epi32(int(0x807FFFFFu))),
                                                 _mm_set1_epi32(0x3F800000)));
  const __m128 p = _mm_mul_ps(m, _mm_add_ps(_mm_mul_ps(m, _mm_set1_ps(-0.33333334f)), _mm_set1_ps(2.0f)));
  return _mm_add_ps(_mm_sub_ps(p, _mm_set1_ps(0.6666667f)), _mm_cvtepi32_ps(e));
}

// fast_exp2 on four lanes, operation for operation.
inline __m128 fast_exp2_lanes(__m128 y) {
  // floor by truncation and a step down where truncation went up; out of the int range both
  // this and the scalar conversion give 0x80000000.
  const __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(y));
  const __m128 fl = _mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, y), _mm_set1_ps(1.0f)));
  const __m128i k = _mm_cvttps_epi32(fl);
  const __m128 f = _mm_sub_ps(y, _mm_cvtepi32_ps(k));
  const __m128 m = _mm_add_ps(_mm_set1_ps(1.0f),
                              _mm_mul_ps(f, _mm_add_ps(_mm_set1_ps(0.6666667f), _mm_mul_ps(f, _mm_set1_ps(0.33333334f)))));
  return _mm_castsi128_ps(_mm_add_epi32(_mm_castps_si128(m), _mm_slli_epi32(k, 23)));
}

}  // namespace dsp
