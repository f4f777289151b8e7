// SinCosFloat against the library: the series' answers are the library's cosine and sine rounded
// to float, bit for bit, and they answer nearly every angle an oscillator meets.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "dsp/SinCosFloat.h"

namespace {

std::uint32_t bits(float x) {
  std::uint32_t b;
  std::memcpy(&b, &x, sizeof(b));
  return b;
}

// Angles of every kind the series takes: a phase running as a voice's does (blocks of a few
// frames at a slow and a fast rate, for minutes), spreads over every size up to 2^20 of both
// signs, and the neighbourhoods of the multiples of pi/4 where the quadrant and the branch
// change.
std::vector<double> angles() {
  std::vector<double> x;
  for (double inc : {2 * std::numbers::pi / 3 / 44100, 2 * std::numbers::pi * 7.3 / 44100}) {
    double acc = 0.3;
    for (long k = 0; k < 200000; ++k) {
      acc += double(1 + k % 9) * 61 * inc;
      x.push_back(acc);
    }
  }
  std::uint32_t seed = 1;
  for (int k = 0; k < 200000; ++k) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const double u = double(seed) / 4294967296.0;
    const double mag = std::exp2(-30 + 50 * u);  // 2^-30 .. 2^20
    if (mag < 1048576.0) x.push_back((k & 1) != 0 ? -mag : mag);
  }
  for (int m = -4000; m <= 4000; ++m) {
    const double c = m * std::numbers::pi / 4;
    for (double d : {0.0, 1e-12, -1e-12, 1e-7, -1e-7, 1e-3, -1e-3}) x.push_back(c + d);
    x.push_back(std::nextafter(c, 1e9));
    x.push_back(std::nextafter(c, -1e9));
  }
  return x;
}

}  // namespace

// Catches a wrong quadrant, sign, series term or reduction constant (a float off by one unit
// anywhere), and a check so strict that the series never answers.
TEST(SinCosFloat, SeriesGiveTheLibrarysFloatsAndAnswerNearlyAll) {
  long answered = 0;
  long sized = 0;  // angles whose cosine and sine both exceed 2^-20
  for (double x : angles()) {
    const float c_lib = float(std::cos(x));
    const float s_lib = float(std::sin(x));
    float c = 7;
    float s = 7;
    if (dsp::SinCosFloat::try_series(x, c, s)) {
      ++answered;
      ASSERT_EQ(bits(c), bits(c_lib)) << x;
      ASSERT_EQ(bits(s), bits(s_lib)) << x;
    } else {
      EXPECT_EQ(c, 7.0f);
      EXPECT_EQ(s, 7.0f);
    }
    if (std::fabs(c_lib) > 0x1p-20f && std::fabs(s_lib) > 0x1p-20f) ++sized;
    float ce = 0;
    float se = 0;
    dsp::SinCosFloat::eval(x, ce, se);
    ASSERT_EQ(bits(ce), bits(c_lib)) << x;
    ASSERT_EQ(bits(se), bits(s_lib)) << x;
  }
  EXPECT_GT(double(answered), 0.999 * double(sized));
}

TEST(SinCosFloat, LeavesToTheLibraryWhatItCannotSettle) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double x : {1048576.0, -1048576.0, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 0.0, -0.0,
                   1e-30}) {
    float c = 0;
    float s = 0;
    EXPECT_FALSE(dsp::SinCosFloat::try_series(x, c, s)) << x;
    dsp::SinCosFloat::eval(x, c, s);
    const float c_lib = float(std::cos(x));
    const float s_lib = float(std::sin(x));
    if (std::isnan(c_lib)) {
      EXPECT_TRUE(std::isnan(c) && std::isnan(s)) << x;
    } else {
      EXPECT_EQ(bits(c), bits(c_lib)) << x;
      EXPECT_EQ(bits(s), bits(s_lib)) << x;
    }
  }
}
