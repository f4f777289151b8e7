// The loop's ringing frequency (loop_period::quick, with its own atan2, magnitude and log and
// bounds carried to the period) against the C library's form (loop_period::general): the quick
// form's bounds hold the library's period, and where it answers its float is the library's, bit
// for bit, over feedback filters, pitches and rates as the voice meets them and at the edges
// where it must leave the answer to the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "gaspwell/ComplexMath.h"
#include "gaspwell/LoopPeriod.h"
#include "gaspwell/SynthCore.h"
#include "gaspwell/Voice.h"

namespace {

using cd = std::complex<double>;

// A feedback path: a biquad and a one-pole shelf, as float coefficients.
struct Path {
  float b[3];
  float a[3];
  float sb[2];
  float sa[2];
};

// The responses as the voice works them out, at pitch f of a line at rate sr.
loop_period::Responses responses(const Path& q, double f, double sr, bool neg, double fdbk) {
  const double th = 2 * 3.141592653589793 * (neg ? 0.5 : 1.0) * f / sr;
  loop_period::Responses r{};
  const auto at = [&](int k, double w) {
    const cd z1 = complex_math::unit_phasor(-w);
    const cd z2 = complex_math::square_finite(z1);
    r._n_bq[k] = double(q.b[0]) + double(q.b[1]) * z1 + double(q.b[2]) * z2;
    r._d_bq[k] = 1.0 + double(q.a[1]) * z1 + double(q.a[2]) * z2;
    r._n_sh[k] = double(q.sb[0]) + double(q.sb[1]) * z1;
    r._d_sh[k] = 1.0 + double(q.sa[1]) * z1;
  };
  at(0, th);
  const double dw = th * 1e-3;
  at(1, th - dw);
  at(2, th + dw);
  r._th = th;
  r._dw = dw;
  r._period = sr / f;
  r._sample_freq = sr;
  r._fdbk = fdbk;
  return r;
}

// The same at near_points' points, with the bounds the voice gives them (near_errors); false
// where near_points or near_errors gives none.
bool near_responses(const Path& q, double f, double sr, bool neg, double fdbk, loop_period::Responses& r,
                    loop_period::PointErr& pe) {
  r = responses(q, f, sr, neg, fdbk);
  cd z1[3];
  cd z2[3];
  if (!loop_period::near_points(r._th, r._dw, z1, z2)) return false;
  for (int k = 0; k < 3; ++k) {
    r._n_bq[k] = double(q.b[0]) + double(q.b[1]) * z1[k] + double(q.b[2]) * z2[k];
    r._d_bq[k] = 1.0 + double(q.a[1]) * z1[k] + double(q.a[2]) * z2[k];
    r._n_sh[k] = double(q.sb[0]) + double(q.sb[1]) * z1[k];
    r._d_sh[k] = 1.0 + double(q.sa[1]) * z1[k];
  }
  const double poly_err[4] = {
      loop_period::near_poly_err(std::fabs(double(q.b[0])) + std::fabs(double(q.b[1])) +
                                 std::fabs(double(q.b[2]))),
      loop_period::near_poly_err(1 + std::fabs(double(q.a[1])) + std::fabs(double(q.a[2]))),
      loop_period::near_poly_err(std::fabs(double(q.sb[0])) + std::fabs(double(q.sb[1]))),
      loop_period::near_poly_err(1 + std::fabs(double(q.sa[1])))};
  return loop_period::near_errors(r, poly_err, pe);
}

// A random stable path: the biquad's poles and zeros anywhere inside the circle up to radius
// 0.999, the shelf's pole and zero on the real axis.
Path random_path(std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  const double pr = 0.999 * std::sqrt(u(rng));
  const double pa = 3.141592653589793 * u(rng);
  const double zr = 1.2 * u(rng);
  const double za = 3.141592653589793 * u(rng);
  // Either sign of either gain, so that the phases reach every quadrant.
  const double g = std::exp(4 * u(rng) - 2) * (u(rng) < 0.25 ? -1 : 1);
  const double sg = u(rng) < 0.25 ? -1 : 1;
  const double sp = 1.9 * u(rng) - 0.95;
  const double sz = 1.9 * u(rng) - 0.95;
  Path q{};
  q.a[0] = 1;
  q.a[1] = float(-2 * pr * std::cos(pa));
  q.a[2] = float(pr * pr);
  q.b[0] = float(g);
  q.b[1] = float(-2 * g * zr * std::cos(za));
  q.b[2] = float(g * zr * zr);
  q.sa[0] = 1;
  q.sa[1] = float(-sp);
  q.sb[0] = float(sg * (1 - sp));
  q.sb[1] = float(-sg * (1 - sp) * sz);
  return q;
}

struct Tally {
  long cases = 0;
  long answered = 0;
  void check(const loop_period::Responses& r) { check(r, loop_period::LIBRARY_POINTS, r); }
  // r at points within pe of the library's, against the library's answer from lib_r (the same
  // path and pitch at the library's points).
  void check(const loop_period::Responses& r, const loop_period::PointErr& pe,
             const loop_period::Responses& lib_r) {
    ++cases;
    const float want = loop_period::general(lib_r);
    double p;
    double err;
    if (loop_period::quick_period(r, pe, p, err)) {
      const double lib = loop_period::general_period(lib_r);
      ASSERT_LE(std::fabs(p - lib), err) << "pitch " << r._sample_freq / r._period << " period " << lib;
    }
    float got = -1;
    if (!loop_period::quick(r, got, pe)) return;
    ++answered;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
        << "pitch " << r._sample_freq / r._period << " rate " << r._sample_freq;
  }
};

}  // namespace

// The parts against the library's over every quadrant, the axes, tiny and huge ratios.
TEST(LoopPeriod, PartsWithinTheirBoundsOfTheLibrary) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int i = 0; i < 400000; ++i) {
    const double mag = std::exp(40 * u(rng));
    const double ang = 3.141592653589793 * u(rng);
    double y = mag * std::sin(ang);
    double x = mag * std::cos(ang);
    if (i % 97 == 0) y = (i % 2 ? 0.0 : -0.0);
    if (i % 89 == 0) x = (i % 2 ? 0.0 : -0.0);
    if (i % 53 == 0) y = x * (1 + 1e-9 * u(rng));  // near the diagonal
    if (i % 41 == 0) y = x * 1e-12 * u(rng);       // a tiny turn
    const double want = std::atan2(y, x);
    const double got = loop_period::atan2_near(y, x);
    if (x == 0 && y == 0) {
      ASSERT_TRUE(std::isnan(got));
      continue;
    }
    ASSERT_LE(std::fabs(got - want), 1e-14) << y << ", " << x;
    ASSERT_LE(std::fabs(loop_period::atan2_near_eighth(y, x) - want), 1e-14) << y << ", " << x;
    const cd z{x, y};
    const double m = loop_period::magnitude(z);
    if (!std::isnan(m)) {
      ASSERT_LE(std::fabs(m - std::abs(z)), 1e-15 * std::abs(z)) << y << ", " << x;
    }
    // Near 1 as the slope's ratio is, and either side of the short form's reach.
    const double lx = (i % 3 == 0) ? 1 + 1e-6 * u(rng) : (i % 3 == 1) ? 1 + 0.02 * u(rng) : mag;
    const loop_period::Near l = loop_period::log_near(lx);
    ASSERT_LE(std::fabs(l._v - std::log(lx)), l._err) << lx;
    ASSERT_LE(l._err, 1e-10 * std::fabs(std::log(lx)) + 1e-300) << lx;
    const loop_period::Near l1 = loop_period::log_near_one(lx);
    ASSERT_LE(std::fabs(l1._v - std::log(lx)), l1._err) << lx;
    // A loop's gain, either side of the eighth's reach.
    const double lg = 1 + 0.13 * (ang / 3.141592653589793);
    const loop_period::Near l8 = loop_period::log_near_eighth(lg);
    ASSERT_LE(std::fabs(l8._v - std::log(lg)), l8._err) << lg;
  }
  // The log's reduced argument at either end of its range, where the short series falls
  // furthest from the whole one, over octaves either side of 1 (and at 1, the error's floor).
  for (int e = -60; e <= 60; ++e) {
    // (sqrt(2) itself the top of the range, a hair above it halved to the bottom)
    for (const double m : {1.0, 1.4142135623730951 * (1 - 1e-12), 1.4142135623730951, 1.4142135623730951 * (1 + 1e-12)}) {
      const double lx = std::ldexp(m, e);
      const loop_period::Near l = loop_period::log_near(lx);
      ASSERT_LE(std::fabs(l._v - std::log(lx)), l._err) << lx;
    }
  }
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan(""), 1e-310})
    EXPECT_TRUE(std::isnan(loop_period::log_near(bad)._v)) << bad;
  EXPECT_TRUE(std::isnan(loop_period::atan2_near(std::nan(""), 1.0)));
  EXPECT_TRUE(std::isnan(loop_period::magnitude({std::numeric_limits<double>::infinity(), 1.0})));
}

// The quick form's products, each filter's numerator times its denominator's conjugate, over
// the denominators' squared sizes, against the general form's quotients and their product:
// far within the bound the quick form allows for the difference (1e-14), up to poles at the
// circle's edge.
TEST(LoopPeriod, ProductsNearTheQuotients) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0, 1);
  double worst = 0;
  for (int i = 0; i < 20000; ++i) {
    const Path q = random_path(rng);
    const double sr = (i % 2) ? 96000.0 : 44100.0;
    const loop_period::Responses r =
        responses(q, 20 * std::exp(std::log(sr / 3 / 20) * u(rng)), sr, i % 3 == 0, 0.9);
    for (int k = 0; k < 3; ++k) {
      const cd want =
          complex_math::divide(r._n_bq[k], r._d_bq[k]) * complex_math::divide(r._n_sh[k], r._d_sh[k]);
      const cd got = complex_math::product_finite(complex_math::times_conj(r._n_bq[k], r._d_bq[k]),
                                                  complex_math::times_conj(r._n_sh[k], r._d_sh[k])) /
                     (std::norm(r._d_bq[k]) * std::norm(r._d_sh[k]));
      if (!(std::abs(want) > 1e-9)) continue;
      worst = std::max(worst, std::abs(got - want) / std::abs(want));
    }
  }
  EXPECT_LE(worst, 2e-15);
}

// Paths, pitches from 20 Hz to the highest a 3-sample line holds, both polarities, feedback from
// none to past unity, at 44.1 and 96 kHz: the library's period inside the bounds, the same float
// wherever the quick form answers, and an answer in most cases.
TEST(LoopPeriod, SameFloatAsTheLibraryOverPathsAndPitches) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  Tally t;
  for (int i = 0; i < 20000; ++i) {
    const Path q = random_path(rng);
    const double sr = (i % 2) ? 96000.0 : 44100.0;
    const double f = double(float(20 * std::exp(std::log(sr / 3 / 20) * u(rng))));
    t.check(responses(q, f, sr, i % 3 == 0, double(float(1.2 * u(rng)))));
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(t.answered, t.cases * 80 / 100) << t.answered << " of " << t.cases;
}

// The responses' fill (Coefs, both parts of each value at once) against std::complex<double>'s
// sums and products, bit for bit, at the library's points for paths with coefficients of
// either sign and zeros of either sign among them.
TEST(LoopPeriod, CoefsFillAsStdComplexDoes) {
  std::mt19937 rng(19);
  std::uniform_real_distribution<double> u(0, 1);
  const auto same = [](const cd& a, const cd& b) {
    return std::bit_cast<std::uint64_t>(a.real()) == std::bit_cast<std::uint64_t>(b.real()) &&
           std::bit_cast<std::uint64_t>(a.imag()) == std::bit_cast<std::uint64_t>(b.imag());
  };
  for (int i = 0; i < 20000; ++i) {
    Path q = random_path(rng);
    if (i % 5 == 0) q.b[2] = 0.0f;
    if (i % 7 == 0) q.sb[1] = -0.0f;
    if (i % 11 == 0) q.a[1] = -0.0f;
    const double sr = (i % 2) ? 96000.0 : 44100.0;
    const loop_period::Responses want =
        responses(q, 20 * std::exp(std::log(sr / 3 / 20) * u(rng)), sr, i % 3 == 0, 0.9);
    cd z1[3];
    cd z2[3];
    for (int k = 0; k < 3; ++k) {
      const double w = k == 0 ? want._th : k == 1 ? want._th - want._dw : want._th + want._dw;
      z1[k] = complex_math::unit_phasor(-w);
      z2[k] = complex_math::square_finite(z1[k]);
    }
    loop_period::Responses got{};
    loop_period::Coefs(q.b, q.a, q.sb, q.sa).fill(got, z1, z2);
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(same(got._n_bq[k], want._n_bq[k])) << i << " point " << k;
      ASSERT_TRUE(same(got._d_bq[k], want._d_bq[k])) << i << " point " << k;
      ASSERT_TRUE(same(got._n_sh[k], want._n_sh[k])) << i << " point " << k;
      ASSERT_TRUE(same(got._d_sh[k], want._d_sh[k])) << i << " point " << k;
    }
  }
}

// near_points against the library's points over the pitches a voice meets, up to the end of
// their reach and past it: each z1 and z2 within their bound (far within), and each polynomial
// of a random path within near_poly_err of the library's.
TEST(LoopPeriod, NearPointsWithinTheirBoundsOfTheLibrarys) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<double> u(0, 1);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    // (every tenth a pitch near an odd multiple of pi/64, where the series' reach ends, or 3)
    const double th = i % 10 == 0
                          ? std::min(3.0, std::fabs(double(2 * (i / 10 % 32) + 1) * 0.04908738521234052 +
                                                    1e-9 * (2 * u(rng) - 1)))
                          : 3 * u(rng);
    const double dw = th * 1e-3;
    cd z1[3];
    cd z2[3];
    ASSERT_TRUE(loop_period::near_points(th, dw, z1, z2)) << th;
    const Path q = random_path(rng);
    for (int k = 0; k < 3; ++k) {
      const double w = k == 0 ? th : k == 1 ? th - dw : th + dw;
      const cd l1 = complex_math::unit_phasor(-w);
      const cd l2 = complex_math::square_finite(l1);
      worst = std::max(worst, std::abs(z1[k] - l1));
      ASSERT_LE(std::abs(z1[k] - l1), loop_period::NEAR_POINT) << th << " point " << k;
      ASSERT_LE(std::abs(z2[k] - l2), 2.5 * loop_period::NEAR_POINT) << th << " point " << k;
      const cd n = double(q.b[0]) + double(q.b[1]) * z1[k] + double(q.b[2]) * z2[k];
      const cd ln = double(q.b[0]) + double(q.b[1]) * l1 + double(q.b[2]) * l2;
      ASSERT_LE(std::abs(n - ln),
                loop_period::near_poly_err(std::fabs(double(q.b[0])) + std::fabs(double(q.b[1])) +
                                           std::fabs(double(q.b[2]))));
      const cd d = 1.0 + double(q.a[1]) * z1[k] + double(q.a[2]) * z2[k];
      const cd ld = 1.0 + double(q.a[1]) * l1 + double(q.a[2]) * l2;
      ASSERT_LE(std::abs(d - ld),
                loop_period::near_poly_err(1 + std::fabs(double(q.a[1])) + std::fabs(double(q.a[2]))));
    }
  }
  EXPECT_LT(worst, loop_period::NEAR_POINT / 4);
  cd z1[3];
  cd z2[3];
  for (const double th : {-1e-300, 3.0000000000000004, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_FALSE(loop_period::near_points(th, 1e-3, z1, z2)) << th;
  EXPECT_FALSE(loop_period::near_points(3, 4.1e-3, z1, z2));
  EXPECT_FALSE(loop_period::near_points(1, -1e-3, z1, z2));
}

// The quick form at near_points' points (as a voice whose pitch moves takes it) over the same
// paths and pitches and over pitches a hair from a zero or a pole of the biquad, where a
// polynomial is small and near_errors' bounds wide: the library's period (at the library's
// points) inside the bounds, the library's float wherever it answers, and nearly as many
// answers as at the library's points away from the zeros and poles.
TEST(LoopPeriod, NearPointsGiveTheLibrarysFloat) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<double> u(0, 1);
  Tally t;
  Tally lib;
  Tally t_near;
  long refused = 0;
  for (int i = 0; i < 40000; ++i) {
    Path q = random_path(rng);
    const double sr = (i % 2) ? 96000.0 : 44100.0;
    const bool neg = i % 3 == 0;
    const double f = double(float(20 * std::exp(std::log(sr / 3 / 20) * u(rng))));
    const bool close = i % 4 == 1;
    if (close) {
      // A zero (or with i % 8 == 5, a pole) of the biquad by the pitch or either side, a hair
      // off the circle.
      const double th = 2 * 3.141592653589793 * (neg ? 0.5 : 1.0) * f / sr;
      const double a = th * (1 + 1.5e-3 * (2 * u(rng) - 1));
      const double rad = 1 - std::exp(-20 * u(rng));
      float* c = i % 8 == 5 ? q.a : q.b;
      const double g = i % 8 == 5 ? 1.0 : double(q.b[0]);
      c[1] = float(-2 * g * rad * std::cos(a));
      c[2] = float(g * rad * rad);
    }
    const double fdbk = double(float(1.2 * u(rng)));
    const loop_period::Responses lib_r = responses(q, f, sr, neg, fdbk);
    loop_period::Responses r;
    loop_period::PointErr pe;
    if (!near_responses(q, f, sr, neg, fdbk, r, pe)) {
      ++refused;
      continue;
    }
    (close ? t_near : t).check(r, pe, lib_r);
    if (!close) lib.check(lib_r);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(t.answered, lib.answered * 95 / 100) << t.answered << " of " << lib.answered;
  EXPECT_GT(t_near.answered, 0);
  EXPECT_GT(refused, 0);
  EXPECT_GT(t.cases + t_near.cases, 30000);
}

// The edges at points within a bound of the library's, which the library's points may put on
// the other side: a turn from lo to hi, or a filter's phase at the pitch, a hair either side of
// half a turn; a side's magnitude a hair either side of the cut-off; the pitch's quotient, or
// a side's, as far from the library's as the bound allows. Each case has the quick form's
// responses within eps (relative, and as much in angle) of the library's at every point.
TEST(LoopPeriod, NearPointsLeaveTheirEdgesToTheLibrary) {
  std::mt19937 rng(19);
  std::uniform_real_distribution<double> u(0, 1);
  constexpr double EPS = 1e-11;
  const loop_period::PointErr pe{loop_period::LIBRARY_POINTS._cut * (1 + 2 * EPS), 2 * EPS, 4 * EPS, true};
  const auto q_at = [](const loop_period::Responses& r, int k) {
    return complex_math::divide(r._n_bq[k], r._d_bq[k]) * complex_math::divide(r._n_sh[k], r._d_sh[k]);
  };
  // The biquad's numerator at k set for a quotient of want there.
  const auto set_q = [&](loop_period::Responses& r, int k, cd want) {
    r._n_bq[k] = want / q_at(r, k) * r._n_bq[k];
  };
  Tally t;
  for (int i = 0; i < 4000; ++i) {
    const Path q = random_path(rng);
    const double f = 100 + 2000 * u(rng);
    loop_period::Responses lib = responses(q, f, 44100, i % 3 == 0, double(float(u(rng))));
    loop_period::Responses r = lib;
    const double s = (u(rng) < 0.5 ? 1 : -1) * 0.4 * EPS * u(rng);
    switch (i % 5) {
      case 0:  // hi = -2 lo (a slope that tells the delays apart), turned by s either way
        set_q(lib, 2, -2.0 * q_at(lib, 1) * cd{1, s});
        set_q(r, 2, -2.0 * q_at(r, 1) * cd{1, -s});
        break;
      case 1:  // the biquad's phase at the pitch half a turn, by s either way
        lib._n_bq[0] = -std::abs(lib._n_bq[0]) * cd{1, s} * lib._d_bq[0] / std::abs(lib._d_bq[0]);
        r._n_bq[0] = -std::abs(r._n_bq[0]) * cd{1, -s} * r._d_bq[0] / std::abs(r._d_bq[0]);
        break;
      case 2: {  // lo's magnitude a hair under the cut-off at the library's points, over it here
        const double m = 1e-9 * (1 - 0.1 * EPS * u(rng));
        set_q(lib, 1, q_at(lib, 1) / std::abs(q_at(lib, 1)) * m);
        set_q(r, 1, q_at(r, 1) / std::abs(q_at(r, 1)) * m * (1 + 0.5 * EPS));
        break;
      }
      case 3:  // the pitch's quotient turned and scaled by up to the bound
        r._n_bq[0] *= cd{1 + 0.7 * EPS * (2 * u(rng) - 1), 0.7 * EPS * (2 * u(rng) - 1)};
        break;
      default:  // either side's
        r._n_bq[1 + i % 2] *= cd{1 + 0.7 * EPS * (2 * u(rng) - 1), 0.7 * EPS * (2 * u(rng) - 1)};
        break;
    }
    // (the pitch's moved alone, or a side's: the bound of the other points none)
    loop_period::PointErr pe_k = pe;
    if (i % 5 == 3) pe_k._e_sides = 0;
    if (i % 5 == 4) pe_k._e_h = 0;
    t.check(r, pe_k, lib);
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(t.answered, t.cases / 4) << t.answered << " of " << t.cases;
}

// The edges: a response whose magnitude lies at the cut-off, a pitch whose period lies at the
// shortest line, a period just either side of a float's rounding edge, and responses not finite.
TEST(LoopPeriod, LeavesTheEdgesToTheLibrary) {
  std::mt19937 rng(5);
  Tally t;
  for (int i = 0; i < 2000; ++i) {
    Path q = random_path(rng);
    loop_period::Responses r = responses(q, 440, 44100, false, 0.9);
    // Scale the path's gain so that the least of the three magnitudes sits a few ulps either
    // side of 1e-9.
    const auto size = [&](int k) {
      return std::abs(complex_math::divide(r._n_bq[k], r._d_bq[k]) *
                      complex_math::divide(r._n_sh[k], r._d_sh[k]));
    };
    const double least = std::min({size(0), size(1), size(2)});
    const double s = 1e-9 / least * (1 + double(i % 9 - 4) * 1e-16);
    for (cd& n : r._n_bq) n *= s;
    t.check(r);
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (int i = -200; i <= 200; ++i) {
    const Path q = random_path(rng);
    loop_period::Responses r = responses(q, 14700, 44100, false, 0.5);
    r._period = 3 + double(i) * 1e-15;  // the line's shortest, and either side of it
    t.check(r);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // A period whose frequency lies a hair from halfway between two floats: bisect on the pitch.
  for (int i = 0; i < 200; ++i) {
    const Path q = random_path(rng);
    const float f = float(100 + i * 37);
    const double mid = (double(f) + double(std::nextafter(f, 1e9f))) / 2;  // halfway up
    loop_period::Responses r = responses(q, 300 + i, 44100, false, 0.7);
    r._period += 44100 / mid - 44100 / double(loop_period::general(r));  // move the answer there
    for (int k = -3; k <= 3; ++k) {
      loop_period::Responses rk = r;
      rk._period *= 1 + double(k) * 2e-16;
      t.check(rk);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // A filter's numerator and denominator both scaled far down or up: the same quotients, but
  // denominators whose squared sizes leave the normal doubles or come near it.
  for (int i = 0; i < 400; ++i) {
    loop_period::Responses r = responses(random_path(rng), 200 + 10 * i, 44100, i % 2 == 0, 0.9);
    // (the last two with a numerator far larger still, a huge quotient)
    static constexpr double SCALES[] = {1e-162, 1e-158, 1e-154, 1e-110, 1e110, 1e154, 1e-158, 1e-156};
    const double s = SCALES[i % 8];
    for (int k = 0; k < 3; ++k) {
      (i % 16 < 8 ? r._n_bq[k] : r._n_sh[k]) *= i % 8 < 6 ? s : 1e20;
      (i % 16 < 8 ? r._d_bq[k] : r._d_sh[k]) *= s;
    }
    t.check(r);
    if (::testing::Test::HasFatalFailure()) return;
  }
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  // A response not finite, or none at all: turned away where it leaves a NaN, as the library's
  // where it gives a number.
  for (const cd bad : {cd{nan, 0}, cd{0, nan}, cd{inf, 1}, cd{1, -inf}, cd{0, 0}}) {
    for (int part = 0; part < 4; ++part) {
      loop_period::Responses r = responses(random_path(rng), 440, 44100, false, 0.9);
      (part == 0 ? r._n_bq[0] : part == 1 ? r._n_sh[2] : part == 2 ? r._d_bq[1] : r._d_sh[0]) = bad;
      t.check(r);
      if (::testing::Test::HasFatalFailure()) return;
      float got;
      if (std::isnan(bad.real()) || std::isnan(bad.imag())) {
        EXPECT_FALSE(loop_period::quick(r, got));
      }
    }
  }
  EXPECT_GT(t.cases, 3000);
}

// A voice whose pitch glides (near_points' points block after block) under a feedback filter
// with a strong resonance: through the resonance at 300 Hz, or with the filter retuned for the
// middle third of the glide to 25 Hz, far below the pitch, where the quick form leaves most
// calls to the library's points and the voice rests its near points (LoopPoints::_moving_use),
// and back. At every block its comb rings at the library's frequency from the library's points
// at the pitch it reached, bit for bit, with either polarity; each third of the run must reach
// blocks the quick form leaves to the library's points, the low filter's most of its third.
TEST(LoopPeriod, AVoiceGlidingThroughTheResonanceRingsAtTheLibrarysFrequency) {
  struct Case {
    float filt_freq[3];  // the feedback filter's frequency for each third of the glide
    int min_left[3];     // the fewest blocks each third leaves to the library's points
  };
  const Case cases[] = {{{300, 300, 300}, {1, 1, 1}}, {{300, 25, 300}, {1, 1000, 1}}};
  for (const Case& c : cases) {
    for (const bool neg : {false, true}) {
      auto core = std::make_unique<SynthCore>();
      core->set_sample_freq(44100);
      core->set_nbr_chn(1);
      Voice& v = core->use_voice(0);
      v.set_comb_mode(CombMode_MIDI_MONO);
      v.set_fdbk_amnt(0.99f);
      v.set_fdbk_polar(neg);
      v.set_fdbk_filt_freq(c.filt_freq[0]);
      v.set_fdbk_filt_reso(0.9f);
      const std::vector<float> in(64, 0.0f);
      std::vector<float> out(64, 0.0f);
      const auto run = [&] {
        float* d[2] = {out.data(), nullptr};
        const float* s[2] = {in.data(), nullptr};
        v.process_block(d, s, 64);
      };
      v.set_note_on(0, 36, 36, 0, 1, true);
      run();
      v.set_note_on(0, 100, 100, 8.0f, 1, true);
      // The glide takes 8 s, 5,512 blocks of 64: a third each, the last running on to its end.
      constexpr int THIRD = 1837;
      int left[3] = {0, 0, 0};
      int blocks = 0;
      for (int b = 0; b < 6000 && v.get_cur_base_pitch() != 100; ++b, ++blocks) {
        const int part = std::min(b / THIRD, 2);
        if (b == part * THIRD) v.set_fdbk_filt_freq(c.filt_freq[part]);
        run();
        const Voice::FdbkFilter& f = v.use_comb(0).use_fdbk_filter_1();
        Path q{};
        std::copy_n(f.use<0>().use_z_eq_b(), 3, q.b);
        std::copy_n(f.use<0>().use_z_eq_a(), 3, q.a);
        std::copy_n(f.use<1>().use_filter().use_z_eq_b(), 2, q.sb);
        std::copy_n(f.use<1>().use_filter().use_z_eq_a(), 2, q.sa);
        const double freq = double(v.get_cur_freq());
        const double fdbk = double(std::fabs(v.get_cur_fdbk()));
        const loop_period::Responses lib = responses(q, freq, 44100, neg, fdbk);
        loop_period::Responses r;
        loop_period::PointErr pe;
        float quick_freq;
        if (!near_responses(q, freq, 44100, neg, fdbk, r, pe) || !loop_period::quick(r, quick_freq, pe)) {
          ++left[part];
        }
        ASSERT_EQ(std::bit_cast<std::uint32_t>(v.use_comb(0).get_freq()),
                  std::bit_cast<std::uint32_t>(loop_period::general(lib)))
            << "block " << b << " pitch " << freq << " filter " << c.filt_freq[part] << (neg ? " negative" : "");
      }
      EXPECT_GT(blocks, 5000);
      for (int part = 0; part < 3; ++part) {
        EXPECT_GE(left[part], c.min_left[part])
            << "third " << part << " filter " << c.filt_freq[part] << (neg ? " negative" : " positive");
      }
    }
  }
}
