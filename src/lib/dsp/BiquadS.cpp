/*
 * Maps the s-plane prototype to the z coefficients of the Biquad base, at the clamped filter
 * frequency. The prototype, rate and frequency must be set before a transform runs, since the
 * setters recompute nothing. The exact and band-pass forms work in double, the fast one in float
 * with a polynomial tangent.
 */
#include "dsp/BiquadS.h"

#include "dsp/FilterSTransform.h"

#include <cmath>
#include <numbers>

namespace dsp {

void BiquadS::set_s_eq(const float b[3], const float a[3]) {
  for (int i = 0; i < 3; ++i) {
    _s_eq_b[i] = b[i];
    _s_eq_a[i] = a[i];
  }
}

namespace {

// Odd series of tan up to x^5, close only for small x: at pi/4 it gives about 0.987 instead of 1,
// and it stays finite at pi/2.
inline float tan_poly(float x) {
  const float x2 = x * x;
  return x * (1.0f + x2 * (0.33333334f + x2 * 0.13333334f));
}

}  // namespace

BilinearPrewarp BiquadS::transform_s_to_z() { return transform_s_to_z_at(FilterSTransform::clamp_freq(_sample_freq, _freq)); }

void BiquadS::transform_s_to_z_band_pass() {
  const double k = BilinearPrewarp::make(_sample_freq, FilterSTransform::clamp_freq(_sample_freq, _freq))._k;
  const double k2 = k * k;
  const double b1k = double(_s_eq_b[1]) * k;
  const double a1k = double(_s_eq_a[1]) * k;
  const double den = 1.0 + a1k + k2;
  // Negated as a whole so that a NaN, which fails every comparison, also takes the general
  // mapping.
  if (!(b1k > 0 && a1k > 0 && std::isfinite(b1k) && std::isfinite(den))) {
    map_s_to_z(k, _s_eq_b, _s_eq_a, use_z_eq_b(), use_z_eq_a());
    return;
  }
  // With b1 k and the denominator finite and positive, the general mapping's zero terms add or
  // take away +0 exactly: b0 = (b1 k) n, b1 = +0, b2 = -(b1 k) n.
  const double n = 1.0 / den;
  float* zb = use_z_eq_b();
  float* za = use_z_eq_a();
  const float b0 = float(b1k * n);
  zb[0] = b0;
  zb[1] = 0.0f;
  // Rounding to float is symmetric in sign, so negating the rounded b0 equals rounding the negated
  // product.
  zb[2] = -b0;
  za[0] = 1.0f;
  za[1] = float(2.0 * (1.0 - k2) * n);
  za[2] = float((1.0 - a1k + k2) * n);
}

void BiquadS::transform_s_to_z_fast() {
  const double f0 = FilterSTransform::clamp_freq(_sample_freq, _freq);
  const float x = float(std::numbers::pi * f0 / double(_sample_freq));
  const float k = 1.0f / tan_poly(x);
  map_s_to_z(k, _s_eq_b, _s_eq_a, use_z_eq_b(), use_z_eq_a());
}

// Only the filter frequency is clamped, not f. With a rate of 48000 and a filter at 12000, f =
// 6000 gives tan(pi/8) / tan(pi/4), about 0.414.
float BiquadS::wrap_freq_blt(float f) const {
  const float f0 = float(FilterSTransform::clamp_freq(_sample_freq, _freq));
  const float w = float(std::numbers::pi / double(_sample_freq));
  return std::tan(w * f) / std::tan(w * f0);
}

float BiquadS::wrap_freq_blt_fast(float f) const {
  const float f0 = float(FilterSTransform::clamp_freq(_sample_freq, _freq));
  const float w = float(std::numbers::pi / double(_sample_freq));
  return tan_poly(w * f) / tan_poly(w * f0);
}

}  // namespace dsp
