// DC blocker, phono equaliser, crossing detector, shaping functions and Gaussian noise, measured
// on rendered tones, constants and long runs of draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "SignalMeasure.h"
#include "dsp/CrossingDetector.h"
#include "dsp/DcKiller1.h"
#include "dsp/LcgNext.h"
#include "dsp/RandGaussian.h"
#include "dsp/RiaaEq.h"
#include "dsp/WsInterFtorAsym1.h"
#include "dsp/WsInterFtorTanh.h"
#include "support/AllocCounter.h"

namespace {

// Gain in dB of a filter at freq: a sine of at least 40 periods and 0.5 s, measured over its
// second half.
template <class F>
double gain_db(F&& filter, double freq, double fs) {
  const long len = std::max(long(fs), long(80.0 * fs / freq));
  auto x = dsptest::make_sine(freq, fs, len, 0.5);
  std::vector<float> y(x.size());
  filter(y.data(), x.data(), len);
  const long h = len / 2;
  return dsptest::to_db(dsptest::tone_amp(y.data() + h, h, freq, fs) /
                        dsptest::tone_amp(x.data() + h, h, freq, fs));
}

double riaa_gain_db(dsp::RiaaEq::Type type, double freq, double fs) {
  dsp::RiaaEq eq;
  eq.set_sample_freq(float(fs));
  eq.set_type(type);
  return gain_db([&](float* d, const float* s, long n) { eq.process_block(d, s, n); }, freq, fs);
}

// The playback curve as an analogue response on prewarped frequencies, with its upper zero at
// `bound`: the reference for the high end of the digital curve.
double riaa_curve_db(double freq, double fs, double bound) {
  const auto w = [fs](double f) {
    return std::tan(std::numbers::pi * f / fs) / std::tan(std::numbers::pi * 500.0 / fs);
  };
  const std::complex<double> s(0.0, w(freq));
  const auto h =
      10.0 * (1.0 + s / w(500)) * (1.0 + s / w(bound)) / ((1.0 + s / w(50)) * (1.0 + s / w(2122)));
  return dsptest::to_db(std::abs(h));
}

}  // namespace

TEST(RiaaEq, PlaybackCurveAt44k) {
  struct Case {
    double freq, db, tol;
  };
  const Case cases[] = {{20, 19.36, 0.02}, {1000, 0.09, 0.02}, {20000, -32.8, 0.05}};
  for (const Case& c : cases) {
    EXPECT_NEAR(riaa_gain_db(dsp::RiaaEq::Type_PLAYBACK, c.freq, 44100), c.db, c.tol) << c.freq;
  }
  // The default type is playback.
  dsp::RiaaEq eq;
  eq.set_sample_freq(44100);
  EXPECT_NEAR(
      gain_db([&](float* d, const float* s, long n) { eq.process_block(d, s, n); }, 20, 44100),
      19.36, 0.02);
}

TEST(RiaaEq, RecordingIsTheInverseAndBothInSeriesAreFlat) {
  for (double fs : {44100.0, 96000.0}) {
    dsp::RiaaEq play, rec;
    play.set_sample_freq(float(fs));
    rec.set_sample_freq(float(fs));
    rec.set_type(dsp::RiaaEq::Type_RECORDING);
    for (double f : {20.0, 50.0, 200.0, 500.0, 1000.0, 2122.0, 5000.0, 10000.0, 15000.0, 20000.0}) {
      play.clear_buffers();
      rec.clear_buffers();
      const double series = gain_db(
          [&](float* d, const float* s, long n) {
            play.process_block(d, s, n);
            rec.process_block(d, d, n);
          },
          f, fs);
      EXPECT_NEAR(series, 0.0, 0.01) << fs << " " << f;
      EXPECT_NEAR(riaa_gain_db(dsp::RiaaEq::Type_RECORDING, f, fs),
                  -riaa_gain_db(dsp::RiaaEq::Type_PLAYBACK, f, fs), 0.01)
          << fs << " " << f;
    }
  }
}

TEST(RiaaEq, UpperZeroAtMostFiftyKilohertz) {
  // Below 102 kHz the upper zero sits at 0.49 of the rate, above it at 50 kHz.
  struct Case {
    double fs, bound;
    std::vector<double> freqs;
  };
  const Case cases[] = {{96000, 47040, {20000, 30000, 40000, 45000}},
                        {192000, 50000, {20000, 30000, 50000, 70000, 90000}}};
  for (const Case& c : cases) {
    for (double f : c.freqs) {
      EXPECT_NEAR(riaa_gain_db(dsp::RiaaEq::Type_PLAYBACK, f, c.fs),
                  riaa_curve_db(f, c.fs, c.bound), 0.05)
          << c.fs << " " << f;
    }
  }
  // At 192 kHz a zero at 0.49 of the rate would leave 70 kHz several dB lower.
  EXPECT_GT(riaa_gain_db(dsp::RiaaEq::Type_PLAYBACK, 70000, 192000) -
                riaa_curve_db(70000, 192000, 0.49 * 192000),
            1.0);
}

TEST(DcKiller1, SettlesToZeroAndPassesTones) {
  // A constant dies away within the filter's time constant (5 Hz: about 32 ms).
  dsp::DcKiller1 dc;
  std::vector<float> x(88200, 0.5f), y(x.size());
  dc.use_filter().process_block(y.data(), x.data(), long(x.size()));
  EXPECT_GT(y[0], 0.49f);
  // After 0.1 s: 0.5 e^(-2π·5·0.1).
  EXPECT_NEAR(y[4410], 0.5 * std::exp(-std::numbers::pi), 0.02 * 0.5 * std::exp(-std::numbers::pi));
  EXPECT_LT(std::fabs(y.back()), 1e-6f);

  // After set_dc the same constant gives 0 from the first sample on.
  dsp::DcKiller1 pre;
  pre.set_dc(0.5f);
  pre.use_filter().process_block(y.data(), x.data(), long(x.size()));
  EXPECT_EQ(y, std::vector<float>(y.size(), 0.0f));

  // -3 dB at 5 Hz, flat at 1 kHz, at either rate.
  for (float fs : {44100.0f, 48000.0f}) {
    dsp::DcKiller1 f;
    f.set_sample_freq(fs);
    const auto run = [&](float* d, const float* s, long n) {
      f.use_filter().process_block(d, s, n);
    };
    EXPECT_NEAR(gain_db(run, 5.0, fs), -3.01, 0.02) << fs;
    f.clear_buffers();
    EXPECT_NEAR(gain_db(run, 1000.0, fs), 0.0, 0.01) << fs;
  }
}

TEST(CrossingDetector, OneCrossingPerZeroCrossingInTheDirectionsSet) {
  // 100 Hz over one second: 100 upward and 100 downward crossings.
  const auto x = dsptest::make_sine(100, 44100, 44100, 0.8, 0.3);
  struct Case {
    bool rising, falling;
    int count;
  };
  const Case cases[] = {
      {true, true, 200}, {true, false, 100}, {false, true, 100}, {false, false, 0}};
  for (const Case& c : cases) {
    dsp::CrossingDetector det;
    det.set_dir(c.rising, c.falling);
    // From rest at the level, the first sample above it is a rise.
    EXPECT_EQ(det.process_sample(x[0]), c.rising);
    int n = 0;
    for (size_t i = 1; i < x.size(); ++i) {
      if (det.process_sample(x[i])) {
        ++n;
        // The report comes on the first sample past the level, in the enabled direction.
        const bool up = x[i - 1] < 0 && x[i] >= 0;
        const bool down = x[i - 1] > 0 && x[i] <= 0;
        EXPECT_TRUE((up && c.rising) || (down && c.falling)) << i;
      }
    }
    EXPECT_EQ(n, c.count) << c.rising << c.falling;
  }
}

TEST(CrossingDetector, TouchCountsAndLevelChangesDoNot) {
  const float x[] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
  dsp::CrossingDetector down;
  down.set_dir(false, true);
  std::vector<int> at;
  for (int i = 0; i < 5; ++i) {
    if (down.process_sample(x[i])) {
      at.push_back(i);
    }
  }
  EXPECT_EQ(at, std::vector<int>{2});

  // Both directions: the touch itself is the first report.
  dsp::CrossingDetector both;
  both.process_sample(1.0f);
  both.process_sample(0.5f);
  EXPECT_TRUE(both.process_sample(0.0f));

  // A steady input is not crossed by moving the level past it, nor by a level elsewhere.
  dsp::CrossingDetector lvl;
  lvl.process_sample(0.5f);
  EXPECT_FALSE(lvl.process_sample(0.5f));
  lvl.set_level(0.7f);
  EXPECT_FALSE(lvl.process_sample(0.5f));
  EXPECT_TRUE(lvl.process_sample(0.75f));  // rising past 0.7
  lvl.set_level(0.25f);
  EXPECT_FALSE(lvl.process_sample(0.75f));
  EXPECT_TRUE(lvl.process_sample(0.2f));
}

TEST(WsInterFtor, Asym1LevelsAndSlope) {
  const dsp::WsInterFtorAsym1 f;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x, y;
  };
  const Case cases[] = {
      {0.0, 0.0},       {2.79, 1.30132},         {3.0, 1.30132},   {10.0, 1.30132},
      {inf, 1.30132},   {-1.156, -0.80193},      {-2.0, -0.80193}, {-50.0, -0.80193},
      {-inf, -0.80193}, {std::nan(""), -0.80193}};
  for (const Case& c : cases) {
    EXPECT_NEAR(f(c.x), c.y, 1e-5) << c.x;
  }
  EXPECT_EQ(f(0.0), 0.0);
  EXPECT_NEAR((f(1e-5) - f(-1e-5)) / 2e-5, 1.0, 1e-6);
  // Rising between its two levels, flat outside.
  double prev = f(-1.2);
  for (double x = -1.15; x < 2.78; x += 0.01) {
    EXPECT_GT(f(x), prev) << x;
    prev = f(x);
  }
  EXPECT_EQ(f(2.8), f(4.0));
  EXPECT_EQ(f(-1.16), f(-3.0));

  const dsp::WsInterFtorTanh t;
  EXPECT_EQ(t(0.5), std::tanh(0.5));
  EXPECT_NEAR(t(8.0), 0.99999976, 1e-7);
}

TEST(RandGaussian, RepeatsFromSeedOneWithUnitVariance) {
  dsp::RandGaussian a, b;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(a.gen_val(), b.gen_val()) << i;
  }
  dsp::RandGaussian g;
  const long n = 1000000;
  double sum = 0, sum2 = 0;
  long within_1 = 0;
  for (long i = 0; i < n; ++i) {
    const double v = g.gen_val();
    ASSERT_TRUE(std::isfinite(v));
    sum += v;
    sum2 += v * v;
    within_1 += std::fabs(v) < 1.0;
  }
  const double mean = sum / double(n);
  const double var = sum2 / double(n) - mean * mean;
  EXPECT_NEAR(mean, 0.0, 0.01);
  EXPECT_NEAR(var, 1.0, 0.01);
  // The share within one standard deviation of a normal distribution.
  EXPECT_NEAR(double(within_1) / double(n), 0.682689, 0.002);
}

TEST(MinStdNext, KnownStates) {
  std::int64_t s = 1;
  EXPECT_EQ(dsp::min_std_next(s), 16807);
  for (int i = 0; i < 10000; ++i) {
    s = dsp::min_std_next(s);
  }
  EXPECT_EQ(s, 1043618065);  // the generator's usual check value
  EXPECT_EQ(dsp::min_std_next(2147483646), 2147483647 - 16807);
}

TEST(SmallDsp, ProcessingAllocatesNothing) {
  const auto x = dsptest::make_sine(1000, 44100, 512);
  std::vector<float> y(512);
  dsp::RiaaEq eq;
  eq.set_sample_freq(44100);
  dsp::DcKiller1 dc;
  dsp::CrossingDetector cd;
  dsp::RandGaussian rg;
  zolt::test::AllocCounter count;
  eq.process_block(y.data(), x.data(), 512);
  dc.use_filter().process_block(y.data(), x.data(), 512);
  for (float v : x) {
    cd.process_sample(v);
    y[0] = rg.gen_val();
  }
  y[1] = float(dsp::WsInterFtorAsym1()(0.3));
  EXPECT_EQ(count.count(), 0);
}
