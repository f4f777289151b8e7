#pragma once
// Static helpers of the s-plane filter design: prototype polynomials (constant term first),
// bilinear prewarping and the low-pass to band-pass mapping.

#include <complex>

namespace dsp {

class Filter2p;

class FilterSTransform {
public:
  static void real_roots_2_eq1(double poly[2], double r, double k);
  static void real_roots_2_eq2(double poly[3], double r1, double r2, double k);
  static void cplx_roots_2_eq2(double poly[3], std::complex<double> z, double k);

  static double bilinear_prewarp_freq(float fs, float f);
  // tan(pi * f / fs) by w + w^3/3 + 2 w^5/15 in single precision, w rounded to float first.
  static float bilinear_prewarp_freq_fast(float fs, float f);
  static double bilinear_prewarp_mul(float fs, float fr, double f);
  static void bilinear_prewarp_biquad(float fs, float f0, double b[3], double a[3]);

  static void lp_2_pb_polezero(std::complex<double>& p1, std::complex<double>& p2,
                               std::complex<double> p, float bw);
  static void lp_2_pb_all_pole_biq(Filter2p& f1, Filter2p& f2, std::complex<double> p, float bw,
                                   float fc);

  // Filter frequency kept inside [fs * 1e-4, fs * 0.4999], where every mapped design keeps
  // its poles inside the unit circle in single precision.
  static double clamp_freq(double fs, double f0);
  // clamp_freq in line, for a design made again and again as a filter moves.
  [[gnu::always_inline]] static double clamp_freq_in_line(double fs, double f0) {
    // Below about fs * 5e-5 the single-precision z coefficients of a low-Q design round to a
    // pole on or outside the unit circle; this floor keeps a margin for either mapping.
    return clamp_between(f0, fs * 1e-4, fs * 0.4999);
  }
  // The same for a first-order design, whose single pole sits about 2 pi f0 / fs inside the
  // unit circle and stays there in single precision down to fs * 1e-6: a 10 Hz corner keeps
  // its place up to the highest rates.
  static double clamp_freq_1st_order(double fs, double f0);

private:
  [[gnu::always_inline]] static double clamp_between(double f0, double lo, double hi) {
    if (!(f0 > lo)) {  // also catches NaN
      return lo;
    }
    if (f0 > hi) {
      return hi;
    }
    return f0;
  }
};

}  // namespace dsp
