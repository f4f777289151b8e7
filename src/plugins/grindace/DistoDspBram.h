#pragma once
// "SmartE": y = v (|v| + p) / (v^2 + (p - 1)|v| + 1) with v = (x + b) g and p = 2.1 - 2.99 a;
// odd, 0 at 0, 1 at 1 for every p. p is 0 until the first additional parameter.

#include "grindace/DistoDspShaperBase.h"

#include <cmath>

class DistoDspBram : public DistoDspShaperBase<DistoDspBram> {
public:
  auto law() const {
    return [b = _bias, g = _pre_gain, p = _shape](float x) { return shape((x + b) * g, p); };
  }
  auto transfer() const {
    return [p = _shape](float v) { return shape(v, p); };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override { _shape = 2.1f - 2.99f * param; }
  bool do_has_additional_parameter() const override { return true; }

private:
  static float shape(float v, float p) {
    const float a = std::fabs(v);
    return v * (a + p) / (v * v + (p - 1) * a + 1);
  }

  float _bias = 0;
  float _shape = 0;
  float _pre_gain = 1;
};
