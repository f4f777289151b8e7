/*
 * Exercises a tube simulation made of three stages in series, each with its own copy of a
 * distortion algorithm. Linear behaviour is measured around an identity algorithm, so that
 * filters, gains and the bias loop show alone; tanh takes its place where a nonlinearity has to
 * run. Frequency tests drive one stage directly and compare sine amplitudes, while other tests
 * render the whole chain or read back what the setters stored. The stages keep filter state
 * between calls, so exact comparisons use separate instances, set up alike and fed the same
 * samples in the same order.
 */
#include "grindace/DistoDspAmpTubeSim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "GrindaceTestSupport.h"
#include "support/AllocCounter.h"

namespace {

using grtest::IdentityAlgo;
using grtest::TanhAlgo;

using grtest::start;

// Gain of one stage of the wrapper for a sine at freq, measured on the settled second half.
template <class A>
double stage_gain(TubeStage<A>& st, double freq, double fs) {
  // One second of samples: the filters settle during the first second, and the measured one holds
  // whole cycles of any integer frequency.
  const long len = long(fs);
  const auto in = dsptest::make_sine(freq, fs, 2 * len, 0.01);
  std::vector<float> out(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    out[i] = st.process_sample(in[i]);
  }
  // Input and output are measured over the same window, so the drive level of 0.01 cancels. The
  // stage keeps the state this run leaves in it.
  return dsptest::tone_amp(out.data() + len, len, freq, fs) / dsptest::tone_amp(in.data() + len, len, freq, fs);
}

TEST(DistoDspAmpTubeSim, InputLowPassesSitAtTheirCutOffsAtEveryRate) {
  struct Case {
    float fs;
    double c1;
    double c23;
  };
  // Expected cut-offs are 22000 and 6531 Hz, held at 0.499 of the sample rate: 0.499 x 32000 =
  // 15968 limits the first stage, and at 11025 Hz the limit of 5501.475 applies to all three.
  const Case cases[] = {
      {32000, 15968, 6531}, {44100, 22000, 6531}, {48000, 22000, 6531}, {192000, 22000, 6531},
      {11025, 5501.475, 5501.475},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fs);
    DistoDspAmpTubeSim<IdentityAlgo> w;
    start(w, c.fs);
    w.set_pre_gain(1);
    for (int k = 0; k < 3; ++k) {
      // Bias 0: the loop is idle, the stage is its input low-pass and the 31 Hz high-pass.
      const double f = (k == 0) ? c.c1 : c.c23;
      // Magnitude of a first-order high-pass at 31 Hz. Dividing by it leaves the input low-pass,
      // whose gain at its cut-off is 1/sqrt(2), or -3.0103 dB.
      const double hp = 1.0 / std::sqrt(1.0 + (31.0 / f) * (31.0 / f));
      EXPECT_NEAR(dsptest::to_db(stage_gain(w.use_stage(k), f, c.fs) / hp), -3.0103, 0.01) << "stage " << k;
    }
  }
}

TEST(DistoDspAmpTubeSim, BiasLoopLowPassesAt86122And158Hz) {
  const float fs = 44100;
  const double cut[3] = {86, 122, 158};
  for (int k = 0; k < 3; ++k) {
    DistoDspAmpTubeSim<IdentityAlgo> idle;
    DistoDspAmpTubeSim<IdentityAlgo> loop;
    start(idle, fs);
    start(loop, fs);
    idle.set_pre_gain(1);
    loop.set_pre_gain(1);
    loop.set_bias(1);  // feedback 1: the stage divides by 1 + (the loop low-pass, one sample late)
    const double w = 2 * std::numbers::pi * cut[k] / fs;
    // A first-order low-pass at its cut-off is 1 / (1 + j) = 0.5 - 0.5j.
    const std::complex<double> lp_at_cut(0.5, -0.5);
    // The one-sample delay turns the loop signal by -w. At 86 Hz w is 0.01225 and the result
    // 0.634, against 0.6325 without the delay; at 158 Hz the delay moves the result by more than
    // the tolerance below.
    const double expected = 1.0 / std::abs(1.0 + std::polar(1.0, -w) * lp_at_cut);
    // Both stages share the input filter and the high-pass, so the ratio cancels them and leaves
    // the loop.
    const double ratio = stage_gain(loop.use_stage(k), cut[k], fs) / stage_gain(idle.use_stage(k), cut[k], fs);
    EXPECT_NEAR(ratio, expected, 0.002) << "stage " << k;
  }
}

TEST(DistoDspAmpTubeSim, PreGainSplitsEvenlyOverTheStages) {
  struct Case {
    float g;
    float stage;
  };
  // Each stage gets the cube root of the pre-gain: 2 x 2 x 2 = 8, and 0.7937005 cubed is 0.5.
  // Negative and NaN pre-gains give 0.
  const Case cases[] = {{8, 2}, {0.5f, 0.7937005f}, {1, 1}, {0, 0}, {-1, 0}, {std::nanf(""), 0}};
  for (const Case& c : cases) {
    DistoDspAmpTubeSim<IdentityAlgo> w;
    start(w);
    w.set_pre_gain(c.g);
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(w.use_stage(k)._gain, c.stage) << c.g;
    }
  }
  // Rendered: pre-gain 8 gives eight times the level of pre-gain 1 around an identity.
  DistoDspAmpTubeSim<IdentityAlgo> a;
  DistoDspAmpTubeSim<IdentityAlgo> b;
  start(a);
  start(b);
  a.set_pre_gain(1);
  b.set_pre_gain(8);
  const auto in = dsptest::make_sine(1000, 44100, 8820, 0.01);
  const auto ya = grtest::render(a, in);
  const auto yb = grtest::render(b, in);
  // The first 4410 samples let the filters settle; the other 4410 span 100 whole periods of 1000
  // Hz, so the RMS has no partial-cycle error.
  EXPECT_NEAR(dsptest::rms(yb.data() + 4410, 4410) / dsptest::rms(ya.data() + 4410, 4410), 8.0, 1e-4);
}

TEST(DistoDspAmpTubeSim, BiasGivesEachStageItsLoopTerms) {
  struct Case {
    float bias;
    float offset;
    float feedback;
  };
  // For b >= 0 the values fit offset b * b and feedback b * (2 - b): 0.5 gives 0.25 and 0.75. For
  // negative b, with a = -b, they fit offset a - a * a / 2 and feedback -a * a / 2: -0.5 gives
  // 0.375 and -0.125.
  const Case cases[] = {{1, 1, 1},         {0.5f, 0.25f, 0.75f},      {0.25f, 0.0625f, 0.4375f}, {0, 0, 0},
                        {-0.25f, 0.21875f, -0.03125f}, {-0.5f, 0.375f, -0.125f}, {-1, 0.5f, -0.5f}};
  for (const Case& c : cases) {
    DistoDspAmpTubeSim<IdentityAlgo> w;
    w.set_bias(c.bias);
    for (int k = 0; k < 3; ++k) {
      // Exact comparison works because these values are short binary fractions, held by a float
      // without rounding.
      EXPECT_EQ(w.use_stage(k)._bias_offset, c.offset) << c.bias;
      EXPECT_EQ(w.use_stage(k)._bias_feedback, c.feedback) << c.bias;
    }
  }
}

TEST(DistoDspAmpTubeSim, BlockFormsAndPerSampleFormAreBitIdentical) {
  auto setup = [](DistoDspAmpTubeSim<TanhAlgo>& w) {
    start(w);
    w.set_pre_gain(8);
    w.set_bias(-0.5f);
  };
  DistoDspAmpTubeSim<TanhAlgo> a, b, c, d;
  for (auto* w : {&a, &b, &c, &d}) {
    setup(*w);
  }
  const auto in = dsptest::noise(3000, 7);
  const auto keep = in;
  std::vector<float> ya(in.size()), yc(in.size());
  DistoDspInterface& ia = a;
  DistoDspInterface& ib = b;
  DistoDspInterface& ic = c;
  ia.process_block(ya.data(), in.data(), 1000);
  // An empty block between two real ones must not disturb the state carried across the cut.
  ia.process_block(ya.data() + 1000, in.data() + 1000, 0);
  ia.process_block(ya.data() + 1000, in.data() + 1000, 2000);
  EXPECT_EQ(in, keep);
  auto yb = in;
  ib.process_block(yb.data(), 1);
  ib.process_block(yb.data() + 1, 2999);
  for (size_t i = 0; i < in.size(); ++i) {
    yc[i] = ic.process_sample(in[i]);
  }
  // Compares bits, which also tells +0 from -0, unlike a float comparison.
  EXPECT_EQ(std::memcmp(ya.data(), yb.data(), ya.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(ya.data(), yc.data(), ya.size() * sizeof(float)), 0);
  // The state left behind is the same too: the next samples agree.
  for (int i = 0; i < 50; ++i) {
    const float x = 0.3f * float(i % 7) - 0.9f;
    const float r = ia.process_sample(x);
    EXPECT_EQ(r, ib.process_sample(x));
    EXPECT_EQ(r, ic.process_sample(x));
  }
  // A block of 0 samples changes nothing.
  DistoDspInterface& id = d;
  float dummy = 5;
  // This instance has rendered nothing yet, so any state touched by the empty blocks would show in
  // the full render compared below.
  id.process_block(&dummy, 0);
  id.process_block(&dummy, &dummy, 0);
  EXPECT_EQ(dummy, 5);
  std::vector<float> yd(in.size());
  id.process_block(yd.data(), in.data(), 3000);
  EXPECT_EQ(yd, ya);
}

TEST(DistoDspAmpTubeSim, TubeFormIsSilentAndCapabilitiesFollowTheAlgorithm) {
  DistoDspAmpTubeSim<TanhAlgo> w;
  start(w);
  DistoDspInterface& d = w;
  for (float x : {0.0f, 0.5f, -3.0f, 100.0f}) {
    EXPECT_EQ(d.process_sample_tube(x), 0.0f);
  }
  EXPECT_TRUE(d.has_bias());
  EXPECT_TRUE(d.has_additional_parameter());
  DistoDspAmpTubeSim<TanhAlgo> no_param;
  // Clearing the flag in all three stages keeps the answer independent of which stage the wrapper
  // asks.
  for (int k = 0; k < 3; ++k) {
    no_param.use_stage(k).use_algo()._has_param = false;
  }
  EXPECT_FALSE(static_cast<DistoDspInterface&>(no_param).has_additional_parameter());
  EXPECT_TRUE(static_cast<DistoDspInterface&>(no_param).has_bias());
}

TEST(DistoDspAmpTubeSim, ParameterAndRateReachEveryAlgorithmWithAnUpdate) {
  DistoDspAmpTubeSim<IdentityAlgo> w;
  DistoDspInterface& d = w;
  d.set_additional_parameter(0.375f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(w.use_stage(k).use_algo()._param, 0.375f);
    // Without a call to start() the counters begin at 0, so each setter accounts for exactly one
    // update.
    EXPECT_EQ(w.use_stage(k).use_algo()._nbr_update, 1);
  }
  d.set_sample_freq(96000);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(w.use_stage(k).use_algo()._fs, 96000.0f);
    EXPECT_EQ(w.use_stage(k).use_algo()._nbr_update, 2);
  }
  // The wrapper's own update does nothing.
  d.update();
  EXPECT_EQ(w.use_stage(0).use_algo()._nbr_update, 2);
}

TEST(DistoDspAmpTubeSim, StaysStableAtLowSampleRates) {
  // At these rates 0.499 of the rate is below 6531 Hz (6487 at 13000), so all three input
  // low-passes sit at their limit just under half the rate.
  for (float fs : {8000.0f, 11025.0f, 13000.0f}) {
    SCOPED_TRACE(fs);
    DistoDspAmpTubeSim<TanhAlgo> w;
    start(w, fs);
    w.set_pre_gain(20);
    w.set_bias(0.3f);
    auto in = dsptest::noise(long(fs) * 2, 3);
    const auto out = grtest::render(w, in);
    double peak = 0;
    for (float y : out) {
      // Checked before the peak, because std::max(peak, NaN) returns peak and would hide a NaN.
      ASSERT_TRUE(std::isfinite(y));
      peak = std::max(peak, double(std::fabs(y)));
    }
    EXPECT_LT(peak, 4.0);
    // A silent output would meet the peak bound too; this rules it out.
    EXPECT_GT(dsptest::rms(out.data() + long(fs), long(fs)), 0.01);
  }
}

TEST(DistoDspAmpTubeSim, ClearingReturnsTheSignalStateOfConstruction) {
  DistoDspAmpTubeSim<TanhAlgo> used;
  DistoDspAmpTubeSim<TanhAlgo> fresh;
  for (auto* w : {&used, &fresh}) {
    start(*w);
    w->set_pre_gain(4);
    w->set_bias(0.5f);
  }
  grtest::render(used, dsptest::noise(2000, 11));
  // A NaN in the stages' memories goes with the clear.
  std::vector<float> nan_in(5, std::numeric_limits<float>::quiet_NaN());
  // A NaN does not decay out of a recursive filter, so only an actual reset of the memories lets
  // the renders below match.
  grtest::render(used, nan_in);
  static_cast<DistoDspInterface&>(used).clear_buffers();
  const auto in = dsptest::make_sine(440, 44100, 2000, 0.7);
  EXPECT_EQ(grtest::render(used, in), grtest::render(fresh, in));
  EXPECT_EQ(used.use_stage(2).use_algo()._nbr_clear, 1);
}

TEST(DistoDspAmpTubeSim, ProcessingAndSettersAllocateNothing) {
  DistoDspAmpTubeSim<TanhAlgo> w;
  start(w);
  std::vector<float> buf(512, 0.25f);
  DistoDspInterface& d = w;
  // Counting starts after the wrapper and the buffer exist, which keeps their own allocations out
  // of the count.
  zolt::test::AllocCounter c;
  d.set_pre_gain(3);
  d.set_bias(-0.2f);
  d.set_additional_parameter(0.4f);
  d.set_sample_freq(48000);
  d.update();
  d.process_block(buf.data(), long(buf.size()));
  d.process_block(buf.data(), buf.data(), long(buf.size()));
  d.process_sample(0.1f);
  d.clear_buffers();
  EXPECT_EQ(c.count(), 0);
}

}  // namespace

// A burst, then silence: the input low-passes decay below the normal range, and their
// memories are flushed rather than left running on subnormal numbers.
TEST(DistoDspAmpTubeSim, SilenceAfterABurstLeavesNoSubnormalMemory) {
  DistoDspAmpTubeSim<TanhAlgo> w;
  start(w);
  w.set_pre_gain(4);
  grtest::render(w, dsptest::noise(2000, 5));
  long subnormal = 0;
  const std::vector<float> quiet(512, 0.0f);
  // Memories are inspected after each block, since a decaying value may be subnormal for a while
  // and then reach 0 before the end.
  for (int b = 0; b < 400; ++b) {
    grtest::render(w, quiet);
    for (int k = 0; k < 3; ++k) {
      const dsp::OnePoleS& a = w.use_stage(k).use_filter_in();
      // Adds at most 1 per stage and block, even when both memories are subnormal.
      subnormal += std::fpclassify(a.get_mem_x()) == FP_SUBNORMAL || std::fpclassify(a.get_mem_y()) == FP_SUBNORMAL;
    }
  }
  EXPECT_EQ(subnormal, 0) << "blocks x stages with a subnormal input memory";
}
