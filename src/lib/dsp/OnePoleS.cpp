/*
 * Stores the s-plane prototype; the running z coefficients follow it only once transform_s_to_z()
 * is called.
 */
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
  // The clamped value is not written back: _freq keeps the requested one for later rates.
  map_s_to_z(BilinearPrewarp::make(_sample_freq, FilterSTransform::clamp_freq_1st_order(_sample_freq, _freq))._k);
}

}  // namespace dsp
