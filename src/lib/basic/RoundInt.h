#pragma once
// Rounding to the nearest integer with halves rounded upward: the integer nearest to 2x + 0.5,
// halved by an arithmetic shift. 0.5 gives 1, -0.5 gives 0, 2.5 gives 3, -2.5 gives -2.
// NaN gives 0; values beyond the result's range give the nearest end of the range.

#include <cmath>
#include <cstdint>
#include <limits>

namespace basic {

inline std::int64_t round_int64(double x) {
  const double d = std::rint(2.0 * x + 0.5);
  if (!(d == d)) return 0;
  if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  return std::int64_t(d) >> 1;
}

// The same rule for values that fit an int (pixels, frame indices, 8-bit values).
inline int round_int(double x) {
  const std::int64_t r = round_int64(x);
  if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(r);
}

}  // namespace basic
