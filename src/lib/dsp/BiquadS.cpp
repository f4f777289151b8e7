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

void BiquadS::transform_s_to_z() {
  const double f0 = FilterSTransform::clamp_freq(_sample_freq, _freq);
  const double k = 1.0 / std::tan(std::numbers::pi * f0 / double(_sample_freq));
  const double k2 = k * k;
  const double b0 = _s_eq_b[0], b1 = _s_eq_b[1], b2 = _s_eq_b[2];
  const double a0 = _s_eq_a[0], a1 = _s_eq_a[1], a2 = _s_eq_a[2];
  const double n = 1.0 / (a0 + a1 * k + a2 * k2);
  float* zb = use_z_eq_b();
  float* za = use_z_eq_a();
  zb[0] = float((b0 + b1 * k + b2 * k2) * n);
  zb[1] = float(2.0 * (b0 - b2 * k2) * n);
  zb[2] = float((b0 - b1 * k + b2 * k2) * n);
  za[0] = 1.0f;
  za[1] = float(2.0 * (a0 - a2 * k2) * n);
  za[2] = float((a0 - a1 * k + a2 * k2) * n);
}

namespace {

inline float tan_poly(float x) {
  const float x2 = x * x;
  return x * (1.0f + x2 * (0.33333334f + x2 * 0.13333334f));
}

}  // namespace

void BiquadS::transform_s_to_z_fast() {
  const double f0 = FilterSTransform::clamp_freq(_sample_freq, _freq);
  const float x = float(std::numbers::pi * f0 / double(_sample_freq));
  const float k = 1.0f / tan_poly(x);
  const float k2 = k * k;
  const float b0 = _s_eq_b[0], b1 = _s_eq_b[1], b2 = _s_eq_b[2];
  const float a0 = _s_eq_a[0], a1 = _s_eq_a[1], a2 = _s_eq_a[2];
  const float n = 1.0f / (a0 + a1 * k + a2 * k2);
  float* zb = use_z_eq_b();
  float* za = use_z_eq_a();
  zb[0] = (b0 + b1 * k + b2 * k2) * n;
  zb[1] = 2.0f * (b0 - b2 * k2) * n;
  zb[2] = (b0 - b1 * k + b2 * k2) * n;
  za[0] = 1.0f;
  za[1] = 2.0f * (a0 - a2 * k2) * n;
  za[2] = (a0 - a1 * k + a2 * k2) * n;
}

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
