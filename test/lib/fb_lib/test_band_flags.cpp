// The routing switches of the multi-band effect and its filled bipolar scope probe.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fb_lib/OscilloProbe.h"
#include "fb_lib/ParamBandFlags.h"

namespace {

// Checks how two switch parameters turn normalized values into steps, steps into texts and texts
// back into steps, then how a scope probe turns ticks into a range about 0.5. The probe's checks
// run on one object, so each depends on the ticks and resets before it.
template <class P>
std::string print(const P& p, double d) {
  char txt[32];
  p.print_val(txt, sizeof(txt), d);
  return txt;
}

TEST(ParamBandFlags, ProcessModeValuesAndTexts) {
  fb_lib::ParamStereoModeFlag p;
  char txt[32];
  p.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Process Mode");
  EXPECT_EQ(p.get_range_type(), 1);
  EXPECT_EQ(p.denormalize_val(0.3f), 1.0);
  EXPECT_EQ(p.denormalize_val(0.8f), 2.0);
  EXPECT_EQ(p.denormalize_val(0.0f), 0.0);
  EXPECT_EQ(p.normalize_val(2), 1.0f);
  EXPECT_EQ(p.normalize_val(1), 0.5f);
  struct Case {
    double d;
    const char* txt;
  };
  // Values round to the nearest step with halves going up, so 0.5 reads as step 1 and 1.5 as step
  // 2; -0.6 rounds to -1, outside the steps.
  for (const Case& c : {Case{0, "Mono"}, Case{0.5, "Stereo"}, Case{1.5, "Dual Mono"}, Case{3, "### ERROR ###"},
                        Case{-0.6, "### ERROR ###"}}) {
    EXPECT_EQ(print(p, c.d), c.txt) << c.d;
  }
}

TEST(ParamBandFlags, PowerValuesAndTexts) {
  fb_lib::ParamVoiceActivityFlag p;
  p.init(0, 5, 2);
  char txt[32];
  p.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B3 Power");
  EXPECT_EQ(p.denormalize_val(0.49f), 0.0);
  EXPECT_EQ(p.denormalize_val(0.5f), 1.0);
  // The flag is inverted: 0 means the band is on.
  EXPECT_EQ(print(p, 0), "On");
  EXPECT_EQ(print(p, 1), "Off");
  EXPECT_EQ(print(p, 2), "### ERROR ###");
}

// A text the class cannot read sets ok to false, even when it came in true.
TEST(ParamBandFlags, Scans) {
  fb_lib::ParamStereoModeFlag mode;
  fb_lib::ParamVoiceActivityFlag power;
  struct Case {
    const rezi::NormalizedParamInterface* p;
    const char* txt;
    bool ok;
    double d;
  };
  // Case is ignored and trailing words are accepted, but "dual mono" must give 2, not the 0 of the
  // "mono" inside it.
  const Case cases[] = {
      {&mode, "dual mono", true, 2}, {&mode, "MONO", true, 0},  {&mode, "stereo wide", true, 1},
      {&mode, "quad", false, 0},     {&power, "off", true, 1},  {&power, "ON", true, 0},
      {&power, "maybe", false, 0},   {&power, "", false, 0},
  };
  for (const Case& c : cases) {
    // Starts opposite to the expected result, so a scan that leaves ok untouched fails either way.
    bool ok = !c.ok;
    const double d = c.p->scan_val(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    if (c.ok) EXPECT_EQ(d, c.d) << c.txt;
  }
}

void min_max(const direzi::OscilloProbeInterface& p, float& lo, float& hi) { p.get_min_max(lo, hi); }

TEST(OscilloProbeBiPoleFill, ShowsTheLargestHeightAboutTheCentre) {
  fb_lib::OscilloProbeBiPoleFill p;
  float lo = 0, hi = 0;
  min_max(p, lo, hi);
  EXPECT_FLOAT_EQ(lo, 0.5f);
  EXPECT_FLOAT_EQ(hi, 0.5f);
  p.tick(64, 0.2f, 1.0f);
  min_max(p, lo, hi);  // the peak starts at 0.5
  EXPECT_FLOAT_EQ(lo, 0.0f);
  EXPECT_FLOAT_EQ(hi, 1.0f);
  // The reset drops the starting peak to the last tick's height: 0.2 * 1 / 2 = 0.1, hence 0.4 to
  // 0.6.
  p.reset();
  min_max(p, lo, hi);
  EXPECT_NEAR(lo, 0.4f, 1e-6f);
  EXPECT_NEAR(hi, 0.6f, 1e-6f);
  p.tick(64, -0.4f, 1.0f);
  p.reset();
  min_max(p, lo, hi);
  EXPECT_NEAR(lo, 0.3f, 1e-6f);
  EXPECT_NEAR(hi, 0.7f, 1e-6f);
  // No reset is needed to see this tick, as its height of 0.5 exceeds the 0.2 held.
  p.tick(64, 1.0f, -1.0f);
  min_max(p, lo, hi);
  EXPECT_FLOAT_EQ(lo, 0.0f);
  EXPECT_FLOAT_EQ(hi, 1.0f);
  p.tick(64, std::numeric_limits<float>::quiet_NaN(), 1.0f);
  // Without this reset the 0.5 from the tick before would still show; the NaN itself counts as
  // height 0.
  p.reset();
  min_max(p, lo, hi);
  EXPECT_FLOAT_EQ(lo, 0.5f);
  EXPECT_FLOAT_EQ(hi, 0.5f);
}

}  // namespace
