/*
 * Checks a second-order filter, a swept sine and a noise source through their block calls. The
 * filter tests take their coefficients from one shared design helper, feed in a sine or a
 * constant, and compare either levels in dB or the samples themselves. Filter and noise carry
 * state from call to call, so a test clears or rebuilds them when it needs a known start, while
 * the sweep object is const and is told its position by the caller. Exact equality is asked where
 * two call patterns must give identical samples, and a tolerance where the reference is a formula.
 */
#include "zolt/dsp/Biquad.h"
#include "zolt/dsp/GenWhiteNoiseFast.h"
#include "zolt/dsp/SweepingSin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "SignalMeasure.h"
#include "support/AllocCounter.h"

namespace {

using zolt::dsp::Biquad;
using zolt::dsp::GenWhiteNoiseFast;
using zolt::dsp::SweepingSin;

// Second-order low-pass, Q = 1/sqrt(2), cut-off fc.
void set_low_pass(Biquad& bq, double fc, double fs) {
  // Cut-off in radians per sample: 2000 Hz at 44100 Hz gives about 0.285.
  const double w = 2 * std::numbers::pi * fc / fs;
  // This is sin(w) / (2Q), with 2Q = 2 / sqrt(2).
  const double alpha = std::sin(w) / (2 / std::sqrt(2.0));
  const double a0 = 1 + alpha;
  // The numerator sums to 2(1 - cos w) / a0 and so does 1 + a[1] + a[2], which makes the gain at
  // DC exactly 1 before rounding to float.
  const float b[3] = {float((1 - std::cos(w)) / 2 / a0), float((1 - std::cos(w)) / a0),
                      float((1 - std::cos(w)) / 2 / a0)};
  // Dividing by a0 is what lets a[0] be 1, the normalised form of the recursion.
  const float a[3] = {1, float(-2 * std::cos(w) / a0), float((1 - alpha) / a0)};
  bq.set_z_eq(b, a);
}

TEST(BiquadTest, DefaultCopiesItsInput) {
  Biquad bq;
  const std::vector<float> x = zolt::test::make_sine(1234, 44100, 1.0f, 300);
  std::vector<float> y(x.size());
  bq.process_block(y.data(), x.data(), long(x.size()));
  EXPECT_EQ(y, x);
}

TEST(BiquadTest, LowPassOnASignal) {
  Biquad bq;
  set_low_pass(bq, 2000, 44100);
  // With this Q the gain at the cut-off is 1/sqrt(2), or -3.01 dB. The value for 16000 Hz, three
  // octaves higher, is a ceiling and not a target.
  for (const auto& [freq, db] : {std::pair{100.0, 0.0}, std::pair{2000.0, -3.01}, std::pair{16000.0, -35.0}}) {
    SCOPED_TRACE(freq);
    // Drops the tail of the previous frequency but keeps the coefficients, so the design is made
    // once.
    bq.clear_buffers();
    const std::vector<float> x = zolt::test::make_sine(freq, 44100, 1.0f, 44100);
    std::vector<float> y(x.size());
    bq.process_block(y.data(), x.data(), long(x.size()));
    // Levels are taken from sample 22050 on, when the start-up transient has died away.
    const double g = 20 * std::log10(zolt::test::rms_from(y, 22050) / zolt::test::rms_from(x, 22050));
    if (freq > 10000) {
      EXPECT_LT(g, db);
    } else {
      EXPECT_NEAR(g, db, 0.05);
    }
  }
}

TEST(BiquadTest, OddPiecesGiveTheSameOutputAsOneCall) {
  const std::vector<float> x = zolt::test::make_sine(700, 44100, 1.0f, 1000);
  Biquad whole;
  Biquad pieces;
  set_low_pass(whole, 3000, 44100);
  set_low_pass(pieces, 3000, 44100);
  std::vector<float> yw(x.size());
  std::vector<float> yp(x.size());
  whole.process_block(yw.data(), x.data(), long(x.size()));
  long pos = 0;
  // The lengths are all odd and add up to 1000, so calls start at 0, 1, 4, 11, 16 and 349, on even
  // and odd positions alike. The state left by one call must be exactly what the next one needs.
  for (long len : {1L, 3L, 7L, 5L, 333L, 651L}) {
    pieces.process_block(yp.data() + pos, x.data() + pos, len);
    pos += len;
  }
  // If the lengths missed the total, the end of yp would stay at zero and the comparison would
  // fail for the wrong reason.
  ASSERT_EQ(pos, 1000);
  EXPECT_EQ(yp, yw);

  // In place as well.
  Biquad in_place;
  set_low_pass(in_place, 3000, 44100);
  std::vector<float> d = x;
  // With source and destination the same, each input has to be read before its output overwrites
  // it.
  in_place.process_block(d.data(), d.data(), long(d.size()));
  EXPECT_EQ(d, yw);
}

TEST(BiquadTest, CoefficientRamps) {
  const std::vector<float> x = zolt::test::make_sine(700, 44100, 1.0f, 1000);
  const float zero_inc[3] = {0, 0, 0};
  Biquad plain;
  Biquad ramped;
  set_low_pass(plain, 3000, 44100);
  set_low_pass(ramped, 3000, 44100);
  std::vector<float> yp(x.size());
  std::vector<float> yr(x.size());
  plain.process_block(yp.data(), x.data(), long(x.size()));
  ramped.process_block(yr.data(), x.data(), long(x.size()), zero_inc, zero_inc);
  EXPECT_EQ(yr, yp);

  // A gain ramp from 1 to 0.5 on a constant input; inc_a[0] is never read.
  Biquad gain;
  const std::vector<float> one(101, 1.0f);
  std::vector<float> y(one.size());
  // A default filter has b[0] = 1, so after n steps the gain is 1 - 0.005n: 0.75 at sample 50 and
  // 0.5 at sample 100. That is why the input has 101 samples.
  const float inc_b[3] = {-0.005f, 0, 0};
  // If the NaN entered the arithmetic it would spread to the output and fail the checks below.
  const float inc_a[3] = {std::nanf(""), 0, 0};
  gain.process_block(y.data(), one.data(), long(one.size()), inc_b, inc_a);
  EXPECT_FLOAT_EQ(y[0], 1.0f);
  EXPECT_NEAR(y[50], 0.75f, 1e-5f);
  EXPECT_NEAR(y[100], 0.5f, 1e-5f);
}

TEST(SweepingSinTest, EqualFrequenciesGiveASine) {
  // Equal ends are a special case: the usual closed form for the phase of an exponential sweep
  // divides by ln(f1 / f0), which is 0 here.
  const SweepingSin s(44100, 1000, 1000);
  std::vector<float> v(2000);
  s.generate(v.data(), long(v.size()));
  for (std::size_t n = 0; n < v.size(); ++n) {
    EXPECT_NEAR(v[n], std::sin(2 * std::numbers::pi * 1000 * double(n) / 44100), 1e-6);
  }
}

TEST(SweepingSinTest, FrequencyGrowsExponentially) {
  const long len = 88200;
  const double f0 = 100;
  const double f1 = 10000;
  const SweepingSin s(44100, f0, f1);
  std::vector<float> v(static_cast<std::size_t>(len));
  s.generate(v.data(), len);
  EXPECT_EQ(v[0], 0.0f);
  // Local frequency from the zero crossings around each point.
  for (double p : {0.1, 0.3, 0.5, 0.7, 0.9}) {
    SCOPED_TRACE(p);
    const long centre = long(p * double(len));
    double first = -1;
    double last = -1;
    int nbr_cross = 0;
    for (long n = centre - 800; n < centre + 800; ++n) {
      const float a = v[std::size_t(n)];
      const float b = v[std::size_t(n + 1)];
      if ((a < 0) != (b < 0)) {
        // Linear interpolation between the two samples: a = -0.2 and b = 0.6 put the crossing 0.25
        // of a sample after n.
        const double t = double(n) + double(a) / double(a - b);
        if (first < 0) {
          first = t;
        }
        last = t;
        ++nbr_cross;
      }
    }
    // Three crossings span one full period, the least from which a frequency is worth taking.
    ASSERT_GE(nbr_cross, 3);
    // Crossings are half a period apart, so 11 of them enclose 10 halves, or 5 periods.
    const double measured = (nbr_cross - 1) / 2.0 / ((last - first) / 44100);
    // The frequency grows by equal ratios in equal times: halfway it is 100 * sqrt(100) = 1000 Hz.
    // It still rises by about 9% across the 1600 samples measured, hence the 2% tolerance.
    const double expected = f0 * std::pow(f1 / f0, double(centre) / double(len));
    EXPECT_NEAR(measured / expected, 1.0, 0.02);
  }
}

TEST(SweepingSinTest, PiecesMatchTheWholeSweep) {
  const SweepingSin s(48000, 50, 5000);
  std::vector<float> whole(4800);
  s.generate(whole.data(), 4800);
  std::vector<float> pieces(4800);
  long pos = 0;
  for (long n : {1L, 999L, 2000L, 1800L}) {
    // Each call gets the full length 4800, which sets the sweep rate, then its start and its
    // count. The pointer is already moved to the piece, since output begins at the pointer and not
    // at the start position.
    s.generate(pieces.data() + pos, 4800, pos, n);
    pos += n;
  }
  EXPECT_EQ(pieces, whole);
}

TEST(SweepingSinTest, NoLengthWritesNothing) {
  const SweepingSin s;
  for (long len : {0L, -10L}) {
    // A sine cannot reach 7, so a stray write would show.
    std::vector<float> v(16, 7.0f);
    s.generate(v.data(), len, 0, 16);
    s.generate(v.data(), len);
    EXPECT_EQ(v, std::vector<float>(16, 7.0f));
  }
  std::vector<float> v(16, 7.0f);
  s.generate(v.data(), 100, 0, 0);
  s.generate(v.data(), 100, 0, -5);
  EXPECT_EQ(v, std::vector<float>(16, 7.0f));
}

TEST(GenWhiteNoiseFastTest, StartsAtOneHalfAndRepeatsAfterAClear) {
  GenWhiteNoiseFast g;
  std::vector<float> a(1000);
  g.process_block(a.data(), long(a.size()));
  EXPECT_EQ(a[0], 0.5f);
  g.clear_buffers();
  std::vector<float> b(1000);
  g.process_block(b.data(), long(b.size()));
  EXPECT_EQ(a, b);
  std::vector<float> c(1000, 1.0f);
  g.clear_buffers();
  g.process_block_add(c.data(), long(c.size()));
  for (std::size_t i = 0; i < c.size(); ++i) {
    // Clearing restarts the sequence, so the added noise is the same as in a, on top of the ones
    // already in the buffer.
    EXPECT_EQ(c[i], 1.0f + a[i]);
  }
}

TEST(GenWhiteNoiseFastTest, DefaultNoiseIsBipolarAndWhite) {
  GenWhiteNoiseFast g;
  std::vector<float> v(65536);
  g.process_block(v.data(), long(v.size()));
  double sum = 0;
  double sq = 0;
  double lag1 = 0;
  int nbr_neg = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const float m = std::fabs(v[i]);
    ASSERT_GE(m, 0.5f);
    ASSERT_LE(m, 0.99609375f);
    nbr_neg += v[i] < 0 ? 1 : 0;
    sum += v[i];
    sq += double(v[i]) * v[i];
    if (i > 0) {
      // Sum of products of neighbouring samples. Divided by the energy it gives the correlation at
      // lag one, near 0 when a sample says nothing about the next.
      lag1 += double(v[i]) * v[i - 1];
    }
  }
  EXPECT_NEAR(double(nbr_neg) / double(v.size()), 0.5, 0.02);
  EXPECT_NEAR(sum / double(v.size()), 0.0, 0.02);
  EXPECT_LT(std::fabs(lag1 / sq), 0.05);
  EXPECT_EQ(g.get_max_level(), 0.99609375f);
}

TEST(GenWhiteNoiseFastTest, RoughLevelAndSign) {
  struct Case {
    GenWhiteNoiseFast::Mode mode;
    float lo;
    float hi;
    float max_level;
  };
  const Case cases[] = {
      {GenWhiteNoiseFast::Mode_POSITIVE, 0.25f, 0.498046875f, 0.498046875f},
      {GenWhiteNoiseFast::Mode_NEGATIVE, -0.498046875f, -0.25f, -0.498046875f},
      {GenWhiteNoiseFast::Mode_BIPOLAR, -0.498046875f, 0.498046875f, 0.498046875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    GenWhiteNoiseFast g;
    // A request for 0.3 yields magnitudes from 0.25 to 0.498046875, exactly half the default
    // range, so the level is only approximate. The maximum carries a sign in the negative mode.
    g.set_rough_level(0.3f, c.mode);
    EXPECT_EQ(g.get_max_level(), c.max_level);
    std::vector<float> v(4096);
    g.process_block(v.data(), long(v.size()));
    for (float x : v) {
      ASSERT_GE(x, c.lo);
      ASSERT_LE(x, c.hi);
      // In the bipolar case lo and hi alone would let values near zero through; the magnitude
      // never falls in that gap.
      ASSERT_GE(std::fabs(x), 0.25f);
    }
  }
}

TEST(BiquadTest, ProcessingAllocatesNothing) {
  Biquad bq;
  set_low_pass(bq, 1000, 44100);
  std::vector<float> x = zolt::test::make_sine(440, 44100, 1.0f, 256);
  const float inc[3] = {0, 0, 0};
  // Created after the input vector, so that only the processing and the clear happen during its
  // life.
  zolt::test::AllocCounter counter;
  bq.process_block(x.data(), x.data(), 256);
  bq.process_block(x.data(), x.data(), 256, inc, inc);
  bq.clear_buffers();
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
