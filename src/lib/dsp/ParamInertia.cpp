/*
 * Turns a change of value into a per-sample step, which glide() accumulates and clamps at the
 * target.
 */
#include "dsp/ParamInertia.h"

namespace dsp {

void ParamInertia::set_sample_freq(float fs) {
  // A running glide keeps its duration in seconds.
  _step *= double(_sample_freq / fs);
  _sample_freq = fs;
}

void ParamInertia::set_val(float v) {
  if (_inertia_time != 0) {
    _start = float(_cur);
    _target = v;
    _step = double((v - _start) / (_sample_freq * _inertia_time));
  } else {
    _start = v;
    _target = v;
    _cur = v;
    _step = 0;
  }
}

void ParamInertia::glide(long nbr_spl) {
  _cur += double(nbr_spl) * _step;
  // Rising or falling, the product turns non-negative once _cur reaches or passes _target: at 1.02
  // heading for 1, 0.02 times a positive step ends the glide.
  if ((_cur - double(_target)) * _step >= 0) {
    _cur = _target;
    _step = 0;
    _start = _target;
  }
}

}  // namespace dsp
