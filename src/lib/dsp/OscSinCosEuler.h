#pragma once

#include <cmath>

namespace dsp {

// Sine/cosine rotator: the vector (x, y) turns by a fixed angle per sample.
// Users step it once per sample with
//   x' = x * c - y * s;  y' = x * s + y * c   (both from the old x and y)
// (step() does exactly that); y is the sine, x the cosine. The length is not renormalised:
// users reset the vector with x = 1, y = 0.
class OscSinCosEulerBase {
public:
  virtual ~OscSinCosEulerBase() = default;

  void step() {
    const float x = _x * _c - _y * _s;
    const float y = _x * _s + _y * _c;
    _x = x;
    _y = y;
  }

  // Scales the vector back to length 1 (a correctly rounded root, then a division); the
  // angle stays.
  void normalize() {
    const float g = 1.0f / std::sqrt(_x * _x + _y * _y);
    _x *= g;
    _y *= g;
  }

  float _x = 1;
  float _y = 0;
  float _c = 1;
  float _s = 0;
};

// The rotator set from a frequency and a sample rate.
class OscSinCosEuler : public OscSinCosEulerBase {
public:
  OscSinCosEuler();

  void set_freq(float f);
  void set_sample_freq(float fs);
  void update_step();

  float _sample_freq = 44100;
  float _freq = 0;
};

}  // namespace dsp
