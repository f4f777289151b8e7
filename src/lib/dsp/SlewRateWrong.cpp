/*
 * Keeps the motion in one signed per-sample step: set_val() derives it, tick() accumulates it, and
 * a step of 0 means at rest.
 */
#include "dsp/SlewRateWrong.h"

namespace dsp {

void SlewRateWrong::set_time_per_unit(float t) {
  if (t != 0 && _time_per_unit != 0) _step *= double(_time_per_unit / t);
  _time_per_unit = t;
}

void SlewRateWrong::set_sample_freq(float fs) {
  _step *= double(_sample_freq / fs);
  _sample_freq = fs;
}

void SlewRateWrong::set_val(float v) {
  if (_time_per_unit == 0) {
    _val = v;
    _target = v;
    _cur = v;
    _step = 0;
    return;
  }
  _val = float(_cur);
  _target = v;
  const double rate = 1.0 / (double(_sample_freq) * double(_time_per_unit));
  _step = v > _val ? rate : (v < _val ? -rate : 0.0);
}

void SlewRateWrong::tick(long nbr_spl) {
  if (_step == 0) return;
  _cur += double(nbr_spl) * _step;
  // The product turns non-negative once _cur reaches or passes the target, rising or falling: _cur
  // 1.2, target 1, step 0.1 gives 0.02.
  if ((_cur - double(_target)) * _step >= 0) jump_to_target();
}

void SlewRateWrong::jump_to_target() {
  _cur = _target;
  _step = 0;
  _val = _target;
}

}  // namespace dsp
