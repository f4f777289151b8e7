/*
 * Computes the phono curve as one analogue section and converts it to digital form. A change of
 * rate or type ends in update_filter, which rebuilds the whole section.
 */
#include "dsp/RiaaEq.h"

#include <algorithm>

namespace dsp {

RiaaEq::RiaaEq() { _filter.set_freq(500.0f); }

void RiaaEq::set_sample_freq(float fs) {
  _filter.set_sample_freq(fs);
  _filter.transform_s_to_z();
  update_filter();
}

void RiaaEq::set_type(Type type) {
  _type = type;
  update_filter();
}

void RiaaEq::update_filter() {
  // Stays below half the sample rate, where the bilinear prewarping has its pole; the 50 kHz cap
  // takes over above about 102 kHz.
  const float bound = std::min(0.49f * _filter.get_sample_freq(), 50000.0f);
  // Corners prewarped and normalised to the 500 Hz reference.
  const float d = _filter.wrap_freq_blt(50.0f);
  const float e = _filter.wrap_freq_blt(2122.0f);
  const float h = _filter.wrap_freq_blt(500.0f);
  const float g = _filter.wrap_freq_blt(bound);
  // (1 + s/h)(1 + s/g) over (1 + s/d)(1 + s/e).
  const float l = 1.0f / h + 1.0f / g;
  const float m = 1.0f / (h * g);
  const float r = 1.0f / d + 1.0f / e;
  const float o = 1.0f / (d * e);
  const float zeros[3] = {1.0f, l, m};
  const float poles[3] = {1.0f, r, o};
  float t;
  if (_type == Type_RECORDING) {
    _filter.set_s_eq(poles, zeros);
    t = 0.1f;
  } else {
    _filter.set_s_eq(zeros, poles);
    t = 10.0f;
  }
  _filter.transform_s_to_z();
  // Scaling only the numerator leaves the poles alone; 10 and 0.1 cancel between the two curves.
  float* zb = _filter.use_z_eq_b();
  zb[0] *= t;
  zb[1] *= t;
  zb[2] *= t;
}

}  // namespace dsp
