#include <gtest/gtest.h>

#include "CountingNotified.h"
#include "ModTestParam.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"

using namespace rezi;

namespace {

using test::CountingNotified;

struct ParamFixture : ::testing::Test {
  test::ModTestParam param;
  CountingNotified observer, mod_observer;
  ModSrc src_a, src_b;
  ModChannel chn_a, chn_b;

  void SetUp() override {
    param.init(5.0, 0, "Test");
    param.set_notified(&observer);
    param.set_notified_for_mod_change(&mod_observer);
    chn_a.set_src(src_a);
    chn_b.set_src(src_b);
    chn_a.add_dest(&param.use_dest(0));
  }
};

}  // namespace

// Each curve driven through a channel at the ends, the middle and three quarters of the
// source range.
TEST_F(ParamFixture, TheTwentySixCurves) {
  struct Row {
    int curve;
    float y0, y_half, y_3q, y1;
  };
  const float third = 1.0f / 3;
  const Row rows[] = {
      {0, 0, 0.5f, 0.75f, 1},          {1, 0, 0.75f, 0.9375f, 1},        {2, 0, 0.9375f, 0.99609375f, 1},
      {3, 0, 0.25f, 0.5625f, 1},       {4, 0, 0.0625f, 0.31640625f, 1},  {5, 0, 0.5f, 0.84375f, 1},
      {6, 0, 0.5f, 1, 1},              {7, 0, 1, 1, 1},                  {8, 0, 0, 0, 1},
      {9, 0, 0.5f, 0.75f, 1},          {10, 0, 0.5f, 0.75f, 1},          {11, 0, 0.46875f, 0.75f, 0.9375f},
      {12, 0, third, 0, 2 * third},    {13, -1, 0, 0.5f, 1},             {14, -1, 0, 0.75f, 1},
      {15, -1, 0, 0.9375f, 1},         {16, -1, 0, 0.25f, 1},            {17, -1, 0, 0.0625f, 1},
      {18, -1, 0, 0.5f, 1},            {19, -1, 0, 0.5f, 1},             {20, -1, 0, 1, 1},
      {21, -1, 0, 0, 1},               {22, -1, 0, 0.5f, 1},             {23, -1, 0, 0.5f, 1},
      {24, -1, -0.0625f, 0.5f, 0.875f}, {25, -1, -third, -1, third},
  };
  param.set_sensibility(1.0f);
  for (const Row& r : rows) {
    param.set_curve(r.curve);
    const float xs[] = {0.0f, 0.5f, 0.75f, 1.0f};
    const float ys[] = {r.y0, r.y_half, r.y_3q, r.y1};
    for (int i = 0; i < 4; ++i) {
      src_a.set_val(xs[i], -1);
      EXPECT_NEAR(param.get_mod(-1), ys[i], 1e-6) << "curve " << r.curve << " x " << xs[i];
    }
  }
  EXPECT_EQ(param.get_nbr_curve(), 26);
  // Unknown curves give nothing.
  for (int c : {-1, 26, 1000}) {
    param.set_curve(c);
    src_a.set_val(0.75f, -1);
    EXPECT_EQ(param.get_mod(-1), 0.0f);
  }
  // Key sources: curve 12 gives the key's place in its octave, curve 11 snaps it to its C.
  param.set_curve(12);
  src_a.set_val(61.0f / 128, 61);
  EXPECT_NEAR(param.get_mod(-1), 1.0 / 12, 1e-6);
  param.set_curve(11);
  src_a.set_val(61.0f / 128, 61);
  EXPECT_NEAR(param.get_mod(-1), 0.46875, 1e-7);
}

TEST_F(ParamFixture, PolyModeKeepsOneValuePerKey) {
  param.set_poly_mode(true);
  param.set_sensibility(2.0f);
  src_a.set_val(0.5f, 60);
  src_a.set_val(0.25f, 64);
  EXPECT_FLOAT_EQ(param.get_mod(60), 1.0f);
  EXPECT_FLOAT_EQ(param.get_mod(64), 0.5f);
  EXPECT_FLOAT_EQ(param.get_mod(-1), 0.5f);
  // Keys beyond the MIDI range are refused as indices: they read the latest value.
  EXPECT_FLOAT_EQ(param.get_mod(128), 0.5f);
  EXPECT_FLOAT_EQ(param.get_mod(100000), 0.5f);
  src_a.set_val(0.75f, 300);
  EXPECT_FLOAT_EQ(param.get_mod(60), 1.5f);
  // A value of no key: every key reads the latest.
  src_a.set_val(0.125f, -1);
  EXPECT_FLOAT_EQ(param.get_mod(60), 0.25f);
  EXPECT_FLOAT_EQ(param.get_mod(64), 0.25f);
  // Switching the layout clears the values but not the parameter's own modulation.
  EXPECT_FLOAT_EQ(param.base_mod(), 0.25f);
  param.set_poly_mode(false);
  EXPECT_EQ(param.get_mod(-1), 0.0f);
  EXPECT_FLOAT_EQ(param.base_mod(), 0.25f);
}

TEST_F(ParamFixture, SensitivityActsAtOnceCurveAtTheNextValue) {
  param.set_sensibility(1.0f);
  src_a.set_val(0.75f, -1);
  EXPECT_FLOAT_EQ(param.get_mod(-1), 0.75f);
  const int n = mod_observer.count;
  param.set_sensibility(-2.0f);
  EXPECT_FLOAT_EQ(param.get_mod(-1), -1.5f);
  param.set_curve(3);
  EXPECT_FLOAT_EQ(param.get_mod(-1), -1.5f);
  EXPECT_EQ(mod_observer.count, n + 2);
  src_a.set_val(0.75f, -1);
  EXPECT_FLOAT_EQ(param.get_mod(-1), -2 * 0.5625f);
}

TEST_F(ParamFixture, MovingToAnotherChannelGivesZeroUntilItsSourceMoves) {
  param.set_sensibility(1.0f);
  src_a.set_val(0.5f, -1);
  src_b.set_val(0.25f, -1);
  EXPECT_FLOAT_EQ(param.get_mod(-1), 0.5f);
  const int n_obs = observer.count;
  const int n_mod = mod_observer.count;
  chn_a.remove_dest(&param.use_dest(0));
  chn_b.add_dest(&param.use_dest(0));
  EXPECT_EQ(param.get_mod(-1), 0.0f);
  EXPECT_EQ(param.base_mod(), 0.0f);
  EXPECT_EQ(observer.count, n_obs + 2);  // one per link change
  EXPECT_EQ(mod_observer.count, n_mod);  // connection changes are not modulation changes
  src_a.set_val(0.75f, -1);
  EXPECT_EQ(param.get_mod(-1), 0.0f);
  src_b.set_val(0.25f, -1);
  EXPECT_FLOAT_EQ(param.get_mod(-1), 0.25f);
  EXPECT_EQ(mod_observer.count, n_mod + 1);
  EXPECT_EQ(param.use_dest(0).get_name(), "Test");
  EXPECT_EQ(param.get_nbr_dest(), 1);
}

TEST_F(ParamFixture, AutoParamKeepsItsModulatedValueWithinTheRange) {
  param.set_val_norm(0.9f);
  param.set_poly_mode(true);
  param.set_curve(13);
  param.set_sensibility(2.0f);
  src_a.set_val(0.2f, 60);     // key 60: -1.2
  src_a.set_val(0.575f, 61);   // latest: +0.3
  EXPECT_DOUBLE_EQ(param.get_mod_val(-1), 10.0);
  EXPECT_DOUBLE_EQ(param.get_mod_val(60), 0.0);
  EXPECT_NEAR(param.get_mod_val(61), 10.0, 1e-6);
  // The global value is kept from the last change; a voice's is computed at each call.
  param.set_sensibility(0.5f);
  EXPECT_DOUBLE_EQ(param.get_mod_val(-1), 10.0);
  EXPECT_NEAR(param.get_mod_val(60), 10.0 * (0.9 - 0.3), 1e-5);
  src_a.set_val(0.575f, 61);
  EXPECT_NEAR(param.get_mod_val(-1), 10.0 * (0.9 + 0.075), 1e-5);
  const int n = param.nbr_set_val;
  param.set_val_norm(0.1f);
  EXPECT_EQ(param.nbr_set_val, n + 1);
  EXPECT_NEAR(param.get_mod_val(-1), 10.0 * (0.1 + 0.075), 1e-5);
}
