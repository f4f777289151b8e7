#pragma once
// Integer powers of coefficients, for advancing a geometric decay or rise by a whole block at
// once.

namespace dsp {

// c^n by repeated squaring, in the precision of T; 1 for n <= 0.
template <class T>
inline T pow_int_tpl(T c, long n) {
  T r = 1;
  T b = c;
  while (n > 0) {
    if ((n & 1) != 0) {
      r *= b;
    }
    b *= b;
    n >>= 1;
  }
  return r;
}

inline float pow_int(float c, long n) { return pow_int_tpl<float>(c, n); }

}  // namespace dsp
