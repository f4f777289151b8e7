#include "dsp/Shelf.h"

namespace dsp {

Shelf::Shelf() {
  // High-shelf form with gain 0: a first-order low-pass at f0.
  float* b = _filter.use_s_eq_b();
  float* a = _filter.use_s_eq_a();
  b[0] = 1.0f;
  b[1] = 0.0f;
  a[0] = 1.0f;
  a[1] = 1.0f;
  _filter.transform_s_to_z();
}

void Shelf::make_low_shelf() {
  float* b = _filter.use_s_eq_b();
  float* a = _filter.use_s_eq_a();
  b[0] = _gain;
  b[1] = 1.0f;
  a[0] = 1.0f;
  a[1] = 1.0f;
  _filter.transform_s_to_z();
}

void Shelf::make_high_shelf() {
  set_high_shelf_eq();
  _filter.transform_s_to_z();
}

}  // namespace dsp
