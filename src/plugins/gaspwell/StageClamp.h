#pragma once
// The clamps the stages apply to the values they read.

#include <cmath>

// x within lo..hi; a value that is not a number goes to the upper bound.
inline float clamp_nan_hi(double x, double lo, double hi) {
  return float(x >= lo ? (x <= hi ? x : hi) : (x < lo ? lo : hi));
}

// floor(x + 0.5): the index a discrete parameter's real value stands for.
inline int round_index(double x) { return int(std::floor(x + 0.5)); }
