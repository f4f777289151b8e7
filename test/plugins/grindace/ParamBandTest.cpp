/*
 * Checks the per-band parameters by value: how a normalized position maps to a real value and
 * back, which name comes out, and which texts are printed and accepted. A test builds its
 * parameter with make, or on the stack where init also takes a name, then calls the conversions
 * directly and hands tables of texts to check_prints and check_scans. Those two calls take real
 * values, not normalized ones, so a table stays valid if the curve between the range's ends
 * changes. Out-of-range text is expected to clamp and still succeed, while text that cannot be
 * read must report failure.
 */
#include "grindace/ParamBand.h"
#include "ParamTextCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using grtest::check_prints;
using grtest::check_scans;
using grtest::print;

// The band index counts from 0 but the name shows it from 1, so make<ParamBandDistoType>(0, 2) is
// named "B3 Disto Type". The parameter is not usable as a band's until init has run, hence both
// steps in one helper.
template <class P>
std::unique_ptr<P> make(double def, int band) {
  auto p = std::make_unique<P>();
  p->init(def, 0, band);
  return p;
}

std::string name_of(const rezi::NormalizedParamInterface& p) {
  char txt[64];
  p.get_name(txt, sizeof(txt));
  return txt;
}

// The range is 0.1 to 1000, which is -20 to +60 dB, spread evenly in dB: unity sits 20 dB up an 80
// dB span, so at 20 / 80 = 0.25.
TEST(ParamBandTest, DistoGain) {
  auto p = make<ParamBandDistoAmount>(1, 0);
  EXPECT_EQ(name_of(*p), "B1 Disto Gain");
  EXPECT_NEAR(p->denormalize_val(0), 0.1, 1e-9);
  EXPECT_NEAR(p->denormalize_val(0.25f), 1, 1e-9);
  EXPECT_NEAR(p->denormalize_val(1), 1000, 1e-6);
  EXPECT_NEAR(p->normalize_val(1), 0.25, 1e-7);
  check_prints(*p, {{1, "    0"}, {10, "+20.0"}, {0.5, "-6.02"}, {1000, "+60.0"}});
  // About 0.1 dB away from unity the text is one of the forms and terminated.
  for (double db : {0.1, -0.1, 0.0999999, -0.1000001}) {
    char txt[16];
    // Filling with 'x' makes a missing terminator visible: strnlen would then give 16, which fails
    // the size check below.
    std::fill_n(txt, sizeof(txt), 'x');
    p->print_val(txt, sizeof(txt), std::pow(10.0, db / 20));
    const std::string t(txt, strnlen(txt, sizeof(txt)));
    EXPECT_LT(t.size(), sizeof(txt)) << db;
    EXPECT_TRUE(t == "    0" || t.rfind("+0.", 0) == 0 || t.rfind("-0.", 0) == 0) << db << " " << t;
  }
  // Typed numbers are dB and clamp to the range: "100" becomes +60 dB, a gain of 1000, and "-40"
  // becomes -20 dB, a gain of 0.1.
  check_scans(*p, {{"100", true, 1000}, {"-40", true, 0.1}, {"0", true, 1}, {"nan", false, 0}, {"inf", false, 0},
                   {"x", false, 0}},
              1e-5);
}

// Printing takes the type value, but a typed number is not that value: "40" reads as type 53.
// Numbers too high end at 137 and negative ones at 0, both counted as accepted.
TEST(ParamBandTest, DistoType) {
  auto p = make<ParamBandDistoType>(0, 2);
  EXPECT_EQ(name_of(*p), "B3 Disto Type");
  EXPECT_EQ(p->get_range_type(), 1);
  check_prints(*p, {{38, "Valve"}, {50, "Valve"}, {51, "3x Porridge"}, {151, "None"}, {0, "None"}, {1, "Porridge"}});
  check_scans(*p, {{"Odd Valve", true, 37}, {"111", true, 137}, {"500", true, 137}, {"-3", true, 0},
                   {"none", true, 0}, {"40", true, 53}, {"xyz", false, 0}});
  EXPECT_EQ(ParamBandDistoType::conv_n_to_type(ParamBandDistoType::conv_type_to_n(40)), 40);
  // The tolerance is 0 because a type is a whole number: the trip through the float position must
  // give back exactly 137, not a neighbour.
  EXPECT_NEAR(p->denormalize_val(p->normalize_val(137)), 137, 0);
}

TEST(ParamBandTest, PercentAndBipolarFamilies) {
  auto mod = make<ParamBandDistoModifier>(0, 0);
  EXPECT_EQ(name_of(*mod), "B1 Disto Alteration");
  check_prints(*mod, {{0.123, "12.3"}, {1, "100.0"}});
  check_scans(*mod, {{"50", true, 0.5}, {"-5", true, 0}, {"150", true, 1}});
  auto bias = make<ParamBandDistoBias>(0, 1);
  auto amount = make<ParamBandGateInvert>(0, 1);
  // Both parameters run from -1 to 1 with 0 in the exact middle, so one table serves both through
  // the common interface; the casts give the braced list a single element type.
  EXPECT_EQ(name_of(*amount), "B2 Gate Amount");
  for (const rezi::NormalizedParamInterface* p : {static_cast<rezi::NormalizedParamInterface*>(bias.get()),
                                                  static_cast<rezi::NormalizedParamInterface*>(amount.get())}) {
    check_prints(*p, {{-1, "-100.0"}, {0.5, "50.0"}});
    check_scans(*p, {{"-250", true, -1}, {"30", true, 0.3}, {"abc", false, 0}});
    EXPECT_NEAR(p->denormalize_val(0), -1, 0);
    EXPECT_NEAR(p->normalize_val(0), 0.5, 0);
  }
}

// The position is shown as a rounded percentage with a side letter: 0.004 rounds to 0 and prints
// "Mid", 0.006 rounds to 1 and prints "R 1". When reading, the sign can replace the letter, but a
// letter without a number is refused.
TEST(ParamBandTest, Pan) {
  auto p = make<ParamBandPan>(0, 0);
  check_prints(*p, {{0.004, "Mid"}, {0.006, "R 1"}, {-0.5, "L 50"}, {0.3, "R 30"}, {-0.004, "Mid"}});
  check_scans(*p, {{"mid", true, 0}, {"MID", true, 0}, {"L 30", true, -0.3}, {"R30", true, 0.3}, {"-45", true, -0.45},
                   {"45", true, 0.45}, {"L 150", true, -1}, {"R", false, 0}, {"x", false, 0}});
}

TEST(ParamBandTest, DryWetVolumeAndThreshold) {
  auto dw = make<ParamBandDryWet>(1, 0);
  // The real value is the wet share and the text is dry/wet, so 0.25 prints "75/25". The two
  // halves must still add up to 100 after rounding: 0.006 gives "99/1". A lone number is read as
  // the wet half.
  check_prints(*dw, {{0.25, "75/25"}, {0.006, "99/1"}, {0, "100/0"}, {1, "0/100"}});
  check_scans(*dw, {{"30/70", true, 0.7}, {"70", true, 0.7}, {"150", true, 1}, {"-5", true, 0}, {"nan", false, 0}});

  auto vol = make<ParamBandVolume>(1, 0);
  EXPECT_NEAR(vol->get_val_norm(), 0.5187132, 1e-6);
  EXPECT_NEAR(vol->denormalize_val(0), 0, 1e-12);
  EXPECT_NEAR(vol->denormalize_val(1), 10, 1e-9);
  EXPECT_EQ(vol->normalize_val(20), 1.0f);
  check_prints(*vol, {{0, "-oo"}, {10, "20.0"}, {1, "0.0"}});
  // Silence has no finite dB value, so it has its own text, "-oo", read in either case and without
  // the sign too. "+30" clamps to the top of the range, +20 dB or a gain of 10.
  check_scans(*vol, {{"+30", true, 10}, {"-oo", true, 0}, {"OO", true, 0}, {"-6", true, std::pow(10, -6.0 / 20)}}, 1e-5);

  auto thr = make<ParamBandGateTreshold>(0, 0);
  EXPECT_NEAR(thr->denormalize_val(1), 1, 1e-9);
  check_prints(*thr, {{0, "-oo"}, {1, "0.0"}, {0.001, "-60.0"}});
  check_scans(*thr, {{"off", true, 0}, {"-oo", true, 0}, {"-6", true, 0.501}, {"+3", true, 1}}, 1e-3);
}

TEST(ParamBandTest, Switches) {
  auto ms = make<ParamBandMidSideFlag>(0, 0);
  auto solo = make<ParamBandSolo>(0, 0);
  auto mute = make<ParamBandMute>(0, 3);
  EXPECT_EQ(name_of(*mute), "B4 Mute");
  EXPECT_FALSE(solo->is_morphable());
  EXPECT_FALSE(mute->is_morphable());
  EXPECT_TRUE(ms->is_morphable());
  for (const rezi::NormalizedParamInterface* p : {static_cast<rezi::NormalizedParamInterface*>(solo.get()),
                                                  static_cast<rezi::NormalizedParamInterface*>(mute.get())}) {
    check_prints(*p, {{0.49, "Off"}, {0.5, "On"}, {1.5, "### ERROR ###"}, {NAN, "### ERROR ###"}});
    check_scans(*p, {{"on", true, 1}, {"off", true, 0}, {"0.2", true, 0}, {"x", false, 0}});
    // Solo and mute round to the nearest whole number without clamping, so 1.6 becomes 2, whereas
    // the mid/side flag below stays within 0 and 1 and takes NaN as 1.
    EXPECT_EQ(p->normalize_val(1.6), 2.0f);
  }
  EXPECT_EQ(ms->normalize_val(1.6), 1.0f);
  EXPECT_EQ(ms->normalize_val(NAN), 1.0f);
  check_prints(*ms, {{0.49, "Off"}, {0.5, "On"}, {-0.1, "### ERROR ###"}});
}

TEST(ParamBandTest, GateTimes) {
  ParamBandTime<1l, 200l, 4l, 1l> atk;
  atk.init(0.005, 0, 3, "Gate Atk Time");
  EXPECT_EQ(name_of(atk), "B4 Gate Atk Time");
  ParamBandTime<2l, 400l, 4l, 1l> rel;
  rel.init(0.03, 0, 0, "Gate Rls Time");
  EXPECT_NEAR(atk.denormalize_val(0.5f), 0.0408, 1e-6);
  EXPECT_NEAR(rel.denormalize_val(0.5f), 0.0816, 1e-6);
  EXPECT_NEAR(atk.normalize_val(atk.denormalize_val(0.3f)), 0.3, 1e-6);
  check_prints(atk, {{0.001, "1.000"}, {0.2, "200.0"}});
  check_scans(atk, {{"0.5", true, 0.001}, {"1000", true, 0.2}, {"x", false, 0}});
  check_scans(rel, {{"0.5", true, 0.002}, {"1000", true, 0.4}});
}

}  // namespace
