#pragma once
// Waveshaper: the table T applied to (x + b_e) g, with the effective bias b_e = b / sqrt(g), so
// the offset after the gain grows with the square root of the gain only. b_e follows the last
// bias and gain at update().

#include "grindace/DistoDspShaperBase.h"

#include <cmath>

template <class T>
class DistoDspWshp : public DistoDspShaperBase<DistoDspWshp<T>> {
public:
  DistoDspWshp() { T::init_coef(); }

  auto law() const {
    return [be = _bias_eff, g = _pre_gain](float x) { return T::eval((x + be) * g); };
  }
  auto transfer() const {
    return [](float v) { return T::eval(v); };
  }

protected:
  void do_set_pre_gain(float gain) override {
    if (!(gain == _pre_gain)) {
      _pre_gain = gain;
      _changed_flag = true;
    }
  }
  void do_set_bias(float bias) override {
    if (!(bias == _bias)) {
      _bias = bias;
      _changed_flag = true;
    }
  }
  bool do_has_bias() const override { return true; }
  void do_update() override {
    if (_changed_flag) {
      _changed_flag = false;
      _bias_eff = float(double(_bias) * (1.0 / std::sqrt(double(_pre_gain))));
    }
  }

private:
  float _bias = 0;
  bool _changed_flag = true;
  float _bias_eff = 0;
  float _pre_gain = 1;
};
