#pragma once

namespace dsp {

// Cubic Hermite piece from x0 to x0 + 1 (values y0, y1, slopes d0, d1), re-expanded in the
// absolute position x: c[0] + c[1] x + c[2] x^2 + c[3] x^3, each coefficient in single precision.
inline void make_hermite_abs(float c[4], double x0, double y0, double y1, double d0, double d1) {
  const double diff = y1 - y0;
  const double b = 3 * diff - 2 * d0 - d1;
  const double a = d0 + d1 - 2 * diff;
  c[0] = float(y0 + ((b - a * x0) * x0 - d0) * x0);
  c[1] = float(d0 + (3 * a * x0 - 2 * b) * x0);
  c[2] = float(b - 3 * a * x0);
  c[3] = float(a);
}

}  // namespace dsp
