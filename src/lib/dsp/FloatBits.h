#pragma once
// Bit-level tests on single-precision values shared by the filters, detectors and decimators.

#include <emmintrin.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "basic/RoundInt.h"

namespace dsp {

// A value is treated as denormal when its exponent bits are all zero and any other bit,
// the sign included, is set. Negative zero therefore counts as denormal.
inline bool is_denormal_flt(float x) {
  std::uint32_t b;
  std::memcpy(&b, &x, sizeof(b));
  return (b & 0x7F800000u) == 0 && (b & 0x807FFFFFu) != 0;
}

// is_denormal_flt's rule on four lanes at once: a lane whose exponent bits are all clear (a
// denormal or a zero of either sign) becomes +0.
inline __m128 kill_denormal_lanes(__m128 s) {
  const __m128i e = _mm_and_si128(_mm_castps_si128(s), _mm_set1_epi32(0x7F800000));
  return _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(e, _mm_setzero_si128())), s);
}

// Nearest integer with halves rounded upward (the framework's one rounding rule).
inline std::int64_t round_half_up(double x) { return basic::round_int64(x); }

}  // namespace dsp
