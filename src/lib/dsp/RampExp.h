#pragma once

namespace dsp {

// Exponential fade-in factor rising from a start level to 1 over the ramp time.
// It has no processing call: per block of n samples its owner does
//   if (_val < 1) _val = min(1, _val * _mul^n)   (the power by repeated squaring)
// and multiplies its signal by _val.
class RampExp {
public:
  void set_sample_freq(float fs);
  void set_ramp_time(float t);
  void set_start_level(float l);
  void update_time();
  void restart();
  void clear_buffers() { restart(); }

  float _sample_freq = 44100;
  float _ramp_time = 0;
  float _start_level = 0.001f;
  double _val = 1.0;  // current factor
  double _mul = 1.0;  // factor per sample
};

}  // namespace dsp
