/*
 * Checks five window generators through their common interface, which fills a caller's buffer of a
 * given length. One chain of helpers builds a window, turns it into a spectrum relative to its DC
 * gain and finds the highest side lobe, for the designs that promise a side-lobe level. The others
 * are held to closed forms, symmetry, a centre of 1 or a power sum. The polynomial, Bessel and
 * root-finding functions behind the windows are also called directly, including with input on
 * which their loops cannot converge.
 */
#include "zolt/dsp/wnd/CosineSum.h"
#include "zolt/dsp/wnd/DolphCheby.h"
#include "zolt/dsp/wnd/HannPoisson.h"
#include "zolt/dsp/wnd/Kaiser.h"
#include "zolt/dsp/wnd/Ultraspherical.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using namespace zolt::dsp::wnd;

std::vector<double> make(WndInterface& w, long len) {
  // Prefilled with -7, far from the window values expected here, so that an element left unwritten
  // stands out.
  std::vector<double> v(std::size_t(len), -7.0);
  w.make_win(v.data(), len);
  return v;
}

// Magnitude response of a window in dB relative to its DC gain, on nbr_bins points from 0 to pi.
std::vector<double> response_db(const std::vector<double>& w, int nbr_bins) {
  // The sum of the samples is the response at frequency 0, so dividing by it puts bin 0 at 0 dB.
  double dc = 0;
  for (double x : w) {
    dc += x;
  }
  std::vector<double> db(static_cast<std::size_t>(nbr_bins));
  for (int b = 0; b < nbr_bins; ++b) {
    // Dividing by nbr_bins - 1 makes the last bin fall exactly on pi.
    const double om = std::numbers::pi * double(b) / double(nbr_bins - 1);
    // e^(-j om i) by rotation
    const std::complex<double> rot(std::cos(om), -std::sin(om));
    std::complex<double> ph(1.0, 0.0);
    std::complex<double> acc(0.0, 0.0);
    for (double x : w) {
      acc += x * ph;
      ph *= rot;
    }
    const double re = acc.real();
    const double im = acc.imag();
    // Ten times the log of the power is twenty times the log of the magnitude, without a square
    // root. The added 1e-300 keeps the log finite at an exact null.
    db[std::size_t(b)] = 10 * std::log10((re * re + im * im) / (dc * dc) + 1e-300);
  }
  return db;
}

// Highest side lobe: the largest level beyond the first minimum of the response.
double highest_side_lobe_db(const std::vector<double>& db, std::size_t from = 0) {
  // Walks down the main lobe until the next bin is no lower. With 0, -20, -50, -45 it stops at
  // -50, and the result is -45.
  std::size_t b = 1;
  while (b + 1 < db.size() && db[b + 1] < db[b]) {
    ++b;
  }
  // The from argument can only move the start further up the band, never back into the main lobe.
  return *std::max_element(db.begin() + std::ptrdiff_t(std::max(b, from)), db.end());
}

TEST(CosineSumTest, ShortWindowOfOrderOne) {
  CosineSum w(1);
  const std::vector<double> v = make(w, 5);
  // Two cosine terms, 0.5383554 and 0.4616446: their sum is the centre, their difference the ends,
  // and the first alone the points between.
  const double expected[] = {0.0767108, 0.5383554, 1.0, 0.5383554, 0.0767108};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(v[std::size_t(i)], expected[i], 1e-7) << i;
  }
}

TEST(CosineSumTest, SideLobesMatchTheTable) {
  for (int order : {1, 2, 3}) {
    SCOPED_TRACE(order);
    CosineSum w(order);
    const std::vector<double> db = response_db(make(w, 1023), 8192);
    // The table holds the level as a positive number, hence the minus sign.
    EXPECT_NEAR(highest_side_lobe_db(db), -CosineSum::use_row(order)._side_lobe_db, 0.5);
  }
}

TEST(CosineSumTest, LengthOneGivesTheCentreAndOrdersAreClamped) {
  // Values below 1 become 1 and values above 10 become 10; nothing is thrown.
  for (int order : {-5, 0, 1, 4, 10, 11, 1000}) {
    SCOPED_TRACE(order);
    CosineSum w(order);
    EXPECT_GE(w.get_order(), 1);
    EXPECT_LE(w.get_order(), 10);
    // The symmetric form spreads its points over len - 1 steps, which is 0 here, yet the result
    // must be exactly 1.
    EXPECT_EQ(make(w, 1)[0], 1.0);
    // An odd window is 1 at its centre whatever the order.
    EXPECT_NEAR(make(w, 33)[16], 1.0, 1e-9);
  }
  CosineSum w(3);
  w.set_order(42);
  EXPECT_EQ(w.get_order(), 10);
  w.set_order(0);
  EXPECT_EQ(w.get_order(), 1);
}

TEST(WndTest, NoLengthWritesNothing) {
  CosineSum cs(2);
  DolphCheby dc(0.001);
  HannPoisson hp(1.0);
  Kaiser k(3.0);
  Ultraspherical us(1.0, 1.01);
  WndInterface* const all[] = {&cs, &dc, &hp, &k, &us};
  for (WndInterface* w : all) {
    for (long len : {0L, -1L, -100L}) {
      double guard[4] = {-7, -7, -7, -7};
      // Points to the middle of the guard, so a write on either side of the start is caught.
      w->make_win(guard + 2, len);
      for (double g : guard) {
        EXPECT_EQ(g, -7.0);
      }
    }
  }
}

TEST(DolphChebyTest, EverySideLobeAtSixtyDecibels) {
  // The parameter is an amplitude ratio: 0.001 is -60 dB.
  DolphCheby w(0.001);
  const std::vector<double> v = make(w, 21);
  EXPECT_DOUBLE_EQ(v[10], 1.0);
  for (int i = 0; i < 21; ++i) {
    EXPECT_NEAR(v[std::size_t(i)], v[std::size_t(20 - i)], 1e-12);
  }
  const std::vector<double> db = response_db(make(w, 41), 4096);
  EXPECT_NEAR(highest_side_lobe_db(db), -60.0, 0.5);
  // Equiripple: the lobes near the top of the band are as high as the first one.
  EXPECT_NEAR(highest_side_lobe_db(db, db.size() * 3 / 4), -60.0, 0.5);

  // An even length is a leading zero followed by the odd window one shorter, which puts the peak
  // at len / 2 = 11.
  const std::vector<double> even = make(w, 22);
  EXPECT_EQ(even[0], 0.0);
  for (int i = 0; i < 21; ++i) {
    EXPECT_NEAR(even[std::size_t(i + 1)], v[std::size_t(i)], 1e-12);
  }
  EXPECT_EQ(make(w, 1)[0], 1.0);
}

TEST(DolphChebyTest, ChebyshevPolynomialOnBothSides) {
  // T_3(x) = 4x^3 - 3x, T_4(x) = 8x^4 - 8x^2 + 1
  for (double x : {-3.0, -1.5, -0.7, 0.0, 0.4, 1.0, 2.0}) {
    SCOPED_TRACE(x);
    // Arguments beyond 1 in magnitude matter because the cosine form does not reach them. The sign
    // counts for odd orders: T_3(-3) is -99. The tolerance grows with the size of the result.
    EXPECT_NEAR(DolphCheby::cheby_poly(x, 3), 4 * x * x * x - 3 * x, 1e-9 * (1 + std::fabs(x * x * x)));
    EXPECT_NEAR(DolphCheby::cheby_poly(x, 4), 8 * x * x * x * x - 8 * x * x + 1, 1e-9 * (1 + x * x * x * x));
  }
}

TEST(HannPoissonTest, AlphaZeroIsThePeriodicHann) {
  HannPoisson w(0.0);
  const std::vector<double> v = make(w, 16);
  for (int i = 0; i < 16; ++i) {
    // Periodic means dividing by 16 and not by 15: the window is 0 at index 0 and peaks at index
    // 8, with no matching zero at the end.
    EXPECT_NEAR(v[std::size_t(i)], 0.5 * (1 - std::cos(2 * std::numbers::pi * i / 16)), 1e-12) << i;
  }
  // A decay lowers everything but the peak.
  w.set_alpha(2.0);
  const std::vector<double> d = make(w, 16);
  // The decay is measured from the centre, where its factor is 1.
  EXPECT_DOUBLE_EQ(d[8], 1.0);
  EXPECT_LT(d[4], v[4]);
}

TEST(KaiserTest, SquaresOfTheTwoHalvesSumToOne) {
  for (double alpha : {1.0, 4.0, 10.0}) {
    for (long len : {8L, 64L, 258L}) {
      SCOPED_TRACE(testing::Message() << alpha << " " << len);
      Kaiser w(alpha);
      const std::vector<double> v = make(w, len);
      for (long i = 0; i < len / 2; ++i) {
        // This power condition lets blocks that overlap by half add up to the original when the
        // window is applied both before and after a transform. A plain Kaiser window does not meet
        // it.
        EXPECT_NEAR(v[std::size_t(i)] * v[std::size_t(i)] + v[std::size_t(i + len / 2)] * v[std::size_t(i + len / 2)],
                    1.0, 1e-12);
      }
      for (long i = 0; i < len; ++i) {
        EXPECT_NEAR(v[std::size_t(i)], v[std::size_t(len - 1 - i)], 1e-12);
      }
    }
  }
  Kaiser w(3.0);
  EXPECT_EQ(make(w, 1)[0], 1.0);
}

TEST(KaiserTest, BesselSeriesAndItsBound) {
  EXPECT_DOUBLE_EQ(Kaiser::compute_i0(0.0), 1.0);
  // The series sums the squares of (x/2)^k / k!: 1 + 0.25 + 0.015625 + 0.000434 is already
  // 1.26606.
  EXPECT_NEAR(Kaiser::compute_i0(1.0), 1.2660658777520082, 1e-9);
  EXPECT_NEAR(Kaiser::compute_i0(10.0), 2815.716628466254, 1e-9 * 2815.7);
  // Arguments without a finite sum end the series.
  EXPECT_TRUE(std::isnan(Kaiser::compute_i0(std::nan(""))));
  // The function grows almost like e^x, so it is far beyond the largest double, about 1.8e308.
  EXPECT_TRUE(std::isinf(Kaiser::compute_i0(1e6)));
}

TEST(UltrasphericalTest, CentreIsOneAndBothLengthsAreSymmetric) {
  Ultraspherical w(1.0, 1.01);
  for (long len : {21L, 22L}) {
    SCOPED_TRACE(len);
    const std::vector<double> v = make(w, len);
    // For length 22 this is index 11, and by symmetry index 10 is 1 as well.
    EXPECT_NEAR(v[std::size_t(len / 2)], 1.0, 1e-12);
    for (long i = 0; i < len; ++i) {
      EXPECT_NEAR(v[std::size_t(i)], v[std::size_t(len - 1 - i)], 1e-12);
      EXPECT_LE(v[std::size_t(i)], 1.0 + 1e-12);
    }
    EXPECT_LT(v[0], 0.5);
  }
}

TEST(UltrasphericalTest, LargestZeroOfTheGegenbauerPolynomial) {
  // C_n^1 is the Chebyshev polynomial of the second kind, whose largest zero is cos(pi / (n + 1)).
  for (long n : {2L, 5L, 9L}) {
    // For n = 2 the polynomial is 4x^2 - 1, and its zero 0.5 equals cos(pi / 3).
    EXPECT_NEAR(Ultraspherical::compute_largest_zero_of_c(n, 1.0, 0.0, 1e-12), std::cos(std::numbers::pi / (n + 1)),
                1e-9);
  }
  // A second argument of 0 selects the Chebyshev polynomial of the first kind, whose largest zero
  // is cos(pi / (2n)).
  EXPECT_DOUBLE_EQ(Ultraspherical::compute_largest_zero_of_c(4, 0.0, 0.0, 1e-6), std::cos(std::numbers::pi / 8));
  // U_2(x) = 4x^2 - 1 reaches 8 at x = 1.5.
  EXPECT_NEAR(Ultraspherical::compute_largest_zero_of_c(2, 1.0, 8.0, 1e-12), 1.5, 1e-9);
  // The ripple helper's x_mu puts the polynomial's side extremum at the asked ratio.
  const double x_mu = Ultraspherical::compute_x_mu_for_prescribed_ripple_ratio(10, 1.0, 0.01);
  EXPECT_GT(x_mu, 1.0);
  // A window of length 10 uses degree 9. A ratio of 0.01 asks for a value at x_mu 100 times the
  // side extremum.
  EXPECT_NEAR(Ultraspherical::compute_c(9, 1.0, x_mu), Ultraspherical::compute_a(10, 1.0) / 0.01, 1e-3);
}

TEST(UltrasphericalTest, NewtonStopsWhenItCannotConverge) {
  const auto t0 = std::chrono::steady_clock::now();
  // A tolerance of 0 is never met once the corrections stall, and a NaN target never converges.
  const double x = Ultraspherical::compute_largest_zero_of_c(5, 1.0, 0.0, 0.0);
  EXPECT_NEAR(x, std::cos(std::numbers::pi / 6), 1e-9);
  EXPECT_TRUE(std::isnan(Ultraspherical::compute_largest_zero_of_c(5, 1.0, std::nan(""), 1e-6)));
  // No absolute correction can be below -1, so only a limit on the iterations ends this call. Its
  // result is not checked, just that it returns.
  Ultraspherical::compute_largest_zero_of_c(5, 1.0, 3.0, -1.0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

}  // namespace
