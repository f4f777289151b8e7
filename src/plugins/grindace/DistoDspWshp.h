#pragma once
// Waveshaper: the table T applied to (x + b_e) g, with the effective bias b_e = b / sqrt(g), so
// the offset after the gain grows with the square root of the gain only. b_e follows the last
// bias and gain at update().

#include "grindace/DistoDspInterface.h"

#include <cmath>

template <class T>
class DistoDspWshp : public DistoDspInterface {
public:
  DistoDspWshp() { T::init_coef(); }

protected:
  void do_set_sample_freq(float) override {}
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    const float be = _bias_eff;
    const float g = _pre_gain;
    for (long i = 0; i < nbr_spl; ++i) {
      out_ptr[i] = T::eval((in_ptr[i] + be) * g);
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override {
    do_process_block(data_ptr, data_ptr, nbr_spl);
  }
  float do_process_sample(float x) override { return T::eval((x + _bias_eff) * _pre_gain); }
  float do_process_sample_tube(float x) override { return T::eval(x); }
  void do_clear_buffers() override {}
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
