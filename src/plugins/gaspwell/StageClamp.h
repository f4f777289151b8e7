#pragma once
// The clamps the stages apply to the values they read.

#include <cmath>

#include "rezi/LfoParamBase.h"

// x within lo..hi; a value that is not a number goes to the upper bound (the LFO modifiers' clamp).
inline float clamp_nan_hi(double x, double lo, double hi) { return float(rezi::FullLfoParamBase::clamp_mod(x, lo, hi)); }

// floor(x + 0.5): the index a discrete parameter's real value stands for.
inline int round_index(double x) { return int(std::floor(x + 0.5)); }
