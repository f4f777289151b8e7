// The tap delay's own parameters: Flags bits and texts, the tempo with and without a host
// tempo, the "Predly lvl" and "Fdbk sep." laws and texts.
#include <gtest/gtest.h>

#include <cmath>

#include "TapfellowsTestSupport.h"
#include "rezi/ParamTempo.h"
#include "rezi/TimeUnit.h"
#include "tapfellows/GlobalParams.h"

namespace {

using tfl_test::print;
using tfl_test::scan;

// Counts notifications without looking at the sender.
struct Listener : rezi::NotifiedInterface {
  int count = 0;
  void notify(rezi::NotifierInterface&) override { ++count; }
};

TEST(GlobalParams, FlagsBitsTextsAndTimeUnit) {
  rezi::TimeUnit unit;
  ParamFlags flags;
  flags.init(64, 1, unit);
  EXPECT_EQ(flags.get_index(), 1);
  EXPECT_EQ(tfl_test::name_of(flags), "Flags");
  // Bit 64 selects BT over MS, 32 selects 2 over 1, 16 adds SL and the low four bits add F1, F2,
  // M1 and M2. So 112 = 64 + 32 + 16 prints "BT 2 SL". Bit 128 has no text: 255 prints like 127.
  const struct {
    double val;
    const char* txt;
  } prints[] = {{64, "BT 1"},   {0, "MS 1"}, {112, "BT 2 SL"}, {127, "BT 2 SL F1 F2 M1 M2"}, {96, "BT 2"},
                {255, "BT 2 SL F1 F2 M1 M2"}, {64.2, "BT 1"}};
  for (const auto& p : prints) EXPECT_EQ(print(flags, p.val), p.txt) << p.val;
  // Room for five characters and the terminator, so the longer text is cut after "BT 2 ".
  char small[6];
  flags.print_val(small, 6, 127);
  EXPECT_STREQ(small, "BT 2 ");
  // The scale is 256 but the top is held at 255. 0.248 * 256 is 63.49 and gives 63.
  EXPECT_DOUBLE_EQ(flags.denormalize_val(1.0f), 255);
  EXPECT_DOUBLE_EQ(flags.denormalize_val(0.25f), 64);
  EXPECT_DOUBLE_EQ(flags.denormalize_val(0.248f), 63);
  EXPECT_TRUE(std::isnan(scan(flags, "BT 2")));
  // Setting the flags also writes the unit given to init: without bit 64 it is seconds, and 0.25
  // normalized is 64, which switches it back to beats.
  flags.set_val(0.1);
  EXPECT_EQ(unit.get_unit(), rezi::TimeUnit::UnitType_SEC);
  flags.set_val_norm(0.25f);
  EXPECT_EQ(unit.get_unit(), rezi::TimeUnit::UnitType_BEAT);
}

TEST(GlobalParams, TempoFollowsTheHostWhenItSuppliesOne) {
  rezi::TimeUnit unit;
  rezi::ParamTempo tempo("%.3f", true);
  tempo.init(120, 1, unit);
  Listener listener;
  tempo.set_notified(&listener);
  EXPECT_EQ(print(tempo, 120), "120.000");
  // 100 stands for the host's tempo. While the host supplies one, setting 130 leaves the parameter
  // at 100 and notifies the listener.
  unit.set_tempo(100);
  tempo.set_val(130);
  EXPECT_DOUBLE_EQ(tempo.get_val(), 100);
  EXPECT_GE(listener.count, 1);
  // Without a host tempo the direction turns round and the parameter's 130 reaches the unit.
  tempo.set_can_host_do_tempo(false);
  tempo.set_val(130);
  EXPECT_DOUBLE_EQ(unit.get_tempo(), 130);
}

TEST(GlobalParams, LevelAndSeparationTexts) {
  ParamDryLvl dry_param;
  rezi::NormalizedParamInterface& dry = dry_param;
  dry.init(1.0, 9);
  ParamFdbkSeparation sep;
  sep.init(0.0, 7);
  EXPECT_EQ(tfl_test::name_of(dry), "Predly lvl");
  EXPECT_EQ(tfl_test::name_of(sep), "Fdbk sep.");
  // The level is a linear gain shown in decibels, so 0 has no finite text. The top of 4.0 is 12.04
  // dB.
  EXPECT_EQ(print(dry, dry.denormalize_val(0.0f)), "-oo");
  EXPECT_EQ(print(dry, 1.0), "0.0");
  EXPECT_EQ(print(dry, 4.0), "12.0");
  EXPECT_NEAR(scan(dry, "-6"), 0.501187, 1e-5);
  // Text without a number reads as silence, whereas "nan" below is refused.
  EXPECT_DOUBLE_EQ(scan(dry, "o"), 0.0);
  EXPECT_DOUBLE_EQ(scan(dry, ""), 0.0);
  // 20 dB would be a gain of 10 and is clamped to 4.
  EXPECT_DOUBLE_EQ(scan(dry, "20"), 4.0);
  EXPECT_TRUE(std::isnan(scan(dry, "nan")));
  EXPECT_EQ(print(sep, 0.5), "50.00");
  EXPECT_EQ(print(sep, 1.0), "100.00");
  EXPECT_DOUBLE_EQ(scan(sep, "150"), 1.0);
  EXPECT_TRUE(std::isnan(scan(sep, "inf")));
  // Its LFO swing: half the depth either way, within 0..1; a NaN gives the top.
  EXPECT_DOUBLE_EQ(ParamFdbkSeparation::Modifier()(0.5, 0.4), 0.7);
  // 0.1 - 0.5 = -0.4 is clamped to 0.
  EXPECT_DOUBLE_EQ(ParamFdbkSeparation::Modifier()(0.1, -1), 0.0);
  EXPECT_DOUBLE_EQ(ParamFdbkSeparation::Modifier()(0.1, std::nan("")), 1.0);
}

}  // namespace
