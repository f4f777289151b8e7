/*
 * Runs two envelope followers and reflects the samples whose magnitude falls between them. Both
 * followers advance on every call of transfer(), so samples must come in order and once each. The
 * constructor gives both the same settings first, then update_time_ratio() lengthens the slow
 * one's times.
 */
#include "grindace/DistoDspJellyfish.h"

#include "dsp/FastExp2.h"

#include <algorithm>
#include <cmath>

DistoDspJellyfish::DistoDspJellyfish() {
  for (dsp::EnvFollowerRms* e : {&_env_fast, &_env_slow}) {
    e->set_sample_freq(44100);
    e->set_attack_time(0.005f);
    e->set_release_time(0.005f);
    e->set_hold_time(0);
  }
  update_time_ratio();
}

float DistoDspJellyfish::transfer(float x) {
  const float ax = std::fabs(x);
  const float s = 8 - 64 / (ax + 8);
  const float e1 = _env_fast.process_sample(x);
  const float e2 = _env_slow.process_sample(s);
  const float hi = std::max(e1, e2);
  const float lo = std::min(e1, e2);
  if (double(hi) - double(lo) > 0.0001 && lo <= ax && ax < hi) {
    // The magnitude is reflected and the sign kept: with lo 0.2 and hi 0.6, 0.5 gives 0.3 and -0.5
    // gives -0.3.
    return (x >= 0) ? hi + lo - x : -lo - hi - x;
  }
  return x;
}

void DistoDspJellyfish::do_set_sample_freq(float fs) {
  _env_fast.set_sample_freq(fs);
  _env_slow.set_sample_freq(fs);
}

void DistoDspJellyfish::end_block() {
  _env_fast.clear_denormal();
  _env_slow.clear_denormal();
}

void DistoDspJellyfish::do_clear_buffers() {
  _env_fast.clear_buffers();
  _env_slow.clear_buffers();
}

void DistoDspJellyfish::do_set_pre_gain(float gain) {
  // The envelopes follow the new gain at once. A previous gain of 0 leaves nothing to scale.
  if (_pre_gain != 0) {
    const float r = gain / _pre_gain;
    _env_fast.sqr_env *= r;
    _env_slow.sqr_env *= r;
  }
  _pre_gain = gain;
}

void DistoDspJellyfish::do_set_additional_parameter(float param) {
  // The constant is log2(100), so the ratio runs from 10 to 1000; 0.5 gives about 100, a slow time
  // of 0.5 s.
  _time_ratio = 10 * dsp::fast_exp2(float(6.643856189774725 * double(param)));
  update_time_ratio();
}

void DistoDspJellyfish::update_time_ratio() {
  const float t = _time_ratio * _time_base;
  _env_slow.set_attack_time(t);
  _env_slow.set_release_time(t);
}
