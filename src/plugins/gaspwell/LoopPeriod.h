#pragma once
// The ringing frequency of a voice's loop from its feedback filters' responses at the comb's
// pitch and on either side of it (Voice::loop_freq_from). The general form divides each
// filter's numerator by its denominator as std::complex<double> does, calls the C library's
// atan2, hypot and log, and rounds its result to float. The quick form divides nothing: a
// quotient n / d points as n times d's conjugate does and its size is that product's over
// |d|^2. It works out the same period with its own atan2, magnitude and log, each within a
// known bound of the library's, carries the bounds through to the period, and answers only
// where every period within them rounds to the same float: elsewhere (near a rounding edge, a
// magnitude near the cut-off, the shortest line, anything not finite) it leaves the answer to
// the general form. A pitch that moves call after call may hand the quick form responses at
// points of the circle of its own (near_points), whose distance from the library's joins the
// bounds (near_errors).

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

#include "gaspwell/ComplexMath.h"

namespace loop_period {

struct Responses {
  // The biquad's and the shelf's numerators and denominators at the pitch (0), just below it
  // (1) and just above it (2).
  std::complex<double> _n_bq[3];
  std::complex<double> _d_bq[3];
  std::complex<double> _n_sh[3];
  std::complex<double> _d_sh[3];
  double _th;                  // the pitch in radians per sample, the step to either side,
  double _dw;
  double _period;              // the pitch's period in samples,
  double _sample_freq;
  double _fdbk;                // the feedback's magnitude
};

// A biquad's and a one-pole shelf's float coefficients (b, a; sb, sa: a[0] and sa[0] are 1) as
// Responses take them, both parts of a complex value at once.
struct Coefs {
  __m128d _b0, _b1, _b2, _one, _a1, _a2, _s0, _s1, _t1;
  [[gnu::always_inline]] Coefs(const float* bb, const float* ba, const float* sb, const float* sa)
      : _b0(_mm_set_sd(double(bb[0]))),
        _b1(_mm_set1_pd(double(bb[1]))),
        _b2(_mm_set1_pd(double(bb[2]))),
        _one(_mm_set_sd(1.0)),
        _a1(_mm_set1_pd(double(ba[1]))),
        _a2(_mm_set1_pd(double(ba[2]))),
        _s0(_mm_set_sd(double(sb[0]))),
        _s1(_mm_set1_pd(double(sb[1]))),
        _t1(_mm_set1_pd(double(sa[1]))) {}
  // The biquad's and the shelf's numerators and denominators at the points z1[k], z2[k] (z1's
  // square): the very sums std::complex<double> makes of a double and products of doubles by
  // complex values (the real part of the sum alone takes the constant).
  [[gnu::always_inline]] void fill(Responses& r, const std::complex<double> z1[3],
                                   const std::complex<double> z2[3]) const {
    const auto store = [](std::complex<double>& z, __m128d v) {
      _mm_storeu_pd(reinterpret_cast<double*>(&z), v);
    };
    for (int k = 0; k < 3; ++k) {
      const __m128d v1 = _mm_loadu_pd(reinterpret_cast<const double*>(&z1[k]));
      const __m128d v2 = _mm_loadu_pd(reinterpret_cast<const double*>(&z2[k]));
      store(r._n_bq[k], _mm_add_pd(_mm_add_sd(_mm_mul_pd(_b1, v1), _b0), _mm_mul_pd(_b2, v2)));
      store(r._d_bq[k], _mm_add_pd(_mm_add_sd(_mm_mul_pd(_a1, v1), _one), _mm_mul_pd(_a2, v2)));
      store(r._n_sh[k], _mm_add_sd(_mm_mul_pd(_s1, v1), _s0));
      store(r._d_sh[k], _mm_add_sd(_mm_mul_pd(_t1, v1), _one));
    }
  }
};

// The points of the circle the voice evaluates its filters at, e^(-i w) (z1) and its square
// (z2) for w = th, th - dw and th + dw, made as the library's sincos makes them (unit_phasor),
// or here (near_points) within NEAR_POINT of them: the pitch's by its own series, either side's
// by turning the pitch's by dw. Each z1 lies within 4e-15 of the library's (the library's and
// these both within a few ulps of e^(-i w), the library's w rounded from th -+ dw), each z2
// within 2 x 4e-15 and the square's roundings.
constexpr double NEAR_POINT = 4e-15;

// e^(-i w) and its square for w = th, th - dw and th + dw, each z1 part within 1.2e-15 of the
// exact one (the pitch's from the nearest 32nd of pi, its cosine and sine rounded, turned by
// the rest y: the series to y^9 and y^8 fall short by under 5e-18 for |y| <= pi/64, the turn's
// to dw^5 by under 1e-20), for 0 <= th <= 3 and 0 <= dw <= 4e-3; false (nothing written)
// elsewhere.
inline bool near_points(double th, double dw, std::complex<double> z1[3], std::complex<double> z2[3]) {
  // For j = 0 .. 31, e^(-i j pi/32) and -i times it (cos, -sin, -sin, -cos of j pi/32).
  alignas(16) static constexpr double TURNS_32NDS[32][4] = {
      {1.0, -0.0, -0.0, -1.0},
      {0.9951847266721969, -0.0980171403295606, -0.0980171403295606, -0.9951847266721969},
      {0.9807852804032304, -0.19509032201612828, -0.19509032201612828, -0.9807852804032304},
      {0.9569403357322088, -0.2902846772544624, -0.2902846772544624, -0.9569403357322088},
      {0.9238795325112867, -0.3826834323650898, -0.3826834323650898, -0.9238795325112867},
      {0.881921264348355, -0.47139673682599764, -0.47139673682599764, -0.881921264348355},
      {0.8314696123025452, -0.5555702330196022, -0.5555702330196022, -0.8314696123025452},
      {0.773010453362737, -0.6343932841636455, -0.6343932841636455, -0.773010453362737},
      {0.7071067811865476, -0.7071067811865476, -0.7071067811865476, -0.7071067811865476},
      {0.6343932841636455, -0.773010453362737, -0.773010453362737, -0.6343932841636455},
      {0.5555702330196022, -0.8314696123025452, -0.8314696123025452, -0.5555702330196022},
      {0.47139673682599764, -0.881921264348355, -0.881921264348355, -0.47139673682599764},
      {0.3826834323650898, -0.9238795325112867, -0.9238795325112867, -0.3826834323650898},
      {0.2902846772544624, -0.9569403357322088, -0.9569403357322088, -0.2902846772544624},
      {0.19509032201612828, -0.9807852804032304, -0.9807852804032304, -0.19509032201612828},
      {0.0980171403295606, -0.9951847266721969, -0.9951847266721969, -0.0980171403295606},
      {5.709968497124349e-62, -1.0, -1.0, -5.709968497124349e-62},
      {-0.0980171403295606, -0.9951847266721969, -0.9951847266721969, 0.0980171403295606},
      {-0.19509032201612828, -0.9807852804032304, -0.9807852804032304, 0.19509032201612828},
      {-0.2902846772544624, -0.9569403357322088, -0.9569403357322088, 0.2902846772544624},
      {-0.3826834323650898, -0.9238795325112867, -0.9238795325112867, 0.3826834323650898},
      {-0.47139673682599764, -0.881921264348355, -0.881921264348355, 0.47139673682599764},
      {-0.5555702330196022, -0.8314696123025452, -0.8314696123025452, 0.5555702330196022},
      {-0.6343932841636455, -0.773010453362737, -0.773010453362737, 0.6343932841636455},
      {-0.7071067811865476, -0.7071067811865476, -0.7071067811865476, 0.7071067811865476},
      {-0.773010453362737, -0.6343932841636455, -0.6343932841636455, 0.773010453362737},
      {-0.8314696123025452, -0.5555702330196022, -0.5555702330196022, 0.8314696123025452},
      {-0.881921264348355, -0.47139673682599764, -0.47139673682599764, 0.881921264348355},
      {-0.9238795325112867, -0.3826834323650898, -0.3826834323650898, 0.9238795325112867},
      {-0.9569403357322088, -0.2902846772544624, -0.2902846772544624, 0.9569403357322088},
      {-0.9807852804032304, -0.19509032201612828, -0.19509032201612828, 0.9807852804032304},
      {-0.9951847266721969, -0.0980171403295606, -0.0980171403295606, 0.9951847266721969},
  };
  if (!(th >= 0 && th <= 3 && dw >= 0 && dw <= 4e-3)) return false;
  // th = j pi/32 + y, |y| <= pi/64 (pi/32 in two parts: the first has 48 bits, so that j times it
  // is exact, and so is th less that, which lies within a factor of 2 of th).
  const int j = int(th * 10.185916357881302 + 0.5);
  const double y = (th - double(j) * 0.0981747704246807) - double(j) * 3.3689392863488244e-16;
  const double y2 = y * y;
  // sin y and cos y side by side (the low lane and the high), then e^(-i th) = e^(-i j pi/32)
  // (cos y - i sin y).
  const __m128d y2v = _mm_set1_pd(y2);
  __m128d v =
      _mm_add_pd(_mm_mul_pd(_mm_set_pd(1.0 / 40320, 1.0 / 362880), y2v), _mm_set_pd(-1.0 / 720, -1.0 / 5040));
  v = _mm_add_pd(_mm_mul_pd(v, y2v), _mm_set_pd(1.0 / 24, 1.0 / 120));
  v = _mm_add_pd(_mm_mul_pd(v, y2v), _mm_set_pd(-0.5, -1.0 / 6));
  const __m128d sc = _mm_add_pd(_mm_mul_pd(v, _mm_set_pd(y2, y * y2)), _mm_set_pd(1.0, y));
  const __m128d z0v = _mm_add_pd(_mm_mul_pd(_mm_unpackhi_pd(sc, sc), _mm_load_pd(TURNS_32NDS[j])),
                                 _mm_mul_pd(_mm_unpacklo_pd(sc, sc), _mm_load_pd(TURNS_32NDS[j] + 2)));
  const double d2 = dw * dw;
  const double turn_re = 1 - d2 * (0.5 - d2 * (1.0 / 24));
  const double turn_im = dw * (1 - d2 * (1.0 / 6 - d2 * (1.0 / 120)));
  // z0 turned by dw either way (product_finite and times_conj, both parts at once): z0's parts
  // times the turn's real part, and swapped, times its imaginary part.
  const __m128d a = _mm_mul_pd(z0v, _mm_set1_pd(turn_re));
  const __m128d b =
      _mm_xor_pd(_mm_mul_pd(_mm_shuffle_pd(z0v, z0v, 1), _mm_set1_pd(turn_im)), _mm_set_sd(-0.0));
  _mm_storeu_pd(reinterpret_cast<double*>(&z1[0]), z0v);
  _mm_storeu_pd(reinterpret_cast<double*>(&z1[1]), _mm_add_pd(a, b));
  _mm_storeu_pd(reinterpret_cast<double*>(&z1[2]), _mm_sub_pd(a, b));
  for (int k = 0; k < 3; ++k) z2[k] = complex_math::square_finite(z1[k]);
  return true;
}

// A bound on a polynomial's distance at near_points' points from its value at the library's,
// for a polynomial whose coefficients' sizes sum to size (a denominator's leading 1 with
// them): the distance of z1 and z2 from the library's times the coefficients' sizes, and the
// roundings of the sums and products, which may fall either way in either form (twice 2^-53
// of the sum of sizes, four times in each part), with room to spare.
constexpr double NEAR_POLY = 2e-14;
inline double near_poly_err(double size) { return NEAR_POLY * size; }

// The period as the C library's functions give it, before the shortest line's bound.
inline double general_period(const Responses& r) {
  const std::complex<double> h_bq = complex_math::divide(r._n_bq[0], r._d_bq[0]);
  const std::complex<double> h_sh = complex_math::divide(r._n_sh[0], r._d_sh[0]);
  const std::complex<double> h = h_bq * h_sh;
  const std::complex<double> lo =
      complex_math::divide(r._n_bq[1], r._d_bq[1]) * complex_math::divide(r._n_sh[1], r._d_sh[1]);
  const std::complex<double> hi =
      complex_math::divide(r._n_bq[2], r._d_bq[2]) * complex_math::divide(r._n_sh[2], r._d_sh[2]);
  const double th = r._th;
  const double dw = r._dw;
  const double period = r._period;
  double p = period;
  if (std::abs(lo) > 1e-9 && std::abs(hi) > 1e-9 && std::abs(h) > 1e-9) {
    // Each filter's phase lies within half a turn, so their sum needs no unwrapping.
    const double lag = -std::arg(h_bq) - std::arg(h_sh);
    const double group_delay = -std::arg(complex_math::divide(hi, lo)) / (2 * dw);
    const double slope = std::log(std::abs(hi) / std::abs(lo)) / (2 * dw);  // of ln |H| per radian
    // The ring decays by sigma per sample (the loop gain over the loop's delay); where the
    // loop's gain falls with frequency a decaying ring settles below the frequency at which
    // the phases meet, by as much as a further lag of -sigma x slope.
    const double loop_gain = std::max(r._fdbk * std::abs(h), 1e-3);
    const double sigma = std::log(loop_gain) / (period + group_delay);
    p = period - (lag + sigma * slope) / th;
  }
  return p;
}

// The frequency as the C library's functions give it.
inline float general(const Responses& r) {
  double p = general_period(r);
  // The comb's shortest line is 3 samples.
  if (!(p >= 3)) p = 3;
  return float(r._sample_freq / p);
}

// A value and a bound on its distance from the C library's.
struct Near {
  double _v;
  double _err;
};

// The square root as std::sqrt gives it (the one correctly rounded root), without its path for
// a negative.
inline double root(double x) { return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x))); }

// |z| within 1e-15 of hypot's relative to it, where the sum of squares is well inside the
// doubles' range (else NaN, which the caller's checks turn away).
inline double magnitude(const std::complex<double>& z) {
  const double s = z.real() * z.real() + z.imag() * z.imag();
  if (!(s >= 1e-280 && s <= 1e280)) return std::nan("");
  return root(s);
}

// atan2(y, x) within 1e-14 of the library's. The ratio t in [0, 1] is taken to the nearest
// sixteenth c, where atan(t) = atan(c) + atan((t - c) / (1 + c t)) leaves an argument within
// 1/32, whose series to the 7th power falls short by under 3.2e-15 (32^-9 / 9). Both zero, or
// anything not finite, gives NaN.
// (POSITIVE_X: for an x known to be above 0, whose size and side need no test)
template <bool POSITIVE_X = false>
inline double atan2_sixteenths(double y, double x) {
  static constexpr double ATAN_SIXTEENTHS[17] = {0.0,
                                                 0.06241880999595735,
                                                 0.12435499454676144,
                                                 0.18534794999569476,
                                                 0.24497866312686414,
                                                 0.3028848683749714,
                                                 0.35877067027057225,
                                                 0.4124104415973873,
                                                 0.4636476090008061,
                                                 0.5123894603107377,
                                                 0.5585993153435624,
                                                 0.6022873461349642,
                                                 0.6435011087932844,
                                                 0.6823165548747481,
                                                 0.7188299996216245,
                                                 0.7531512809621944,
                                                 0.7853981633974483};
  const double ax = POSITIVE_X ? x : std::fabs(x);
  const double ay = std::fabs(y);
  const bool steep = ay > ax;
  const double t = steep ? ax / ay : ay / ax;
  // (t, the smaller size over the larger, lies within 0 .. 1 unless it is NaN)
  if (!(t <= 1)) return std::nan("");
  const int k = int(t * 16 + 0.5);
  const double c = double(k) * 0.0625;
  const double u = (t - c) / (1 + c * t);
  const double u2 = u * u;
  const double series = u + u * u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7)));
  double a = ATAN_SIXTEENTHS[k] + series;
  if (steep) a = 1.5707963267948966 - a;
  if (!POSITIVE_X && x < 0) a = 3.141592653589793 - a;
  // (a lies at or above +0: y's sign, as -a would give it)
  return std::copysign(a, y);
}

// atan2_sixteenths' value, taking a ratio within 1/128 of 0 on the right at once.
inline double atan2_near(double y, double x) {
  // Within 1/128 of 0 on the right (as the turn from lo to hi is, by far) the ratio is the
  // argument itself: a series to the 5th power (under 2.5e-16 short of it, 128^-7 / 7), whose
  // oddness gives y's sign the same bits.
  if (x > 0 && std::fabs(y) <= x * 0.0078125) {
    const double u = y / x;
    const double u2 = u * u;
    return u + u * u2 * (-1.0 / 3 + u2 * (1.0 / 5));
  }
  return atan2_sixteenths(y, x);
}

// atan2_near for a phase that lies mostly within 1/8 of 0 on the right (as the lag of a loop
// tuned near its filters' pass band does): there the ratio itself, whose series to the 13th
// power falls short by under 2.4e-15 (8^-15 / 15); elsewhere the sixteenths as atan2_near takes
// them.
inline double atan2_near_eighth(double y, double x) {
  if (!(x > 0)) return atan2_sixteenths(y, x);
  if (std::fabs(y) <= x * 0.125) {
    const double u = y / x;
    const double u2 = u * u;
    return u + u * u2 *
                   (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9 + u2 * (-1.0 / 11 + u2 * (1.0 / 13))))));
  }
  return atan2_sixteenths<true>(y, x);
}

// log(x) for a positive, normal, finite x, with a bound on its distance from the library's
// (NaN for anything else). x = 2^e m with m within [1/sqrt(2), sqrt(2)]: log m = 2 atanh(s) for
// s = (m - 1) / (m + 1), |s| <= 0.172, whose series to s^11 falls short by under 5.2e-11 of it
// (z^6 / 13 / (1 - z) for z = s^2 <= 0.0295, relative), a bound the period's carries.
inline Near log_near(double x) {
  if (!(x >= 0x1p-1000 && x <= 0x1p1000)) return {std::nan(""), 0};
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  int e = int(bits >> 52) - 1023;
  bits = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
  double m;
  std::memcpy(&m, &bits, sizeof m);
  if (m > 1.4142135623730951) {
    m *= 0.5;
    ++e;
  }
  const double f = m - 1;
  const double s = f / (2 + f);
  const double z = s * s;
  const double series = 1 + z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11)))));
  const double log_m = 2 * s * series;
  const double log_e = double(e) * 0.6931471805599453;
  return {log_e + log_m, 1e-14 * (std::fabs(log_e) + 5300 * std::fabs(log_m))};
}

// log(x) as log_near gives it, for an x near 1 (as the ratio of two magnitudes a hair apart
// is) in a shorter form: within 1/64 of 1, m - 1 is exact, |s| < 0.0079 and the series to s^5
// falls short by under 3.5e-14 of it (z^3 / 7 / (1 - z), relative).
inline Near log_near_one(double x) {
  const double f = x - 1;
  if (!(std::fabs(f) < 0.015625)) return log_near(x);
  const double s = f / (2 + f);
  const double z = s * s;
  const double v = 2 * s * (1 + z * (1.0 / 3 + z * (1.0 / 5)));
  return {v, 5e-14 * std::fabs(v)};
}

// log(x) as log_near gives it, for an x within 1/8 of 1 (as a ringing loop's gain mostly is) in a
// shorter form: x - 1 is exact, |s| < 0.067 and the series to s^9 falls short by under 1.7e-13
// of it (z^5 / 11 / (1 - z), relative).
inline Near log_near_eighth(double x) {
  if (!(x > 0.875 && x < 1.125)) return log_near(x);
  const double f = x - 1;
  const double s = f / (2 + f);
  const double z = s * s;
  const double v = 2 * s * (1 + z * (1.0 / 3 + z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9)))));
  return {v, 2e-13 * std::fabs(v)};
}

// The distance of the points of the circle the responses were worked out at from the
// library's, as quick_period takes it. The library's own points: none.
struct PointErr {
  // The magnitudes' cut-off with room for the magnitudes' bounds (the products' distance from
  // the quotients, 1e-12 of it, and the points'),
  double _cut;
  // twice the bound on the pitch's quotient's distance from the library's (relative, and as
  // much in angle), and on the sides' together,
  double _e_h;
  double _e_sides;
  // and whether they are not the library's: a phase (the product's where it lies in the right
  // half-plane with both filters, else each filter's) or a turn from lo to hi within its bound
  // (_e_h, _e_sides: twice it) of half a turn could lie on its other side in the library's (a
  // whole turn apart), and is turned away.
  bool _near;
};
inline constexpr PointErr LIBRARY_POINTS{1e-9 * (1 + 1e-12), 0, 0, false};

// near_points' distance carried to the quick form's bounds (pe), from each polynomial's bound
// poly_err (near_poly_err; the biquad's numerator and denominator, the shelf's) at every point:
// a relative distance of a_i = poly_err_i / |p_i| at the point k, so that the quotient there
// lies within the sum of the four (with 1% for their products, each below 1e-6), itself
// within twice the root of the sum of their squares, of the library's, relative and in angle.
// False where a bound reaches 1e-6 or is not finite (a polynomial near 0).
inline bool near_errors(const Responses& r, const double poly_err[4], PointErr& pe) {
  // (the biquad's two in one pair of lanes, the shelf's in the other)
  const __m128d e_bq = _mm_set_pd(poly_err[1], poly_err[0]);
  const __m128d e_sh = _mm_set_pd(poly_err[3], poly_err[2]);
  const __m128d w_bq = _mm_mul_pd(e_bq, e_bq);
  const __m128d w_sh = _mm_mul_pd(e_sh, e_sh);
  // The squared sizes of a and b, in that order.
  const auto norms = [](const std::complex<double>& a, const std::complex<double>& b) {
    const __m128d va = _mm_loadu_pd(reinterpret_cast<const double*>(&a));
    const __m128d vb = _mm_loadu_pd(reinterpret_cast<const double*>(&b));
    const __m128d a2 = _mm_mul_pd(va, va);
    const __m128d b2 = _mm_mul_pd(vb, vb);
    return _mm_add_pd(_mm_unpacklo_pd(a2, b2), _mm_unpackhi_pd(a2, b2));
  };
  // The four terms at the point k, the numerators' in the low lane and the denominators' in the
  // high; the two sides' sums and roots side by side in one vector, the same roundings as the
  // pitch's one by one.
  const auto terms = [&](int k) {
    return _mm_add_pd(_mm_div_pd(w_bq, norms(r._n_bq[k], r._d_bq[k])),
                      _mm_div_pd(w_sh, norms(r._n_sh[k], r._d_sh[k])));
  };
  const __m128d v0 = terms(0);
  const __m128d v1 = terms(1);
  const __m128d v2 = terms(2);
  const __m128d sums = _mm_add_pd(_mm_unpacklo_pd(v1, v2), _mm_unpackhi_pd(v1, v2));
  const __m128d sides = _mm_mul_pd(_mm_set1_pd(2.02), _mm_sqrt_pd(sums));
  double eps[3];
  eps[0] = 2.02 * root(_mm_cvtsd_f64(_mm_add_sd(v0, _mm_unpackhi_pd(v0, v0))));
  eps[1] = _mm_cvtsd_f64(sides);
  eps[2] = _mm_cvtsd_f64(_mm_unpackhi_pd(sides, sides));
  if (!(eps[0] < 1e-6 && eps[1] < 1e-6 && eps[2] < 1e-6)) return false;
  pe._cut = LIBRARY_POINTS._cut * (1 + 2 * std::max({eps[0], eps[1], eps[2]}));
  pe._e_h = 2 * eps[0];
  pe._e_sides = 2 * (eps[1] + eps[2]);
  pe._near = true;
  return true;
}

// The period as general_period() gives it (at the library's points), within err of it, from
// responses at points within pe of the library's; false where it finds no bound (a magnitude
// near the cut-off, a loop delay near 0, anything not finite).
[[gnu::always_inline]] inline bool quick_period(const Responses& r, const PointErr& pe, double& period_out,
                                                double& err) {
  // Bounds with room to spare: the magnitudes (relative), atan2 (absolute), log (its own), each
  // with the distance of the products below from the general form's quotients (relative, and
  // as much in angle): a few roundings each, far below E_FORM.
  constexpr double E_FORM = 1e-14;
  constexpr double E_MAG = 1e-14 + E_FORM;
  constexpr double E_ARG = 1e-13 + E_FORM;
  // n d* of each filter and the two filters' product at the point k: the quotient of the two
  // together points as both[k], at |both[k]| / q, q the product of their |d|^2. The floats'
  // coefficients keep every |n| and |d| below 1e39, so that a q within 1e-200 .. 1e200 leaves
  // no |d|^2 below the normal doubles; anything else is turned away.
  // The pitch's point on its own, the two sides' together in the two lanes (lo in the low one),
  // the same roundings in the same order; the ranges of q and of each |both|^2 (magnitude's)
  // tested at once.
  const std::complex<double> p_bq0 = complex_math::times_conj(r._n_bq[0], r._d_bq[0]);
  const std::complex<double> p_sh0 = complex_math::times_conj(r._n_sh[0], r._d_sh[0]);
  const std::complex<double> both0 = complex_math::product_finite(p_bq0, p_sh0);
  const double q0 = std::norm(r._d_bq[0]) * std::norm(r._d_sh[0]);
  const double s0 = both0.real() * both0.real() + both0.imag() * both0.imag();
  // The real parts of z[1] and z[2] in one vector, their imaginary parts in another.
  const auto sides = [](const std::complex<double> z[3], __m128d& re, __m128d& im) {
    const __m128d lo = _mm_loadu_pd(reinterpret_cast<const double*>(&z[1]));
    const __m128d hi = _mm_loadu_pd(reinterpret_cast<const double*>(&z[2]));
    re = _mm_unpacklo_pd(lo, hi);
    im = _mm_unpackhi_pd(lo, hi);
  };
  __m128d nb_r, nb_i, db_r, db_i, ns_r, ns_i, ds_r, ds_i;
  sides(r._n_bq, nb_r, nb_i);
  sides(r._d_bq, db_r, db_i);
  sides(r._n_sh, ns_r, ns_i);
  sides(r._d_sh, ds_r, ds_i);
  // times_conj and product_finite, lane by lane.
  const __m128d pb_r = _mm_add_pd(_mm_mul_pd(nb_r, db_r), _mm_mul_pd(nb_i, db_i));
  const __m128d pb_i = _mm_sub_pd(_mm_mul_pd(nb_i, db_r), _mm_mul_pd(nb_r, db_i));
  const __m128d ps_r = _mm_add_pd(_mm_mul_pd(ns_r, ds_r), _mm_mul_pd(ns_i, ds_i));
  const __m128d ps_i = _mm_sub_pd(_mm_mul_pd(ns_i, ds_r), _mm_mul_pd(ns_r, ds_i));
  const __m128d b_r = _mm_sub_pd(_mm_mul_pd(pb_r, ps_r), _mm_mul_pd(pb_i, ps_i));
  const __m128d b_i = _mm_add_pd(_mm_mul_pd(pb_r, ps_i), _mm_mul_pd(pb_i, ps_r));
  const __m128d q_v = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(db_r, db_r), _mm_mul_pd(db_i, db_i)),
                                 _mm_add_pd(_mm_mul_pd(ds_r, ds_r), _mm_mul_pd(ds_i, ds_i)));
  const __m128d s_v = _mm_add_pd(_mm_mul_pd(b_r, b_r), _mm_mul_pd(b_i, b_i));
  {
    // Each q within 2^-664 .. 2^664 and each |both|^2 within 2^-930 .. 2^930 (inside the ranges
    // above), read from their high words as surely_within reads them: these are sums of squares
    // and their products, at or above 0 where they are numbers; a NaN or an infinity falls
    // outside.
    constexpr int Q_LO = (1023 - 664) << 20;
    constexpr int Q_HI = (1023 + 664) << 20;
    constexpr int S_LO = (1023 - 930) << 20;
    constexpr int S_HI = (1023 + 930) << 20;
    const auto high_words = [](__m128d a, __m128d b) {
      return _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(a), _mm_castpd_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    };
    const auto within = [](__m128i w, __m128i lo, __m128i hi) {
      return _mm_and_si128(_mm_cmpgt_epi32(w, lo), _mm_cmplt_epi32(w, hi));
    };
    // (the sides' q and |both|^2, then the pitch's twice)
    const __m128d p0 = _mm_set_pd(s0, q0);
    const __m128i in_sides =
        within(high_words(q_v, s_v), _mm_setr_epi32(Q_LO - 1, Q_LO - 1, S_LO - 1, S_LO - 1),
               _mm_setr_epi32(Q_HI, Q_HI, S_HI, S_HI));
    const __m128i in_0 = within(high_words(p0, p0), _mm_setr_epi32(Q_LO - 1, S_LO - 1, Q_LO - 1, S_LO - 1),
                                _mm_setr_epi32(Q_HI, S_HI, Q_HI, S_HI));
    if (_mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(in_sides, in_0))) != 0xF) return false;
  }
  const __m128d m_v = _mm_div_pd(_mm_sqrt_pd(s_v), q_v);
  const double m_h = root(s0) / q0;
  const double m_lo = _mm_cvtsd_f64(m_v);
  const double m_hi = _mm_cvtsd_f64(_mm_unpackhi_pd(m_v, m_v));
  const double cut = pe._cut;
  if (!(m_lo > cut && m_hi > cut && m_h > cut)) return false;
  const std::complex<double> both1{_mm_cvtsd_f64(b_r), _mm_cvtsd_f64(b_i)};
  const std::complex<double> both2{_mm_cvtsd_f64(_mm_unpackhi_pd(b_r, b_r)), _mm_cvtsd_f64(_mm_unpackhi_pd(b_i, b_i))};
  const double th = r._th;
  const double period = r._period;
  const double two_dw = 2 * r._dw;
  // The two phases, or where both filters and their product lie in the right half-plane (each
  // phase and their sum within a quarter turn of 0) the product's phase, which is their sum.
  const bool right = p_bq0.real() > 0 && p_sh0.real() > 0 && both0.real() > 0;
  const double lag = right ? -atan2_near_eighth(both0.imag(), both0.real())
                           : -atan2_near(p_bq0.imag(), p_bq0.real()) - atan2_near(p_sh0.imag(), p_sh0.real());
  const double e_lag = 2 * E_ARG + pe._e_h;
  // The turn from lo to hi: the phase of hi/lo is that of hi times lo's conjugate.
  const std::complex<double> turn = complex_math::times_conj(both2, both1);
  // Near points: a phase or a turn that might lie on the other side of half a turn from the
  // library's is turned away (see PointErr).
  if (pe._near) {
    const auto near_half_turn = [](const std::complex<double>& z, double e) {
      return !(z.real() > 0 || std::fabs(z.imag()) > 2 * e * -z.real());
    };
    if (near_half_turn(turn, pe._e_sides)) return false;
    if (!right && (near_half_turn(p_bq0, pe._e_h) || near_half_turn(p_sh0, pe._e_h))) return false;
  }
  const double group_delay = -atan2_near(turn.imag(), turn.real()) / two_dw;
  // (with the rounding of its sum with the period, which may cancel)
  const double e_gd = (E_ARG + pe._e_sides) / two_dw + 1e-15 * (period + std::fabs(group_delay));
  const Near log_ratio = log_near_one(m_hi / m_lo);
  const double slope = log_ratio._v / two_dw;
  const double e_slope = (3 * E_MAG + log_ratio._err + pe._e_sides) / two_dw;
  const Near log_gain = log_near_eighth(std::max(r._fdbk * m_h, 1e-3));
  const double e_log_gain = 2 * E_MAG + log_gain._err + pe._e_h;
  const double den = period + group_delay;
  const double a_den = std::fabs(den) - 2 * e_gd;
  if (!(a_den > 1e-6 * std::fabs(den))) return false;
  const double sigma = log_gain._v / den;
  const double e_sigma = e_log_gain / a_den + std::fabs(sigma) * 2 * e_gd / a_den;
  const double x = lag + sigma * slope;
  const double e_x = e_lag + std::fabs(sigma) * e_slope + std::fabs(slope) * e_sigma + e_sigma * e_slope;
  const double p = period - x / th;
  period_out = p;
  // Twice the carried bound, and the roundings of the last steps.
  err = 2 * e_x / th + 1e-14 * (period + (std::fabs(lag) + std::fabs(sigma * slope)) / th);
  return err >= 0 && err < 1e-6 * p;
}

// The frequency as general() gives it (at the library's points), where the bounds prove it, from
// responses at points within pe of the library's; false leaves it to general().
[[gnu::noinline]] inline bool quick(const Responses& r, float& freq, const PointErr& pe = LIBRARY_POINTS) {
  double p;
  double e_p;
  if (!quick_period(r, pe, p, e_p)) return false;
  const double p_lo = p - e_p;
  const double p_hi = p + e_p;
  if (!(p_lo >= 3)) return false;
  const float f_hi = float(r._sample_freq / p_lo);
  const float f_lo = float(r._sample_freq / p_hi);
  if (!(f_lo == f_hi)) return false;
  freq = f_lo;
  return true;
}

}  // namespace loop_period
