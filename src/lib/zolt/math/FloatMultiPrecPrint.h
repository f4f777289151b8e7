#pragma once

#include "zolt/math/FloatMultiPrec.h"

namespace zolt::math {

// Digits of the shortest digit string that identifies a positive binary floating-point value
// of known precision, in any base from 2 up, produced one at a time from the most
// significant one.
//
//   FloatMultiPrecPrint<4> gen;
//   gen._v.from_dbl(x); gen._prec = 53; gen._base = 10;
//   gen.prepare(); gen.start();
//   while (gen.get_digit_index() != -1) { use(gen.get_digit()); gen.advance(); }
template <int N>
class FloatMultiPrecPrint {
public:
  using Flt = FloatMultiPrec<N>;

  FloatMultiPrecPrint() = default;
  virtual ~FloatMultiPrecPrint() = default;

  void prepare();
  void start();
  void iterate_internal();
  // Next digit; after the last identifying digit the digit index becomes -1.
  void advance();

  int get_digit() const { return _digit; }
  int get_digit_index() const { return _digit_index; }
  int get_k() const { return _k; }

  // Loaded by the user.
  Flt _v;
  int _prec = 53;
  int _base = 10;

private:
  Flt power_of_base(int e) const;

  Flt _m_plus;
  Flt _m_minus;
  Flt _r;
  Flt _s;
  Flt _t;
  Flt _w;
  int _k = 0;
  int _digit = -1;
  int _digit_index = -1;
  bool _finished_flag = false;
};

}  // namespace zolt::math
