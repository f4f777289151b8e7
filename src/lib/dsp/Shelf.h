#pragma once
// First-order low or high shelf on a dsp::OnePoleS designer.

#include "dsp/OnePoleS.h"

namespace dsp {

class Shelf {
public:
  Shelf();

  // Linear gain, read by the next make_*_shelf.
  void set_gain(float gain) { _gain = gain; }
  float get_gain() const { return _gain; }
  void set_sample_freq(float fs) { _filter.set_sample_freq(fs); }
  void set_freq(float f0) { _filter.set_freq(f0); }

  void make_low_shelf();
  void make_high_shelf();
  // The same, the designer taking the prewarp factor of a design at the same rate and frequency;
  // in line, as OnePoleS::transform_s_to_z takes it.
  void make_high_shelf(const BilinearPrewarp& other) {
    set_high_shelf_eq();
    _filter.transform_s_to_z(other);
  }

  float process_sample(float x) { return _filter.process_sample(x); }
  void clear_buffers() { _filter.clear_buffers(); }

  OnePoleS& use_filter() { return _filter; }
  const OnePoleS& use_filter() const { return _filter; }

private:
  void set_high_shelf_eq() {
    float* b = _filter.use_s_eq_b();
    float* a = _filter.use_s_eq_a();
    b[0] = 1.0f;
    b[1] = _gain;
    a[0] = 1.0f;
    a[1] = 1.0f;
  }

  OnePoleS _filter;
  float _gain = 0.0f;
};

}  // namespace dsp
