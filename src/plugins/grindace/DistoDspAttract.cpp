/*
 * Each sample runs through step(), which feeds the envelope follower and then either drags _pos
 * towards the driven value or, while _orbit_flag is set, swings it between the two ends of the
 * radius. _time_ratio scales the motion relative to a 44.1 kHz step.
 */
#include "grindace/DistoDspAttract.h"

#include "dsp/FastExp2.h"

#include <algorithm>
#include <cmath>

DistoDspAttract::DistoDspAttract() {
  _env.set_sample_freq(44100);
  _env.set_attack_time(0.25f);
  _env.set_hold_time(0);
  _env.set_release_time(1);
}

void DistoDspAttract::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _env.set_sample_freq(fs);
  _time_ratio = 44100 / fs;
}

void DistoDspAttract::end_block() {
  _env.clear_denormal();
}

void DistoDspAttract::do_clear_buffers() {
  _orbit_flag = false;
  _pos = 0;
  _env.clear_buffers();
}

void DistoDspAttract::do_set_additional_parameter(float param) {
  // At param 0.5 both times come out near 1. At 0, a is about 1/16 and b about 1/1024, giving an
  // attack near 2^-14 and a release near 2^-6; at 1 the two swap.
  const float a = dsp::fast_exp2(8 * param - 4);
  const float u = 1 - std::fabs(1 - 2 * param);
  const float b = dsp::fast_exp2(10 * u * u - 10);
  _env.set_attack_time(a * b);
  _env.set_release_time(b / a);
}

float DistoDspAttract::step(float env_in, float v) {
  const float e = _env.process_sample(env_in) + 0.00001f;
  const float av = std::fabs(v);
  if (!_orbit_flag) {
    if (av < 0.001f) {
      _pos = v;
      return v;
    }
    const float c = float(1 - 1 / (1 + 4 * double(av)));
    const float target = (v < 0) ? _lower : _upper;
    _pos += _time_ratio * (c * (target - _pos) + (1 - c) * (v - _pos));
    if (av >= _radius) {
      _orbit_flag = true;
      _velocity = 0;
      // The orbit starts at rest towards the far side: from _pos = 0.9 the first target is -2.
      _heading = (_pos >= 0) ? -1.0f : 1.0f;
    }
    return _pos;
  }
  const float dist = _radius * _heading - _pos;
  const float s = (dist > 0) ? 1.0f : (dist < 0) ? -1.0f : 0.0f;
  _velocity += s * 0.0625f * _time_ratio;
  const float vmax = std::max(0.25f * dsp::fast_log2(e) - 1, 1.0f / 256);
  _velocity = std::clamp(_velocity, -vmax, vmax);
  _pos += _velocity * _time_ratio;
  if (_pos * _heading > _radius) {
    _heading = -_heading;
  }
  const float ap = std::fabs(_pos);
  if (ap > av && ap < _radius) {
    _orbit_flag = false;
  }
  return _pos;
}
