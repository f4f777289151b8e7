/*
 * Both transforms reduce frequency and rate to k, then share one design template, in double or in
 * float.
 */
#include "dsp/AllPassS2p.h"

#include "dsp/FilterSTransform.h"

namespace dsp {

namespace {

// k = 1 and b = 1 give q = 1, c = 2, d = 1/3, hence a1 = 0 and a2 = 1/3.
template <class T>
inline void all_pass_2p_design(AllPassZ2p& z, T k, T b) {
  const T q = b * k;
  const T c = k * k + T(1);
  const T d = T(1) / (q + c);
  z.set_coefs(float(T(2) * (T(1) - k * k) * d), float((c - q) * d));
}

}  // namespace

void AllPassS2p::transform_s_to_z() { transform_s_to_z_k(1.0 / FilterSTransform::bilinear_prewarp_freq(_sample_freq, _freq)); }

void AllPassS2p::transform_s_to_z_k(double k) { all_pass_2p_design<double>(*this, k, double(_damping)); }

void AllPassS2p::transform_s_to_z_fast() {
  const float k = 1.0f / FilterSTransform::bilinear_prewarp_freq_fast(_sample_freq, _freq);
  all_pass_2p_design<float>(*this, k, _damping);
}

}  // namespace dsp
