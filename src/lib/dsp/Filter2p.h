#pragma once
// Second-order low-pass, high-pass, peak or band-pass filter on a dsp::BiquadS designer.

#include "dsp/BiquadS.h"

namespace dsp {

class Filter2p {
public:
  enum Type { Type_LP = 0, Type_HP = 1, Type_PEAK = 2, Type_BP = 3, Type_NBR_ELT = 4 };
  static const char* const TYPE_NAME_0[Type_NBR_ELT];

  Filter2p();

  void set_type(Type type) { _type = type; }
  Type get_type() const { return _type; }
  void set_shape_a(float a) { _shape_a = a; }
  float get_shape_a() const { return _shape_a; }
  void set_shape_b(float b) { _shape_b = b; }
  float get_shape_b() const { return _shape_b; }
  void set_sample_freq(float fs) { _filter.set_sample_freq(fs); }
  void set_freq(float f0) { _filter.set_freq(f0); }

  // Writes the prototype of the current type and maps it.
  void update_eq();

  BiquadS& use_filter() { return _filter; }
  const BiquadS& use_filter() const { return _filter; }

private:
  BiquadS _filter;
  Type _type = Type_PEAK;
  float _shape_a = 1.0f;
  float _shape_b = 1.0f;
};

}  // namespace dsp
