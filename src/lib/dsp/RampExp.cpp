#include "dsp/RampExp.h"

#include <cmath>

namespace dsp {

void RampExp::set_sample_freq(float fs) {
  _sample_freq = fs;
  update_time();
}

void RampExp::set_ramp_time(float t) {
  _ramp_time = t;
  update_time();
}

void RampExp::set_start_level(float l) {
  _start_level = l;
  update_time();
}

void RampExp::update_time() {
  const double n = double(_ramp_time * _sample_freq);
  if (n >= 1) {
    _mul = std::exp(-double(std::log(_start_level)) / n);
  } else {
    _mul = 1;
  }
}

void RampExp::restart() {
  // A ramp shorter than one sample is done at once.
  _val = _ramp_time * _sample_freq >= 1.0f ? double(_start_level) : 1.0;
}

}  // namespace dsp
