#include "gaspwell/FilterStage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gaspwell/Denormals.h"
#include "gaspwell/GainMixing.h"
#include "gaspwell/StageClamp.h"

namespace {

constexpr int LFO_INDEX_OFFSET = 100;

}  // namespace

FilterStage::FilterStage() {
  _level.set_inertia_time(0.005f);
  _level.jump(1.0f);
  set_sample_freq(44100);
  update_filter();
}

int FilterStage::init(rezi::PluginInternal& plugin) {
  auto* freq = new ParamFreq;
  rezi::PluginInternal::ParamSPtr freq_sp(freq);
  freq->init(1000, 0, "Filt");
  auto* reso = new ParamPercent;
  rezi::PluginInternal::ParamSPtr reso_sp(reso);
  reso->init(0, 0, "Filt Reso");
  _type_ptr = new ParamFilterType;
  rezi::PluginInternal::ParamSPtr type_sp(_type_ptr);
  _type_ptr->init(0, 0);
  _vol_ptr = new ParamMasterVol;
  rezi::PluginInternal::ParamSPtr vol_sp(_vol_ptr);
  static_cast<rezi::NormalizedParamInterface*>(_vol_ptr)->init(1, 0);
  _freq_param.init(freq_sp, plugin, LFO_INDEX_OFFSET);
  _reso_param.init(reso_sp, plugin, LFO_INDEX_OFFSET);
  plugin.register_param(type_sp, -1);
  plugin.register_param(vol_sp, -1);
  _freq_param.set_notified(&_flag);
  _reso_param.set_notified(&_flag);
  _type_ptr->set_notified(&_flag);
  _vol_ptr->set_notified(&_flag);
  _freq_param.set_inertia_time(0.05f);
  _freq_param.set_wake(&_flag);
  _reso_param.set_wake(&_flag);
  for (dsp::EnvFollowerPeakBlock& e : _env_arr) {
    e.set_attack_time(0);
    e.set_release_time(0.25f);
    e.update_param();
  }
  return 0;
}

void FilterStage::set_sample_freq(float fs) {
  _still = Still_NONE;
  _sample_freq = fs;
  _type_fade.set_len(long(0.01f * fs));
  _type_fade.stop();
  _usual = false;
  _freq_param.set_sample_freq(fs);
  _reso_param.set_sample_freq(fs);
  for (auto& sec : _sec_arr) {
    for (Section& s : sec) s.set_sample_freq(fs);
  }
  _rate_terms = Section::rate_terms(fs, float(ParamFreq::MAX_FREQ));
  _coef_freq = std::numeric_limits<float>::quiet_NaN();  // worked out again at the next tick
  // The level ramp keeps counting 44100 frames per second.
  for (dsp::EnvFollowerPeakBlock& e : _env_arr) {
    e.set_sample_freq(fs);
    e.update_param();
  }
}

void FilterStage::tick_moving(long nbr_spl) {
  // The flag lowered before the ticks: a change or a phase asked for while they run raises it
  // again for the next sub-block, which then does not rest.
  const bool raised = _flag();
  if (raised) _flag.reset();
  _still = Still_NONE;
  // The ticks' own steps raise no flag: the frequency and the resonance are read below at every
  // sub-block that ticks, and the type and the volume change only by their notices. A resting
  // parameter stirs only by a notice or a phase asked for, which raise the flag: without one,
  // its tick would find it as it was, and its value stands (the resonance, mostly, while the
  // cutoff swings).
  if (raised) {
    _freq_param.tick_quiet(nbr_spl);
    _freq = clamp_nan_hi(_freq_param.get_val(), ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ);
  } else if (!_freq_param.is_resting()) {
    // No notice and no phase asked for since the last tick (the flag stayed down): nothing
    // of the frequency's is pending (a swinging cutoff's usual sub-block).
    _freq_param.tick_quiet_unraised(nbr_spl);
    _freq = clamp_nan_hi(_freq_param.get_val(), ParamFreq::MIN_FREQ, ParamFreq::MAX_FREQ);
  }
  // Without a flag and with the resonance resting, all but the cutoff are as the last tick
  // left them, and update_filter left the last values it took equal to them.
  const bool stood = !raised && _reso_param.is_resting();
  if (!stood) {
    _reso_param.tick_quiet(nbr_spl);
    _reso = clamp_nan_hi(_reso_param.get_val(), 0, 1);
  }
  if (raised) {
    if (_type_ptr != nullptr) {
      // The type mostly stands while the cutoff moves: its rounding is kept.
      const double type_val = _type_ptr->get_val();
      if (!(type_val == _type_val)) {
        _type_val = type_val;
        _type_index = round_index(type_val);
      }
      const int type = _type_index;
      if (type != _type && _last_type >= 0) {
        release_sections();
        std::copy(&_sec_arr[0][0], &_sec_arr[0][0] + 2 * MAX_CHN, &_old_sec_arr[0][0]);
        _old_type = _type;
        _type_fade.start();
      }
      if (type != _type) _usual = false;
      _type = type;
    }
    if (_vol_ptr != nullptr) _gain = float(_vol_ptr->get_val());
  }
  if ((stood || (_reso == _last_reso && _type == _last_type && _gain == _last_gain)) && !_type_fade.is_running()) {
    // Most sub-blocks find everything as it was: nothing to work out again. With the cutoff's
    // parameter running and the resonance's resting, the next ones, while no flag is raised,
    // would tick the cutoff alone (Still_SWING).
    const bool swing = _reso_param.is_resting() && !_freq_param.is_resting();
    if (_freq == _coef_freq) {
      if (swing) {
        _still = Still_SWING;
      } else if (_freq_param.is_resting() && _reso_param.is_resting()) {
        _still = Still_ALL;
      }
      return;
    }
    // The cutoff alone moved (an LFO's swing, a glide), or the rate changed: update_filter
    // would only retune the sections.
    retune();
    if (swing) _still = Still_SWING;
    return;
  }
  update_filter();
}

void FilterStage::update_sections(Section (&sec)[2][MAX_CHN]) {
  // All four at the one frequency and rate, each section's two channels at one resonance (never
  // a NaN: update_filter clamps it): the first works out its terms, the second section takes
  // those it shares from it, and each section's other channel takes all of its channel 0's.
  sec[0][0].set_freq(_freq);
  sec[1][0].set_freq(_freq);
  sec[0][0].update_filter();
  sec[1][0].update_filter_after(sec[0][0]);
  for (int k = 0; k < 2; ++k) {
    for (int c = 1; c < MAX_CHN; ++c) sec[k][c].take_terms(sec[k][0]);
  }
}

void FilterStage::update_own_sections() {
  update_sections(_sec_arr);
  for (int k = 0; k < 2; ++k) _q_reso[k] = _sec_arr[k][0].get_q_reso_bound();
  _q_reso_lanes = _mm_setr_ps(_q_reso[0], _q_reso[0], _q_reso[1], _q_reso[1]);
}

void FilterStage::update_filter() {
  // The sections' coefficients alone change: sections held in lanes keep their states there
  // and take the coefficients anew.
  bool level_flag = (_type != _last_type || _gain != _last_gain);
  bool coef_flag = !(_freq == _coef_freq);
  // The second section's clamp depends on the type too, so a type change re-applies it.
  if (!(_reso == _last_reso) || _type != _last_type) {
    const float r2 = (_type == Type_PEAK) ? clamp_nan_hi(_reso, 0, 0.75) : clamp_nan_hi(_reso, 0.1, 0.5);
    for (int c = 0; c < MAX_CHN; ++c) {
      _sec_arr[0][c].set_reso(_reso);
      _sec_arr[1][c].set_reso(r2);
    }
    level_flag = true;
    coef_flag = true;
  }
  // The sections' coefficients are a function of the frequency, resonance and rate alone.
  if (coef_flag) {
    update_own_sections();
    _coef_freq = _freq;
    if (_held_flag) {
      // Each section's second channel took all of its first's terms (update_sections).
      const Section* first[2] = {&_sec_arr[0][0], &_sec_arr[1][0]};
      _held.load_coefs_shared(first);
    }
  }
  if (_type_fade.is_running()) update_sections(_old_sec_arr);
  if (level_flag) {
    const double r = _reso;
    const double c = (_type == Type_BP) ? 2 * std::exp(-r * (2 - r)) : 0.2 / (0.5 * r * r + 0.2);
    _level.set_val(float(c * _gain));
    _level_rest = false;
    _usual = false;
  }
  _last_type = _type;
  _last_reso = _reso;
  _last_gain = _gain;
}

void FilterStage::process(float** buf_arr, long nbr_spl, bool vacc) {
  const bool fade_flag = _type_fade.is_running() && _old_type >= 0 && _old_type < 4 && nbr_spl <= MAX_FADE_BLOCK;
  float old[MAX_CHN][MAX_FADE_BLOCK];
  if (!vacc) vaccinate_buffers_against_denormals(buf_arr, _nbr_chn, nbr_spl);
  for (int c = 0; fade_flag && c < _nbr_chn; ++c) {
    std::copy(buf_arr[c], buf_arr[c] + nbr_spl, old[c]);
    _old_sec_arr[0][c].process_block(old[c], nbr_spl, OUT_ARR[_old_type]);
    _old_sec_arr[1][c].process_block(old[c], nbr_spl, OUT_ARR[_old_type]);
  }
  if (_type >= 0 && _type < 4) {
    if (_nbr_chn == 2) {
      // Both channels' sections side by side, as each channel's in turn gives them.
      if (!_held_flag) {
        _held.load(lane_sections().data());
        _held_flag = true;
      }
      _held.process_block(buf_arr, nbr_spl, OUT_ARR[_type]);
    } else {
      release_sections();
      _sec_arr[0][0].process_block(buf_arr[0], nbr_spl, OUT_ARR[_type]);
      _sec_arr[1][0].process_block(buf_arr[0], nbr_spl, OUT_ARR[_type]);
    }
  }
  if (fade_flag) {
    for (int c = 0; c < _nbr_chn; ++c) _type_fade.mix(buf_arr[c], old[c], nbr_spl);
  }
  if (fade_flag) {
    _type_fade.advance(nbr_spl);
  } else {
    _type_fade.stop();
  }
  const auto scale = [&](const auto& g) {
    if (_nbr_chn == 2) {
      gain_mixing::scale_gain<2>(buf_arr, nbr_spl, g);
    } else {
      gain_mixing::scale_gain<1>(buf_arr, nbr_spl, g);
    }
  };
  if (_level_rest) {
    if (!_level_unity) scale(gain_mixing::HeldGain{_mm_set1_ps(_level_held), _level_held});
  } else {
    const float a0 = float(_level._cur);
    _level.tick(nbr_spl);
    const float a1 = float(_level._cur);
    if (!(std::fabs(a0 - 1) <= 0.001f && std::fabs(a1 - 1) <= 0.001f)) gain_mixing::with_gain(nbr_spl, a0, a1, scale);
    if (_level._step == 0) {
      _level_rest = true;
      _level_held = a1;
      _level_unity = std::fabs(a1 - 1) <= 0.001f;
    }
  }
  _usual = _held_flag && _level_rest && unsigned(_type) < 4 && !_type_fade.is_running();
  if (_meters_flag.load()) measure(buf_arr, nbr_spl);
}

void FilterStage::measure(float** buf_arr, long nbr_spl) {
  const float l = _env_arr[0].process_block(buf_arr[0], nbr_spl);
  _clip_detector.process_sample(l);
  float r = l;
  if (_nbr_chn == 2) {
    r = _env_arr[1].process_block(buf_arr[1], nbr_spl);
    _clip_detector.process_sample(r);
  }
  // Sequentially consistent with the switch: when the meters were switched off meanwhile,
  // either this thread sees it and restores the zeros, or the switch's zeros come last.
  _level_arr[0].store(l);
  _level_arr[1].store(r);
  if (!_meters_flag.load()) {
    _level_arr[0].store(0);
    _level_arr[1].store(0);
  }
}

void FilterStage::release_sections() {
  if (!_held_flag) return;
  _held.store(lane_sections().data());
  // While held, the lanes hold the cutoff's terms of the last retune (or the sections' own).
  _held.store_cutoff(lane_sections().data(), _coef_freq);
  _held_flag = false;
  _usual = false;
}

void FilterStage::clear_buffers() {
  _still = Still_NONE;
  release_sections();  // the lanes' states are emptied with the sections'
  _usual = false;
  _type_fade.stop();
  _freq_param.clear_buffers();
  _reso_param.clear_buffers();
  for (auto& sec : _sec_arr) {
    for (Section& s : sec) s.clear_buffers();
  }
  update_filter();
  _level.jump(_level._target);
  _level_rest = false;
  _clip_detector.clear_state();
  for (dsp::EnvFollowerPeakBlock& e : _env_arr) e.clear_buffers();
  _level_arr[0].store(0, std::memory_order_relaxed);
  _level_arr[1].store(0, std::memory_order_relaxed);
}

void FilterStage::set_default_state() {
  _freq_param.set_default_state(1000);
  _reso_param.set_default_state(0);
  _type_ptr->set_val(0);
  _vol_ptr->set_val(1);
}

void FilterStage::activate_vumeters(bool flag) {
  _meters_flag.store(flag);
  _clip_detector.activate_detection(flag);
  if (!flag) {
    _level_arr[0].store(0);
    _level_arr[1].store(0);
  }
}

void FilterStage::get_output_level(float* levels) const {
  const bool on = _meters_flag.load();
  levels[0] = on ? _level_arr[0].load(std::memory_order_relaxed) : 0.0f;
  levels[1] = on ? _level_arr[1].load(std::memory_order_relaxed) : 0.0f;
}
