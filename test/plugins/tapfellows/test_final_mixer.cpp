// The final mixer on small rendered chunks: line inputs and outputs for known gains, ramps
// over one control period, mutes, the sustained loop and the request rule.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "tapfellows/FinalMixer.h"

namespace {

struct MixerRig {
  static constexpr long N = 256;
  FinalMixer mixer;
  std::vector<float> ml = std::vector<float>(N, 0.0f);
  std::vector<float> mr = std::vector<float>(N, 0.0f);
  std::vector<float> in0 = std::vector<float>(N, 0.0f);
  std::vector<float> in1 = std::vector<float>(N, 0.0f);
  std::vector<float> y0 = std::vector<float>(N, 0.0f);
  std::vector<float> y1 = std::vector<float>(N, 0.0f);

  MixerRig() { mixer.set_default_state(); }

  // One chunk of n frames with constant inputs: tap output (l, r), line outputs (a, b).
  void run(long n, float l, float r, float a, float b) {
    std::fill(ml.begin(), ml.end(), l);
    std::fill(mr.begin(), mr.end(), r);
    std::fill(y0.begin(), y0.end(), a);
    std::fill(y1.begin(), y1.end(), b);
    mixer.set_mix_buf(0, ml.data());
    mixer.set_mix_buf(1, mr.data());
    mixer.set_line_buf(0, in0.data());
    mixer.set_line_buf(1, in1.data());
    mixer.set_fdbk_buf(0, y0.data());
    mixer.set_fdbk_buf(1, y1.data());
    mixer.process_feedback(n);
    mixer.process_output(n);
  }
  // A whole control period that takes the settings into use, then a steady one.
  void settle(float l, float r, float a, float b) {
    mixer.tick(N);
    run(N, l, r, a, b);
    mixer.tick(N);
    run(N, l, r, a, b);
  }
};

TEST(FinalMixer, OneLineFeedsTheSumAndMixesTheRecirculation) {
  MixerRig rig;
  rig.mixer.set_level(0, 1.0f);
  rig.mixer.set_pan(0, 0.0f);
  rig.mixer.set_feedback(0, 0.5f);
  rig.settle(0.25f, 0.5f, 0.125f, 0.0f);
  EXPECT_FLOAT_EQ(rig.in0[10], 0.25f + 0.5f + 0.5f * 0.125f);
  EXPECT_FLOAT_EQ(rig.ml[10], 0.25f + 0.25f * 0.125f);
  EXPECT_FLOAT_EQ(rig.mr[10], 0.5f + 0.25f * 0.125f);
}

// The one-pass steady mix of one line and of two (four frames a step, then frame by frame) gives
// what the two passes give, bit for bit, at every chunk length around the step's edges.
TEST(FinalMixer, OnePassSteadyMixMatchesTheTwoPassesAtAnyChunkLength) {
  for (const bool dual : {false, true}) {
    MixerRig one;
    MixerRig two;
    for (MixerRig* rig : {&one, &two}) {
      rig->mixer.set_mode(dual);
      rig->mixer.set_level(0, 0.8f);
      rig->mixer.set_pan(0, -0.3f);
      rig->mixer.set_feedback(0, 0.6f);
      rig->mixer.set_level(1, 0.45f);
      rig->mixer.set_pan(1, 0.7f);
      rig->mixer.set_feedback(1, -0.35f);
      rig->mixer.set_fdbk_sep(0.3f);
      rig->mixer.set_dry_level(0.7f);
      rig->settle(0.25f, -0.5f, 0.125f, -0.375f);
      ASSERT_FALSE(rig->mixer.is_ramping());
      ASSERT_EQ(rig->mixer.runs_two_lines(), dual);
    }
    const auto sig = [](long i, unsigned c) {
      return float(int((std::uint32_t(i) * 2654435761u + c * 40503u) >> 16 & 0xFFFF) - 32768) / 20000.0f;
    };
    for (long n : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 13L, 64L, 255L}) {
      for (MixerRig* rig : {&one, &two}) {
        for (long i = 0; i < n; ++i) {
          rig->ml[std::size_t(i)] = sig(i + n, 1);
          rig->mr[std::size_t(i)] = sig(i + n, 2);
          rig->y0[std::size_t(i)] = sig(i + n, 3);
          rig->y1[std::size_t(i)] = sig(i + n, 4);
        }
        rig->mixer.set_mix_buf(0, rig->ml.data());
        rig->mixer.set_mix_buf(1, rig->mr.data());
        rig->mixer.set_line_buf(0, rig->in0.data());
        rig->mixer.set_line_buf(1, rig->in1.data());
        rig->mixer.set_fdbk_buf(0, rig->y0.data());
        rig->mixer.set_fdbk_buf(1, rig->y1.data());
      }
      if (dual) {
        one.mixer.process_two_lines(n);
      } else {
        one.mixer.process_single_line(n);
      }
      two.mixer.process_feedback(n);
      two.mixer.process_output(n);
      for (long i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(i);
        for (const auto& [x, y] : {std::pair{&one.in0, &two.in0}, std::pair{&one.in1, &two.in1},
                                   std::pair{&one.ml, &two.ml}, std::pair{&one.mr, &two.mr}}) {
          ASSERT_EQ(std::bit_cast<std::uint32_t>((*x)[k]), std::bit_cast<std::uint32_t>((*y)[k]))
              << dual << " " << n << " " << i;
        }
      }
    }
  }
}

TEST(FinalMixer, TwoLinesCrossFeedBySeparation) {
  struct Case {
    float sep;
    float in0;  // line input with left 1, right 2, y0 = 0.5, y1 = 0.25, feedbacks 1
    float in1;
  };
  const Case cases[] = {{0.0f, 1.0f + 0.5f, 2.0f + 0.25f}, {1.0f, 1.0f + 0.25f, 2.0f + 0.5f},
                        {0.5f, 1.0f + 0.375f, 2.0f + 0.375f}};
  for (const Case& c : cases) {
    MixerRig rig;
    rig.mixer.set_mode(true);
    for (int k = 0; k < 2; ++k) {
      rig.mixer.set_level(k, 1.0f);
      rig.mixer.set_feedback(k, 1.0f);
    }
    rig.mixer.set_pan(0, -1.0f);
    rig.mixer.set_pan(1, 1.0f);
    rig.mixer.set_fdbk_sep(c.sep);
    rig.settle(1.0f, 2.0f, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(rig.in0[0], c.in0) << c.sep;
    EXPECT_FLOAT_EQ(rig.in1[0], c.in1) << c.sep;
    if (c.sep == 0.5f) {
      // Every output gain is 0.5: each line is heard half through either line's pan.
      EXPECT_FLOAT_EQ(rig.ml[0], 1.0f + 0.5f * 0.5f + 0.5f * 0.25f);
      EXPECT_FLOAT_EQ(rig.mr[0], 2.0f + 0.5f * 0.5f + 0.5f * 0.25f);
    }
  }
}

TEST(FinalMixer, ChangedGainRampsLinearlyOverOnePeriodAcrossChunks) {
  MixerRig rig;
  rig.mixer.set_level(0, 1.0f);
  rig.mixer.set_pan(0, 0.0f);
  rig.mixer.set_feedback(0, 0.0f);
  rig.settle(0, 0, 1, 0);
  rig.mixer.set_feedback(0, 1.0f);
  rig.mixer.tick(256);
  EXPECT_TRUE(rig.mixer.is_ramping());
  std::vector<float> in;
  for (long part : {100L, 156L}) {
    rig.run(part, 0, 0, 1, 0);
    in.insert(in.end(), rig.in0.begin(), rig.in0.begin() + part);
  }
  for (long i = 0; i < 256; ++i) EXPECT_NEAR(in[std::size_t(i)], float(i) / 256, 1e-5) << i;
  rig.mixer.tick(256);
  EXPECT_FALSE(rig.mixer.is_ramping());
  rig.run(256, 0, 0, 1, 0);
  EXPECT_FLOAT_EQ(rig.in0[0], 1.0f);
}

TEST(FinalMixer, MuteSilencesTheLineButKeepsItRecirculating) {
  MixerRig rig;
  rig.mixer.set_level(0, 1.0f);
  rig.mixer.set_pan(0, 0.0f);
  rig.mixer.set_feedback(0, 0.5f);
  rig.mixer.set_mute(0, true);
  rig.settle(0, 0, 1, 0);
  EXPECT_FLOAT_EQ(rig.ml[0], 0.0f);
  EXPECT_FLOAT_EQ(rig.in0[0], 0.5f);
  rig.mixer.set_mute(0, false);
  rig.mixer.tick(256);
  rig.run(256, 0, 0, 1, 0);
  EXPECT_NEAR(rig.ml[128], 0.25f * 128 / 256, 1e-5);
}

TEST(FinalMixer, SustainedLoopRecirculatesOnlyAndFadesTheDry) {
  MixerRig rig;
  rig.mixer.set_level(0, 1.0f);
  rig.mixer.set_pan(0, 0.0f);
  rig.mixer.set_feedback(0, 0.3f);
  rig.settle(1, 1, 0, 0);
  rig.mixer.set_sustained_loop(true);
  rig.mixer.tick(256);
  rig.run(256, 1, 1, 0.5f, 0);
  EXPECT_FLOAT_EQ(rig.in0[0], 0.5f);  // pure recirculation at feedback 1, at once
  // Dry 1 -> 0 and output gain 0.15 -> 0.5 ramp together over the period.
  EXPECT_NEAR(rig.ml[0], 1.0f + 0.5f * 0.15f, 1e-5);
  EXPECT_NEAR(rig.ml[128], 0.5f + 0.5f * 0.325f, 1e-5);
  rig.mixer.tick(256);
  rig.run(256, 1, 1, 0.5f, 0);
  EXPECT_FLOAT_EQ(rig.ml[0], 0.25f);  // dry gone, line heard at level 1, pan centre
}

TEST(FinalMixer, RequestRule) {
  MixerRig rig;
  rig.mixer.set_level(0, 1.0f);
  rig.mixer.set_pan(0, 0.0f);
  rig.mixer.set_feedback(0, 1.0f);
  rig.settle(0, 0, 1, 0);
  // The value in use marks nothing: no ramp.
  rig.mixer.set_level(0, 1.0f);
  rig.mixer.tick(256);
  EXPECT_FALSE(rig.mixer.is_ramping());
  // A later request back to the value in use replaces an earlier pending one.
  rig.mixer.set_level(0, 0.2f);
  rig.mixer.set_level(0, 1.0f);
  rig.settle(0, 0, 1, 0);
  EXPECT_FLOAT_EQ(rig.ml[0], 0.5f);
}

TEST(FinalMixer, DefaultStateKeepsBothLinesSilent) {
  MixerRig rig;
  rig.mixer.set_mode(true);
  rig.settle(0.5f, 0.25f, 1, 1);
  EXPECT_FLOAT_EQ(rig.ml[0], 0.5f);
  EXPECT_FLOAT_EQ(rig.mr[0], 0.25f);
}

}  // namespace
