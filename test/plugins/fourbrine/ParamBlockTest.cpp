/*
 * Checks the modulation block parameters as their users meet them: names, printed texts, typed
 * values read back and the curves between normalized and real values. Each test builds its
 * parameters with init, then goes through the small helpers, which wrap the caller-supplied
 * character buffers and run tables of typed texts. The time parameters also depend on a TimeUnit
 * handed to init, whose tempo and unit decide what the same number of beats looks like as text.
 */
#include "fourbrine/ParamBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace fourbrine;

std::string name_of(const rezi::NormalizedParamInterface& p) {
  char txt[64];
  p.get_name(txt, sizeof(txt));
  return txt;
}

std::string text_of(const rezi::NormalizedParamInterface& p, double v) {
  char txt[64];
  p.print_val(txt, sizeof(txt), v);
  return txt;
}

// A typed text and what scanning it must give; val is read only when ok is true.
struct Scan {
  const char* txt;
  bool ok;
  double val;
};

void check_scans(const rezi::NormalizedParamInterface& p, std::initializer_list<Scan> cases, double tol = 0) {
  for (const Scan& c : cases) {
    // Starts at the opposite of the expected flag, so a scan that leaves it untouched fails.
    bool ok = !c.ok;
    const double v = p.scan_val(c.txt, ok);
    EXPECT_EQ(ok, c.ok) << c.txt;
    if (c.ok) EXPECT_NEAR(v, c.val, tol) << c.txt;
  }
}

using TimeAtk = ParamBlockEfAtk<rezi::TimeUnit::UnitType_BEAT>;
using TimeHold = ParamBlockEfHold<rezi::TimeUnit::UnitType_BEAT>;
using TimeRel = ParamBlockEfDcy<rezi::TimeUnit::UnitType_BEAT>;

}  // namespace

TEST(ParamBlock, NamesUnitsAndDefaults) {
  rezi::TimeUnit tu;
  ParamBlockSrc src;
  ParamBlockEventSensitivity sens;
  ParamBlockEventDensity dens;
  TimeAtk atk;
  TimeHold hld;
  TimeRel rel;
  // The last index given to init counts from 0 and the name from 1: index 5 prints as "Pb6".
  src.init(0, 0, 0);
  sens.init(8, 0, 1);
  dens.init(0.5, 0, 0);
  atk.init(0, 0, 5, tu);
  hld.init(0.0625, 0, 5, tu);
  rel.init(0.25, 0, 5, tu);
  EXPECT_EQ(name_of(src), "Pb1 src");
  EXPECT_EQ(name_of(sens), "Pb2 sens");
  EXPECT_EQ(name_of(dens), "Pb1 dens");
  EXPECT_EQ(name_of(atk), "Pb6 atk");
  EXPECT_EQ(name_of(hld), "Pb6 hld");
  EXPECT_EQ(name_of(rel), "Pb6 rel");
  EXPECT_EQ(src.get_range_type(), 1);
  EXPECT_EQ(sens.get_range_type(), 0);
  // The time curve is 256 x (65536^x - 1) / 65535 beats. For 0.0625 beats, 65536^x is about 17, so
  // x = log2(17) / 16 = 0.2555.
  EXPECT_NEAR(hld.get_val_norm(), 0.2554651f, 1e-6);
  EXPECT_NEAR(rel.get_val_norm(), 0.3763966f, 1e-6);
  EXPECT_EQ(text_of(sens, sens.get_val()), "-18.1");
  EXPECT_EQ(text_of(dens, dens.get_val()), "50");
  char unit[16];
  sens.get_unit(unit, sizeof(unit));
  EXPECT_STREQ(unit, "dB");
  dens.get_unit(unit, sizeof(unit));
  EXPECT_STREQ(unit, "%");
  // The name stops where the caller's buffer ends.
  char small[4];
  sens.get_name(small, sizeof(small));
  EXPECT_STREQ(small, "Pb2");
}

TEST(ParamBlock, SourceTexts) {
  ParamBlockSrc p;
  p.init(0, 0, 0);
  const char* names[] = {"Input", "Band 1", "Band 2", "Band 3", "Band 4", "Output", "M-pitch", "M-vel"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(text_of(p, i), names[i]);
    EXPECT_DOUBLE_EQ(p.denormalize_val(p.normalize_val(i)), i);
  }
  EXPECT_EQ(text_of(p, 8), "### ERROR ###");
  EXPECT_EQ(text_of(p, -1), "### ERROR ###");
  // Case is ignored and a longer form of a name is accepted, while a misspelling or an empty text
  // is refused.
  check_scans(p, {{"band 3", true, 3}, {"M-velocity", true, 7}, {"OUTPUT", true, 5}, {"Bnd", false, 0}, {"", false, 0}});
}

TEST(ParamBlock, SensitivityTexts) {
  ParamBlockEventSensitivity p;
  p.init(8, 0, 0);
  // The value is a factor shown as -20 log10(v) dB: 8 gives -18.06, printed as -18.1.
  EXPECT_EQ(text_of(p, 8), "-18.1");
  EXPECT_EQ(text_of(p, 64), "-36.1");
  EXPECT_EQ(text_of(p, 1), "0.0");
  EXPECT_NEAR(p.denormalize_val(1.0f), 64, 1e-9);
  // The middle of the range is the geometric mean of 1 and 64, not the arithmetic one.
  EXPECT_NEAR(p.denormalize_val(0.5f), 8, 1e-6);
  // Typed decibels are turned back into the factor and held to 1 .. 64: -18 gives 10^(18/20) =
  // 7.943, 6 would give 0.5 and becomes 1, -40 would give 100 and becomes 64.
  check_scans(p, {{"-18", true, 7.943}, {"6", true, 1}, {"-40", true, 64}, {"-oo", true, 64}, {"loud", false, 0}},
              1e-3);
}

TEST(ParamBlock, DensityTexts) {
  ParamBlockEventDensity p;
  p.init(0.5, 0, 0);
  // Rounded to the nearest percent, not cut: 50.5 prints as 51.
  EXPECT_EQ(text_of(p, 0.505), "51");
  EXPECT_EQ(text_of(p, 0.504), "50");
  EXPECT_EQ(text_of(p, 1.0), "100");
  check_scans(p, {{"25", true, 0.25}, {"150", true, 1}, {"-3", true, 0}, {"dense", false, 0}}, 1e-12);
}

TEST(ParamBlock, TimeTextsFollowTheTempo) {
  rezi::TimeUnit tu;
  tu.set_tempo(120);
  TimeHold p;
  p.init(0.0625, 0, 0, tu);
  char want[16];
  // At 120 BPM a beat lasts 0.5 s, so 0.0625 beats are 0.03125 s.
  tu.print_time(want, 0.03125, 6);
  EXPECT_EQ(text_of(p, 0.0625), want);
  char unit[16];
  p.get_unit(unit, sizeof(unit));
  EXPECT_STREQ(unit, tu.get_unit_txt_0());
  // The curve: half-way is just under a beat, the end 256 beats, and back again.
  EXPECT_NEAR(p.denormalize_val(0.5f), 256.0 * 255 / 65535, 1e-4);
  EXPECT_NEAR(p.denormalize_val(1.0f), 256, 1e-9);
  EXPECT_NEAR(p.normalize_val(p.denormalize_val(0.3f)), 0.3f, 1e-6);
  // A typed time above 256 beats is 256; text without a time is refused.
  tu.set_unit(rezi::TimeUnit::UnitType_SEC);
  bool ok = false;
  EXPECT_NEAR(p.scan_val("1000", ok), 256, 1e-9);
  EXPECT_TRUE(ok);
  // Typed seconds come back as beats: 0.25 s at 120 BPM is 0.5 beats.
  EXPECT_NEAR(p.scan_val("0.25", ok), 0.5, 1e-9);
  EXPECT_TRUE(ok);
  ok = true;
  p.scan_val("later", ok);
  EXPECT_FALSE(ok);
}

TEST(ParamBlock, BlockSelectorTexts) {
  ParamModXadsrSrc a;
  ParamModEfSrc e;
  a.init(0, 7, "B1 Gain");
  e.init(0, 7, "B1 Gain");
  EXPECT_EQ(name_of(a), "B1 Gain ADSR Src");
  EXPECT_EQ(name_of(e), "B1 Gain EF Src");
  EXPECT_EQ(a.get_range_type(), 1);
  EXPECT_EQ(text_of(a, 0), "1");
  EXPECT_EQ(text_of(e, 5), "6");
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(a.denormalize_val(a.normalize_val(k)), k);
  // Typed numbers count from 1 and are held to 1 .. 6 before becoming an index. A fraction is cut,
  // not rounded: "1.8" selects block 1, index 0.
  check_scans(a, {{"0", true, 0}, {"9", true, 5}, {"4", true, 3}, {"1.8", true, 0}, {"four", false, 0}});
  check_scans(e, {{"6", true, 5}, {"", false, 0}});
}
