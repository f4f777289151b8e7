// Curves, names, prints and scans of the band, link, routing and master parameters.

#include "fb_lib/ParamLink.h"
#include "fb_lib/ParamVoiceFilt.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "rezi/FreqUnit.h"
#include "rezi/TimeUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace fb_lib;

// Takes v in the parameter's natural unit, not normalized. len is what the parameter is told about
// the buffer, so it must not exceed the 64 bytes of txt.
std::string print(const rezi::NormalizedParamInterface& p, double v, long len = 64) {
  char txt[64];
  p.print_val(txt, len, v);
  return txt;
}

// A smaller len shows how the name is shortened for a narrow display; the same 64-byte limit
// applies.
std::string name(const rezi::NormalizedParamInterface& p, long len = 64) {
  char txt[64];
  p.get_name(txt, len);
  return txt;
}

std::string unit(const rezi::NormalizedParamInterface& p) {
  char txt[64];
  p.get_unit(txt, sizeof(txt));
  return txt;
}

// Result of parsing a typed text. _val means something only when _ok is true.
struct Scan {
  bool _ok;
  double _val;
};

// scan_val reports success through its second argument, so s._ok is filled by the same call that
// returns the value.
Scan scan(const rezi::NormalizedParamInterface& p, const char* txt) {
  Scan s{false, 0};
  s._val = p.scan_val(txt, s._ok);
  return s;
}

TEST(ParamVoiceFilt, TypeCurveNamesAndScan) {
  ParamVoiceFiltType t;
  // The first argument is the default in natural units and the last is the band counted from zero,
  // so 0 gives the name prefix B1.
  t.init(4, 5, 0);
  EXPECT_EQ(name(t), "B1 Flt Type");
  EXPECT_EQ(t.get_range_type(), 1);
  // 0.5 * 29 is 14.5, which rounds up to 15.
  EXPECT_EQ(t.denormalize_val(0.5f), 15);
  EXPECT_EQ(t.denormalize_val(4.0f / 29), 4);
  EXPECT_EQ(t.denormalize_val(1), 29);
  EXPECT_EQ(print(t, 15), "BP SVF 12dB");
  EXPECT_EQ(print(t, 30), "### ERROR ###");
  EXPECT_EQ(print(t, -1), "### ERROR ###");
  // Matching ignores case, and an empty text is refused rather than taken as the first type.
  const struct {
    const char* _txt;
    bool _ok;
    double _val;
  } case_arr[] = {{"lp moog", true, 26}, {"Comb -", true, 28}, {"LP STD 36dB", true, 6},
                  {"nothing", false, 0},  {"", false, 0},       {"ring MOD", true, 29}};
  for (const auto& c : case_arr) {
    const Scan s = scan(t, c._txt);
    EXPECT_EQ(s._ok, c._ok) << c._txt;
    if (c._ok) {
      EXPECT_EQ(s._val, c._val) << c._txt;
    }
  }
}

TEST(ParamVoiceFilt, CutoffResonanceFatness) {
  rezi::FreqUnit fu;
  ParamVoiceFiltCutoff f;
  f.init(20480, 5, 0, fu);
  EXPECT_EQ(name(f), "B1 Flt Frq");
  EXPECT_EQ(unit(f), "Hz");
  EXPECT_DOUBLE_EQ(f.denormalize_val(0), 20);
  // The curve is exponential over ten octaves: 20 * 2^(10 * 0.5) = 20 * 32 = 640 Hz. Backwards,
  // log2(1000 / 20) / 10 gives 0.5644.
  EXPECT_NEAR(f.denormalize_val(0.5f), 640, 1e-9);
  EXPECT_NEAR(f.denormalize_val(1), 20480, 1e-9);
  EXPECT_NEAR(f.normalize_val(1000), 0.5643856f, 1e-6f);
  EXPECT_EQ(f.normalize_val(1e9), 1.0f);
  // NaN must land on a valid position, here the bottom, as it would slip through plain
  // comparisons.
  EXPECT_EQ(f.normalize_val(NAN), 0.0f);
  EXPECT_EQ(print(f, 20), "20.00");
  EXPECT_EQ(print(f, 999.4), "999.4");
  // Below 1000 the text keeps four significant digits, so 999.5 rounds to 1000 and loses its
  // point.
  EXPECT_EQ(print(f, 999.5), "1000");
  EXPECT_EQ(print(f, 20480), "20480");
  const Scan s = scan(f, "10");
  EXPECT_TRUE(s._ok);
  // A typed 10 Hz is accepted but raised to the 20 Hz minimum; out of range is not a scan failure.
  EXPECT_EQ(s._val, 20);
  ParamVoiceFiltReso r;
  r.init(0.25, 5, 0);
  ParamVoiceFiltFatness a;
  a.init(0.5, 5, 0);
  EXPECT_EQ(name(r), "B1 Flt Res");
  EXPECT_EQ(name(a), "B1 Flt Fat");
  EXPECT_EQ(print(r, 0.25), "25.0");
  // Typed numbers are percent: 150 becomes 1.5 and is then limited to 1.
  EXPECT_EQ(scan(r, "150")._val, 1.0);
  EXPECT_EQ(scan(r, "-3")._val, 0.0);
  EXPECT_FALSE(scan(a, "abc")._ok);
  EXPECT_EQ(unit(a), "%");
}

TEST(ParamVoiceLevel, GainCurveAndTexts) {
  ParamVoiceGain g;
  g.init(1.0, 5, 2);
  EXPECT_EQ(name(g), "B3 Gain");
  // Three bytes hold two characters and the terminator, so the shortest name keeps just the band.
  EXPECT_EQ(name(g, 3), "B3");
  EXPECT_EQ(unit(g), "dB");
  EXPECT_NEAR(g.get_val_norm(), 0.6679637f, 1e-6f);
  EXPECT_EQ(g.denormalize_val(0), 0.0);
  EXPECT_NEAR(g.denormalize_val(1), 10, 1e-12);
  // Zero gain has no finite decibel value, so it has its own text, which scanning turns back into
  // exactly 0.
  EXPECT_EQ(print(g, 0), "-oo");
  EXPECT_EQ(print(g, 1), "0.0");
  EXPECT_EQ(print(g, 10), "20.0");
  EXPECT_EQ(scan(g, "-oo")._val, 0.0);
  EXPECT_TRUE(scan(g, "-OO")._ok);
  // +30 dB would be a gain of about 31.6; the maximum of 10, or +20 dB, is returned instead.
  EXPECT_EQ(scan(g, "+30")._val, 10.0);
  EXPECT_NEAR(scan(g, "-6")._val, 0.501187, 1e-6);
  EXPECT_FALSE(scan(g, "loud")._ok);
  // C number parsing accepts "nan", so this checks that it is refused as a gain.
  EXPECT_FALSE(scan(g, "nan")._ok);
}

TEST(ParamVoiceLevel, PanTexts) {
  ParamVoicePan p;
  p.init(-0.4, 5, 0);
  EXPECT_EQ(name(p), "B1 Pan");
  // Pan runs from -1 to 1, so -0.4 sits at (-0.4 + 1) / 2 = 0.3.
  EXPECT_FLOAT_EQ(p.get_val_norm(), 0.3f);
  const struct {
    double _val;
    const char* _txt;
  } print_arr[] = {{0.004, "Mid"}, {0.006, "R 1"}, {-1, "L 100"}, {-0.4, "L 40"}, {0, "Mid"}};
  for (const auto& c : print_arr) {
    EXPECT_EQ(print(p, c._val), c._txt) << c._val;
  }
  // A bare number carries its side in its sign. When several sides are typed the last one wins, so
  // "L 20 R 10" gives 0.1, not a sum of -0.1.
  const struct {
    const char* _txt;
    double _val;
  } scan_arr[] = {{"L 30", -0.3}, {"r50", 0.5}, {"-20", -0.2}, {"150", 1.0},
                  {"Mid", 0},     {"L 20 R 10", 0.1}, {"R10 l5", -0.05}};
  for (const auto& c : scan_arr) {
    const Scan s = scan(p, c._txt);
    EXPECT_TRUE(s._ok) << c._txt;
    EXPECT_NEAR(s._val, c._val, 1e-12) << c._txt;
  }
  EXPECT_FALSE(scan(p, "left")._ok);
}

TEST(ParamVoiceLevel, DistortionTexts) {
  ParamVoiceDistType t;
  t.init(0, 5, 3);
  ParamVoiceDistLvl l;
  l.init(0, 5, 3);
  ParamVoiceDistDensity d;
  d.init(0, 5, 3);
  EXPECT_EQ(name(t), "B4 Dist Type");
  EXPECT_EQ(name(l), "B4 Dist Lvl");
  EXPECT_EQ(name(d), "B4 Dist Fat");
  EXPECT_EQ(unit(t), "");
  EXPECT_EQ(unit(l), "%");
  // The type name changes at exactly 0.5, while the percentage is printed in front of it in each
  // case, even for a value with no name.
  EXPECT_EQ(print(t, 0.499), "49.9 Odrv");
  EXPECT_EQ(print(t, 0.5), "50.0 Pnch");
  EXPECT_EQ(print(t, 1), "100.0 Pnch");
  EXPECT_EQ(print(t, 0.3), "30.0 Odrv");
  EXPECT_EQ(print(t, 2), "200.0 # ERROR #");
  EXPECT_EQ(print(l, 0.123), "12.3");
  EXPECT_NEAR(scan(t, "70")._val, 0.7, 1e-12);
  EXPECT_EQ(scan(d, "200")._val, 1.0);
}

TEST(ParamVoiceLevel, DelayTimeInBeatsShownInTheTimeUnit) {
  rezi::TimeUnit tu;
  // At 120 beats per minute a beat lasts 0.5 s, which the expected times below rely on.
  tu.set_tempo(120);
  ParamVoiceDlyTime p;
  p.init(0, 5, 1, tu);
  EXPECT_EQ(name(p), "B2 Dly");
  EXPECT_EQ(unit(p), "ms");
  EXPECT_EQ(p.denormalize_val(0), 0.0);
  // The curve is 4 * (64^x - 1) / 63 beats; at 0.5, 64^0.5 is 8, hence 7 / 63. Subtracting 1 makes
  // position 0 exactly zero delay.
  EXPECT_NEAR(p.denormalize_val(0.5f), 4.0 * 7 / 63, 1e-6);
  EXPECT_NEAR(p.denormalize_val(1), 4, 1e-12);
  EXPECT_NEAR(p.normalize_val(4), 1.0f, 1e-6f);
  char expect[8];
  // Four beats are 2 seconds, printed by the time unit itself so that the two texts must agree.
  tu.print_time(expect, 2.0, 5);
  EXPECT_EQ(print(p, 4), expect);
  // The parameter keeps using tu after init, so changing the unit shows at once and tu must
  // outlive p.
  tu.set_unit(rezi::TimeUnit::UnitType_SEC);
  EXPECT_EQ(unit(p), "s");
  const Scan s = scan(p, "3 s");  // 6 beats at 120 beats per minute
  EXPECT_TRUE(s._ok);
  EXPECT_EQ(s._val, 4.0);
  // The typed suffix wins over the unit now set to seconds: 250 ms is half a beat.
  EXPECT_NEAR(scan(p, "250 ms")._val, 0.5, 1e-9);
  EXPECT_FALSE(scan(p, "soon")._ok);
  // Without its time unit the three-argument init leaves the parameter unset.
  ParamVoiceDlyTime q;
  q.init(1.0, 5, 1);
  EXPECT_EQ(q.get_param_nbr(), -1);
}

TEST(ParamLink, ChoicesModeRatioAndMaster) {
  ParamSerialFlag12 s12;
  s12.init(0, 0);
  EXPECT_EQ(name(s12), "Band 1-2");
  EXPECT_EQ(scan(s12, "serial")._val, 1.0);
  EXPECT_EQ(scan(s12, "//")._val, 0.0);
  // The flags accept only their choice names, unlike the link mode below, which also takes numbers
  // and limits them to 0 or 1.
  EXPECT_FALSE(scan(s12, "1")._ok);
  EXPECT_EQ(s12.denormalize_val(0.49f), 0.0);
  EXPECT_EQ(s12.denormalize_val(0.5f), 1.0);
  EXPECT_EQ(print(s12, 1), "Serial");
  EXPECT_EQ(print(s12, 2), "### ERROR ###");
  // These objects are never initialised, so names and choice texts must work without init. The
  // loop deletes each one after its last check.
  const struct {
    const rezi::NormalizedParamInterface* _p;
    const char* _name;
    const char* _c0;
    const char* _c1;
  } name_arr[] = {{new ParamCutoffLinkFlag, "Frq Lnk", "Off", "On"},
                  {new ParamDlyTimeLinkFlag, "Dly Lnk", "Off", "On"},
                  {new ParamSerialFlag34, "Band 3-4", "//", "Serial"},
                  {new ParamSerialFlagGlobal, "Band 12-34", "//", "Serial"},
                  {new ParamCutoffLinkMode, "Frq Lnk Mode", "Harmonic", "Linear"}};
  for (const auto& c : name_arr) {
    EXPECT_EQ(name(*c._p), c._name);
    EXPECT_EQ(print(*c._p, 0), c._c0);
    EXPECT_EQ(print(*c._p, 1), c._c1);
    EXPECT_EQ(c._p->get_range_type(), 1);
    delete c._p;
  }
  ParamCutoffLinkMode m;
  EXPECT_EQ(scan(m, "linear")._val, 1.0);
  EXPECT_EQ(scan(m, "7")._val, 1.0);
  EXPECT_EQ(scan(m, "-3")._val, 0.0);
  EXPECT_FALSE(scan(m, "x")._ok);
  ParamCutoffLinkVal r;
  r.init(0, 0);
  EXPECT_EQ(name(r), "Frq Lnk Rat");
  EXPECT_FLOAT_EQ(r.get_val_norm(), 0.5f);
  EXPECT_EQ(print(r, 0.004), "0.40");
  // The text holds at most five characters, so -100 has room for the point but no decimals.
  EXPECT_EQ(print(r, -1), "-100.");
  EXPECT_EQ(print(r, 1), "100.0");
  EXPECT_EQ(print(r, 0.25), "25.00");
  EXPECT_EQ(scan(r, "250")._val, 1.0);
  EXPECT_EQ(scan(r, "-50")._val, -0.5);
  ParamMasterVol v;
  v.init(0.5, 0);
  EXPECT_EQ(name(v), "Master Vol");
  EXPECT_EQ(unit(v), "dB");
  // 20 * log10(0.5) is -6.02, shown with one decimal.
  EXPECT_EQ(print(v, v.get_val()), "-6.0");
  EXPECT_NEAR(v.get_val_norm(), 0.5690481f, 1e-6f);
  // Typed decibels are decimal: "0x10" is no number (it is not +16 dB), "-06" is -6 dB.
  EXPECT_FALSE(scan(v, "0x10")._ok);
  EXPECT_TRUE(scan(v, "-06")._ok);
  EXPECT_NEAR(scan(v, "-06")._val, std::pow(10.0, -0.3), 1e-6);
}

}  // namespace
