/*
 * Adds the offset, applies the gain and runs the RMS limiter one sample at a time. The setters for
 * gain, bias and parameter only store their value and raise the flag. update_if_dirty() then
 * derives everything once, however many of them were called.
 */
#include "grindace/DistoDspLimiter.h"

#include "dsp/FastExp2.h"

#include <cmath>

DistoDspLimiter::DistoDspLimiter() {
  _limiter.set_analysis_time(0.0005f);
  _limiter.set_level(0.3f);
  _limiter.set_threshold(0.09f);
}

void DistoDspLimiter::do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) {
  update_if_dirty();
  for (long i = 0; i < nbr_spl; ++i) {
    out_ptr[i] = limit((in_ptr[i] + _offset) * _pre_gain_eff);
  }
}

float DistoDspLimiter::do_process_sample(float x) {
  update_if_dirty();
  return limit((x + _offset) * _pre_gain_eff);
}

float DistoDspLimiter::do_process_sample_tube(float x) { return limit(x); }

void DistoDspLimiter::do_set_pre_gain(float gain) {
  _pre_gain = gain;
  _dirty_flag = true;
}

void DistoDspLimiter::do_set_bias(float bias) {
  _bias = bias;
  _dirty_flag = true;
}

void DistoDspLimiter::do_set_additional_parameter(float param) {
  _param = param;
  _dirty_flag = true;
}

void DistoDspLimiter::update_if_dirty() {
  if (!_dirty_flag) {
    return;
  }
  _dirty_flag = false;
  _pre_gain_eff = _pre_gain;
  // The pre-gain in dB over 12.
  const float k = (20 / 3.321928094887362f) * dsp::fast_log2(_pre_gain) / 12;
  // Gains below 1 keep the full 0.45 b; 12 dB gives k = 1, c = 0.5 and an offset of 0.275 b.
  const float c = (k >= 0) ? 1 / (1 + k) : 1.0f;
  _offset = _bias * (0.1f + (0.45f - 0.1f) * c);
  constexpr double ln16 = 2.772588722239781;
  // Logarithmic taper: 0.2 gives ln 4 / ln 16 = 0.5, hence 1.05 ms.
  const double t = 0.002 - (0.002 - 0.0001) * std::log(1 + double(_param) * 15) / ln16;
  _limiter.set_analysis_time(float(t));
}
