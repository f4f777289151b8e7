// The phaser's parameter classes: value laws, texts and scanning.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "driftling/DriftlingParams.h"
#include "rezi/NormalizedParamInterface.h"
#include "DriftlingTestSupport.h"

namespace {

using driftling_test::print;

// One instance of each class under test, given known settings so that each test can take a fresh
// copy and share no state with the others.
struct Params {
  // Declared before rate, which receives it in init, so that it is also destroyed after rate.
  rezi::TimeUnit tu;
  ParamMasterVol master;
  ParamToneX tone_x;
  ParamToneY tone_y;
  ParamVoiceGain gain;
  ParamVoicePan pan;
  ParamVoiceDepth depth;
  ParamVoiceOscHold hold;
  ParamVoiceOscRate rate;
  ParamVoiceManPh man_ph;
  ParamVoiceFdbkLvl fdbk_lvl;
  ParamVoiceFdbkCol fdbk_col;
  ParamVoiceFiltFreq freq;
  ParamVoiceFiltBw bw;

  Params() {
    // Set before rate.init takes tu: the period is then expected to give "beat" as its unit and to
    // print 2 as "2".
    tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
    master.init(1.0, 0);
    tone_x.init(0.0, 0);
    tone_y.init(0.5, 0);
    // The last argument is the voice's index, counted from 0, so index 1 gives names that begin
    // with "V 2". The master and tone parameters belong to no voice and take none.
    gain.init(0.5, 0, 1);
    pan.init(0.0, 0, 1);
    depth.init(0, 0, 1);
    hold.init(0, 0, 1);
    rate.init(1.6, 0, 1, tu);
    man_ph.init(0, 0, 1);
    fdbk_lvl.init(0, 0, 1);
    fdbk_col.init(0, 0, 1);
    freq.init(640, 0, 1);
    bw.init(0.1, 0, 1);
  }
};

// Clears ok before the call, because a refused text leaves it as it was: a true left by an earlier
// scan would otherwise pass for a success.
double scan(const rezi::NormalizedParamInterface& p, const char* txt, bool& ok) {
  ok = false;
  return p.scan_val(txt, ok);
}

TEST(DriftlingParams, NamesAndUnits) {
  Params p;
  const struct {
    const rezi::NormalizedParamInterface* param;
    const char* name;
    const char* unit;
  } cases[] = {{&p.master, "Master Vol", "dB"},    {&p.tone_x, "Tone X", "%"},     {&p.tone_y, "Tone Y", "%"},
               {&p.gain, "V 2 Gain", "dB"},        {&p.pan, "V 2 Pan", "%"},       {&p.depth, "V 2 Depth", ""},
               {&p.hold, "V 2 Osc Hold", ""},      {&p.rate, "V 2 Period", "beat"}, {&p.man_ph, "V 2 Manual Phase", "deg"},
               {&p.fdbk_lvl, "V 2 Fdbk Lvl", "%"}, {&p.fdbk_col, "V 2 Fdbk Col", ""}, {&p.freq, "V 2 BPF Freq", "Hz"},
               {&p.bw, "V 2 BPF Q", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(driftling_test::name_of(*c.param), c.name);
    // The length passed is one short of the buffer, which leaves room for the terminating zero.
    char unit[32];
    c.param->get_unit(unit, 31);
    EXPECT_STREQ(unit, c.unit) << c.name;
  }
  // Type 1 goes with the parameters that choose from a list (three depths, hold on or off), type 0
  // with the continuous pan.
  EXPECT_EQ(p.depth.get_range_type(), 1);
  EXPECT_EQ(p.hold.get_range_type(), 1);
  EXPECT_EQ(p.pan.get_range_type(), 0);
}

TEST(DriftlingParams, PrintCases) {
  Params p;
  // The values are real ones, not normalised. The manual phase counts in turns and prints wrapped:
  // 0.75 is 270 degrees, shown as -90.0, the same as -0.25. A pan of 0.004 is near enough to the
  // centre to print "Mid".
  const struct {
    const rezi::NormalizedParamInterface* param;
    double real;
    const char* txt;
  } cases[] = {{&p.master, 1.0, "0.0"},       {&p.master, 0.0, "-oo"},        {&p.tone_x, 0.5, "+50.0"},
               {&p.tone_x, -1.0, "-100.0"},   {&p.tone_y, 0.25, "25.0"},      {&p.pan, 0.004, "Mid"},
               {&p.pan, 0.5, "R 50"},         {&p.pan, -1.0, "L 100"},        {&p.bw, 0.1, "Off"},
               {&p.bw, 0.11, "Off"},          {&p.bw, 0.12, "0.12"},          {&p.bw, ParamVoiceFiltBw::MAX_VALUE, "10.00"},
               {&p.bw, 0.05, "### ERROR ###"}, {&p.bw, 11.0, "### ERROR ###"}, {&p.depth, 1, "Fat Cat"},
               {&p.depth, 0, "Dirty Bird"},   {&p.depth, 3, "### ERROR ###"}, {&p.hold, 1, "On"},
               {&p.hold, 2, "### ERROR ###"}, {&p.man_ph, -0.25, "-90.0"},    {&p.man_ph, 0.75, "-90.0"},
               {&p.freq, 640, "640.0"},       {&p.freq, 10240, "10240"},      {&p.fdbk_lvl, 0.5, "50.0"},
               {&p.fdbk_col, 0.25, "25.0"},   {&p.rate, 2, "2"}};
  for (const auto& c : cases) EXPECT_EQ(print(*c.param, c.real), c.txt) << driftling_test::name_of(*c.param) << " " << c.real;
}

TEST(DriftlingParams, ScanCases) {
  Params p;
  // Numbers out of range are accepted and clamped: 40 dB would be a gain of 100 but gives 10. The
  // manual phase is not wrapped here: 540 / 360 = 1.5. Names match in either case.
  const struct {
    const rezi::NormalizedParamInterface* param;
    const char* txt;
    double real;
  } cases[] = {{&p.master, "-oo", 0.0},   {&p.master, "6", 1.9952623149688795}, {&p.master, "40", 10.0},
               {&p.pan, "L 30", -0.3},    {&p.pan, "R 50", 0.5},                {&p.pan, "-25", -0.25},
               {&p.pan, "40", 0.4},       {&p.pan, "mid", 0.0},                 {&p.pan, "R 300", 1.0},
               {&p.bw, "OFF", 0.1},       {&p.bw, "20", ParamVoiceFiltBw::MAX_VALUE},
               {&p.depth, "mad cow", 2},  {&p.hold, "on", 1},                   {&p.hold, "OFF", 0},
               {&p.man_ph, "540", 1.5},   {&p.freq, "5", 40},                   {&p.freq, "20000", 10240},
               {&p.tone_x, "-250", -1},   {&p.tone_y, "30", 0.3},               {&p.fdbk_lvl, "150", 1.0},
               {&p.rate, "4", 4}};
  for (const auto& c : cases) {
    bool ok = false;
    const double v = scan(*c.param, c.txt, ok);
    EXPECT_TRUE(ok) << driftling_test::name_of(*c.param) << " " << c.txt;
    EXPECT_NEAR(v, c.real, 1e-9) << driftling_test::name_of(*c.param) << " " << c.txt;
  }
  // Texts that say nothing leave ok alone.
  const struct {
    const rezi::NormalizedParamInterface* param;
    const char* txt;
  } refused[] = {{&p.depth, "loud"}, {&p.hold, "maybe"}, {&p.freq, "nan"}, {&p.tone_x, "inf"}, {&p.master, "x"}};
  // "nan" and "inf" must be refused like any stray word, though C's own number parsing accepts
  // them.
  for (const auto& c : refused) {
    bool ok = false;
    scan(*c.param, c.txt, ok);
    EXPECT_FALSE(ok) << c.txt;
  }
}

TEST(DriftlingParams, ValueLaws) {
  Params p;
  // The law is bent, not linear: sqrt(10) is about 3.1623, so half travel gives 1 - 2.1623 / 9 =
  // 0.7597.
  EXPECT_NEAR(p.fdbk_lvl.denormalize_val(0.5f), 1 - (std::sqrt(10.0) - 1) / 9, 1e-12);
  EXPECT_NEAR(p.fdbk_lvl.denormalize_val(0.5f), 0.7597, 1e-4);
  EXPECT_NEAR(static_cast<const rezi::NormalizedParamInterface&>(p.master).normalize_val(1.0), 0.66796, 1e-5);
  EXPECT_NEAR(static_cast<const rezi::NormalizedParamInterface&>(p.gain).normalize_val(0.5), 0.56905, 1e-5);
  EXPECT_NEAR(p.rate.normalize_val(1.6), 0.54238, 1e-5);
  // The scale is logarithmic: 640 is four octaves above 40 and four below 10240, hence exactly the
  // middle.
  EXPECT_EQ(p.freq.normalize_val(640), 0.5f);
  // The constant must equal the top of the travel to the bit. It lies slightly above 10, yet still
  // has to print as "10.00" and not as an error.
  EXPECT_EQ(ParamVoiceFiltBw::MAX_VALUE, p.bw.denormalize_val(1.0f));
  EXPECT_GT(ParamVoiceFiltBw::MAX_VALUE, 10.0);
  // The threshold itself counts as off; the very next double is on.
  EXPECT_FALSE(ParamVoiceFiltBw::is_on(0.11));
  EXPECT_TRUE(ParamVoiceFiltBw::is_on(std::nextafter(0.11, 1.0)));
  // Positions between the modes must still land on one of the three, and each mode maps back to a
  // multiple of one half, which a float holds exactly.
  for (float n : {0.0f, 0.2f, 0.26f, 0.74f, 1.0f}) {
    const double d = p.depth.denormalize_val(n);
    EXPECT_TRUE(d == 0 || d == 1 || d == 2) << n;
    EXPECT_EQ(p.depth.normalize_val(d), float(0.5 * d)) << n;
  }
  // Round trips through both directions of each continuous law.
  const rezi::NormalizedParamInterface* laws[] = {&p.master, &p.tone_x, &p.tone_y, &p.pan,  &p.rate,
                                                  &p.man_ph, &p.fdbk_lvl, &p.fdbk_col, &p.freq, &p.bw};
  for (const auto* law : laws) {
    for (float n : {0.0f, 0.125f, 0.5f, 0.9f, 1.0f}) {
      // The tolerance is about three float steps just below 1, so it allows for rounding only.
      EXPECT_NEAR(law->normalize_val(law->denormalize_val(n)), n, 2e-7) << driftling_test::name_of(*law) << " " << n;
    }
  }
}

}  // namespace
