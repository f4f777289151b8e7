#pragma once
// Second-order filter designed as a normalised s-plane prototype (s = j at the filter frequency)
// and mapped to z by the prewarped bilinear transform.

#include "dsp/BilinearPrewarp.h"
#include "dsp/Biquad.h"

namespace dsp {

class BiquadS : public Biquad {
public:
  BiquadS() = default;

  // Prototype coefficients, constant term first.
  float* use_s_eq_b() { return _s_eq_b; }
  float* use_s_eq_a() { return _s_eq_a; }
  const float* use_s_eq_b() const { return _s_eq_b; }
  const float* use_s_eq_a() const { return _s_eq_a; }
  void set_s_eq(const float b[3], const float a[3]);

  void set_sample_freq(float fs) { _sample_freq = fs; }
  float get_sample_freq() const { return _sample_freq; }
  void set_freq(float f0) { _freq = f0; }
  float get_freq() const { return _freq; }

  // Neither runs anything until called; both clamp the filter frequency into the open range
  // between 0 and half the sample rate so the mapped filter stays stable. The exact form gives
  // its prewarp factor for a design at the same frequency to take (OnePoleS::transform_s_to_z).
  BilinearPrewarp transform_s_to_z();
  void transform_s_to_z_fast();
  // transform_s_to_z for a band-pass prototype as Filter2p writes it (b = 0, b1, 0 and
  // a = 1, a1, 1): the same coefficients, bit for bit, without the terms that are 0 or 1.
  // Terms that are not finite and positive go through the general mapping.
  void transform_s_to_z_band_pass();

  // Prototype-domain frequency (in units of f0) that the mapping sends to f.
  float wrap_freq_blt(float f) const;
  float wrap_freq_blt_fast(float f) const;

private:
  float _s_eq_b[3] = {1.0f, 2.0f, 1.0f};
  float _s_eq_a[3] = {1.0f, 2.0f, 1.0f};
  float _sample_freq = 44100.0f;
  float _freq = 1000.0f;
};

}  // namespace dsp
