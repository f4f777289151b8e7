/*
 * Checks the conversion laws of the synth's parameter classes: normalised host value to natural
 * value and back, natural value to text, and text to natural value. The small helpers wrap the
 * buffer-based interface calls so that tests can compare strings and doubles. Tables of cases
 * drive the law and scan tests, and a NaN in a scan result or an expected scan value stands for a
 * refused text. The later tests cover round trips through text, names, units, range types and
 * prints at the edges. Each test builds its own parameter objects; the one object shared between
 * tests is the static frequency unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FbtTestDsp.h"
#include "rezi/FreqUnit.h"
#include "rezi/TimeUnit.h"
#include "synquell/ParamBandDryWet.h"
#include "synquell/ParamLimiterAmount.h"
#include "synquell/ParamMatrixMixGain.h"
#include "synquell/ParamOsc.h"
#include "synquell/ParamTempo.h"
#include "synquell/ParamVoice.h"

namespace {

using P = rezi::NormalizedParamInterface;

// The buffer starts with a known word, so a print_val that writes nothing shows up as "untouched"
// instead of passing as an empty text. len is handed on as it is and must not exceed the 64 bytes
// here.
std::string print(const P& p, double x, long len = 64) {
  char txt[64] = "untouched";
  p.print_val(txt, len, x);
  return txt;
}

// A len below the buffer size exercises truncation; the default is the full buffer.
std::string name(const P& p, long len = 128) {
  char txt[128] = "";
  p.get_name(txt, len);
  return txt;
}

// The prefilled word proves that a parameter without a unit really writes an empty string.
std::string unit(const P& p) {
  char txt[32] = "untouched";
  p.get_unit(txt, sizeof(txt));
  return txt;
}

// The scanned value, or NaN when the scan failed.
double scan(const P& p, const char* txt) {
  // Folding the flag into NaN gives callers one value to check. A scan that reported success yet
  // returned NaN would also read as a failure here.
  bool ok = false;
  const double v = p.scan_val(txt, ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

// One point on a parameter's law: the normalised input n, the natural value x it must give, and
// the text for that value.
struct LawCase {
  const char* what;
  std::shared_ptr<P> param;
  float n;
  double x;
  const char* text;  // print of x, or null to skip
};


// The unit is static so that it outlives law_cases, whose returned cutoff parameters were
// constructed with it.
rezi::FreqUnit& hz_unit() {
  static rezi::FreqUnit u;
  return u;
}

// Rows for the same parameter share one object, held by shared_ptr, so it lives as long as the
// returned table.
std::vector<LawCase> law_cases() {
  auto coarse = std::make_shared<ParamOscTranspCoarse>(0, "Master");
  // The natural value is in semitones and the text in cents, hence 1.0 prints as "100.0".
  auto fine = std::make_shared<ParamOscTranspFine>(0, "Master");
  // The rows fit a law symmetric about the middle: with u = 2n - 1, the size is 4 * (256^|u| - 1)
  // / 255. For n = 0.75, u = 0.5 and 256^0.5 = 16, giving 4 * 15 / 255, about 0.2353.
  auto speed = std::make_shared<ParamOscSyncPosSpeed>(0);
  auto gain = std::make_shared<ParamOscSubGain>();
  // The rows fit 0.25 * 256^n: n = 0.25 gives 0.25 * 4 = 1, which prints as 0 dB.
  auto reso = std::make_shared<ParamFilterReso>();
  // The rows fit 20 * 1024^n, ten octaves from 20 to 20480: the middle is 20 * 32 = 640.
  auto cutoff = std::make_shared<ParamFilterCutoff>(hz_unit());
  // The rows fit 4 * (64^n - 1) / 63 seconds, which reaches a true zero at n = 0. The middle is 4
  // * 7 / 63 = 0.444 s, printed in milliseconds.
  auto porta = std::make_shared<ParamPortaTime>();
  // Whole voices on 1 + 31n, so n = 7/31 gives 8.
  auto poly = std::make_shared<ParamPolyphony>();
  auto tempo = std::make_shared<ParamTempo>();
  auto mix = std::make_shared<ParamMatrixMixGain>();
  // Three choices sit at index round(2n): 0.24 gives 0.48 and stays at 0, while 0.25 gives exactly
  // 0.5 and moves to 1.
  auto mode = std::make_shared<ParamPolyMode>();
  auto link = std::make_shared<ParamOscLinkP2Spsl>(0);
  auto bal = std::make_shared<ParamOscBal>();
  return {
      {"coarse middle", coarse, 0.5f, 0.0, "+0.00"},
      {"coarse top", coarse, 1.0f, 36.0, "+36.00"},
      {"coarse bottom", coarse, 0.0f, -36.0, "-36.00"},
      {"fine top", fine, 1.0f, 1.0, "100.0"},
      {"fine bottom", fine, 0.0f, -1.0, "-100.0"},
      {"sync speed middle", speed, 0.5f, 0.0, "+0.00"},
      {"sync speed 3/4", speed, 0.75f, 4.0 * 15 / 255, "+23.53"},
      {"sync speed top", speed, 1.0f, 4.0, "+400.00"},
      {"sync speed bottom", speed, 0.0f, -4.0, "-400.00"},
      {"gain silent", gain, 0.0f, 0.0, "-oo"},
      {"gain top", gain, 1.0f, 4.0, "12.0"},
      {"reso bottom", reso, 0.0f, 0.25, "-12.0"},
      {"reso unity", reso, 0.25f, 1.0, "0.0"},
      {"reso top", reso, 1.0f, 64.0, "36.1"},
      {"cutoff bottom", cutoff, 0.0f, 20.0, nullptr},
      {"cutoff middle", cutoff, 0.5f, 20.0 * 32, nullptr},
      {"cutoff top", cutoff, 1.0f, 20480.0, "20480"},
      {"porta top", porta, 1.0f, 4.0, "4000"},
      {"porta middle", porta, 0.5f, 4.0 * 7 / 63, "444"},
      {"porta bottom", porta, 0.0f, 0.0, "0"},
      {"polyphony bottom", poly, 0.0f, 1.0, "1"},
      {"polyphony 7/31", poly, 7.0f / 31, 8.0, "8"},
      {"polyphony top", poly, 1.0f, 32.0, "32"},
      {"tempo middle", tempo, 0.5f, 150.0, "150.00"},
      {"tempo bottom", tempo, 0.0f, 60.0, "60.00"},
      {"mix full", mix, 1.0f, 1.0, "0.0"},
      {"mix silent", mix, 0.0f, 0.0, "-oo"},
      {"enum 3 at 0.24", mode, 0.24f, 0.0, "Poly"},
      {"enum 3 at 0.25, halves up", mode, 0.25f, 1.0, "Legato"},
      {"enum 3 at 0.74", mode, 0.74f, 1.0, "Legato"},
      {"enum 3 at 0.75", mode, 0.75f, 2.0, "Mono"},
      {"speed link 1", link, 0.5f, 1.0, "100.00"},
      {"balance bottom", bal, 0.0f, -1.0, "-100.00"},
  };
}

TEST(ParamLaw, EndPointsAndWorkedValues) {
  for (const LawCase& c : law_cases()) {
    SCOPED_TRACE(c.what);
    const double x = c.param->denormalize_val(c.n);
    // The tolerance is relative above 1 and absolute below it, so the 20480 row gets about 0.02
    // while values near zero keep 1e-6.
    EXPECT_NEAR(x, c.x, 1e-6 * std::max(1.0, std::fabs(c.x)));
    // The inverse law brings the value back.
    EXPECT_NEAR(c.param->denormalize_val(c.param->normalize_val(x)), x, 1e-4 * std::max(1.0, std::fabs(x)));
    if (c.text != nullptr) {
      // The computed x is printed, not the table's value, so float rounding in n must not change
      // the digits shown.
      EXPECT_EQ(print(*c.param, x), c.text);
    }
  }
}

TEST(ParamLaw, ValuesOutsideTheRangeAreClampedBeforeTheLaw) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const LawCase& c : law_cases()) {
    SCOPED_TRACE(c.what);
    const P& p = *c.param;
    EXPECT_EQ(p.denormalize_val(-3.0f), p.denormalize_val(0.0f));
    EXPECT_EQ(p.denormalize_val(7.0f), p.denormalize_val(1.0f));
    // NaN must land on the bottom of the range. If it passed through the law, this would fail,
    // because NaN equals nothing.
    EXPECT_EQ(p.denormalize_val(nan), p.denormalize_val(0.0f));
    const double lo = p.denormalize_val(0.0f);
    const double hi = p.denormalize_val(1.0f);
    // A step of 1e6 leaves every range in the table, and makes the lower probe negative even for
    // the exponential laws, whose inverse needs a logarithm.
    const float n_lo = p.normalize_val(lo - 1e6);
    const float n_hi = p.normalize_val(hi + 1e6);
    // Both comparisons are false for NaN, so this also rejects an inverse that yields no number.
    EXPECT_TRUE(n_lo >= 0.0f && n_lo <= 1.0f) << n_lo;
    EXPECT_TRUE(n_hi >= 0.0f && n_hi <= 1.0f) << n_hi;
    EXPECT_TRUE(p.normalize_val(std::nan("")) >= 0.0f);
  }
  // Never zero voices, never an index past the table.
  EXPECT_EQ(ParamPolyphony::conv_n_to_d(-1.0f), 1.0);
  EXPECT_EQ(ParamPolyphony::conv_n_to_d(nan), 1.0);
  EXPECT_EQ(ParamPolyphony::conv_n_to_d(2.0f), 32.0);
  ParamFilterType ft("Voice Filter type");
  EXPECT_EQ(ft.denormalize_val(5.0f), 2.0);
  ParamOscLoop loop(0);
  EXPECT_EQ(loop.denormalize_val(1.7f), 1.0);
}

// Equality is exact: the static and virtual forms must agree to the last bit, not just closely.
TEST(ParamLaw, StaticFormsEqualTheLaws) {
  ParamPolyphony poly;
  ParamMatrixMixGain mix;
  for (float n : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f}) {
    EXPECT_EQ(ParamPolyphony::conv_n_to_d(n), poly.denormalize_val(n));
    EXPECT_EQ(ParamMatrixMixGain::ext_denormalize_val(n), mix.denormalize_val(n));
    EXPECT_EQ(ParamMatrixMixGain::ext_normalize_val(n), mix.normalize_val(n));
  }
  EXPECT_EQ(ParamPolyphony::conv_d_to_n(8), poly.normalize_val(8));
}

// A typed text and the natural value it must give after clamping to the parameter's range.
struct ScanCase {
  const char* what;
  std::shared_ptr<P> param;
  const char* text;
  double x;  // NaN: the scan fails
};

TEST(ParamScan, ReadsClampsAndRefuses) {
  const double fail = std::numeric_limits<double>::quiet_NaN();
  auto pct01 = std::make_shared<ParamOscSpread>();
  auto pct11 = std::make_shared<ParamOscBal>();
  auto gain = std::make_shared<ParamNoiseAmount>();
  auto coarse = std::make_shared<ParamOscTranspCoarse>(0, "Master");
  auto fine = std::make_shared<ParamOscTranspFine>(0, "Master");
  auto speed = std::make_shared<ParamOscSyncPosSpeed>(0);
  // Names are matched without regard to case and the text may also be a number; when both names
  // appear, "normal" wins.
  auto pbk = std::make_shared<ParamOscPbkMode>(0);
  auto reso = std::make_shared<ParamFilterReso>();
  auto cutoff = std::make_shared<ParamFilterCutoff>(hz_unit());
  auto porta = std::make_shared<ParamPortaTime>();
  // Fractions are cut, not rounded: "12.7" gives 12. Zero and negative counts rise to 1.
  auto poly = std::make_shared<ParamPolyphony>();
  auto mode = std::make_shared<ParamPolyMode>();
  auto tempo = std::make_shared<ParamTempo>();
  auto mix = std::make_shared<ParamMatrixMixGain>();
  auto sub_fine = std::make_shared<ParamOscSubTranspFine>();
  // Out-of-range numbers clamp, but text without a finite number is refused. The gains make one
  // exception: "-oo", their own print of silence, reads back as 0, whereas "infinity" fails. The
  // -6 dB row expects 10^(-6/20), about 0.501.
  const std::vector<ScanCase> cases = {
      {"percent over", pct01, "150", 1.0},
      {"percent under", pct01, "-5", 0.0},
      {"bipolar percent under", pct11, "-250", -1.0},
      {"blanks, number and unit", pct01, "  12 dB", 0.12},
      {"letters first", pct01, "abc 12", fail},
      {"nan", pct01, "nan", fail},
      {"inf", pct11, "-inf", fail},
      {"infinity", gain, "infinity", fail},
      {"overflow", pct01, "1e999", fail},
      {"gain -oo", gain, "-oo", 0.0},
      {"gain OO", gain, "OO", 0.0},
      {"gain top", gain, "20", 4.0},
      {"gain -6 dB", gain, "-6", std::exp(-6 * 0.11512925464970229)},
      {"gain letters", gain, "loud", fail},
      {"coarse over", coarse, "48", 36.0},
      {"coarse", coarse, "-7.5", -7.5},
      {"fine over", fine, "150", 1.0},
      {"fine", fine, "-20", -0.2},
      {"sub fine", sub_fine, "-20", -0.2},
      {"speed top", speed, "400", 4.0},
      {"speed -100", speed, "-100", -1.0},
      {"pbk sync", pbk, "SyNc", 1.0},
      {"pbk normal", pbk, "normal", 0.0},
      {"pbk number", pbk, "0.7", 0.7},
      {"pbk number clamped", pbk, "2", 1.0},
      {"pbk both names", pbk, "normal or sync", 0.0},
      {"pbk nan", pbk, "nan", fail},
      {"reso over", reso, "40", 64.0},
      {"reso under", reso, "-20", 0.25},
      {"cutoff under", cutoff, "10", 20.0},
      {"cutoff over", cutoff, "30000", 20480.0},
      {"cutoff letters", cutoff, "x", fail},
      {"porta over", porta, "5000", 4.0},
      {"polyphony 0", poly, "0", 1.0},
      {"polyphony -3", poly, "-3", 1.0},
      {"polyphony 64", poly, "64", 32.0},
      {"polyphony 12.7", poly, "12.7", 12.0},
      {"polyphony letters", poly, "many", fail},
      {"poly mode legato", mode, "LEGATO", 1.0},
      {"poly mode mono", mode, "mono", 2.0},
      {"poly mode 5", mode, "5", 2.0},
      {"tempo over", tempo, "300", 240.0},
      {"tempo under", tempo, "20", 60.0},
      {"tempo nan", tempo, "nan", fail},
      {"mix over", mix, "6", 1.0},
      {"mix -oo", mix, "-oo", 0.0},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double v = scan(*c.param, c.text);
    // Refusals need their own branch, since EXPECT_NEAR can't succeed against NaN.
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(v)) << v;
    } else {
      EXPECT_NEAR(v, c.x, 1e-9);
    }
  }
  // Worked back through the speed law: 256^|u| = 1 + 255/4 = 64.75 gives |u| = 0.7521, and the
  // negative side gives n = (1 - 0.7521) / 2 = 0.1239.
  EXPECT_NEAR(speed->normalize_val(-1.0), 0.1239, 1e-4);
  EXPECT_FLOAT_EQ(speed->normalize_val(4.0), 1.0f);
}

TEST(ParamText, RoundTripsThroughPrintAndScan) {
  // Declared before the vector so that it is destroyed after the cutoff parameter constructed with
  // it.
  rezi::FreqUnit fu;
  std::vector<std::shared_ptr<P>> params = {
      std::make_shared<ParamOscTranspCoarse>(1, "Slave"),
      std::make_shared<ParamOscTranspFine>(1, "Slave"),
      std::make_shared<ParamOscSyncPos>(1),
      std::make_shared<ParamOscSyncPosSpeed>(1),
      std::make_shared<ParamOscLinkP2Pr>(1),
      std::make_shared<ParamOscLinkP2Spsl>(1),
      std::make_shared<ParamOscAutoGain>(1),
      std::make_shared<ParamOscSyncStyle>(1),
      std::make_shared<ParamOscPbkMode>(1),
      std::make_shared<ParamOscLoop>(1),
      std::make_shared<ParamFilterType>("Voice Filter type"),
      std::make_shared<ParamFilterCutoff>(fu),
      std::make_shared<ParamFilterReso>(),
      std::make_shared<ParamOscSubBrightness>(),
      std::make_shared<ParamOscSubGain>(),
      std::make_shared<ParamOscSubTranspCoarse>(),
      std::make_shared<ParamOscSubTranspFine>(),
      std::make_shared<ParamOscSpread>(),
      std::make_shared<ParamOscBal>(),
      std::make_shared<ParamNoiseAmount>(),
      std::make_shared<ParamNoiseColor>(),
      std::make_shared<ParamNoiseBalance>(),
      std::make_shared<ParamNoiseStereo>(),
      std::make_shared<ParamVoiceVol>(),
      std::make_shared<ParamPortaTime>(),
      std::make_shared<ParamPolyMode>(),
      std::make_shared<ParamPolyphony>(),
      std::make_shared<ParamTempo>(),
      std::make_shared<ParamMatrixMixGain>(),
      std::make_shared<ParamLimiterAmount>(),
      std::make_shared<ParamBandDryWet>(),
  };
  for (const auto& p : params) {
    // The type name is added because a parameter can have an empty name before init, as the matrix
    // mix gain does.
    SCOPED_TRACE(name(*p) + " (" + typeid(*p).name() + ")");
    for (float n : {0.0f, 0.13f, 0.5f, 0.61f, 0.9f, 1.0f}) {
      const double x = p->denormalize_val(n);
      const std::string txt = print(*p, x);
      const double back = scan(*p, txt.c_str());
      // Shown but not read: the limiter's "Off" and the dry/wet's bracketed pair (typed
      // text is the wet percentage).
      if ((txt == "Off" && dynamic_cast<ParamLimiterAmount*>(p.get()) != nullptr) ||
          dynamic_cast<ParamBandDryWet*>(p.get()) != nullptr) {
        EXPECT_TRUE(std::isnan(back));
        continue;
      }
      // ASSERT leaves the whole test here, so a refused text doesn't go on into the comparison
      // below.
      ASSERT_FALSE(std::isnan(back)) << txt;
      // The text keeps a few digits: compare on the normalised scale.
      EXPECT_NEAR(p->normalize_val(back), p->normalize_val(x), 2e-3) << "n=" << n << " text=" << txt;
    }
  }
}

TEST(ParamText, NamesUnitsAndRangeTypes) {
  rezi::FreqUnit fu;
  EXPECT_EQ(name(ParamOscTranspCoarse(1, "Slave")), "Osc 2 Slave Transp Coarse");
  EXPECT_EQ(name(ParamOscTranspFine(0, "Master")), "Osc 1 Master Transp Fine");
  EXPECT_EQ(name(ParamOscSyncPos(0)), "Osc 1 Sync Pos");
  EXPECT_EQ(name(ParamOscPbkMode(0)), "Osc 1 Playback mode");
  // The length counts the terminator: 4 leaves three characters.
  EXPECT_EQ(name(ParamOscSyncPos(0), 4), "Osc");
  EXPECT_EQ(name(ParamFilterType("Voice Filter type"), 6), "Voice");
  // The role text is cut to 31 characters, and the rest of the name still follows it.
  EXPECT_EQ(name(ParamOscTranspCoarse(0, "A role text far longer than thirty-one characters")),
            "Osc 1 A role text far longer than thi Transp Coarse");
  EXPECT_EQ(name(ParamVoiceVol()), "VCA");
  EXPECT_EQ(name(ParamPolyMode()), "Polyphony Mode");
  ParamMatrixMixGain mix;
  EXPECT_EQ(name(mix), "");
  mix.init(0, 0, 3, 0);
  EXPECT_EQ(name(mix), "Mix RM-B1");

  ParamBandDryWet dw;
  // The band index counts from zero, so 2 is named B3 while get_param_nbr still returns 2.
  dw.init(1, 0, 2);
  EXPECT_EQ(name(dw), "B3 Dry/Wet");
  EXPECT_EQ(dw.get_val(), 1.0);
  EXPECT_EQ(dw.get_param_nbr(), 2);

  EXPECT_EQ(unit(ParamOscTranspFine(0, "Master")), "Cents");
  EXPECT_EQ(unit(ParamPortaTime()), "ms");
  EXPECT_EQ(unit(ParamOscLoop(0)), "");
  EXPECT_EQ(unit(ParamFilterCutoff(fu)), "Hz");
  EXPECT_EQ(unit(ParamTempo()), "BPM");

  // Choices and whole counts, such as filter type and polyphony, report 1; the continuous cutoff
  // reports 0.
  EXPECT_EQ(ParamFilterType("x").get_range_type(), 1);
  EXPECT_EQ(ParamPolyphony().get_range_type(), 1);
  EXPECT_EQ(ParamOscSyncStyle(0).get_range_type(), 1);
  EXPECT_EQ(ParamNoiseStereo().get_range_type(), 1);
  EXPECT_EQ(ParamOscAutoGain(0).get_range_type(), 0);
  EXPECT_EQ(ParamFilterCutoff(fu).get_range_type(), 0);
}

TEST(ParamText, SpecialPrints) {
  ParamNoiseColor color;
  EXPECT_EQ(print(color, 0.0), "+0.00 White");
  EXPECT_EQ(print(color, -1.0), "-100.00 Red");
  EXPECT_EQ(print(color, 0.3), "+30.00 Blue-sky");
  EXPECT_EQ(print(color, 1.25), "### ERROR ###");
  EXPECT_EQ(print(color, std::nan("")), "### ERROR ###");

  ParamPolyMode mode;
  EXPECT_EQ(print(mode, 3), "### ERROR ###");
  // -0.6 rounds to -1, below the first entry, so it must give the error text and not index the
  // name table.
  EXPECT_EQ(print(mode, -0.6), "### ERROR ###");
  EXPECT_EQ(print(mode, std::nan("")), "### ERROR ###");

  ParamVoiceVol vca;
  EXPECT_EQ(print(vca, std::pow(10.0, -12.0 / 20)), "-12.0");
  EXPECT_EQ(print(vca, 1.0), "0.0");
  // Just above the silence threshold: the sign, three digits and the point.
  EXPECT_EQ(print(vca, 1.1e-5), "-99.2");
  // 1e-5 is -100 dB, and the threshold itself already counts as silence.
  EXPECT_EQ(print(vca, 1.0e-5), "-oo");

  ParamOscTranspFine fine(0, "Master");
  EXPECT_EQ(print(fine, 0.255), "25.5");
  ParamOscLinkP2Pr link(0);
  EXPECT_EQ(print(link, 1), "+100.00");
  EXPECT_EQ(print(link, 0), "+0.00");

  ParamLimiterAmount lim;
  EXPECT_EQ(print(lim, 0.005), "Off");
  EXPECT_EQ(print(lim, 0.01), "1.00");

  ParamBandDryWet dw;
  // Dry comes first: a wet share of 0.25 shows as 75 dry and 25 wet.
  EXPECT_EQ(print(dw, 0.25), "[75.0]/[25.0]");
  EXPECT_EQ(scan(dw, "150"), 1.0);

  ParamMatrixMixGain mix;
  // The stored value x stands for a gain of (100^x - 1) / 99. This argument inverts that for a
  // gain of 0.25, which is -12.0 dB.
  EXPECT_EQ(print(mix, std::log(1 + 99 * 0.25) / std::log(100.0)), "-12.0");

  // The polyphony copies at most 16 bytes whatever the buffer says; the others respect it.
  ParamPolyphony poly;
  EXPECT_EQ(print(poly, 32, 2), "3");
  EXPECT_EQ(print(poly, 32, 64), "32");
  // The value has to be limited to the largest 32-bit int before conversion, as converting an
  // out-of-range double to int is undefined.
  EXPECT_EQ(print(poly, 1e300), "2147483647");
  ParamTempo tempo;
  // Two decimals would give 12345.68, and the limit of seven characters cuts off the last digit
  // without rounding again.
  EXPECT_EQ(print(tempo, 12345.678), "12345.6");
  EXPECT_EQ(print(ParamOscTranspCoarse(0, "M"), 12, 3), "+1");
  char untouched[4] = "abc";
  // With a length of zero not even a terminator may be written.
  ParamFilterReso().print_val(untouched, 0, 1.0);
  EXPECT_STREQ(untouched, "abc");
}

}  // namespace

// The first edition's tempo text has two decimals; the standard edition links its own (three).
TEST(ParamTempo, PrintsTwoDecimalsInSevenCharacters) {
  rezi::TimeUnit tu;
  ParamTempo p;
  p.init(120, 0, tu);
  char txt[32];
  // The element type is deduced from the first entry alone, so that one must spell out std::pair;
  // the braced ones convert to it.
  for (auto [bpm, text] : {std::pair{120.0, "120.00"}, {240.0, "240.00"}, {60.0, "60.00"}}) {
    p.print_val(txt, sizeof txt, bpm);
    EXPECT_STREQ(txt, text);
  }
}
