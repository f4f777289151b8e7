/*
 * Bias and gain are copied into the functor when law() is called, so a later setter call only
 * reaches a newly built one; transfer() takes an already driven value.
 */
#pragma once
// Cube before the table: T(v^3) with v = (x + b) g.

#include "grindace/DistoDspShaperBase.h"

template <class T>
class DistoDspCube : public DistoDspShaperBase<DistoDspCube<T>> {
public:
  DistoDspCube() { T::init_coef(); }

  auto law() const {
    return [b = _bias, g = _pre_gain](float x) { return shape((x + b) * g); };
  }
  auto transfer() const {
    return [](float v) { return shape(v); };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }

private:
  // The odd power keeps the sign: -0.5 enters the table as -0.125.
  static float shape(float v) { return T::eval((v * v) * v); }

  float _bias = 0;
  float _pre_gain = 1;
};
