// The comb resonator's parameter classes: value laws, texts and scans, and the LFO swing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gaspwell/GaspwellParams.h"
#include "support/Signals.h"

using zolt::sig::print;

namespace {

// Clears ok before the call, so a true afterwards comes from scan_val and not from an earlier scan
// that shared the flag.
double scan(const rezi::NormalizedParamInterface& p, const char* txt, bool& ok) {
  ok = false;
  return p.scan_val(txt, ok);
}

}  // namespace

// The position times the highest index, rounded to the nearest with halves going up: for type,
// 0.16 * 3 = 0.48 gives 0 and 0.17 * 3 = 0.51 gives 1; for mode, 0.25 * 2 = 0.5 gives 1.
TEST(GaspwellParams, ChoiceLawsByRounding) {
  ParamCombMode mode;
  ParamFilterType type;
  ParamCombPolarity pol;
  struct Case {
    const rezi::NormalizedParamInterface* p;
    float norm;
    double real;
  };
  const Case cases[] = {{&type, 0.5f, 2}, {&type, 0.16f, 0}, {&type, 0.17f, 1}, {&type, 1, 3},
                        {&mode, 0.24f, 0}, {&mode, 0.25f, 1}, {&mode, 0.75f, 2},
                        {&pol, 0.49f, 0},  {&pol, 0.5f, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.p->denormalize_val(c.norm), c.real) << c.norm;
  EXPECT_EQ(mode.normalize_val(2), 1.0f);
  EXPECT_FLOAT_EQ(type.normalize_val(1), 1.0f / 3);
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (const ParamChoice* p : {(const ParamChoice*)&mode, (const ParamChoice*)&type, (const ParamChoice*)&pol}) {
    EXPECT_EQ(p->get_range_type(), 1);
  }
}

TEST(GaspwellParams, ChoiceTexts) {
  ParamCombMode mode;
  ParamFilterType type;
  ParamCombPolarity pol;
  EXPECT_EQ(print(mode, 1), "MIDI Mono");
  // A value between choices prints the nearest one, here 2.
  EXPECT_EQ(print(mode, 1.6), "MIDI Poly");
  EXPECT_EQ(print(type, 3), "Peak");
  EXPECT_EQ(print(pol, 0), "Positive");
  // Values outside the list, and NaN, print the error text instead of being clamped to a choice.
  for (double bad : {5.0, -1.0, std::nan("")}) EXPECT_EQ(print(mode, bad), "### ERROR ###") << bad;
  bool ok = false;
  // A choice's name is found inside longer text, whatever its case.
  EXPECT_EQ(scan(mode, "this is midi poly", ok), 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(scan(type, "hp", ok), 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(scan(pol, "NEGATIVE!", ok), 1);
  EXPECT_TRUE(ok);
  scan(type, "notch", ok);
  EXPECT_FALSE(ok);
  char name[64];
  mode.get_name(name, 64);
  EXPECT_STREQ(name, "Comb Mode");
  // A size of 5 leaves room for four characters and the terminating zero.
  type.get_name(name, 5);
  EXPECT_STREQ(name, "Filt");
}

// The law is 20 * 2^(10 * position), ten octaves: 0.5 gives 20 * 32 = 640 and 1 gives 20 * 1024 =
// 20480.
TEST(GaspwellParams, FrequencyLawAndTexts) {
  ParamFreq f;
  f.init(440, 0, "Comb");
  EXPECT_EQ(zolt::sig::name_of(f), "Comb Freq");
  EXPECT_NEAR(f.denormalize_val(0), 20, 1e-9);
  EXPECT_NEAR(f.denormalize_val(0.5f), 640, 1e-9);
  EXPECT_NEAR(f.denormalize_val(1), 20480, 1e-6);
  EXPECT_NEAR(f.normalize_val(640), 0.5f, 1e-7);
  // Four significant digits, with decimals dropped as the whole part grows; 20480 keeps all five
  // of its digits.
  EXPECT_EQ(print(f, 440), "440.0");
  EXPECT_EQ(print(f, 20), "20.00");
  EXPECT_EQ(print(f, 1000), "1000");
  EXPECT_EQ(print(f, 20480), "20480");
  bool ok = false;
  // A number beyond the range is clamped and still counts as a successful scan; only text without
  // a number fails.
  EXPECT_EQ(scan(f, "30000", ok), 20480);
  EXPECT_TRUE(ok);
  EXPECT_EQ(scan(f, "5", ok), 20);
  scan(f, "fast", ok);
  EXPECT_FALSE(ok);
  char unit[8];
  f.get_unit(unit, 8);
  EXPECT_STREQ(unit, "Hz");
}

TEST(GaspwellParams, GainLawsAndTexts) {
  ParamDistoGain g;
  ParamMasterVol m;
  EXPECT_DOUBLE_EQ(g.denormalize_val(0), 1);
  EXPECT_DOUBLE_EQ(g.denormalize_val(1), 10);
  EXPECT_EQ(print(g, 1), "0.0");
  EXPECT_EQ(print(g, 10), "20.0");
  bool ok = false;
  // Texts are in dB and values are linear: 10^(6 / 20) = 1.995.
  EXPECT_NEAR(scan(g, "6", ok), 1.995, 1e-3);
  EXPECT_TRUE(ok);
  // -6 dB would be 0.501, so it is raised to the minimum of 1, whereas the text for silence gives
  // 0.
  EXPECT_EQ(scan(g, "-6", ok), 1);
  EXPECT_EQ(scan(g, "-oo", ok), 0);
  EXPECT_TRUE(ok);
  scan(g, "loud", ok);
  EXPECT_FALSE(ok);

  EXPECT_EQ(m.denormalize_val(0), 0);
  EXPECT_EQ(print(m, m.denormalize_val(0)), "-oo");
  EXPECT_NEAR(m.denormalize_val(1), 4, 1e-12);
  EXPECT_EQ(print(m, 4), "12.0");
  EXPECT_NEAR(m.normalize_val(1), 0.7521, 1e-4);
  EXPECT_NEAR(m.denormalize_val(m.normalize_val(1)), 1, 1e-6);
  // 20 dB is a gain of 10, clamped to the maximum of 4 (12.04 dB).
  EXPECT_EQ(scan(m, "20", ok), 4);
  EXPECT_NEAR(scan(m, "-6.02", ok), 0.5, 1e-3);
  EXPECT_EQ(zolt::sig::name_of(m), "Master Volume");
}

TEST(GaspwellParams, PercentTexts) {
  ParamPercent p;
  p.init(0.5, 0, "Fdbk Amount");
  EXPECT_EQ(zolt::sig::name_of(p), "Fdbk Amount");
  EXPECT_EQ(print(p, 0.5), "50.0");
  EXPECT_EQ(print(p, 0.333), "33.3");
  bool ok = false;
  // 150 would be 1.5, held to 1.
  EXPECT_EQ(scan(p, "150", ok), 1);
  EXPECT_EQ(scan(p, "-5", ok), 0);
  EXPECT_DOUBLE_EQ(scan(p, "25", ok), 0.25);
}

// Octaves scale by 2^(4 * m), so -0.25 halves the value; the linear one adds m / 2 and may pass 1;
// the decade one scales by 10^m.
TEST(GaspwellParams, LfoModifiers) {
  EXPECT_DOUBLE_EQ(ModifierOct4()(1000, 0), 1000);
  EXPECT_NEAR(ModifierOct4()(1000, 1), 16000, 1e-9);
  EXPECT_NEAR(ModifierOct4()(1000, -0.25), 500, 1e-9);
  EXPECT_DOUBLE_EQ(ModifierLinHalf()(0.8, 1), 1.3);
  EXPECT_NEAR(ModifierDecade()(10, 1), 100, 1e-9);
  EXPECT_NEAR(ModifierDecade()(10, -1), 1, 1e-12);
}
