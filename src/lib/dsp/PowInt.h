#pragma once
// Integer powers of single-precision coefficients, for advancing a geometric decay by a whole
// block at once.

namespace dsp {

// c^n by repeated squaring; 1 for n <= 0.
inline float pow_int(float c, long n) {
  float r = 1.0f;
  float b = c;
  while (n > 0) {
    if ((n & 1) != 0) {
      r *= b;
    }
    b *= b;
    n >>= 1;
  }
  return r;
}

}  // namespace dsp
