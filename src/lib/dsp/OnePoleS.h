#pragma once
// First-order filter designed as a normalised s-plane prototype and mapped by the bilinear
// transform.

#include "dsp/BilinearPrewarp.h"
#include "dsp/OnePole.h"

namespace dsp {

class OnePoleS : public OnePole {
public:
  OnePoleS() = default;

  float* use_s_eq_b() { return _s_eq_b; }
  float* use_s_eq_a() { return _s_eq_a; }
  const float* use_s_eq_b() const { return _s_eq_b; }
  const float* use_s_eq_a() const { return _s_eq_a; }
  void set_s_eq(const float b[2], const float a[2]);

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  void set_freq(float f0) { _freq = f0; }
  float get_freq() const { return _freq; }

  void transform_s_to_z();
  // The same, taking the prewarp factor of another design where it was worked out at this
  // filter's rate and (clamped) frequency.
  void transform_s_to_z(const BilinearPrewarp& other);

private:
  void map_s_to_z(double k);

  float _s_eq_b[2] = {1.0f, 1.0f};
  float _s_eq_a[2] = {1.0f, 1.0f};
  float _sample_freq = 44100.0f;
  float _freq = 1000.0f;
};

}  // namespace dsp
