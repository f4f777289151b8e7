#pragma once
// Bit-level tests on single-precision values shared by the filters, detectors and decimators.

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

// Nearest integer with halves rounded upward (the framework's one rounding rule).
inline std::int64_t round_half_up(double x) { return basic::round_int64(x); }

}  // namespace dsp
