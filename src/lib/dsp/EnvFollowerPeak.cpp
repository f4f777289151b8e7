/*
 * Follows |x| one sample at a time: a rise moves the level by the attack coefficient and re-arms
 * the hold, a fall first uses up the hold count, then releases. The setters recompute coefficients
 * and hold length but leave level and running count alone, so a new hold length takes effect at
 * the next rise or clear.
 */
#include "dsp/EnvFollowerPeak.h"

#include "dsp/FloatBits.h"

#include <cmath>

namespace dsp {

namespace {

inline float time_to_coef(float fs, float t) {
  const float p = fs * t;
  // Under one sample of time the level jumps straight to its target; this also keeps a zero time
  // out of the division.
  if (p < 1.0f) {
    return 1.0f;
  }
  return 1.0f - std::exp(-1.0f / p);
}

}  // namespace

EnvFollowerPeak::EnvFollowerPeak() {
  update_param();
  _hold_cnt = _hold_len;
}

void EnvFollowerPeak::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_param();
}

void EnvFollowerPeak::set_attack_time(float t) {
  _attack_time = t;
  update_param();
}

void EnvFollowerPeak::set_hold_time(float t) {
  _hold_time = t;
  update_param();
}

void EnvFollowerPeak::set_release_time(float t) {
  _release_time = t;
  update_param();
}

void EnvFollowerPeak::update_param() {
  _attack_coef = time_to_coef(_sample_freq, _attack_time);
  _release_coef = time_to_coef(_sample_freq, _release_time);
  _hold_len = round_half_up(double(_hold_time) * double(_sample_freq));
}

inline void EnvFollowerPeak::step(float x) {
  const float d = std::fabs(x) - _level;
  if (d > 0.0f) {
    _level = _level + d * _attack_coef;
    _hold_cnt = _hold_len;
  } else if (_hold_cnt > 0) {
    // An input equal to the level also lands here and spends hold.
    --_hold_cnt;
  } else {
    _level = _level + d * _release_coef;
  }
}

void EnvFollowerPeak::process_block(float* dst, const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl; ++i) {
    step(src[i]);
    dst[i] = _level;
  }
  clear_denormal();
}

float EnvFollowerPeak::analyse_block(const float* src, long nbr_spl) {
  for (long i = 0; i < nbr_spl - 1; ++i) {
    step(src[i]);
  }
  // The flush comes before the last step, so the returned level is that step's raw result and may
  // itself be denormal.
  clear_denormal();
  if (nbr_spl > 0) {
    step(src[nbr_spl - 1]);
  }
  return _level;
}

void EnvFollowerPeak::constant_block(float val, long nbr_spl) {
  const float x = std::fabs(val);
  for (long i = 0; i < nbr_spl; ++i) {
    step(x);
  }
  clear_denormal();
}

void EnvFollowerPeak::clear_buffers() {
  _level = 0.0f;
  _hold_cnt = _hold_len;
}

bool EnvFollowerPeak::check_denormal() const { return !is_denormal_flt(_level); }

void EnvFollowerPeak::clear_denormal() {
  if (is_denormal_flt(_level)) {
    _level = 0.0f;
  }
}

}  // namespace dsp
