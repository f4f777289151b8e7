#pragma once
// "Bitcrush": the driven input rounded (halves up) to a grid of 1/Q and clamped to [-1, 1]. The
// resolution is t - 1 bits with t = 25 / (24 a + 1): about 24 bits at a = 0, Q = 1 at a = 1.

#include "grindace/DistoDspShaperBase.h"

#include <cmath>

class DistoDspBitCrush : public DistoDspShaperBase<DistoDspBitCrush> {
public:
  auto law() const {
    return [b = _bias, g = _pre_gain, q = _q, iq = _inv_q](float x) { return crush((x + b) * g, q, iq); };
  }
  auto transfer() const {
    return [q = _q, iq = _inv_q](float v) { return crush(v, q, iq); };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override {
    const float t = 1.0416666f / (param + 0.041666668f);
    const float u = 24 - (25 - t);
    _q = std::exp(double(u) * 0.6931471805599453);
    _inv_q = 1.0 / _q;
  }
  bool do_has_additional_parameter() const override { return true; }

private:
  static float crush(float v, double q, double inv_q) {
    const float y = float(std::floor(double(v) * q + 0.5) * inv_q);
    return (y < -1) ? -1.0f : (y > 1) ? 1.0f : y;
  }

  double _q = 1;
  double _inv_q = 1;
  float _bias = 0;
  float _pre_gain = 1;
};
