#pragma once
// The cosine and sine of a double rounded to float, bit for bit what float(std::cos(x)) and
// float(std::sin(x)) give, at a fraction of the library's cost. x is brought into
// [-pi/4, pi/4] (pi/2 in three parts of 33 bits, so that each product with the quadrant count is
// exact for |x| < 2^20) and both functions are taken from their series there, within 2^-50 of
// the true values; the library's are within one unit of the double's last place. So when every
// double within MARGIN of a polynomial value rounds to one float, the library's value rounds to
// it too. The rest (a value near the middle between two floats, any value under about 2^-22, an
// x too large or not finite) goes to the library.

#include <cmath>
#include <cstdint>

namespace dsp {

class SinCosFloat {
public:
  // c and s set and true when the series settle both roundings; false, and neither set, when
  // the library has to decide.
  static bool try_series(double x, float& c, float& s) {
    if (!(std::fabs(x) < MAX_X)) return false;
    const double t = x * TWO_OVER_PI;
    const std::int64_t n = std::int64_t(t + (t < 0 ? -0.5 : 0.5));
    const double k = double(n);
    const double r = ((x - k * PIO2_1) - k * PIO2_2) - k * PIO2_3;
    const double z = r * r;
    const double sin_r =
        r + r * z *
                (-1.0 / 6 +
                 z * (1.0 / 120 +
                      z * (-1.0 / 5040 +
                           z * (1.0 / 362880 +
                                z * (-1.0 / 39916800 + z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000)))))));
    const double cos_r =
        1 + z * (-0.5 +
                 z * (1.0 / 24 +
                      z * (-1.0 / 720 +
                           z * (1.0 / 40320 +
                                z * (-1.0 / 3628800 +
                                     z * (1.0 / 479001600 +
                                          z * (-1.0 / 87178291200 + z * (1.0 / 20922789888000))))))));
    double cv;
    double sv;
    switch (n & 3) {
      case 0:
        cv = cos_r;
        sv = sin_r;
        break;
      case 1:
        cv = -sin_r;
        sv = cos_r;
        break;
      case 2:
        cv = -cos_r;
        sv = -sin_r;
        break;
      default:
        cv = sin_r;
        sv = -cos_r;
        break;
    }
    const float c_lo = float(cv - MARGIN);
    const float s_lo = float(sv - MARGIN);
    if (c_lo != float(cv + MARGIN) || s_lo != float(sv + MARGIN)) return false;
    c = c_lo;
    s = s_lo;
    return true;
  }

  static void eval(double x, float& c, float& s) {
    if (!try_series(x, c, s)) {
      c = float(std::cos(x));
      s = float(std::sin(x));
    }
  }

private:
  static constexpr double MAX_X = 1048576.0;  // 2^20
  static constexpr double TWO_OVER_PI = 0.6366197723675814;
  static constexpr double PIO2_1 = 1.5707963267341256;     // 0x3FF921FB54400000
  static constexpr double PIO2_2 = 6.077100506303966e-11;  // 0x3DD0B4611A600000
  static constexpr double PIO2_3 = 2.0222662487111665e-21; // 0x3BA3198A2E000000
  // The series' error and the library's together stay below a quarter of it.
  static constexpr double MARGIN = 1.0 / 70368744177664;  // 2^-46
};

}  // namespace dsp
