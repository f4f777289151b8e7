/*
 * Distorts one band's work buffer in place and draws the output level back towards the input
 * level. Parameter changes raise a flag from any thread; tick_state takes it, turns the values
 * into gains for the two shapers and sets up their fade. The block calls then measure the input,
 * shape it if the level calls for it, high-pass it and let finish_block derive and apply the
 * output gain. tick_state must precede a tick's block calls, because it rewinds the position and
 * spreads the fade over the tick length it is given.
 */
#include "BandDistoUnit.h"

#include "BandsPathStage.h"
#include "dsp/BasicMixing.h"
#include "fb_lib/ParamVoiceLevel.h"

#include <algorithm>
#include <cassert>
#include <limits>

BandDistoUnit::BandDistoUnit() {
  _level_param.set_target(*this);
  _type_param.set_target(*this);
  _density_param.set_target(*this);
  _update_flag.store(false, std::memory_order_relaxed);
  // The tables belong to their types, not to a unit, and the static eval functions read them, so
  // this setup has to come before any evaluation.
  BoostTable::init_coef();
  PunchTable::init_coef();
  _det_in.set_analysis_time(0.05f);
  _det_out.set_analysis_time(0.05f);
  _hpf.set_type(dsp::Filter2p::Type_HP);
  _hpf.set_freq(10);
  _hpf.set_shape_a(0.75f);
  _hpf.update_eq();
}

int BandDistoUnit::init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsPathStage& path,
                        rezi::ModChannel& channel, int band) {
  auto* type = new fb_lib::ParamVoiceDistType;
  FbtParamSPtr type_sptr(type);
  auto* level = new fb_lib::ParamVoiceDistLvl;
  FbtParamSPtr level_sptr(level);
  auto* density = new fb_lib::ParamVoiceDistDensity;
  FbtParamSPtr density_sptr(density);
  type->init(0, 5, band);
  level->init(0, 5, band);
  density->init(0, 5, band);
  _type_param.bind(type_sptr, plugin, 0, channel, SMOOTHING_TIME);
  _level_param.bind(level_sptr, plugin, 100, channel, SMOOTHING_TIME);
  _density_param.bind(density_sptr, plugin, 100, channel, SMOOTHING_TIME);
  return init(bus_arr, path, band);
}

int BandDistoUnit::init(BusArr& bus_arr, BandsPathStage& path, int band) {
  _bus_arr_ptr = &bus_arr;
  _path_ptr = &path;
  _band = band;
  _pos = 0;
  return 0;
}

void BandDistoUnit::set_type_val(float t) { _type_param.set_val(t); }

void BandDistoUnit::set_level_val(float l) { _level_param.set_val(l); }

void BandDistoUnit::set_density_val(float d) { _density_param.set_val(d); }

void BandDistoUnit::set_sample_freq(float fs) {
  _level_param.set_sample_freq(fs);
  _type_param.set_sample_freq(fs);
  _density_param.set_sample_freq(fs);
  _det_in.set_sample_freq(fs);
  _det_out.set_sample_freq(fs);
  _hpf.set_sample_freq(fs);
  // The coefficients depend on the sample rate, so the cutoff holds its 10 Hz only if they are
  // worked out again here.
  _hpf.update_eq();
}

void BandDistoUnit::set_default_state() {
  _type_param.set_default_state(0);
  _level_param.set_default_state(0);
  _density_param.set_default_state(0);
}

void BandDistoUnit::clear_buffers() {
  _level_param.clear_buffers();
  _type_param.clear_buffers();
  _density_param.clear_buffers();
  _det_in.clear_buffers();
  _det_out.clear_buffers();
  _hpf.use_filter().clear_buffers();
  _post_gain = 1.0f;
  _prev_post_gain = 1.0f;
  _update_flag.store(false, std::memory_order_relaxed);
  // With previous values equal to current ones there is nothing to fade from, so a fade cut short
  // by the clear is not resumed.
  _prev_type = _type;
  _prev_level = _level;
  _od._prev_pre_gain = _od._pre_gain;
  _pu._prev_pre_gain = _pu._pre_gain;
}

void BandDistoUnit::update_time() {
  _level_param.update_time();
  _type_param.update_time();
  _density_param.update_time();
  _update_flag.store(true, std::memory_order_release);
}

float BandDistoUnit::eval_punch(float u) {
  // Positions beyond 2^20 lose the phase anyway; they are folded back, and what is no number
  // at all reads as 0.
  if (!(std::fabs(u) < 1048576.0f)) {
    // The table's period is 16 positions, so the remainder keeps the phase: 1048580 becomes 4. The
    // negated comparison also brings NaN in here, which a plain >= test would let pass.
    u = std::isfinite(u) ? std::fmod(u, 16.0f) : 0.0f;
  }
  return PunchTable::eval(u);
}

bool BandDistoUnit::tick_params(long len) {
  // The |= form evaluates its right side every time, so each slot advances by len even when an
  // earlier one woke; a short-circuiting || would leave some behind.
  bool woken = _level_param.tick_woken(len);
  woken |= _type_param.tick_woken(len);
  woken |= _density_param.tick_woken(len);
  return woken;
}

void BandDistoUnit::set_wake(rezi::ParamWake& wake) {
  _level_param.set_wake(wake);
  _type_param.set_wake(wake);
  _density_param.set_wake(wake);
}

void BandDistoUnit::tick_state(long len) {
  _pos = 0;
  // Saved before the flag test so that a change counts as one for a single tick: on the next tick
  // both values agree and the fade is over.
  _prev_type = _type;
  _prev_level = _level;
  _od._prev_pre_gain = _od._pre_gain;
  _pu._prev_pre_gain = _pu._pre_gain;
  if (!_update_flag.exchange(false, std::memory_order_acquire)) {
    return;
  }
  // The flag is taken before the values are read, so a change that lands during the reads raises
  // it again for the next tick.
  _type = float(_type_param.get_val());
  _level = float(_level_param.get_val());
  _density = float(_density_param.get_val());
  // The drives are 16 and 64 to the power of the level, and g compensates them. At level 0, g is
  // 0.060546875 / 0.00390625 + 0.5 = 16: the overdrive is fed x / 16 and multiplied by 16, a gain
  // of 1 for small signals. At level 1, g is about 0.56 and the overdrive's pre-gain about 114.
  const float a16 = float(std::exp(double(_level) * 2.772588722239781));
  const float a64 = float(std::exp(double(_level) * 4.1588830833596715));
  const float g = 0.060546875f / (_level + 0.00390625f) + 0.5f;
  _od._pre_gain = a64 / g;
  // The factor is 8 / pi: with 16 table positions to a period it gives the sine a slope of 1 at
  // zero, matching the arctangent.
  _pu._pre_gain = (a16 * 2.5464789867401123f) / g;
  if (_type != _prev_type || _level != _prev_level) {
    // The steps take the old gain to 0 and the new one to full over exactly len samples, however
    // many block calls share them, so len must be above 0.
    const float inv_len = 1.0f / float(len);
    for (ShaperGains* s : {&_od, &_pu}) {
      s->_prev_mix_gain = s->_mix_gain;
    }
    _od._mix_gain = (1 - _type) * g;
    _pu._mix_gain = _type * g;
    for (ShaperGains* s : {&_od, &_pu}) {
      s->_fade_in_gain = 0;
      s->_fade_in_step = s->_mix_gain * inv_len;
      s->_fade_out_step = -s->_prev_mix_gain * inv_len;
    }
  }
}

namespace {

// One shaper's share of a sample: at the current pre-gain, or, while the level changes, the
// fade from the previous pre-gain to the current one.
template <bool FADE, class G, class F>
inline float shaper_term(float x, G& s, F eval) {
  if constexpr (FADE) {
    // With an old mix gain of 8, a new one of 4 and 4 samples, the new pre-gain is weighted 0, 1,
    // 2, 3 and the old one 8, 6, 4, 2.
    const float y = eval(x * s._pre_gain) * s._fade_in_gain + eval(x * s._prev_pre_gain) * s._prev_mix_gain;
    s._fade_in_gain += s._fade_in_step;
    s._prev_mix_gain += s._fade_out_step;
    return y;
  } else {
    return eval(x * s._pre_gain) * s._mix_gain;
  }
}

}  // namespace

template <bool OD, bool PU, bool FADE>
void BandDistoUnit::shape(float* buf, long len) {
  ShaperGains od = _od;
  ShaperGains pu = _pu;
  for (long i = 0; i < len; ++i) {
    const float x = buf[i];
    float y = 0;
    if constexpr (OD) {
      y += shaper_term<FADE>(x, od, &BandDistoUnit::eval_boost);
    }
    if constexpr (PU) {
      y += shaper_term<FADE>(x, pu, &BandDistoUnit::eval_punch);
    }
    buf[i] = y;
  }
  // Only a fade alters the gains. Writing them back lets the tick's next block call go on where
  // this one stopped.
  if constexpr (FADE) {
    _od = od;
    _pu = pu;
  }
}

bool BandDistoUnit::is_shaping() const {
  const float thr = get_disto_threshold();
  // The previous level counts too, because a drop from 0.5 to 0 still has its fade to play. A NaN
  // level fails the comparison and so counts as shaping.
  return !(_level <= thr && _prev_level <= thr);
}

void BandDistoUnit::process_block(long len) {
  process_buf(&(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_pos], len);
  _pos += len;
}

void BandDistoUnit::process_buf(float* buf, long len) {
  _prev_post_gain = _post_gain;
  // Has to run before the shaping, which overwrites the input.
  const float rms_in = _det_in.analyse_block(buf, len);
  float rms_out = rms_in;
  if (!is_shaping()) {
    _hpf.use_filter().process_block(buf, len);
  } else {
    Shaper sh = Shaper_MIX;
    // While the type moves both shapers run, since one whose new gain is 0 may still have to fade
    // out.
    if (_type == _prev_type) {
      sh = (_type == 0) ? Shaper_OD : ((_type == 1) ? Shaper_PU : Shaper_MIX);
    }
    const bool fade = (_level != _prev_level);
    switch (sh) {
      case Shaper_OD: fade ? shape<true, false, true>(buf, len) : shape<true, false, false>(buf, len); break;
      case Shaper_PU: fade ? shape<false, true, true>(buf, len) : shape<false, true, false>(buf, len); break;
      default: fade ? shape<true, true, true>(buf, len) : shape<true, true, false>(buf, len); break;
    }
    _hpf.use_filter().process_block(buf, len);
    rms_out = _det_out.analyse_block(buf, len);
  }
  finish_block(buf, len, rms_in, rms_out);
}

void BandDistoUnit::process_block_copies(BandDistoUnit* const unit[], int nbr_units, float* const buf[], long len) {
  assert(nbr_units <= 4);
  // Units that do not shape: input detectors side by side, then their high-passes as lanes.
  dsp::RmsDetector* det[4];
  dsp::Biquad* hpf[4];
  float* lane_buf[4];
  BandDistoUnit* lane_unit[4];
  int n = 0;
  for (int k = 0; k < nbr_units; ++k) {
    BandDistoUnit& u = *unit[k];
    if (u.is_shaping()) {
      u.process_buf(buf[k], len);
    } else {
      u._prev_post_gain = u._post_gain;
      det[n] = &u._det_in;
      hpf[n] = &u._hpf.use_filter();
      lane_buf[n] = buf[k];
      lane_unit[n] = &u;
      ++n;
    }
    u._pos += len;
  }
  if (n == 0) {
    return;
  }
  float rms[4];
  dsp::RmsDetector::analyse_blocks(det, n, lane_buf, len, rms);
  // The lane count is a template argument, hence the switch; n is 1 to 4 here, so the default
  // stands for 4.
  switch (n) {
    case 1: dsp::Biquad::process_block_lanes<1>(hpf, lane_buf, lane_buf, len); break;
    case 2: dsp::Biquad::process_block_lanes<2>(hpf, lane_buf, lane_buf, len); break;
    case 3: dsp::Biquad::process_block_lanes<3>(hpf, lane_buf, lane_buf, len); break;
    default: dsp::Biquad::process_block_lanes<4>(hpf, lane_buf, lane_buf, len); break;
  }
  for (int k = 0; k < n; ++k) {
    lane_unit[k]->finish_block(lane_buf[k], len, rms[k], rms[k]);
  }
}

void BandDistoUnit::finish_block(float* buf, long len, float rms_in, float rms_out) {
  float ramp_start = _prev_post_gain;
  if (std::fabs(rms_out) >= 1e-9f) {
    const float cap = _max_out_lvl / rms_out;
    // Equal finite levels (a unit that does not shape) give a ratio of exactly 1, which any
    // power leaves at 1.
    const bool unit_ratio = (rms_in == rms_out && rms_out <= std::numeric_limits<float>::max());
    // With levels 0.1 in and 0.4 out, density 0 gives 0.25 (full correction), density 0.5 gives
    // 0.5 and density 1 leaves the gain at 1. The cap here is 2 / 0.4 = 5, so it does not bite.
    const float corr = unit_ratio ? 1.0f : float(std::pow(double(rms_in / rms_out), double(1 - _density)));
    _post_gain = std::min(corr, cap);
    // The gain of a nearly silent block before (up to 2e9) must not reach this block's
    // start: the ramp starts at most at twice this block's own bound, a margin that the
    // detectors' ripple from block to block never reaches.
    ramp_start = std::min(ramp_start, 2 * cap);
  } else {
    // A NaN level also ends here. Gain 0 makes apply_post_gain clear the block at once, without a
    // ramp.
    _post_gain = 0;
  }
  apply_post_gain(buf, len, ramp_start, _post_gain);
}

void BandDistoUnit::apply_post_gain(float* buf, long len, float p, float q) {
  if (p != q && q != 0) {
    // The ramp reaches q one sample past the end, where the next block starts: from 1 to 0.5 over
    // 4 samples it is 1, 0.875, 0.75, 0.625.
    const float step = (q - p) / float(len);
    for (long k = 0; k < len; ++k) {
      buf[k] *= p + float(k) * step;
    }
    return;
  }
  if (q == 1) {
    return;
  }
  if (q < 1e-8f) {
    dsp::BasicMixing::clear(buf, len);
  } else {
    dsp::BasicMixing::scale_1_v(buf, len, q);
  }
  // Reached only with a constant gain or a cleared block. Below 4 samples m is 0 and all four
  // offsets land on the first sample, so len must be at least 1.
  const long m = len / 4;
  buf[0] += 5e-10f;
  buf[m] += -1e-10f;
  buf[2 * m] += -1e-10f;
  buf[3 * m] += 3e-10f;
}
