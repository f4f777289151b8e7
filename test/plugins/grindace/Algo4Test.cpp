// "Random Walk", "Suspender Belt", "Valve" and "Zippy", on rendered signals and at their corner
// points.

#include "grindace/DistoDspRandWalk.h"
#include "grindace/DistoDspSuspenderBelt.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspZippy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "AlgoRender.h"
#include "Spectrum.h"

namespace {

using namespace grindace_test;

constexpr int PERIOD = 48;

TEST(Algo4, RandomWalkHeadsForTheShapedInput) {
  using T = DistoDspRandWalk::Table;
  DistoDspRandWalk d;
  setup(d, 44100, 2, 0, 0);
  EXPECT_FALSE(d.has_bias());
  const auto out = render(d, std::vector<float>(2000, 0.3f));
  EXPECT_EQ(out[0], 0.0f) << "the first sample ends the starting segment";
  EXPECT_GT(out[1], 0.0f);
  // After two segments (some 44 samples each at 1000 Hz) it stays on the shaped constant.
  for (size_t n = 1000; n < out.size(); ++n) {
    ASSERT_NEAR(out[n], T::eval(0.6f), 1e-5) << n;
  }
  // Moves are straight lines: second differences vanish inside a segment.
  DistoDspRandWalk e;
  setup(e, 44100, 1, 0, 0);
  const auto walk = render(e, sine(PERIOD * 40, 0.8, PERIOD));
  int straight = 0;
  for (size_t n = 2; n < walk.size(); ++n) {
    straight += (std::fabs(walk[n] - 2 * walk[n - 1] + walk[n - 2]) < 1e-6f) ? 1 : 0;
  }
  EXPECT_GT(straight, int(walk.size()) * 9 / 10);
  // Two objects walk alike.
  DistoDspRandWalk f;
  setup(f, 44100, 1, 0, 0);
  EXPECT_EQ(render(f, sine(PERIOD * 40, 0.8, PERIOD)), walk);
}

TEST(Algo4, SuspenderBeltFoldsTheTableLimits) {
  DistoDspSuspenderBelt d;
  setup(d, 44100, 1000);
  const auto out = render(d, sine(PERIOD * 10, 1.0, PERIOD));
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.4999995f);
  EXPECT_EQ(*std::min_element(out.begin(), out.end()), -1.4999995f);
  EXPECT_EQ(d.process_sample(0), 0.0f);
  struct Case {
    float y;
    float folded;
  };
  for (const Case& c : {Case{0.25f, 0.5f}, Case{0.5f, 0.75f}, Case{0.75f, 1}, Case{1, 1}, Case{-0.25f, -0.5f},
                        Case{1e-38f, 0}, Case{0.0625f, 0.25f}}) {
    EXPECT_EQ(DistoDspSuspenderBelt::fold(c.y), c.folded) << c.y;
  }
  EXPECT_NEAR(DistoDspSuspenderBelt::fold(0.9f), 1.3f, 1e-6);
}

TEST(Algo4, ValveHeadroomShapesThePositiveHalf) {
  DistoDspValve d;
  setup(d, 44100, 1, 0, 0);  // h = 4
  EXPECT_FLOAT_EQ(d.process_sample(2), 1.8132012f);
  EXPECT_FLOAT_EQ(d.process_sample(-2), -0.9640277f);
  // h = 1: both halves the same tanh, so a sine keeps odd harmonics only.
  setup(d, 48000, 1, 0, 1);
  EXPECT_FLOAT_EQ(d.get_headroom(), 1);
  const auto sym = render(d, sine(PERIOD * 50, 2.0, PERIOD));
  const double f1 = to_db(harmonic_amp(sym, PERIOD, 1));
  for (int h : {0, 2, 4}) {
    EXPECT_LT(to_db(harmonic_amp(sym, PERIOD, h)) - f1, -90) << h;
  }
  // h = 4: the asymmetry shows as a mean and even harmonics.
  setup(d, 48000, 1, 0, 0);
  const auto asym = render(d, sine(PERIOD * 50, 2.0, PERIOD));
  EXPECT_GT(to_db(harmonic_amp(asym, PERIOD, 2)) - to_db(harmonic_amp(asym, PERIOD, 1)), -30);
  // At a pre-gain of 1000 the headroom never falls below 10.
  setup(d, 48000, 1000, 0, 1);
  EXPECT_FLOAT_EQ(d.get_headroom(), 10);
  const auto loud = render(d, sine(PERIOD * 10, 1.0, PERIOD));
  EXPECT_NEAR(*std::max_element(loud.begin(), loud.end()), 10, 1e-3);
  EXPECT_NEAR(*std::min_element(loud.begin(), loud.end()), -1, 1e-3);
  // Until the update the old headroom holds.
  d.set_additional_parameter(0);
  EXPECT_FLOAT_EQ(d.get_headroom(), 10);
}

TEST(Algo4, ZippyStepsAndSilence) {
  struct Case {
    float a;
    int steps;
    float dt;
  };
  for (const Case& c : {Case{1, 5, 0.02f}, Case{0.5f, 1, 0.01f}, Case{0, 1, 0.001f}}) {
    DistoDspZippy d;
    setup(d, 44100, 1, 0, c.a);
    EXPECT_EQ(d.get_nbr_iterations(), c.steps) << c.a;
    EXPECT_NEAR(d.get_dt(), c.dt, 1e-7) << c.a;
    // Silence in, silence out, whatever the attractor does.
    for (float y : render(d, std::vector<float>(4410, 0.0f))) {
      ASSERT_EQ(y, 0.0f);
    }
  }
  // Same speed in seconds at 4x the rate.
  DistoDspZippy o;
  setup(o, 4 * 44100, 1, 0, 1);
  EXPECT_EQ(o.get_nbr_iterations(), 2);
  EXPECT_NEAR(o.get_dt(), 0.0125f, 1e-7);
  // With a bias the shaped constant carries a chaotic part scaled by its level.
  using T = DistoDspZippy::Table;
  DistoDspZippy d;
  setup(d, 44100, 1, 0.5f, 1);
  const auto out = render(d, std::vector<float>(44100, 0.0f));
  double mean = 0;
  for (float y : out) {
    mean += y;
  }
  mean /= double(out.size());
  double var = 0;
  for (float y : out) {
    var += (y - mean) * (y - mean);
  }
  EXPECT_GT(std::sqrt(var / double(out.size())), 0.05);
  EXPECT_NEAR(mean, T::eval(0.5f), 0.25);
}

}  // namespace
