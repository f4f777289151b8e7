#pragma once
// Linear inside +-1; beyond the knee the table shapes the excess, scaled by the knee factor
// k = 0.7 - 1.4 p: p = 0.5 is a hard clip at exactly +-1, p = 1 feeds the excess into the
// table's negative side. The bias is taken at a quarter of its value.

#include "grindace/DistoDspShaperBase.h"

#include <cmath>

template <class T>
class DistoDspHardClip : public DistoDspShaperBase<DistoDspHardClip<T>> {
public:
  DistoDspHardClip() { T::init_coef(); }

  auto law() const {
    return [b = _bias_s, g = _pre_gain, k = _knee](float x) { return shape((x + b) * g, k); };
  }
  auto transfer() const {
    return [k = _knee](float v) { return shape(v, k); };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias_s = 0.25f * bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override { _knee = 0.7f - 1.4f * param; }
  bool do_has_additional_parameter() const override { return true; }

private:
  // Inside +-1 (and NaN) unchanged.
  static float shape(float v, float k) {
    const float a = std::fabs(v);
    if (!(a > 1.0f)) {
      return v;
    }
    const float y = 1.0f + T::eval((a - 1.0f) * k);
    return (v > 0) ? y : -y;
  }

  float _bias_s = 0;
  float _knee = 0;
  float _pre_gain = 1;
};
