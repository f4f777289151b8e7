#include "grindace/BandDynamic.h"

#include <algorithm>
#include <cmath>

#include "basic/SharedPtr.h"
#include "dsp/FastExp2.h"
#include "grindace/ParamBandDyn.h"
#include "grindace/ParamRegister.h"
#include "rezi/PluginInternal.h"

namespace {

constexpr float inertia_time = 0.1f;
constexpr float ln_2 = 0.6931471805599453f;
constexpr float ln_4 = 1.3862943611198906f;

}  // namespace

BandDynamic::BandDynamic() {
  _char_smooth.set_inertia_time(inertia_time);
  _int_smooth.set_inertia_time(inertia_time);
  _char_smooth.jump(0.5f);
  _int_smooth.jump(0);
  for (auto& tools : _tools_arr) {
    tools._env_dyn.set_hold_time(0);
    tools._env_lim.set_hold_time(0);
  }
}

void BandDynamic::notify(rezi::NotifierInterface& /*source*/) { _changed = true; }

int BandDynamic::init(rezi::PluginInternal& plugin, WorkBufArray& buf, int band) {
  _buf_ptr = &buf;
  for (LevelDetector* m : {&_meter_dyn, &_meter_lim}) {
    m->init(&buf);
    m->set_attack_time(0.01f);
    m->set_hold_time(0);
    m->set_release_time(0.01f);
  }
  _char_smooth.jump(0.5f);
  _int_smooth.jump(0);
  _char_ptr = add_param<ParamBandCharacter>(plugin, *this, 0.5, 0, band);
  _int_ptr = add_param<ParamBandIntensity>(plugin, *this, 0.0, 0, band);
  update_param();
  clear_buffers();
  return 0;
}

void BandDynamic::restore() {
  _buf_ptr = nullptr;
  _meter_dyn.restore();
  _meter_lim.restore();
}

void BandDynamic::set_sample_freq(float fs) {
  _sample_freq = fs;
  for (auto& tools : _tools_arr) {
    tools._env_dyn.set_sample_freq(fs);
    tools._env_lim.set_sample_freq(fs);
  }
  _meter_dyn.set_sample_freq(fs);
  _meter_lim.set_sample_freq(fs);
  _char_smooth.set_sample_freq(fs);
  _int_smooth.set_sample_freq(fs);
  update_param();
}

void BandDynamic::notify_band_cutoff(float low, float high) {
  _low_edge = low;
  _high_edge = high;
  _changed = true;
}

void BandDynamic::set_comp_link(bool flag) {
  _link = flag;
  _changed = true;
}

void BandDynamic::tick(long nbr_spl) {
  const bool changed = _changed.exchange(false);
  if (changed && _char_ptr != nullptr) {
    _char_smooth.set_val(float(_char_ptr->get_val()));
    _int_smooth.set_val(float(_int_ptr->get_val()));
  }
  if (_char_smooth._step == 0 && _int_smooth._step == 0) {
    if (changed) {
      update_param();
    }
    return;
  }
  _char_smooth.tick(nbr_spl);
  _int_smooth.tick(nbr_spl);
  update_param();
}

void BandDynamic::update_param() {
  const float c = float(_char_smooth._cur);
  const float i = float(_int_smooth._cur);
  _char = c;
  _int = i;

  const float t_min = 2 / _high_edge;
  const float t_rel = 0.08f * std::exp(-std::fabs(2 * c - 1) * ln_4);
  for (auto& tools : _tools_arr) {
    tools._env_dyn.set_attack_time(std::max(t_min, 0.0005f));
    tools._env_dyn.set_release_time(std::max(t_min, t_rel));
    tools._env_lim.set_attack_time(std::max(t_min, 0.0002f));
    tools._env_lim.set_release_time(std::max(t_min, 0.0002f));
  }

  const float o = (c < 0.5f) ? std::exp2(8 * c - 4) : std::exp2(2 * c - 1);
  _slope_above = (o >= 1) ? o - 1 : 0.0f;
  _slope_below = (o <= 1) ? o - 1 : 0.0f;
  float h = 0;
  if (c > 0.5f) {
    h = (i >= 0.5f) ? 1.5f * i - 0.5f : 0.5f * i;
  } else {
    h = (i >= 0.5f) ? 0.75f - 0.5f * i : 1.25f - 1.5f * i;
  }
  _thr = dsp::fast_log2(std::exp(-h * 8 * ln_2));
  _offset = (c > 0.5f) ? std::min((o - 1) * _thr - o * _level_06, 0.0f) : 0.0f;
  _lim_k = (c < 0.5f) ? std::exp2(6 * c - 6) - 1 : std::exp2(-6 * c) - 1;
  _lim_thr = std::exp(std::max(0.0f, 0.25f - i) * 4 * ln_4);
  _lim_thr_log = dsp::fast_log2(_lim_thr);
  _changed = false;
}

float BandDynamic::dyn_gain(float lvl, float low_lvl, float low_scale) const {
  if (!(lvl > 0)) {
    return 1;
  }
  const float l = dsp::fast_log2(lvl);
  const float y = (l > _thr) ? (l - _thr) * _slope_above + _offset : std::min((l - _thr) * _slope_below + _offset, 10.0f);
  float g = dsp::fast_exp2(y);
  if (lvl < low_lvl) {
    g *= lvl * low_scale;
  }
  return g;
}

float BandDynamic::lim_gain(float lvl) const {
  return (lvl > _lim_thr) ? dsp::fast_exp2((dsp::fast_log2(lvl) - _lim_thr_log) * _lim_k) : 1.0f;
}

void BandDynamic::process_block_unlink(float* x_ptr, float* gain_ptr, DspTools& tools, long nbr_spl) const {
  for (long j = 0; j < nbr_spl; ++j) {
    const float g = dyn_gain(tools._env_dyn.process_sample(x_ptr[j]), 1e-4f, 10000);
    gain_ptr[j] = g;
    x_ptr[j] *= g;
  }
}

void BandDynamic::process_block_link(float* l_ptr, float* r_ptr, long nbr_spl) {
  float* gain_ptr = gain_buf(0);
  for (long j = 0; j < nbr_spl; ++j) {
    const float lvl_l = _tools_arr[0]._env_dyn.process_sample(l_ptr[j]);
    const float lvl_r = _tools_arr[1]._env_dyn.process_sample(r_ptr[j]);
    const float g = dyn_gain((lvl_l + lvl_r) * 0.5f, 1e-5f, 100000);
    gain_ptr[j] = g;
    l_ptr[j] *= g;
    r_ptr[j] *= g;
  }
}

void BandDynamic::process_block_lim_unlink(float* x_ptr, float* gain_ptr, DspTools& tools, long nbr_spl) const {
  for (long j = 0; j < nbr_spl; ++j) {
    const float g = lim_gain(tools._env_lim.process_sample(x_ptr[j]));
    gain_ptr[j] = g;
    x_ptr[j] *= g;
  }
}

void BandDynamic::process_block_lim_link(float* l_ptr, float* r_ptr, long nbr_spl) {
  float* gain_ptr = gain_buf(0);
  for (long j = 0; j < nbr_spl; ++j) {
    const float lvl_l = _tools_arr[0]._env_lim.process_sample(l_ptr[j]);
    const float lvl_r = _tools_arr[1]._env_lim.process_sample(r_ptr[j]);
    const float g = lim_gain((lvl_l + lvl_r) * 0.5f);
    gain_ptr[j] = g;
    l_ptr[j] *= g;
    r_ptr[j] *= g;
  }
}

void BandDynamic::meter(LevelDetector& det, bool stereo_unlinked, long nbr_spl) {
  if (!_rms_flag.load(std::memory_order_relaxed)) {
    return;
  }
  if (stereo_unlinked) {
    det.process_stereo(gain_buf(0), gain_buf(1), int(nbr_spl));
  } else {
    det.process_mono(gain_buf(0), int(nbr_spl));
  }
}

void BandDynamic::process_dynamics(float* x_ptr, long nbr_spl) {
  process_block_unlink(x_ptr, gain_buf(0), _tools_arr[0], nbr_spl);
  meter(_meter_dyn, false, nbr_spl);
}

void BandDynamic::process_dynamics_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  if (_link) {
    process_block_link(l_ptr, r_ptr, nbr_spl);
  } else {
    process_block_unlink(l_ptr, gain_buf(0), _tools_arr[0], nbr_spl);
    process_block_unlink(r_ptr, gain_buf(1), _tools_arr[1], nbr_spl);
  }
  meter(_meter_dyn, !_link, nbr_spl);
}

void BandDynamic::process_limiter(float* x_ptr, long nbr_spl) {
  process_block_lim_unlink(x_ptr, gain_buf(0), _tools_arr[0], nbr_spl);
  meter(_meter_lim, false, nbr_spl);
}

void BandDynamic::process_limiter_stereo(float* l_ptr, float* r_ptr, long nbr_spl) {
  if (_link) {
    process_block_lim_link(l_ptr, r_ptr, nbr_spl);
  } else {
    process_block_lim_unlink(l_ptr, gain_buf(0), _tools_arr[0], nbr_spl);
    process_block_lim_unlink(r_ptr, gain_buf(1), _tools_arr[1], nbr_spl);
  }
  meter(_meter_lim, !_link, nbr_spl);
}

void BandDynamic::process_bypass(long nbr_spl) {
  if (_rms_flag.load(std::memory_order_relaxed)) {
    _meter_dyn.process_zero(int(nbr_spl));
    _meter_lim.process_zero(int(nbr_spl));
  }
}

void BandDynamic::clear_buffers() {
  for (auto& tools : _tools_arr) {
    tools._env_dyn.clear_buffers();
    tools._env_lim.clear_buffers();
  }
  _meter_dyn.clear_buffers();
  _meter_lim.clear_buffers();
  _char_smooth.jump(_char_smooth._target);
  _int_smooth.jump(_int_smooth._target);
  _changed = true;
}

void BandDynamic::set_default_state() {
  _char_ptr->set_val(0.5);
  _int_ptr->set_val(0);
  _char_smooth.jump(0.5f);
  _int_smooth.jump(0);
  clear_buffers();
}
