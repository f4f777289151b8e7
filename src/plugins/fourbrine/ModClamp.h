#pragma once
// The range clamp of the stages' modifiers: a modulated value within [lo, hi], a NaN at lo.

namespace fourbrine {

template <class T>
T clamp_mod(T v, T lo, T hi) {
  if (!(v >= lo)) return lo;
  return (v > hi) ? hi : v;
}

}  // namespace fourbrine
