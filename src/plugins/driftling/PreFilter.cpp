#include "driftling/PreFilter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "dsp/BasicMixing.h"
#include "dsp/Biquad.h"

namespace {

constexpr float TONE_Y_OFFSET[PreFilter::NBR_STAGES] = {1.0f, 1.6666667f, 2.3333335f, 3.0f};
constexpr double LN_100 = 4.605170185988092;

}  // namespace

PreFilter::PreFilter() {
  _flag_vol.set_notified(&_flag_any);
  _flag_x.set_notified(&_flag_any);
  _flag_y.set_notified(&_flag_any);
  for (dsp::Filter2p& f : _filter_arr) {
    f.set_type(dsp::Filter2p::Type_PEAK);
    f.update_eq();
  }
}

int PreFilter::init(rezi::PluginInternal& plugin) {
  auto* vol = new ParamToneVol;
  rezi::PluginInternal::ParamSPtr vol_sp(vol);
  vol->init(1.0, 0);
  auto* x = new ParamToneX;
  rezi::PluginInternal::ParamSPtr x_sp(x);
  x->init(0.0, 0);
  auto* y = new ParamToneY;
  rezi::PluginInternal::ParamSPtr y_sp(y);
  y->init(0.5, 0);
  _vol_ptr = vol;
  plugin.register_param(vol_sp, -1);
  _tone_x.init(x_sp, plugin, 100);
  _tone_y.init(y_sp, plugin, 100);
  vol->set_notified(&_flag_vol);
  _tone_x.set_notified(&_flag_x);
  _tone_y.set_notified(&_flag_y);
  _tone_x.set_inertia_time(0.05f);
  _tone_y.set_inertia_time(0);
  _tone_x.set_wake(&_flag_any);
  _tone_y.set_wake(&_flag_any);
  _slew_y.set_time_per_unit(0.05f);
  return 0;
}

void PreFilter::set_sample_freq(float fs) {
  _sample_freq = fs;
  _tone_x.set_sample_freq(fs);
  _tone_y.set_sample_freq(fs);
  _slew_y.set_sample_freq(fs);
  for (dsp::Filter2p& f : _filter_arr) f.set_sample_freq(fs);
  update_filters();
  _flag_any.set();  // the LFOs at the new rate do not rest
}

void PreFilter::set_default_state() {
  _vol_ptr->set_val(1.0);
  _tone_x.set_default_state(0.0);
  _tone_y.set_default_state(0.5);
}

void PreFilter::clear_buffers() {
  _tone_x.clear_buffers();
  _tone_y.clear_buffers();
  _chain_state |= CHAIN_DEAD;  // its memories are dropped with the filters'
  for (dsp::Filter2p& f : _filter_arr) f.use_filter().clear_buffers();
  kill_ramps();
}

void PreFilter::report_tempo_change() {
  _flag_x.set();
  _flag_y.set();
}

void PreFilter::set_master_vol(float vol) {
  _master_vol = vol;
  _gain_dirty_flag = true;
  _flag_any.set();
}

void PreFilter::tick_changes(long nbr_spl) {
  _flag_any.reset();  // what is raised from here on is looked at in the next tick
  ++_nbr_whole_ticks;
  _tone_x.tick(nbr_spl);
  _tone_y.tick(nbr_spl);
  if (_flag_x()) update_x();
  if (_flag_y()) _slew_y.set_val(float(_tone_y.get_val()));
  if (_slew_y._step != 0) {
    _flag_y.set();
    _slew_y.tick(nbr_spl);
    update_y();
  }
  if (_flag_vol()) {
    _flag_vol.reset();
    _gain_dirty_flag = true;
  }
  if (_flag_x() || _flag_y()) {
    _flag_x.reset();
    _flag_y.reset();
    update_xy_post();
    update_filters();
  }
  if (_gain_dirty_flag) {
    _gain_dirty_flag = false;
    update_gain();
  }
  if (_full_ticks) _unit = 0;
  // A running Tone LFO (its wake-up raises the flag as well) is ticked again at the next tick.
  if (_full_ticks || !_tone_x.is_resting() || !_tone_y.is_resting()) _flag_any.set();
  _ramp_stale = true;
}

void PreFilter::update_x() {
  const float x = float(_tone_x.get_val());
  _gain_a = std::exp(2 * std::tanh(2 * x));
  _gain_b = float(std::exp(2 * std::cos((double(x) + 1) * 4.71238898038469)));
  for (int chn = 0; chn < NBR_CHN; ++chn) {
    for (int k = 0; k < NBR_STAGES; ++k) {
      _filter_arr[chn * NBR_STAGES + k].set_shape_a((k & 1) == 0 ? _gain_a : _gain_b);
    }
  }
  _gain_dirty_flag = true;
}

void PreFilter::update_y() {
  const double y = double(float(_slew_y._cur)) * 4;
  const float ln_lo = std::log(60.0f);
  const float ln_hi = std::log(16000.0f);
  for (int k = 0; k < NBR_STAGES; ++k) {
    const double s = 0.5 * double(std::tanh(float(y - double(TONE_Y_OFFSET[k])))) + 0.5;
    const float f = float(std::exp(double(ln_lo) + s * (double(ln_hi) - double(ln_lo))));
    for (int chn = 0; chn < NBR_CHN; ++chn) _filter_arr[chn * NBR_STAGES + k].set_freq(f);
  }
}

void PreFilter::update_xy_post() {
  const float y = float(_slew_y._cur);
  const double factor = std::exp(std::fabs(0.5 - double(y)) * LN_100);
  const float q_a = float(1 + double(_gain_a) * factor);
  const float q_b = float(1 + double(_gain_b) * factor);
  for (int chn = 0; chn < NBR_CHN; ++chn) {
    for (int k = 0; k < NBR_STAGES; ++k) {
      _filter_arr[chn * NBR_STAGES + k].set_shape_b((k & 1) == 0 ? q_a : q_b);
    }
  }
}

void PreFilter::update_filters() {
  // Both channels' stages take the same settings: the right channel's designs are copies of the
  // left's, taken where they are read (take_right_designs), not at every redesign (a gliding
  // Tone Y redesigns at every tick, the chain then taking the coefficients from the left's).
  for (int k = 0; k < NBR_STAGES; ++k) _filter_arr[k].update_eq();
  _right_stale = true;
  _chain_state |= CHAIN_COEFS_STALE;
}

void PreFilter::take_right_designs() {
  if (!_right_stale) return;
  _right_stale = false;
  for (int k = 0; k < NBR_STAGES; ++k) {
    const dsp::BiquadS& from = _filter_arr[k].use_filter();
    dsp::BiquadS& to = _filter_arr[NBR_STAGES + k].use_filter();
    std::copy_n(from.use_s_eq_b(), 3, to.use_s_eq_b());
    std::copy_n(from.use_s_eq_a(), 3, to.use_s_eq_a());
    std::copy_n(from.use_z_eq_b(), 3, to.use_z_eq_b());
    std::copy_n(from.use_z_eq_a(), 3, to.use_z_eq_a());
  }
}

void PreFilter::update_gain() {
  _in_gain = 3 / (_gain_a + _gain_b + 1);
  _out_gain = float(_vol_ptr->get_val()) * _master_vol;
  _unit_now = (_in_gain == 1 ? unsigned(UNIT_IN) : 0u) | (_out_gain == 1 ? unsigned(UNIT_OUT) : 0u);
  _unit &= _unit_now;
}

void PreFilter::kill_ramps() {
  _in_gain_old = _in_gain;
  _out_gain_old = _out_gain;
  _unit = _full_ticks ? 0 : _unit_now;
  _ramp_stale = true;
  _slew_y.jump_to_target();
  update_y();
  update_xy_post();
  update_filters();
}

void PreFilter::filter_block_mono(float buf_ptr[], long nbr_spl) {
  put_back_chain();
  _filter_arr[0].use_filter().process_block_nd(buf_ptr, nbr_spl);
  for (int k = 1; k < NBR_STAGES; ++k) _filter_arr[k].use_filter().process_block(buf_ptr, nbr_spl);
}

void PreFilter::collect_stages(dsp::Biquad* stage[NBR_STAGES][2]) {
  for (int k = 0; k < NBR_STAGES; ++k) {
    stage[k][0] = &_filter_arr[k].use_filter();
    stage[k][1] = &_filter_arr[NBR_STAGES + k].use_filter();
  }
}

void PreFilter::put_back_chain() {
  if ((_chain_state & CHAIN_DEAD) == 0) {
    dsp::Biquad* stage[NBR_STAGES][2];
    collect_stages(stage);
    _chain.store(stage);
    _chain_state |= CHAIN_DEAD;
  }
}

void PreFilter::process_block_1_1(float voice_ptr[], float dry_ptr[], const float in_ptr[], long nbr_spl) {
  dsp::BasicMixing::copy_1_1_vlrauto(voice_ptr, in_ptr, nbr_spl, _in_gain_old, _in_gain);
  filter_block_mono(voice_ptr, nbr_spl);
  dsp::BasicMixing::copy_1_1_vlrauto(dry_ptr, voice_ptr, nbr_spl, _out_gain_old, _out_gain);
}

void PreFilter::process_block_2_1(float voice_ptr[], float dry_ptr[], const float in_l_ptr[], const float in_r_ptr[],
                                  long nbr_spl) {
  dsp::BasicMixing::copy_2_1_vlrauto(voice_ptr, in_l_ptr, in_r_ptr, nbr_spl, _in_gain_old * 0.5f, _in_gain * 0.5f);
  filter_block_mono(voice_ptr, nbr_spl);
  dsp::BasicMixing::copy_1_1_vlrauto(dry_ptr, voice_ptr, nbr_spl, _out_gain_old, _out_gain);
}

[[gnu::noinline]] void PreFilter::filter_block_stereo_at_gain(float dst_l_ptr[], float dst_r_ptr[],
                                                              const float src_l_ptr[], const float src_r_ptr[],
                                                              long nbr_spl) {
  // The chain to take and a ramp (told by the gains' bits: a zero of the other sign takes the
  // ramp's road, which finds the gains equal) apart from here, which then keeps no register
  // across a call.
  const float gain = _in_gain;
  if ((_chain_state | (std::bit_cast<uint32_t>(_in_gain_old) ^ std::bit_cast<uint32_t>(gain))) != 0) {
    filter_block_stereo_ramp(dst_l_ptr, dst_r_ptr, src_l_ptr, src_r_ptr, nbr_spl);
    return;
  }
  // Each frame times the gain, as the library's copy gives it. The output may be the input:
  // every frame is read before its own place is written, the last four (over the group
  // before them where the length is no multiple of 4) before the loop.
  const __m128 g = _mm_set1_ps(gain);
  if (nbr_spl >= 4) {
    const long last = nbr_spl - 4;
    const __m128 last_l = _mm_mul_ps(_mm_loadu_ps(src_l_ptr + last), g);
    const __m128 last_r = _mm_mul_ps(_mm_loadu_ps(src_r_ptr + last), g);
    // At 4 frames the one group twice.
    long i = 0;
    do {
      const __m128 l = _mm_mul_ps(_mm_loadu_ps(src_l_ptr + i), g);
      const __m128 r = _mm_mul_ps(_mm_loadu_ps(src_r_ptr + i), g);
      _mm_storeu_ps(dst_l_ptr + i, l);
      _mm_storeu_ps(dst_r_ptr + i, r);
      i += 4;
    } while (i < last);
    _mm_storeu_ps(dst_l_ptr + last, last_l);
    _mm_storeu_ps(dst_r_ptr + last, last_r);
  } else {
    for (long i = 0; i < nbr_spl; ++i) {
      const float l = src_l_ptr[i] * gain;
      const float r = src_r_ptr[i] * gain;
      dst_l_ptr[i] = l;
      dst_r_ptr[i] = r;
    }
  }
  float* const dst[2] = {dst_l_ptr, dst_r_ptr};
  const float* const src[2] = {dst_l_ptr, dst_r_ptr};
  _chain.process(dst, src, nbr_spl);
}

[[gnu::noinline]] void PreFilter::filter_block_stereo_ramp(float dst_l_ptr[], float dst_r_ptr[],
                                                           const float src_l_ptr[], const float src_r_ptr[],
                                                           long nbr_spl) {
  dsp::BasicMixing::copy_2_2_vlrauto(dst_l_ptr, dst_r_ptr, src_l_ptr, src_r_ptr, nbr_spl, _in_gain_old, _in_gain);
  filter_block_stereo(dst_l_ptr, dst_r_ptr, dst_l_ptr, dst_r_ptr, nbr_spl);
}

void PreFilter::take_chain() {
  dsp::Biquad* stage[NBR_STAGES][2];
  if ((_chain_state & CHAIN_DEAD) != 0) {
    // The right channel's memories with its designs.
    take_right_designs();
    collect_stages(stage);
    _chain.load(stage);
  } else {
    // The coefficients alone: both lanes the left's, which the right's are copies of.
    for (int k = 0; k < NBR_STAGES; ++k) {
      stage[k][0] = &_filter_arr[k].use_filter();
      stage[k][1] = stage[k][0];
    }
    _chain.load_coefs(stage);
  }
  _chain_state = 0;
}
