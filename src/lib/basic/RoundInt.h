#pragma once
// Rounding to the nearest integer with halves rounded upward: the integer nearest to 2x + 0.5,
// halved by an arithmetic shift. 0.5 gives 1, -0.5 gives 0, 2.5 gives 3.

#include <cmath>
#include <cstdint>

namespace basic {

inline std::int64_t round_int64(double x) { return std::int64_t(std::rint(2.0 * x + 0.5)) >> 1; }

// The same rule for values that fit an int (pixels, frame indices, 8-bit values).
inline int round_int(double x) { return int(round_int64(x)); }

}  // namespace basic
