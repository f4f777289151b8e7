#pragma once
// Waveshaper, two-pole low-pass, the same waveshaper again. The low-pass's cut-off follows the
// additional parameter on a logarithmic scale (500 to 3000 Hz once the drive exceeds 1) and its
// resonance grows with the drive (q = drive^0.3). SHAPER is the shaping table, a
// dsp::InterpFncFiniteAsym instance.

#include <cmath>

#include "dsp/FastExp2.h"
#include "dsp/Filter2p.h"
#include "grindace/DistoDspInterface.h"

// The resonance of the drive g > 1, g^0.3, by a fast logarithm and power of two.
float disto_wshp_lp_fast_q(float g);

template <class SHAPER>
class DistoDspWshpLp : public DistoDspInterface {
public:
  DistoDspWshpLp() {
    SHAPER::init_coef();
    _lpf.set_type(dsp::Filter2p::Type_LP);
    _lpf.set_shape_a(4.0f);
    _lpf.set_shape_b(1.0f);
    _lpf.set_freq(100.0f);
  }

  const dsp::Filter2p& use_lpf() const { return _lpf; }

protected:
  void do_set_sample_freq(float fs) override {
    _lpf.set_sample_freq(fs);
    _lpf.use_filter().transform_s_to_z();
  }
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    for (long i = 0; i < nbr_spl; ++i) {
      out_ptr[i] = process_sample(in_ptr[i]);
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override { process_block(data_ptr, data_ptr, nbr_spl); }
  float do_process_sample(float x) override { return do_process_sample_tube((x + _bias_val) * _pre_gain); }
  float do_process_sample_tube(float x) override {
    return SHAPER::eval(_lpf.use_filter().process_sample(SHAPER::eval(x)));
  }
  // The filter's memories are the only running state.
  void do_clear_buffers() override { _lpf.use_filter().clear_buffers(); }
  void do_set_pre_gain(float gain) override {
    if (gain != _pre_gain) {
      _pre_gain = gain;
      _dirty_flag = true;
    }
  }
  void do_set_bias(float bias) override { _bias_val = bias; }
  bool do_has_bias() const override { return true; }
  void do_set_additional_parameter(float param) override {
    if (param != _add_param) {
      _add_param = param;
      _dirty_flag = true;
    }
  }
  bool do_has_additional_parameter() const override { return true; }
  void do_update() override {
    if (_dirty_flag) {
      _dirty_flag = false;
      redesign();
    }
  }

private:
  void redesign() {
    const float g = _pre_gain;
    float q = 1.0f;
    float span = 2500.0f * g;
    if (g > 1.0f) {
      q = disto_wshp_lp_fast_q(g);
      span = 2500.0f;
    }
    constexpr double l = 4.605170185988092;  // ln 100
    const float p = 1.0f - _add_param;
    const float r = float(std::log(1.0 + double(p) * (std::exp(l) - 1.0)) / l);
    _lpf.set_shape_a(q);
    _lpf.set_freq(3000.0f - span * r);
    _lpf.update_eq();
  }

  dsp::Filter2p _lpf;
  float _bias_val = 0.0f;
  float _pre_gain = 1.0f;
  float _add_param = 0.0f;
  bool _dirty_flag = true;
};
