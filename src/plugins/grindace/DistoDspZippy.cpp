/*
 * Steps a shaper, two envelope followers and a three-variable oscillator together, sample by
 * sample. Rate and additional-parameter changes both go through update_internal_var, which sets
 * the step count and step size that the sample loop reads.
 */
#include "grindace/DistoDspZippy.h"

#include <algorithm>
#include <cmath>

DistoDspZippy::DistoDspZippy() {
  Table::init_coef();
  _env_slope.set_attack_time(0.0001f);
  _env_slope.set_release_time(0.00001f);
  _env_level.set_attack_time(0.0001f);
  _env_level.set_release_time(0.004f);
  do_clear_buffers();
}

void DistoDspZippy::do_set_sample_freq(float fs) {
  _sample_freq = fs;
  _env_slope.set_sample_freq(fs);
  _env_level.set_sample_freq(fs);
  update_internal_var();
}

void DistoDspZippy::end_block() {
  _env_slope.clear_denormal();
  _env_level.clear_denormal();
}

float DistoDspZippy::do_process_sample_tube(float x) {
  const float s = Table::eval(x);
  const float level = _env_level.process_sample(s);
  const float w = std::fabs((s - _prev) * _slope_scale);
  _prev = s;
  const float k = 1 / (_env_slope.process_sample(w) + 1);
  for (int i = 0; i < std::max(_nbr_it, 1); ++i) {
    const float x0 = _x;
    const float y0 = _y;
    const float z0 = _z;
    _x = (y0 - x0) * 10 * _dt + x0;
    // x0, y0 and z0 were read before any update, so all three equations use the same old state.
    _y = y0 + ((28 - z0) * x0 - y0) * _dt;
    _z = (x0 * y0 - z0 * 2.6666667f) * _dt + z0;
  }
  return s + (_z - 29) * 0.0625f * (level * k);
}

void DistoDspZippy::do_clear_buffers() {
  _prev = 0;
  // 0, 0, 0 is a fixed point of the equations: started there, the state would never move.
  _x = 2;
  _y = 5;
  _z = 20;
  _env_slope.clear_buffers();
  _env_level.clear_buffers();
}

void DistoDspZippy::do_set_additional_parameter(float param) {
  _param = param;
  update_internal_var();
}

void DistoDspZippy::update_internal_var() {
  constexpr double ln100 = 4.605170185988092;
  const double r = std::exp((double(_param) - 0.5) * ln100);
  const float t = float(r * double(0.01f) * double(44100.0f / _sample_freq));
  // At 44100 Hz a parameter of 0.75 gives t of about 0.0316, hence 2 steps of 0.0158.
  _nbr_it = std::max(int(std::ceil(t / 0.02f)), 1);
  _dt = t / float(_nbr_it);
  _slope_scale = 0.5f * _sample_freq;
}
