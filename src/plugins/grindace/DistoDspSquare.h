#pragma once
// Square before the gain and the table: T((x + b)^2 g). The table input is never negative, so
// with a table that is 0 at 0 and rises above it the output is never negative: a rectifier.

#include "grindace/DistoDspShaperBase.h"

template <class T>
class DistoDspSquare : public DistoDspShaperBase<DistoDspSquare<T>> {
public:
  DistoDspSquare() { T::init_coef(); }

  auto law() const {
    return [b = _bias, g = _pre_gain](float x) {
      const float v = x + b;
      return T::eval((v * v) * g);
    };
  }
  auto transfer() const {
    return [](float v) { return T::eval(v * v); };
  }

protected:
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }

private:
  float _bias = 0;
  float _pre_gain = 1;
};
