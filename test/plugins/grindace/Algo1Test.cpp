// The formula and short-recursion algorithms ("Porridge", "SmartE", "NoizE", "Bitcrush",
// "Accumulator", "Chastity Belt", "Hole"), on rendered signals and at their corner points.

#include "grindace/DistoDspAccum.h"
#include "grindace/DistoDspBitCrush.h"
#include "grindace/DistoDspBram.h"
#include "grindace/DistoDspChastityBelt.h"
#include "grindace/DistoDspCircleWshp.h"
#include "grindace/DistoDspHole.h"
#include "grindace/DistoDspLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "AlgoRender.h"
#include "Spectrum.h"

namespace {

using namespace grindace_test;

constexpr int PERIOD = 48;

TEST(Algo1, NoizEPassesTheUnitRangeAndFoldsBeyond) {
  DistoDspCircleWshp d;
  setup(d, 48000, 1);
  const auto in = sine(PERIOD * 100, 1.0, PERIOD);
  const auto out = render(d, in);
  for (size_t n = 0; n < in.size(); ++n) {
    ASSERT_NEAR(out[n], in[n], 6e-8) << n;  // within the rounding of x + 1
  }
  const double f1 = to_db(harmonic_amp(out, PERIOD, 1));
  for (int h = 2; h <= 12; ++h) {
    EXPECT_LT(to_db(harmonic_amp(out, PERIOD, h)) - f1, -120) << "harmonic " << h;
  }
  struct Case {
    float x;
    float y;
  };
  const float big = std::numeric_limits<float>::max();
  const Case cases[] = {{2, 0},    {3, -1},   {-2, 0},     {-3, 1},     {5, 1},      {1.5f, 0.5f},
                        {4e9f, -1}, {big, -1}, {-big, -1}, {2.5e7f, -1}, {1e30f, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(d.process_sample(c.x), c.y) << c.x;
  }
  // No undefined conversion for NaN and infinities: the result stays in range.
  for (float x : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
    const float y = d.process_sample(x);
    EXPECT_GE(y, -1.0f) << x;
    EXPECT_LE(y, 1.0f) << x;
  }
  EXPECT_FALSE(d.has_additional_parameter());
  EXPECT_TRUE(d.has_bias());
}

TEST(Algo1, BitcrushAtFullParameterIsAThreeLevelStaircase) {
  DistoDspBitCrush d;
  setup(d, 48000, 1, 0, 1);
  const double amp = 1.3;
  const auto in = sine(PERIOD * 100, amp, PERIOD);
  const auto out = render(d, in);
  std::set<float> levels(out.begin(), out.end());
  EXPECT_EQ(levels, (std::set<float>{-1, 0, 1}));
  // The same staircase from the ideal sine: round half up, clamped.
  std::vector<double> ideal(in.size());
  for (size_t n = 0; n < in.size(); ++n) {
    ideal[n] = std::clamp(std::floor(double(in[n]) + 0.5), -1.0, 1.0);
  }
  for (int h = 0; h <= 9; ++h) {
    const double want = harmonic_amp(ideal, PERIOD, h);
    if (want < 1e-9) {
      EXPECT_LT(harmonic_amp(out, PERIOD, h), 1e-9) << "harmonic " << h;
    } else {
      EXPECT_NEAR(to_db(harmonic_amp(out, PERIOD, h)), to_db(want), 0.01) << "harmonic " << h;
    }
  }
  EXPECT_GT(harmonic_amp(out, PERIOD, 3), 0.05) << "it is a staircase, not a sine";
  EXPECT_EQ(d.process_sample(0.49f), 0.0f);
  EXPECT_EQ(d.process_sample(0.5f), 1.0f);
  EXPECT_EQ(d.process_sample(-0.5f), 0.0f);
  // a = 0: a grid of about 2^-24, inputs beyond the unit range clamped.
  d.set_additional_parameter(0);
  for (float x : {0.3f, -0.77f, 0.999f, 1e-3f}) {
    EXPECT_NEAR(d.process_sample(x), x, 1.0 / (1 << 24)) << x;
  }
  EXPECT_EQ(d.process_sample(1.5f), 1.0f);
  EXPECT_EQ(d.process_sample(-7.0f), -1.0f);
}

TEST(Algo1, ChastityBeltAtHalfParameterIsTheTanhTable) {
  using T = DistoDspChastityBelt::Table;
  DistoDspChastityBelt d;
  setup(d, 48000, 3, 0.25f, 0.5f);
  const auto in = sine(PERIOD * 20, 0.9, PERIOD);
  const auto out = render(d, in);
  for (size_t n = 0; n < in.size(); ++n) {
    ASSERT_EQ(out[n], T::eval(in[n] * 3 + 3 * 0.25f)) << n;
  }
  // a = 0.25 holds every octave at its lower bound.
  d.set_additional_parameter(0.25f);
  EXPECT_EQ(d.process_sample_tube(1.5f), T::eval(1.0f));
  EXPECT_EQ(d.process_sample_tube(-0.75f), T::eval(-0.5f));
  EXPECT_EQ(d.process_sample_tube(0.0f), T::eval(0.0f));
}

TEST(Algo1, PorridgeLimitsTheRmsToPointThree) {
  struct Case {
    float in;
    float settled;
  };
  for (const Case& c : {Case{0.1f, 0.1f}, Case{1.0f, 0.3f}, Case{-4.0f, -0.3f}}) {
    DistoDspLimiter d;
    setup(d, 44100, 1, 0, 0);
    const std::vector<float> in(4410, c.in);
    const auto out = render(d, in);
    EXPECT_NEAR(out.back(), c.settled, 1e-5) << c.in;
  }
  // A loud sine comes out with an RMS of 0.3, its waveform shaped by the fast gain.
  DistoDspLimiter d;
  setup(d, 48000, 10, 0, 0.5f);
  const auto out = render(d, sine(PERIOD * 200, 1.0, PERIOD));
  double ms = 0;
  for (size_t n = out.size() / 2; n < out.size(); ++n) {
    ms += double(out[n]) * out[n];
  }
  EXPECT_NEAR(std::sqrt(ms / double(out.size() / 2)), 0.3, 0.03);
}

TEST(Algo1, PorridgeTubeFormKeepsItsAnalysisTimeUntilAPlainCall) {
  // 0.5 ms against 2 ms at a = 0: after a step the faster detector is further along.
  auto step_response = [](bool plain_first) {
    DistoDspLimiter d;
    d.set_sample_freq(44100);
    d.set_additional_parameter(0);
    if (plain_first) {
      d.process_sample(0);
      d.clear_buffers();
    }
    float y = 0;
    for (int i = 0; i < 20; ++i) {
      y = d.process_sample_tube(1);
    }
    return y;
  };
  const float tube_only = step_response(false);
  const float after_plain = step_response(true);
  EXPECT_LT(tube_only, after_plain) << "tube form: 0.5 ms, the mean square rises faster";
}

TEST(Algo1, SmartEIsOddAndPassesOne) {
  DistoDspBram d;
  EXPECT_EQ(d.process_sample(0), 0.0f);
  EXPECT_EQ(d.process_sample(1), 1.0f);  // p = 0 before any parameter
  for (float a : {0.0f, 0.5f, 1.0f}) {
    setup(d, 48000, 2, 0, a);
    const auto out = render(d, sine(PERIOD * 20, 0.8, PERIOD));
    const double f1 = to_db(harmonic_amp(out, PERIOD, 1));
    for (int h : {0, 2, 4, 6}) {
      EXPECT_LT(to_db(harmonic_amp(out, PERIOD, h)) - f1, -100) << "a " << a << " harmonic " << h;
    }
    EXPECT_FLOAT_EQ(d.process_sample_tube(1), 1.0f);
    EXPECT_EQ(d.process_sample_tube(0.37f), -d.process_sample_tube(-0.37f));
  }
}

TEST(Algo1, AccumulatorRebuildsARampAndDampsAgainstItsDirection) {
  DistoDspAccum d;
  setup(d, 48000, 1, 0, 0);
  EXPECT_FALSE(d.has_bias());
  float y = 0;
  for (int i = 1; i <= 10; ++i) {
    y = d.process_sample(0.1f * float(i));
    EXPECT_NEAR(y, 0.1f * float(i), 1e-6) << i;
  }
  // At 1 the direction turns: further rises count 0.9.
  y = d.process_sample(1.1f);
  EXPECT_NEAR(y, 1.0f + 0.09f, 1e-6);
  d.clear_buffers();
  EXPECT_EQ(d.process_sample(0.5f), 0.5f);
  d.clear_buffers();
  EXPECT_FLOAT_EQ(d.process_sample(-0.5f), -0.45f);
}

TEST(Algo1, HoleCutsThePositiveHalf) {
  using T = DistoDspHole::Table;
  DistoDspHole d;
  setup(d, 48000, 1, 0, 0);
  for (float x : {0.02f, 0.3f, 0.52f}) {
    EXPECT_EQ(d.process_sample(x), T::eval(0)) << x;
  }
  EXPECT_FLOAT_EQ(d.process_sample(0.62f), T::eval(0.1f));
  EXPECT_FLOAT_EQ(d.process_sample(-0.5f), T::eval(-0.51f));
  // a = 1: no hole, small values climb to 0.5, larger ones are raised by 0.49.
  d.set_additional_parameter(1);
  EXPECT_FLOAT_EQ(d.process_sample(0.02f), T::eval(0.5f));
  EXPECT_FLOAT_EQ(d.process_sample(0.5f), T::eval(0.5f - 0.01f + 0.49f));
  // On a sine: the positive half-wave loses energy, the negative one keeps it.
  d.set_additional_parameter(0);
  const auto out = render(d, sine(PERIOD * 20, 0.4, PERIOD));
  float hi = 0;
  float lo = 0;
  for (float y : out) {
    hi = std::max(hi, y);
    lo = std::min(lo, y);
  }
  EXPECT_EQ(hi, 0.0f);
  EXPECT_NEAR(lo, T::eval(-0.41f), 1e-4);
}

}  // namespace
