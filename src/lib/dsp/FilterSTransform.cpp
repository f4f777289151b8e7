/*
 * Builds and reshapes analogue filter polynomials in s, stored lowest power first, and maps
 * frequencies and poles before a bilinear transform. The functions keep no state: results are
 * returned or written to the caller's arrays, references or filters. The band-pass path splits one
 * low-pass pole into two, then sets one Filter2p section from each.
 */
#include "dsp/FilterSTransform.h"

#include "dsp/Filter2p.h"

#include <cmath>
#include <numbers>

namespace dsp {

void FilterSTransform::real_roots_2_eq1(double poly[2], double r, double k) {
  poly[0] = -r * k;
  poly[1] = k;
}

void FilterSTransform::real_roots_2_eq2(double poly[3], double r1, double r2, double k) {
  poly[0] = r1 * r2 * k;
  poly[1] = -(r1 + r2) * k;
  poly[2] = k;
}

// Expands k * (s - z) * (s - conj(z)), so the coefficients stay real.
void FilterSTransform::cplx_roots_2_eq2(double poly[3], std::complex<double> z, double k) {
  poly[0] = std::norm(z) * k;
  poly[1] = -2.0 * z.real() * k;
  poly[2] = k;
}

double FilterSTransform::bilinear_prewarp_freq(float fs, float f) {
  return std::tan(std::numbers::pi * double(f) / double(fs));
}

// Taylor series of tan to the fifth power, accurate at low f only: at f = fs / 4 it gives about
// 0.987 instead of 1.
float FilterSTransform::bilinear_prewarp_freq_fast(float fs, float f) {
  const float w = float(std::numbers::pi * double(f) / double(fs));
  const float w2 = w * w;
  return w * (1.0f + w2 * (0.33333334f + w2 * 0.13333334f));
}

double FilterSTransform::bilinear_prewarp_mul(float fs, float fr, double f) {
  const double pi = std::numbers::pi;
  return (std::tan(pi * f / double(fs)) * double(fr)) /
         (std::tan(pi * double(fr) / double(fs)) * f);
}

void FilterSTransform::bilinear_prewarp_biquad(float fs, float f0, double b[3], double a[3]) {
  const float fc = float(std::sqrt(a[2] / a[0]) * double(f0));
  const double m = bilinear_prewarp_mul(fs, f0, fc);
  const double m2 = m * m;
  // Scaling the s^n term by m^n replaces s with m * s; the constant terms, hence the gain at s =
  // 0, are unchanged.
  b[1] *= m;
  a[1] *= m;
  b[2] *= m2;
  a[2] *= m2;
}

void FilterSTransform::lp_2_pb_polezero(std::complex<double>& p1, std::complex<double>& p2,
                                        std::complex<double> p, float bw) {
  const double pi = std::numbers::pi;
  // p1 and p2 solve s^2 - w * s + 1 = 0, so p1 * p2 = 1. With p = -1 and bw = 1, d = -3 and the
  // roots are -0.5 -/+ 0.866i.
  const std::complex<double> w = double(bw) * p;
  const std::complex<double> d = w * w - 4.0;
  const double r = std::abs(d);
  double phi;
  if (std::fabs(d.real()) >= 1e-9) {
    double theta = std::atan(d.imag() / d.real());
    // atan covers only the right half-plane; this moves theta to d's true quadrant, within -pi ..
    // pi.
    if (d.real() < 0) {
      theta = (theta < 0) ? theta + pi : theta - pi;
    }
    phi = theta * 0.5;
  } else if (d.imag() > 0) {
    phi = pi / 4;
  } else if (d.imag() < 0) {
    phi = -pi / 4;
  } else {
    phi = 0;
  }
  const std::complex<double> root = std::sqrt(r) * std::complex<double>(std::cos(phi), std::sin(phi));
  p1 = (w + root) * 0.5;
  p2 = (w - root) * 0.5;
}

void FilterSTransform::lp_2_pb_all_pole_biq(Filter2p& f1, Filter2p& f2, std::complex<double> p,
                                            float bw, float fc) {
  std::complex<double> p1;
  std::complex<double> p2;
  lp_2_pb_polezero(p1, p2, p, bw);
  // The poles' moduli are reciprocal, so the two sections share one q and their frequencies lie at
  // fc / r and fc * r. The real part must be negative for q to be positive.
  auto setup = [bw, fc](Filter2p& f, std::complex<double> pi) {
    const double r = std::abs(pi);
    f.set_type(Filter2p::Type_BP);
    const float q = float(r / (-2.0 * pi.real()));
    f.set_shape_b(q);
    f.set_freq(float(double(fc) / r));
    f.set_shape_a(float(double(q) * double(bw) / r));
  };
  setup(f1, p1);
  setup(f2, p2);
}

double FilterSTransform::clamp_freq(double fs, double f0) { return clamp_freq_in_line(fs, f0); }

// The upper bound stays below fs / 2, where the prewarping tangent diverges.
double FilterSTransform::clamp_freq_1st_order(double fs, double f0) { return clamp_between(f0, fs * 1e-6, fs * 0.4999); }

}  // namespace dsp
