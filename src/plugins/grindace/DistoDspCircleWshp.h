#pragma once
// "NoizE": a triangle fold of period 4, the identity on [-1, 1] folding back at +-1, +-3, ...
// Inputs beyond 2^24 (where every float is even) are taken modulo 4 first and a NaN counts as 0,
// so the integer conversion always gets a value in range.

#include "grindace/DistoDspShaperBase.h"

#include <cmath>

class DistoDspCircleWshp : public DistoDspShaperBase<DistoDspCircleWshp> {
public:
  auto law() const {
    return [b = _bias, g = _pre_gain](float x) { return fold((x + b) * g); };
  }
  auto transfer() const {
    return [](float v) { return fold(v); };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }

private:
  static float fold(float x) {
    float u = std::fabs(x + 1);
    if (!(u < 16777216.0f)) {
      u = (u <= 3.4028235e38f) ? std::fmod(u, 4.0f) : 1.0f;
    }
    const float fl = std::floor(u);
    const int n = int(fl);
    float w = (u - fl) + float(n & 3);
    if (w > 2) {
      w = 4 - w;
    }
    return w - 1;
  }

  float _bias = 0;
  float _pre_gain = 1;
};
