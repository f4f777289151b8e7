#pragma once
// Square before the gain and the table: T((x + b)^2 g). The table input is never negative, so
// with a table that is 0 at 0 and rises above it the output is never negative: a rectifier.

#include "grindace/DistoDspInterface.h"

template <class T>
class DistoDspSquare : public DistoDspInterface {
public:
  DistoDspSquare() { T::init_coef(); }

protected:
  void do_set_sample_freq(float) override {}
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    const float b = _bias;
    const float g = _pre_gain;
    for (long i = 0; i < nbr_spl; ++i) {
      const float v = in_ptr[i] + b;
      out_ptr[i] = T::eval((v * v) * g);
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override {
    do_process_block(data_ptr, data_ptr, nbr_spl);
  }
  float do_process_sample(float x) override {
    const float v = x + _bias;
    return T::eval((v * v) * _pre_gain);
  }
  float do_process_sample_tube(float x) override { return T::eval(x * x); }
  void do_clear_buffers() override {}
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }

private:
  float _bias = 0;
  float _pre_gain = 1;
};
