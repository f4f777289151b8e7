#pragma once
// Second-order filter designed as a normalised s-plane prototype (s = j at the filter frequency)
// and mapped to z by the prewarped bilinear transform.

#include "dsp/BilinearPrewarp.h"
#include "dsp/Biquad.h"
#include "dsp/FilterSTransform.h"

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
  // transform_s_to_z in line, for an owner that retunes the filter as it moves, block after block.
  [[gnu::always_inline]] BilinearPrewarp transform_s_to_z_in_line() {
    return transform_s_to_z_at(FilterSTransform::clamp_freq_in_line(_sample_freq, _freq));
  }
  void transform_s_to_z_fast();
  // transform_s_to_z for a band-pass prototype as Filter2p writes it (b = 0, b1, 0 and
  // a = 1, a1, 1): the same coefficients, bit for bit, without the terms that are 0 or 1.
  // Terms that are not finite and positive go through the general mapping.
  void transform_s_to_z_band_pass();

  // Prototype-domain frequency (in units of f0) that the mapping sends to f.
  float wrap_freq_blt(float f) const;
  float wrap_freq_blt_fast(float f) const;

private:
  // The exact mapping at f0, the filter frequency clamped.
  [[gnu::always_inline]] BilinearPrewarp transform_s_to_z_at(double f0) {
    const BilinearPrewarp p = BilinearPrewarp::make(_sample_freq, f0);
    map_s_to_z(p._k, _s_eq_b, _s_eq_a, use_z_eq_b(), use_z_eq_a());
    return p;
  }
  // Bilinear mapping of the prototype with the prewarp factor k, computed in T (double for the
  // exact form, float for the fast one) and stored in single precision.
  template <class T>
  static void map_s_to_z(T k, const float sb[3], const float sa[3], float zb[3], float za[3]) {
    const T k2 = k * k;
    const T b0 = sb[0], b1 = sb[1], b2 = sb[2];
    const T a0 = sa[0], a1 = sa[1], a2 = sa[2];
    const T n = T(1) / (a0 + a1 * k + a2 * k2);
    zb[0] = float((b0 + b1 * k + b2 * k2) * n);
    zb[1] = float(T(2) * (b0 - b2 * k2) * n);
    zb[2] = float((b0 - b1 * k + b2 * k2) * n);
    za[0] = 1.0f;
    za[1] = float(T(2) * (a0 - a2 * k2) * n);
    za[2] = float((a0 - a1 * k + a2 * k2) * n);
  }

  float _s_eq_b[3] = {1.0f, 2.0f, 1.0f};
  float _s_eq_a[3] = {1.0f, 2.0f, 1.0f};
  float _sample_freq = 44100.0f;
  float _freq = 1000.0f;
};

}  // namespace dsp
