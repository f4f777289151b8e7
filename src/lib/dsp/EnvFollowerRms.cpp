#include "dsp/EnvFollowerRms.h"

#include <cmath>

#include "dsp/FloatBits.h"

namespace dsp {

namespace {

float rms_coef(float fs, float t) {
  const float p = fs * t;
  if (p < 1.0f) {
    return 1.0f;
  }
  return 1.0f - std::exp(-1.0f / p);
}

}  // namespace

EnvFollowerRms::EnvFollowerRms() { update_param(); }

void EnvFollowerRms::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_param();
}

void EnvFollowerRms::set_attack_time(float t) {
  _attack_time = t;
  update_param();
}

void EnvFollowerRms::set_hold_time(float t) {
  _hold_time = t;
  update_param();
}

void EnvFollowerRms::set_release_time(float t) {
  _release_time = t;
  update_param();
}

void EnvFollowerRms::update_param() {
  attack_coef = rms_coef(_sample_freq, _attack_time);
  release_coef = rms_coef(_sample_freq, _release_time);
  hold_len = round_half_up(double(_sample_freq) * double(_hold_time));
}

void EnvFollowerRms::clear_buffers() {
  sqr_env = 0.0f;
  hold_count = hold_len;
}

// The step of step() on local copies: the members would go through memory at every sample.
void EnvFollowerRms::process_block_sqr(float* dst, const float* src, long nbr_spl) {
  float env = sqr_env;
  std::int64_t hold = hold_count;
  const std::int64_t len = hold_len;
  const float att = attack_coef;
  const float rel = release_coef;
  for (long i = 0; i < nbr_spl; ++i) {
    const float d = src[i] * src[i] - env;
    if (d > 0.0f) {
      hold = len;
      env += d * att;
    } else if (hold > 0) {
      --hold;
    } else {
      env += d * rel;
    }
    dst[i] = env;
  }
  sqr_env = env;
  hold_count = hold;
}

void EnvFollowerRms::process_block(float* dst, const float* src, long nbr_spl) {
  process_block_sqr(dst, src, nbr_spl);
  for (long i = 0; i < nbr_spl; ++i) {
    dst[i] = std::sqrt(dst[i]);
  }
  if (nbr_spl > 0) {
    clear_denormal();
  }
}

void EnvFollowerRms::process_block_no_sqrt(float* dst, const float* src, long nbr_spl) {
  process_block_sqr(dst, src, nbr_spl);
  if (nbr_spl > 0) {
    clear_denormal();
  }
}

// All samples but the last, the flush, then the last one: its result is kept as it is.
float EnvFollowerRms::analyse(const float* src, long nbr_spl) {
  if (nbr_spl > 0) {
    for (long i = 0; i < nbr_spl - 1; ++i) {
      step(src[i] * src[i]);
    }
    clear_denormal();
    step(src[nbr_spl - 1] * src[nbr_spl - 1]);
  }
  return sqr_env;
}

float EnvFollowerRms::analyse_block(const float* src, long nbr_spl) {
  return std::sqrt(analyse(src, nbr_spl));
}

float EnvFollowerRms::analyse_block_no_sqrt(const float* src, long nbr_spl) {
  return analyse(src, nbr_spl);
}

void EnvFollowerRms::constant_block(float x, long nbr_spl) {
  const float x2 = x * x;
  for (long i = 0; i < nbr_spl; ++i) {
    step(x2);
  }
  if (nbr_spl > 0) {
    clear_denormal();
  }
}

bool EnvFollowerRms::check_denormal() const { return !is_denormal_flt(sqr_env); }

void EnvFollowerRms::clear_denormal() {
  if (is_denormal_flt(sqr_env)) {
    sqr_env = 0.0f;
  }
}

}  // namespace dsp
