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
#include <random>

#include "gaspwell/ComplexMath.h"
#include "gaspwell/LoopPeriod.h"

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
  void check(const loop_period::Responses& r) {
    ++cases;
    const float want = loop_period::general(r);
    double p;
    double err;
    if (loop_period::quick_period(r, p, err)) {
      const double lib = loop_period::general_period(r);
      ASSERT_LE(std::fabs(p - lib), err) << "pitch " << r._sample_freq / r._period << " period " << lib;
    }
    float got = -1;
    if (!loop_period::quick(r, got)) return;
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
    const cd z{x, y};
    const double m = loop_period::magnitude(z);
    if (!std::isnan(m)) {
      ASSERT_LE(std::fabs(m - std::abs(z)), 1e-15 * std::abs(z)) << y << ", " << x;
    }
    // Near 1 as the slope's ratio is, and either side of the short form's reach.
    const double lx = (i % 3 == 0) ? 1 + 1e-6 * u(rng) : (i % 3 == 1) ? 1 + 0.02 * u(rng) : mag;
    const loop_period::Near l = loop_period::log_near(lx);
    ASSERT_LE(std::fabs(l._v - std::log(lx)), l._err) << lx;
    ASSERT_LE(l._err, 1e-13 * std::fabs(std::log(lx)) + 1e-300) << lx;
    const loop_period::Near l1 = loop_period::log_near_one(lx);
    ASSERT_LE(std::fabs(l1._v - std::log(lx)), l1._err) << lx;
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
