#pragma once

#include <cmath>

namespace fb_lib {

// Nearest integer, halves upwards (2.5 gives 3, -0.5 gives 0).
inline int round_int(double x) { return int(std::floor(x + 0.5)); }

}  // namespace fb_lib
