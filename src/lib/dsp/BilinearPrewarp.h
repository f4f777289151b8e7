#pragma once
// The prewarp factor of a bilinear mapping, k = 1 / tan(pi f0 / fs), with the rate and the
// clamped frequency it was worked out at: another design at the same rate and frequency (a
// shelf beside a second-order filter) takes k in place of a tan of its own.

#include <cmath>
#include <numbers>

namespace dsp {

struct BilinearPrewarp {
  double _fs = 0;
  double _f0 = 0;
  double _k = 0;

  static BilinearPrewarp make(float fs, double f0) {
    return {double(fs), f0, 1.0 / std::tan(std::numbers::pi * f0 / double(fs))};
  }
  // k at fs and the clamped f0: this one's where both are the same, worked out afresh elsewhere
  // (a NaN frequency never matches).
  double k_at(float fs, double f0) const { return (double(fs) == _fs && f0 == _f0) ? _k : make(fs, f0)._k; }
};

}  // namespace dsp
