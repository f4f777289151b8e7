// The delay-line distortion on rendered sines: level compensation and limiting, harmonics of
// both shapers, the level cross-fade, the post-gain ramp, the table ends and the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "lib/rezi/mod/StubDsp.h"
#include "tapfellows/DistortionStage.h"

namespace {

using tfl_test::FS;

enum { K_TYPE = 0, K_LVL = 1 };

struct DistoRig {
  rezi::test::StubDsp dsp;
  DistortionStage stage;

  DistoRig(double type = 0, double lvl = 0) {
    dsp.get_time_unit().set_tempo(120);
    stage.init(0, dsp);
    stage.set_sample_freq(float(FS));
    stage.set_default_state();
    param(K_TYPE).set_val(type);
    param(K_LVL).set_val(lvl);
    stage.clear_buffers();
  }
  rezi::NormalizedParamInterface& param(int k) { return dsp.use_param(k); }
  std::vector<float> render(std::vector<float> buf) {
    for (std::size_t pos = 0; pos < buf.size(); pos += 256) {
      stage.tick(256);
      stage.process_block(&buf[pos], 256);
    }
    return buf;
  }
};

constexpr long LEN = 16384;
constexpr long TAIL = 8192;  // measured after the 0.05 s detectors settled
const float* tail(const std::vector<float>& v) { return &v[std::size_t(LEN - TAIL)]; }

TEST(DistortionStage, LevelZeroPassesQuietSignalsAndLimitsLoudOnes) {
  DistoRig rig;
  const auto quiet = tfl_test::sine(441, LEN, 0.5);
  const auto out = rig.render(quiet);
  EXPECT_EQ(out, quiet);  // bit for bit
  DistoRig loud_rig;
  const auto loud = loud_rig.render(tfl_test::sine(441, LEN, 2.0));
  EXPECT_NEAR(tfl_test::rms(tail(loud), TAIL), 0.75, 0.01);
  DistoRig silent_rig;
  const auto silent = silent_rig.render(std::vector<float>(LEN, 0.0f));
  for (float v : silent) ASSERT_EQ(v, 0.0f);
}

// A steady level in a host's short blocks settles the gain: a loud one stays limited block
// after block (the gain steady below 1 still applies), a quiet one passes bit for bit.
TEST(DistortionStage, SteadyLevelInShortBlocksKeepsItsGain) {
  struct Case {
    float level;
    float expected;
  };
  for (const Case c : {Case{2.0f, 0.75f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.level);
    DistoRig rig;
    constexpr long BLOCK = 8;
    std::vector<float> buf(BLOCK);
    for (long pos = 0; pos < 2 * long(FS); pos += BLOCK) {
      if (pos % 256 == 0) rig.stage.tick(256);
      std::fill(buf.begin(), buf.end(), c.level);
      rig.stage.process_block(buf.data(), BLOCK);
    }
    for (float v : buf) EXPECT_NEAR(v, c.expected, 1e-4);
    if (c.level == c.expected) {
      EXPECT_EQ(buf, std::vector<float>(BLOCK, c.level));  // bit for bit
    }
  }
}

TEST(DistortionStage, ShapersAddHarmonicsAndKeepTheLevel) {
  const struct {
    double type;
    double lvl;
    double amp;
    double h3_min;  // third harmonic relative to the fundamental
    double h3_max;
  } cases[] = {
      {0, 1, 0.5, 0.25, 0.4},      // near-square
      {1, 0.1, 0.05, 0.0, 0.001},  // nearly linear sine at 0.65 x
      {1, 1, 0.5, 0.1, 10},        // folded
      {0.5, 0.6, 0.5, 0.05, 10},   // both shapers
  };
  for (const auto& c : cases) {
    DistoRig rig(c.type, c.lvl);
    const auto in = tfl_test::sine(441, LEN, c.amp);
    const auto out = rig.render(in);
    const double h1 = tfl_test::tone_amp(tail(out), TAIL, 441);
    const double h3 = tfl_test::tone_amp(tail(out), TAIL, 1323);
    EXPECT_GT(h3 / h1, c.h3_min) << c.type << " " << c.lvl;
    EXPECT_LT(h3 / h1, c.h3_max) << c.type << " " << c.lvl;
    EXPECT_NEAR(tfl_test::rms(tail(out), TAIL), tfl_test::rms(tail(in), TAIL), 0.01 * c.amp) << c.type << " " << c.lvl;
  }
}

// DC through the shaping alone: before the change it reads the old shaping, over the next 256
// frames it blends linearly into the new one, then stays there.
TEST(DistortionStage, LevelChangeCrossFadesOverOneTick) {
  const auto steady = [](double lvl) {
    DistoRig rig(0, lvl);
    std::vector<float> buf(256, 0.05f);
    rig.stage.tick(256);
    rig.stage.process_disto(buf.data(), 256);
    return buf[0];
  };
  const float y_old = steady(0.2);
  const float y_new = steady(0.8);
  DistoRig rig(0, 0.2);
  rig.param(K_LVL).set_val(0.8);
  std::vector<float> buf(256, 0.05f);
  rig.stage.tick(256);
  rig.stage.process_disto(buf.data(), 256);
  for (long k = 0; k < 256; ++k) {
    const float a = float(k) / 256;
    ASSERT_NEAR(buf[std::size_t(k)], y_old * (1 - a) + y_new * a, 1e-4) << k;
  }
  std::fill(buf.begin(), buf.end(), 0.05f);
  rig.stage.tick(256);
  rig.stage.process_disto(buf.data(), 256);
  EXPECT_FLOAT_EQ(buf[0], y_new);
  EXPECT_FLOAT_EQ(buf[255], y_new);
}

// While the level is 0 the output detector is the input's, so that a level leaving 0 starts
// from the signal's RMS: a stage whose shaper ran before a time at level 0 and one whose shaper
// never ran give the same blocks from the level leaving 0 on, through a second leave.
TEST(DistortionStage, LevelLeavingZeroStartsFromTheInputDetector) {
  const auto in = tfl_test::sine(220, 256 * 16, 0.9);
  DistoRig shaped(0, 0.6);
  DistoRig plain(0, 0);
  std::vector<float> out_s(in);
  std::vector<float> out_p(in);
  for (long k = 0; k < 16; ++k) {
    if (k == 4) shaped.param(K_LVL).set_val(0);
    for (DistoRig* r : {&shaped, &plain}) {
      if (k == 8 || k == 12) r->param(K_LVL).set_val(0.6);
      if (k == 11) r->param(K_LVL).set_val(0);
      r->stage.tick(256);
      EXPECT_TRUE(r->stage.process_finite_block(&(r == &shaped ? out_s : out_p)[std::size_t(k * 256)], 256));
    }
  }
  EXPECT_FALSE(std::equal(out_s.begin(), out_s.begin() + 4 * 256, out_p.begin()));  // the shaper ran
  EXPECT_TRUE(std::equal(out_s.begin() + 8 * 256, out_s.end(), out_p.begin() + 8 * 256));
  EXPECT_FALSE(std::equal(out_p.begin() + 8 * 256, out_p.begin() + 9 * 256, in.begin() + 8 * 256));
}

TEST(DistortionStage, PostGainRampsAcrossTheBlock) {
  std::vector<float> buf(4, 1.0f);
  DistortionStage::process_post_gain(buf.data(), 4, 0.5f, 1.0f);
  EXPECT_EQ(buf, (std::vector<float>{0.5f, 0.625f, 0.75f, 0.875f}));
  buf.assign(4, 1.0f);
  DistortionStage::process_post_gain(buf.data(), 4, 0.0f, 0.5f);
  EXPECT_EQ(buf, (std::vector<float>(4, 0.5f)));
  DistortionStage::process_post_gain(buf.data(), 4, 0.5f, 0.0f);
  EXPECT_EQ(buf, (std::vector<float>(4, 0.0f)));
}

// A delay line takes a block through process_finite_block and looks at it sample by sample only
// when that refuses it. Against a twin stage run with process_block: a finite block (even a
// near-overflow one) comes out the same, state included; a block with a NaN or an infinity
// anywhere is refused and leaves the block and the stage as they were. Catches a non-finite
// block let through (its input level is where the look is saved) and a refused block that
// moved the input detector.
TEST(DistortionStage, FiniteBlockPathMatchesTheFullOneAndRefusesNonFiniteBlocks) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    long pos;  // the sample set to val, -1 for none
    float val;
    bool finite;
  };
  const Case cases[] = {{-1, 0, true},   {0, 3e38f, true},  {0, nan, false}, {3, -nan, false},
                        {7, inf, false}, {5, -inf, false},  {255, nan, false}};
  for (const double lvl : {0.0, 0.7}) {
    for (const long len : {8L, 256L}) {
      for (const Case& c : cases) {
        if (c.pos >= len) continue;
        SCOPED_TRACE(testing::Message() << "level " << lvl << ", " << len << " frames, " << c.val << " at " << c.pos);
        DistoRig fast(0.3, lvl);
        DistoRig full(0.3, lvl);
        const auto warm = tfl_test::sine(441, 1024, 1.5);
        EXPECT_EQ(fast.render(warm), full.render(warm));
        std::vector<float> block = tfl_test::sine(441, len, 0.9);
        if (c.pos >= 0) block[std::size_t(c.pos)] = c.val;
        std::vector<float> a = block;
        fast.stage.tick(256);
        full.stage.tick(256);
        const bool taken = fast.stage.process_finite_block(a.data(), len);
        EXPECT_EQ(taken, c.finite);
        if (taken) {
          std::vector<float> b = block;
          full.stage.process_block(b.data(), len);
          EXPECT_EQ(a, b);
        } else {
          for (long i = 0; i < len; ++i) {
            ASSERT_EQ(std::memcmp(&a[std::size_t(i)], &block[std::size_t(i)], sizeof(float)), 0) << i;
          }
        }
        EXPECT_EQ(fast.render(warm), full.render(warm));  // the same state after
      }
    }
  }
}

TEST(DistortionStage, ShapersAreDefinedForEveryFloat) {
  DistoRig rig;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FLOAT_EQ(DistortionStage::shape_overdrive(8.0f), float(std::tanh(8.0)));
  EXPECT_FLOAT_EQ(DistortionStage::shape_overdrive(1e30f), float(std::tanh(8.0)));
  EXPECT_FLOAT_EQ(DistortionStage::shape_overdrive(-8.5f), float(std::tanh(-8.0)));
  EXPECT_NEAR(DistortionStage::shape_overdrive(-8.0f), std::tanh(-8.0), 1e-6);
  EXPECT_NEAR(DistortionStage::shape_overdrive(0.5f), std::tanh(0.5), 0.01);  // unit segments
  EXPECT_EQ(DistortionStage::shape_overdrive(nan), 0.0f);
  EXPECT_EQ(DistortionStage::shape_overdrive(-inf), float(std::tanh(-8.0)));
  EXPECT_NEAR(DistortionStage::shape_puncher(4.0f), 1.0, 1e-3);  // a quarter period
  EXPECT_NEAR(DistortionStage::shape_puncher(-4.0f), -1.0, 1e-3);
  for (const float u : {nan, inf, -inf}) EXPECT_EQ(DistortionStage::shape_puncher(u), 0.0f) << u;
  for (const float u : {3e9f, -3e9f, 1e38f, 1048576.0f + 4}) {
    const float v = DistortionStage::shape_puncher(u);
    EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.001f) << u;
  }
  EXPECT_NEAR(DistortionStage::shape_puncher(1048576.0f + 4), 1.0, 1e-3);
}

TEST(DistortionStage, ParametersAndTexts) {
  DistoRig rig;
  using tfl_test::print;
  using tfl_test::scan;
  EXPECT_EQ(tfl_test::name_of(rig.param(K_TYPE)), "D1 disto type");
  EXPECT_EQ(tfl_test::name_of(rig.param(K_LVL + 3)), "D1 disto lvl LFO WF");
  const int groups[] = {8, 8, 108, 108, 108};
  for (int k = 0; k < DistortionStage::NBR_PARAM; ++k) EXPECT_EQ(rig.param(k).get_index(), groups[k]) << k;
  auto& type = rig.param(K_TYPE);
  auto& lvl = rig.param(K_LVL);
  EXPECT_EQ(print(type, 0.49), "Ovrdrv");
  EXPECT_EQ(print(type, 0.5), "Puncher");
  EXPECT_EQ(print(type, 1.6), "### ERROR ###");
  EXPECT_EQ(print(lvl, 0.5), "50.0");
  EXPECT_EQ(print(lvl, 1), "100.0");
  EXPECT_EQ(print(lvl, 0.123), "12.3");
  EXPECT_DOUBLE_EQ(scan(lvl, "150"), 1.0);
  EXPECT_DOUBLE_EQ(scan(lvl, "25"), 0.25);
  EXPECT_TRUE(std::isnan(scan(lvl, "nan")));
  EXPECT_TRUE(std::isnan(scan(lvl, "inf")));
  EXPECT_TRUE(std::isnan(scan(type, "Puncher")));
}

}  // namespace
