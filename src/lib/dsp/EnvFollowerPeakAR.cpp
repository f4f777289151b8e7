/*
 * Turns attack and release times into the base follower's per-sample coefficients, recomputing
 * both on each setter call while the envelope keeps its value.
 */
#include "dsp/EnvFollowerPeakAR.h"

#include <cmath>

namespace dsp {

namespace {

float peak_coef(float fs, float t) {
  const float p = fs * t;
  // Any positive product stays exponential, even under one sample: p = 0.5 gives 1 - e^-2, about
  // 0.865.
  if (p <= 0.0f) {
    return 1.0f;
  }
  return 1.0f - std::exp(-1.0f / p);
}

}  // namespace

EnvFollowerPeakAR::EnvFollowerPeakAR() { update_param(); }

void EnvFollowerPeakAR::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_param();
}

void EnvFollowerPeakAR::set_attack_time(float t) {
  _attack_time = t;
  update_param();
}

void EnvFollowerPeakAR::set_release_time(float t) {
  _release_time = t;
  update_param();
}

void EnvFollowerPeakAR::update_param() {
  attack_coef = peak_coef(_sample_freq, _attack_time);
  release_coef = peak_coef(_sample_freq, _release_time);
}

}  // namespace dsp
