/*
 * Turns frequency and sample rate into the inherited section's coefficient (1 - k) / (1 + k); at a
 * quarter of the rate, k is 1 and the coefficient 0.
 */
#include "dsp/AllPassS1p.h"

#include "dsp/FilterSTransform.h"

namespace dsp {

void AllPassS1p::transform_s_to_z() { transform_s_to_z_k(1.0 / FilterSTransform::bilinear_prewarp_freq(_sample_freq, _freq)); }

void AllPassS1p::transform_s_to_z_k(double k) { set_coef(float((1.0 - k) / (1.0 + k))); }

void AllPassS1p::transform_s_to_z_fast() {
  const float k = 1.0f / FilterSTransform::bilinear_prewarp_freq_fast(_sample_freq, _freq);
  set_coef((1.0f - k) / (1.0f + k));
}

}  // namespace dsp
