#pragma once
// The clamps the stages apply to the values they read.

#include <emmintrin.h>

#include <cmath>

#include "rezi/LfoParamBase.h"

// x within lo..hi; a value that is not a number goes to the upper bound: as the LFO modifiers'
// clamp (rezi::FullLfoParamBase::clamp_mod) gives it for bounds lo <= hi, neither a NaN and hi
// not a zero, by a min and a max without a branch: minsd gives t = (x < hi) ? x : hi (a NaN, or
// x at or past hi, takes hi, which x equal to it has the bits of), maxsd (t > lo) ? t : lo.
inline float clamp_nan_hi(double x, double lo, double hi) {
  const __m128d t = _mm_min_sd(_mm_set_sd(x), _mm_set_sd(hi));
  return float(_mm_cvtsd_f64(_mm_max_sd(t, _mm_set_sd(lo))));
}

// floor(x + 0.5): the index a discrete parameter's real value stands for.
inline int round_index(double x) { return int(std::floor(x + 0.5)); }
