#pragma once
// Cube before the table: T(v^3) with v = (x + b) g.

#include "grindace/DistoDspInterface.h"

template <class T>
class DistoDspCube : public DistoDspInterface {
public:
  DistoDspCube() { T::init_coef(); }

protected:
  void do_set_sample_freq(float) override {}
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    const float b = _bias;
    const float g = _pre_gain;
    for (long i = 0; i < nbr_spl; ++i) {
      out_ptr[i] = law((in_ptr[i] + b) * g);
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override {
    do_process_block(data_ptr, data_ptr, nbr_spl);
  }
  float do_process_sample(float x) override { return law((x + _bias) * _pre_gain); }
  float do_process_sample_tube(float x) override { return law(x); }
  void do_clear_buffers() override {}
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override { _bias = bias; }
  bool do_has_bias() const override { return true; }

private:
  static float law(float v) { return T::eval((v * v) * v); }

  float _bias = 0;
  float _pre_gain = 1;
};
