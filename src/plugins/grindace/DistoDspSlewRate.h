#pragma once
// Slew-rate limiter: the output moves towards the driven input x g by at most the step limit
// per sample (slew rate 1000..10000 full-scale units per second, from the additional parameter
// on a 16^p taper). With a table, T(output + b) follows; with DistoDspSlewRateNoWshp the limited
// signal is the result and there is no bias.

#include "grindace/DistoDspInterface.h"

#include <cmath>
#include <type_traits>

// Tag: the slew-rate limiter without a table.
struct DistoDspSlewRateNoWshp {};

template <class T>
class DistoDspSlewRate : public DistoDspInterface {
public:
  static constexpr bool HAS_TABLE = !std::is_same_v<T, DistoDspSlewRateNoWshp>;

  DistoDspSlewRate() {
    if constexpr (HAS_TABLE) {
      T::init_coef();
    }
  }

protected:
  void do_set_sample_freq(float fs) override {
    _spl_per = 1.0f / fs;
    _step_max = _spl_per * _slew_rate;
  }
  void do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) override {
    for (long i = 0; i < nbr_spl; ++i) {
      out_ptr[i] = do_process_sample(in_ptr[i]);
    }
  }
  void do_process_block(float* data_ptr, long nbr_spl) override {
    do_process_block(data_ptr, data_ptr, nbr_spl);
  }
  float do_process_sample(float x) override {
    const float y = limit(x * _pre_gain);
    if constexpr (HAS_TABLE) {
      return T::eval(y + _bias);
    } else {
      return y;
    }
  }
  float do_process_sample_tube(float x) override {
    const float y = limit(x);
    if constexpr (HAS_TABLE) {
      return T::eval(y);
    } else {
      return y;
    }
  }
  void do_clear_buffers() override { _prev = 0; }
  void do_set_pre_gain(float gain) override { _pre_gain = gain; }
  void do_set_bias(float bias) override {
    if constexpr (HAS_TABLE) {
      _bias = bias;
    }
  }
  bool do_has_bias() const override { return HAS_TABLE; }
  void do_set_additional_parameter(float param) override {
    constexpr double ln16 = 2.772588722239781;
    const float q = float((std::exp(ln16 * double(param)) - 1) / (std::exp(ln16) - 1));
    _slew_rate = 9000.0f * q + 1000.0f;
    _step_max = _slew_rate * _spl_per;
  }
  bool do_has_additional_parameter() const override { return true; }

private:
  // A NaN distance takes the falling branch, so the state stays a number.
  float limit(float u) {
    float y;
    if (_step_max > std::fabs(u - _prev)) {
      y = u;
    } else if (u > _prev) {
      y = _prev + _step_max;
    } else {
      y = _prev - _step_max;
    }
    _prev = y;
    return y;
  }

  float _spl_per = 1.0f / 44100;
  float _slew_rate = 1000;
  float _step_max = 1;
  float _prev = 0;
  float _bias = 0;
  float _pre_gain = 1;
};
