#pragma once
// Normally distributed noise (mean 0, standard deviation 1) from pairs of minimal-standard draws
// by the polar method; the second value of each pair is not used. A new generator starts from
// seed 1 and always gives the same sequence.

#include <cmath>
#include <cstdint>

#include "dsp/LcgNext.h"

namespace dsp {

class RandGaussian {
public:
  virtual ~RandGaussian() = default;

  float gen_val() {
    std::int64_t s2 = _seed;
    float u, r;
    do {
      const std::int64_t s1 = min_std_next(s2);
      s2 = min_std_next(s1);
      u = float(s1) * (1.0f / 1073741824.0f) - 1.0f;
      const float v = float(s2) * (1.0f / 1073741824.0f) - 1.0f;
      r = u * u + v * v;
    } while (r >= 1.0f || r <= 0.0f);
    _seed = s2;
    return float(std::sqrt(-2.0 * double(std::log(r)) / double(r)) * double(u));
  }

  std::int64_t get_seed() const { return _seed; }

private:
  std::int64_t _seed = 1;
};

}  // namespace dsp
