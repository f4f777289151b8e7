#include "dsp/OnePoleS.h"

#include "dsp/FilterSTransform.h"

#include <cmath>
#include <numbers>

namespace dsp {

void OnePoleS::set_s_eq(const float b[2], const float a[2]) {
  _s_eq_b[0] = b[0];
  _s_eq_b[1] = b[1];
  _s_eq_a[0] = a[0];
  _s_eq_a[1] = a[1];
}

void OnePoleS::transform_s_to_z() {
  map_s_to_z(BilinearPrewarp::make(_sample_freq, FilterSTransform::clamp_freq_1st_order(_sample_freq, _freq))._k);
}

void OnePoleS::transform_s_to_z(const BilinearPrewarp& other) {
  map_s_to_z(other.k_at(_sample_freq, FilterSTransform::clamp_freq_1st_order(_sample_freq, _freq)));
}

void OnePoleS::map_s_to_z(double k) {
  const double b0 = _s_eq_b[0], b1 = _s_eq_b[1];
  const double a0 = _s_eq_a[0], a1 = _s_eq_a[1];
  const double n = 1.0 / (a0 + a1 * k);
  float* zb = use_z_eq_b();
  float* za = use_z_eq_a();
  zb[0] = float((b0 + b1 * k) * n);
  zb[1] = float((b0 - b1 * k) * n);
  za[0] = 1.0f;
  za[1] = float((a0 - a1 * k) * n);
}

}  // namespace dsp
