/*
 * Turns a band's gate settings into gains, times and thresholds for two framework gates, and runs
 * these on the band's samples under a separate key signal. update_settings decides whether the
 * gate is active; when it is not, processing leaves the samples untouched. Mono uses the first
 * gate alone, while a linked pair runs both gates from one shared key.
 */
#include "grindace/BandGate.h"

#include <cmath>

#include "dsp/BasicMixing.h"

Gate::Gate() {
  for (auto& g : _gate_arr) {
    g.set_analysis_time(0.03f);
  }
}

int Gate::init(WorkBufArray* buf_ptr, float activation_threshold) {
  _buf_ptr = buf_ptr;
  _activation_threshold = activation_threshold;
  return 0;
}

void Gate::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (auto& g : _gate_arr) {
    g.set_sample_freq(fs);
  }
}

void Gate::clear_buffers() {
  for (auto& g : _gate_arr) {
    g.clear_buffers();
  }
}

void Gate::update_settings(float threshold, float attack_time, float release_time, float amount, bool link) {
  const double ln_64 = std::log(64.0);
  // Maps the size of amount to a gain on an exponential curve: 0 gives 1 (no attenuation), 0.5
  // gives (8 - 1) / 63 = 0.111, and 1 gives 0.
  _closed_gain = float((std::exp((1 - std::fabs(double(amount))) * ln_64) - 1) / (std::exp(ln_64) - 1));
  _threshold = threshold;
  _link_req = link;
  _link = _link_req;
  _inverted = (amount < 0);
  const float gain_open = _inverted ? _closed_gain : 1.0f;
  const float gain_close = _inverted ? 1.0f : _closed_gain;
  _attack_time = _inverted ? release_time : attack_time;
  _release_time = _inverted ? attack_time : release_time;
  _active = (threshold > _activation_threshold);
  for (auto& g : _gate_arr) {
    g.set_gain_open(gain_open);
    g.set_gain_close(gain_close);
    if (_active) {
      g.set_threshold_open(threshold);
      // Closing below the opening level keeps a key near the threshold from chattering: opening at
      // 0.1 means closing at 0.03.
      g.set_threshold_close(0.3f * threshold);
    }
    g.set_attack_time(_attack_time);
    g.set_release_time(_release_time);
    g.update();
  }
}

void Gate::process_block(float* x_ptr, const float* key_ptr, long nbr_spl) {
  if (_active) {
    _gate_arr[0].process_block_key_mul(x_ptr, key_ptr, nbr_spl);
  }
}

void Gate::do_process_block_link(float* l_ptr, float* r_ptr, const float* key_l_ptr, const float* key_r_ptr,
                                 long nbr_spl) {
  float* key_ptr = &(*_buf_ptr)[12][0];
  dsp::BasicMixing::copy_2_1_v(key_ptr, key_l_ptr, key_r_ptr, nbr_spl, 0.5f);
  _gate_arr[0].process_block_key_mul(l_ptr, key_ptr, nbr_spl);
  _gate_arr[1].process_block_key_mul(r_ptr, key_ptr, nbr_spl);
}
