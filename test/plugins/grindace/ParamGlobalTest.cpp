/*
 * Checks the parameters that serve the whole plug-in, plus the band split frequencies, for their
 * curves, names and texts. Most are built on the stack and tested without init, since their
 * conversions and texts work from the type alone; init is called where a band number or a current
 * value matters. The text tables go through check_prints and check_scans, which work on real
 * values.
 */
#include "grindace/ParamGlobal.h"
#include "ParamTextCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

using grtest::check_prints;
using grtest::check_scans;
using grtest::print;

// A value of 0.5 already counts as on, and the words are found in either case and inside a longer
// text such as "Turn on". Typed numbers follow the same threshold: "0.7" is on, "0.2" off.
TEST(ParamGlobalTest, Flags) {
  ParamBypassFlag bypass;
  ParamDynLinkFlag link;
  for (const rezi::NormalizedParamInterface* p : {static_cast<rezi::NormalizedParamInterface*>(&bypass),
                                                  static_cast<rezi::NormalizedParamInterface*>(&link)}) {
    EXPECT_EQ(p->denormalize_val(0.5f), 1);
    EXPECT_EQ(p->normalize_val(NAN), 1.0f);
    check_prints(*p, {{1, "On"}, {0.5, "On"}, {0, "Off"}, {1.5, "### ERROR ###"}});
    check_scans(*p, {{"OFF", true, 0}, {"Turn on", true, 1}, {"0.7", true, 1}, {"0.2", true, 0}, {"xyz", false, 0},
                     {"nan", false, 0}});
  }
  char txt[32];
  link.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Stereo link");
}

TEST(ParamGlobalTest, DryWetAndMasterVolume) {
  ParamDryWet dw;
  check_prints(dw, {{0.25, "75/25"}, {0.006, "99/1"}, {0.004, "100/0"}, {0, "100/0"}, {1, "0/100"}});
  check_scans(dw, {{"30/70", true, 0.7}, {"70", true, 0.7}, {"150", true, 1}, {"-5", true, 0}, {"inf", false, 0}});
  ParamMasterVol vol;
  EXPECT_NEAR(vol.normalize_val(1), 0.6309271, 1e-6);
  EXPECT_NEAR(vol.denormalize_val(1), 100, 1e-9);
  // The top gain of 100 is +40 dB. A very small gain prints as silence: 0.000005 is about -106 dB
  // and shows "-oo".
  check_prints(vol, {{1, "0.0"}, {100, "40.0"}, {0.000005, "-oo"}});
  check_scans(vol, {{"6", true, 1.995}, {"50", true, 100}, {"-oo", true, 0}, {"oo", true, 0}, {"nan", false, 0}}, 1e-3);
}

// Both frequency curves are even in octaves. The tone range of 2000 to 8000 Hz is two octaves, so
// 5000 Hz sits at log2(2.5) / 2 = 0.661; the split range of 20 to 20480 Hz is ten, so its middle
// is 20 * 2^5 = 640 Hz.
TEST(ParamGlobalTest, ToneAndSplitFrequencies) {
  ParamToneFrq frq;
  EXPECT_NEAR(frq.normalize_val(5000), 0.6609640, 1e-6);
  EXPECT_NEAR(frq.denormalize_val(0.5f), 4000, 1e-6);
  check_prints(frq, {{2000, "2000"}, {5000, "5000"}});
  check_scans(frq, {{"1000", true, 2000}, {"9000", true, 8000}, {"inf", false, 0}});
  ParamToneColor col;
  check_prints(col, {{0.123, "12.3"}});
  check_scans(col, {{"-10", true, 0}, {"250", true, 1}});
  ParamBandSplitFrq split;
  split.init(20480, 0, 2);
  char txt[32];
  split.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "B3 Upper Freq");
  EXPECT_NEAR(split.denormalize_val(0), 20, 1e-9);
  EXPECT_NEAR(split.denormalize_val(0.5f), 640, 1e-6);
  EXPECT_NEAR(split.denormalize_val(1), 20480, 1e-6);
  EXPECT_NEAR(split.get_val_norm(), 1, 1e-6);
  check_prints(split, {{20480, "20480"}, {640, "640.0"}});
  check_scans(split, {{"10", true, 20}, {"30000", true, 20480}, {"nan", false, 0}});
}

// The trim spans -40 to +40 dB, which puts unity at 0.5. The pre-distortion gain spans -20 to +60
// dB, which puts it at 20 / 80 = 0.25.
TEST(ParamGlobalTest, TrimCurves) {
  ParamInputTrim trim;
  ParamDistoAmount pre;
  EXPECT_NEAR(trim.normalize_val(1), 0.5, 1e-6);
  EXPECT_NEAR(pre.normalize_val(1), 0.25, 1e-6);
  EXPECT_FALSE(trim.is_morphable());
  check_scans(trim, {{"-60", true, 0.01}, {"+60", true, 100}, {"0", true, 1}, {"nan", false, 0}}, 1e-5);
  check_prints(pre, {{0.1, "-20.0"}, {1000, "60.0"}});
  check_scans(pre, {{"-30", true, 0.1}, {"70", true, 1000}}, 1e-5);
  char txt[32];
  trim.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Input trim");
  pre.get_name(txt, sizeof(txt));
  EXPECT_STREQ(txt, "Pre Disto");
}

// A trim of 0 ("-oo" typed, or from outside) stays inside the range: a finite positive gain
// whose inverse is finite too.
TEST(ParamGlobalTest, InputTrimOfZeroIsClampedToItsRange) {
  ParamInputTrim trim;
  trim.init(1, 0);
  bool ok = false;
  const double v = trim.scan_val("-oo", ok);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(v, 0.01, 1e-9);
  // Neither 0 nor a negative gain has a dB value, and 1e-30 lies far below the range; all three
  // must land on the lower end, 0.01.
  for (double real : {0.0, -3.0, 1e-30}) {
    trim.set_val(real);
    EXPECT_GE(trim.get_val_norm(), -0.001f) << real;
    const double g = trim.denormalize_val(trim.get_val_norm());
    // The inverse is checked as well as the gain, since a gain of 0 would pass as finite yet give
    // an infinite inverse.
    EXPECT_TRUE(std::isfinite(g) && g > 0 && std::isfinite(1 / g)) << real;
    EXPECT_NEAR(g, 0.01, 0.001) << real;
  }
  trim.set_val(1e9);
  EXPECT_NEAR(trim.denormalize_val(trim.get_val_norm()), 100, 0.5);
}

TEST(ParamGlobalTest, SpectrumSwitchesShowAndTakeNothing) {
  ParamSpectrumDisplay p;
  char txt[16];
  // The 'x' filling shows that print_val really writes an empty string rather than leaving the
  // buffer untouched.
  std::memset(txt, 'x', sizeof(txt));
  p.print_val(txt, sizeof(txt), 1);
  EXPECT_STREQ(txt, "");
  bool ok = false;
  EXPECT_EQ(p.scan_val("1", ok), 0);
  EXPECT_FALSE(ok);
}

}  // namespace
