/*
 * Samples pass through the shaping table, the low-pass and the hold in that order, either singly
 * in step() or a whole block per stage in shape_filter_hold(). Bias and parameter setters only
 * raise _stale_flag; do_update() then derives the hold rate and cutoff. Bias never touches the
 * signal here, it only moves the cutoff.
 */
#include "grindace/DistoDspDecim.h"

#include "dsp/FastExp2.h"
#include "zolt/dsp/BasicMixing.h"

#include <algorithm>

DistoDspDecim::DistoDspDecim() {
  Shaper::init_coef();
  zolt::dsp::BasicMixing::setup();
  _filter.set_type(dsp::Filter2p::Type_LP);
  _filter.set_shape_a(1);
  _filter.set_shape_b(1);
  _filter.set_sample_freq(_sample_freq);
  _filter.update_eq();
  _hold.sample_freq = _sample_freq;
}

void DistoDspDecim::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _hold.sample_freq = fs;
  _filter.set_sample_freq(fs);
  _filter.update_eq();
  // The hold frequency and period depend on the rate but keep their old values until do_update()
  // runs.
  _stale_flag = true;
}

float DistoDspDecim::step(float v) {
  float u = _filter.use_filter().process_sample(Shaper::eval(v));
  // A block of one shares the hold's running state with the block path, so both can be mixed.
  _hold.process_block(&u, 1);
  return u;
}

void DistoDspDecim::shape_filter_hold(float* data_ptr, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    data_ptr[i] = Shaper::eval(data_ptr[i]);
  }
  _filter.use_filter().process_block(data_ptr, nbr_spl);
  _hold.process_block(data_ptr, nbr_spl);
}

void DistoDspDecim::do_process_block(float* out_ptr, const float* in_ptr, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  zolt::dsp::BasicMixing::copy_1_1_v(out_ptr, in_ptr, nbr_spl, _pre_gain);
  shape_filter_hold(out_ptr, nbr_spl);
}

void DistoDspDecim::do_process_block(float* data_ptr, long nbr_spl) {
  if (nbr_spl <= 0) {
    return;
  }
  zolt::dsp::BasicMixing::scale_1_v(data_ptr, nbr_spl, _pre_gain);
  shape_filter_hold(data_ptr, nbr_spl);
}

void DistoDspDecim::do_clear_buffers() {
  _hold.countdown = 0;
  _hold.phase = 0;
  _hold.history[0] = 0;
  _hold.history[1] = 0;
  _filter.use_filter().clear_buffers();
}

void DistoDspDecim::do_set_bias(float bias) {
  if (bias != _bias) {
    _bias = bias;
    _stale_flag = true;
  }
}

void DistoDspDecim::do_set_additional_parameter(float param) {
  if (param != _param) {
    _param = param;
    _stale_flag = true;
  }
}

void DistoDspDecim::do_update() {
  if (!_stale_flag) {
    return;
  }
  _stale_flag = false;
  const float fmax = 0.475f * _sample_freq;
  // _param 0 gives 3650 - 3650 + 400 = 400 Hz, 0.5 about 2833 Hz and 1 gives 15000 Hz.
  const float hold_freq = std::min(4562.5f / (1.25f - _param) - 3650 + 400, fmax);
  // Bias can lift the cutoff past the already limited hold rate, hence the second limit: 15000 Hz
  // with bias 1 asks for about 60000 Hz and gets 20947.5 Hz at 44100 Hz.
  _filter.set_freq(std::min(hold_freq * dsp::fast_exp2(2 * _bias), fmax));
  _filter.update_eq();
  _hold.hold_freq = hold_freq;
  _hold.period = _sample_freq / hold_freq;
}
