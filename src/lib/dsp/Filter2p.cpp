/*
 * Builds a normalized second-order analog prototype from the type and shape values, then has the
 * biquad map it to the z-plane. The type and shape setters only store, so update_eq() must follow
 * them.
 */
#include "dsp/Filter2p.h"

namespace dsp {

const char* const Filter2p::TYPE_NAME_0[Type_NBR_ELT] = {"Low-pass", "High-pass", "Resonator", "Band-pass"};

Filter2p::Filter2p() { update_eq(); }

void Filter2p::update_eq() {
  float* b = _filter.use_s_eq_b();
  float* a = _filter.use_s_eq_a();
  switch (_type) {
    case Type_LP:
      b[0] = 1.0f;
      b[1] = 0.0f;
      b[2] = 0.0f;
      a[1] = 1.0f / _shape_a;
      break;
    case Type_HP:
      b[0] = 0.0f;
      b[1] = 0.0f;
      b[2] = 1.0f;
      a[1] = 1.0f / _shape_a;
      break;
    case Type_PEAK:
      b[0] = 1.0f;
      // Centre gain is b[1] / a[1] = _shape_a: shapes 4 and 2 give 2 / 0.5 = 4.
      b[1] = _shape_a / _shape_b;
      b[2] = 1.0f;
      a[1] = 1.0f / _shape_b;
      break;
    case Type_BP:
      b[0] = 0.0f;
      b[1] = _shape_a / _shape_b;
      b[2] = 0.0f;
      a[1] = 1.0f / _shape_b;
      break;
    default:
      break;
  }
  a[0] = 1.0f;
  a[2] = 1.0f;
  _filter.transform_s_to_z();
}

}  // namespace dsp
