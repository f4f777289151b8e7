/*
 * Checks EfModWrapper along the path of a value: the source holds a level, the channel brings it
 * to the wrapper's destination, and tick() multiplies it by the amount parameter to give _mod_val.
 * The fixture links source, channel and container; a test that wants the wrapper fed connects its
 * destination with add_dest(). An amount near zero switches the wrapper off, and the tests follow
 * what this does to the destination, the channel and the notices to the owner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CountingNotified.h"
#include "StubDsp.h"
#include "dsp/EnvFollowerRms.h"
#include "rezi/EfModWrapper.h"
#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/ModSrc.h"
#include "support/AllocCounter.h"

using namespace rezi;

namespace {

using test::CountingNotified;

struct Probe : ModProbeInterface {
  // -99 lies outside the values used here, so a probe that was never ticked cannot pass for one
  // that was given 0.
  float val = -99;
  float amount = -99;
  void tick(int, float v, float a) override {
    val = v;
    amount = a;
  }
};

std::string text_of(const NormalizedParamInterface& p, double real) {
  char txt[64];
  p.print_val(txt, sizeof(txt), real);
  return txt;
}

// Holds one channel and returns it for any index. The pointer must be set before use_channel() is
// called, as it is dereferenced unchecked.
struct QuietContainer : ModChannelContainerInterface {
  ModChannel* chn = nullptr;
  int get_nbr_chn() const override { return 1; }
  const ModChannel& use_channel(int) const override { return *chn; }
  ModChannel& use_channel(int) override { return *chn; }
  void channel_status_changed() override {}
};

struct EfFixture : ::testing::Test {
  test::StubDsp dsp;
  QuietContainer cont;
  EfModWrapper w;
  CountingNotified owner;
  ModSrc src;
  ModChannel chn;

  void SetUp() override {
    w.init("B1 Flt Frq", dsp, 100);
    w.set_notified(&owner);
    cont.chn = &chn;
    chn.set_container(&cont);
    chn.set_src(src);
  }
  // Takes the real amount, -1..1, which the parameter shows as -100..100 %.
  void set_amount(double a) { w._amt_ptr->set_val(a); }
};

}  // namespace

TEST_F(EfFixture, RegistersOneAmountParameterNamedAfterTheValue) {
  ASSERT_EQ(dsp.get_next_param_id(), 1);
  NormalizedParamInterface& p = dsp.use_param(0);
  EXPECT_EQ(&p, static_cast<NormalizedParamInterface*>(w._amt_ptr));
  char txt[64];
  p.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B1 Flt Frq EF Amt");
  p.get_unit(txt, sizeof(txt));
  EXPECT_STREQ(txt, "%");
  EXPECT_EQ(p.get_index(), 100);
  // The range is symmetric, so the default amount of 0 sits in the middle: norm = (real + 1) / 2,
  // which also gives 0.75 for 0.5 and 0 for -1.
  EXPECT_FLOAT_EQ(p.get_val_norm(), 0.5f);
  EXPECT_EQ(w.use_dest(0).get_name(), "B1 Flt Frq EF Mod Dest");
  EXPECT_EQ(&w.use_dest(3), &w.use_dest(0));
  EXPECT_EQ(w.get_nbr_dest(), 1);
  EXPECT_DOUBLE_EQ(p.denormalize_val(0.75f), 0.5);
  EXPECT_FLOAT_EQ(p.normalize_val(-1.0), 0.0f);
}

TEST_F(EfFixture, AmountTextPrintsAndScansPercentages) {
  const NormalizedParamInterface& p = *w._amt_ptr;
  EXPECT_EQ(text_of(p, 0.0), "+0.00");
  EXPECT_EQ(text_of(p, -1.0), "-100.00");
  EXPECT_EQ(text_of(p, 0.5), "+50.00");
  // Numbers beyond the range are limited and still count as read: "150" would be 1.5 and gives
  // 1.0. Text without a number gives 0 and clears the flag.
  struct Case {
    const char* txt;
    bool ok;
    double val;
  } cases[] = {{"50", true, 0.5}, {"150", true, 1.0}, {"-250", true, -1.0}, {"abc", false, 0.0}, {"", false, 0.0}};
  for (const Case& c : cases) {
    // Starts as the opposite of the expected result, so the check fails if scan_val() does not
    // write the flag.
    bool ok = !c.ok;
    const double v = p.scan_val(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    EXPECT_DOUBLE_EQ(v, c.val) << c.txt;
  }
}

TEST_F(EfFixture, ThresholdDecidesActivityAndOutput) {
  chn.add_dest(&w.use_dest(0));
  src.set_val(0.8f, -1);
  // The threshold itself still counts as off: 0.001 gives exactly 0, not 0.8 * 0.001, while
  // -0.0011 is on. All cases run on the same wrapper, so their order also takes it from off to on
  // and back.
  struct Case {
    double amt;
    bool active;
    float out;
  } cases[] = {{0.001, false, 0.0f}, {-0.001, false, 0.0f}, {-0.0011, true, 0.8f * -0.0011f},
               {0.5, true, 0.4f},    {0.0, false, 0.0f},    {-1.0, true, -0.8f}};
  for (const Case& c : cases) {
    set_amount(c.amt);
    w.tick(64);
    EXPECT_EQ(w.use_dest(0).is_active(), c.active) << c.amt;
    EXPECT_FLOAT_EQ(w._mod_val, c.out) << c.amt;
    // The channel is active only while one of its destinations is.
    EXPECT_EQ(chn.get_status(), c.active) << c.amt;
  }
}

TEST_F(EfFixture, FirstTickAndDefaultStateNotifyOnceWhileInactive) {
  chn.add_dest(&w.use_dest(0));
  // The destination starts out active although the amount is 0; the first tick finds this and
  // switches it off, which is the one notice expected. Further ticks at rest stay silent.
  ASSERT_TRUE(w.use_dest(0).is_active());
  w.tick(64);
  EXPECT_FALSE(w.use_dest(0).is_active());
  EXPECT_FALSE(chn.get_status());
  EXPECT_EQ(w._mod_val, 0.0f);
  EXPECT_EQ(owner.count, 1);
  for (int i = 0; i < 5; ++i) w.tick(64);
  EXPECT_EQ(owner.count, 1);

  set_amount(0.3);
  w.tick(64);
  w.set_default_state();
  EXPECT_FLOAT_EQ(w._amt_ptr->get_val_norm(), 0.5f);
  // Cleared after the active tick and the reset, so that only the notices of the ticks below are
  // counted.
  owner.count = 0;
  w.tick(64);
  EXPECT_EQ(owner.count, 1);
  EXPECT_FALSE(w.use_dest(0).is_active());
  for (int i = 0; i < 5; ++i) w.tick(64);
  EXPECT_EQ(owner.count, 1);
}

// No add_dest() here, so there is no input and the output stays 0. The amount of -0.5 alone keeps
// the destination active, and an active wrapper notifies at each tick even if its value does not
// change: 4 ticks, 4 notices.
TEST_F(EfFixture, ActiveWithoutChannelGivesZeroAndNotifiesEveryTick) {
  Probe probe;
  w.set_probe(probe);
  set_amount(-0.5);
  for (int i = 0; i < 4; ++i) w.tick(64);
  EXPECT_EQ(owner.count, 4);
  EXPECT_TRUE(w.use_dest(0).is_active());
  EXPECT_EQ(w._mod_val, 0.0f);
  EXPECT_EQ(probe.val, 0.0f);
  EXPECT_FLOAT_EQ(probe.amount, -0.5f);
  // The probe gets the amount even when inactive.
  set_amount(0.0005);
  w.tick(64);
  EXPECT_FLOAT_EQ(probe.amount, 0.0005f);
  // The probe is a local and is destroyed before the fixture's wrapper, so it is taken off first.
  w.remove_probe();
}

// A follower on a tone burst feeds the channel; the output is its level times the amount.
TEST_F(EfFixture, OutputFollowsTheLevelOfARenderedToneBurst) {
  constexpr float fs = 44100;
  constexpr int blk = 64;
  chn.add_dest(&w.use_dest(0));
  set_amount(0.5);
  dsp::EnvFollowerRms env;
  env.set_sample_freq(fs);
  // Attack and release are short against the burst of 0.1 s, so the level has settled at the
  // points read below.
  env.set_attack_time(0.01f);
  env.set_hold_time(0.0f);
  env.set_release_time(0.01f);
  std::vector<float> buf(blk);
  std::vector<float> out;
  // 13230 samples give 206 whole blocks; the remainder is dropped.
  const int nbr_blocks = int(0.3f * fs) / blk;
  long t = 0;
  for (int b = 0; b < nbr_blocks; ++b) {
    // t runs on across the blocks, which keeps the sine continuous at their borders.
    for (int i = 0; i < blk; ++i, ++t) {
      const float s = float(t) / fs;
      const float amp = (s >= 0.1f && s < 0.2f) ? 0.6f : 0.0f;
      buf[i] = amp * float(std::sin(2 * M_PI * 440 * double(t) / fs));
    }
    // The level is set before the tick, so each output belongs to the block just analysed.
    src.set_val(env.analyse_block(buf.data(), blk), -1);
    w.tick(blk);
    out.push_back(w._mod_val);
  }
  // Finds the block that contains a time in seconds: 0.15 s is sample 6615, in block 103.
  auto at = [&](float s) { return out[std::size_t(s * fs / blk)]; };
  EXPECT_LT(std::fabs(at(0.09f)), 1e-6f);
  // Inside the burst: RMS of a 0.6 sine (0.424) times 0.5.
  EXPECT_NEAR(at(0.15f), 0.5f * 0.6f / std::sqrt(2.0f), 0.01f);
  EXPECT_NEAR(at(0.19f), 0.5f * 0.6f / std::sqrt(2.0f), 0.01f);
  // Well after it the follower has released.
  EXPECT_LT(std::fabs(at(0.29f)), 0.01f);
}

TEST_F(EfFixture, TickingAllocatesNothing) {
  chn.add_dest(&w.use_dest(0));
  set_amount(0.7);
  // Created after the setup, so only the loop is measured.
  zolt::test::AllocCounter c;
  for (int i = 0; i < 100; ++i) {
    src.set_val(float(i % 7) * 0.1f, -1);
    // Switching off halfway brings the change to inactive and its notice into the measurement too.
    if (i == 50) set_amount(0.0);
    w.tick(64);
  }
  EXPECT_EQ(c.count(), 0);
}
