// The four-band distortion's parameter classes: names, laws and texts, with the classes it
// shares with the multiband distortion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "clawmere/ClawmereParams.h"
#include "rezi/ParamBandVolume.h"
#include "rezi/ParamTone.h"
#include "support/Signals.h"

namespace {

using zolt::sig::name_of;
using zolt::sig::print;
using zolt::sig::scan;

TEST(ClawmereParams, NamesUnitsAndRangeTypes) {
  ParamStereoBoostingFlag boost;
  ParamMasterVol master;
  ParamFeedbackPitch pitch;
  ParamToneFrq tone;
  ParamCharacter chr;
  // The last argument is a band index counted from zero, while the names count from one: 1 gives
  // the "B2" expected below, 3 gives "B4".
  chr.init(0.5, 0, 1);
  ParamBandSplitFrq split;
  split.init(20480, 0, 2);
  ParamBandVolume vol;
  vol.init(1, 0, 3);
  ParamDistoType type;
  type.init(0, 0, 0);
  EXPECT_EQ(name_of(boost), "Stereo Boost");
  EXPECT_EQ(name_of(master), "Master Vol");
  EXPECT_EQ(name_of(pitch), "Fdbk Freq");
  EXPECT_EQ(name_of(tone), "Tone Freq");
  EXPECT_EQ(name_of(chr), "B2 Character");
  EXPECT_EQ(name_of(split), "B3 Upper Freq");
  EXPECT_EQ(name_of(vol), "B4 Volume");
  EXPECT_EQ(name_of(type), "B1 Dist Type");
  // The on/off flag and the type table report range type 1, the two continuous values 0.
  EXPECT_EQ(boost.get_range_type(), 1);
  EXPECT_EQ(type.get_range_type(), 1);
  EXPECT_EQ(master.get_range_type(), 0);
  EXPECT_EQ(chr.get_range_type(), 0);
}

TEST(ClawmereParams, LawsMapRealToNormalisedAndBack) {
  ParamMasterVol master;
  ParamFeedbackPitch pitch;
  ParamDistoAmount amnt;
  ParamStereoAmount phase;
  ParamBandSplitFrq split;
  ParamSolo solo;
  ParamDistoType type;
  // The expected value solves (64^n - 1) / 31.5 = 1, that is 64^n = 32.5.
  EXPECT_NEAR(master.normalize_val(1.0), std::log(32.5) / std::log(64.0), 1e-6);
  EXPECT_NEAR(master.normalize_val(1.0), 0.837, 1e-3);
  // Logarithmic between 16 and 1024, six octaves: 256 lies four octaves up, hence 4/6.
  EXPECT_NEAR(pitch.normalize_val(256), 2.0 / 3, 1e-6);
  // Logarithmic over the three decades from 0.1 to 100, so 1.0 sits one decade up, at 1/3.
  EXPECT_NEAR(amnt.normalize_val(1.0), 1.0 / 3, 1e-6);
  EXPECT_NEAR(split.normalize_val(20480), 1.0, 1e-6);
  // The switch turns on at exactly 0.5; the next line pins the other side of the threshold.
  EXPECT_FLOAT_EQ(solo.normalize_val(0.5), 1);
  EXPECT_FLOAT_EQ(solo.normalize_val(0.49), 0);
  // Indices run from 0 to 12, so 5/12 stands for index 5. The quotient is not exact in float, yet
  // the result must be the whole index.
  EXPECT_DOUBLE_EQ(type.denormalize_val(5.0f / 12), 5);
  // Every law returns to its real value.
  const struct {
    rezi::NormalizedParamInterface* p;
    double real;
  } trips[] = {{&master, 1.0}, {&master, 2.0}, {&pitch, 16}, {&pitch, 1024}, {&amnt, 0.1},
               {&amnt, 100},   {&phase, 0.01}, {&phase, 0.002}, {&split, 500}, {&split, 20}};
  for (const auto& t : trips) {
    // The tolerance is relative because the real values span 0.002 to 1024; a row with a real
    // value of 0 would leave no tolerance at all.
    EXPECT_NEAR(t.p->denormalize_val(t.p->normalize_val(t.real)), t.real, t.real * 1e-5) << name_of(*t.p);
  }
  // Out-of-range and NaN normalised values still give an index of the type table.
  EXPECT_DOUBLE_EQ(type.denormalize_val(7.0f), 12);
  // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
  // index 0 is required here.
  EXPECT_DOUBLE_EQ(type.denormalize_val(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(ClawmereParams, PrintedTexts) {
  ParamCharacter chr;
  ParamDistoAmount amnt;
  ParamDistoType type;
  ParamSolo solo;
  ParamStereoAmount phase;
  ParamMasterVol master;
  ParamStereoBoostingFlag boost;
  ParamFeedbackAmount fdbk;
  // Character shows (real - 0.5) * 200: 0.505 gives "S 1", while 0.503, at 0.6, still reads
  // "neutral". Distortion amount is a gain shown in decibels, so 100 prints "+40.0". Values
  // outside a switch or the type table print the error text instead of being clamped.
  const struct {
    rezi::NormalizedParamInterface* p;
    double real;
    const char* txt;
  } cases[] = {{&chr, 0.5, "neutral"},     {&chr, 0.503, "neutral"},   {&chr, 0.505, "S 1"},
               {&chr, 0, "P 100"},         {&chr, 1, "S 100"},          {&amnt, 1.0, "    0"},
               {&amnt, 100, "+40.0"},      {&amnt, 0.1, "-20.0"},       {&type, 5, "Tube Asym 2"},
               {&type, 13, "### ERROR ###"}, {&solo, 0, "Off"},         {&solo, 1, "On"},
               {&solo, 1.5, "### ERROR ###"}, {&phase, 0.01, "10.00"},  {&master, 2.0, "6.0"},
               {&master, 0, "-oo"},        {&boost, 1, "On"},           {&boost, 0, "Off"},
               {&boost, -0.5, "### ERROR ###"}, {&fdbk, 0.5, "50.0"}};
  for (const auto& c : cases) EXPECT_EQ(print(*c.p, c.real), c.txt) << name_of(*c.p) << " " << c.real;
}

TEST(ClawmereParams, ScannedTexts) {
  ParamCharacter chr;
  ParamDistoType type;
  ParamStereoAmount phase;
  ParamMasterVol master;
  ParamDistoAmount amnt;
  ParamFeedbackPitch pitch;
  ParamSolo solo;
  ParamBandVolume vol;
  // NaN marks the rows whose text must be rejected.
  const double refused = std::nan("");
  // Finite numbers beyond the range are clamped, whereas "inf" and "nan" are refused. Texts use
  // display units: "S 30" becomes 0.5 + 30/200 = 0.65, and "2" for the phase means milliseconds,
  // so 0.002. A type is found by name, in any case, or by number.
  const struct {
    rezi::NormalizedParamInterface* p;
    const char* txt;
    double val;
  } cases[] = {{&chr, "S 30", 0.65},       {&chr, "P 30", 0.35},       {&chr, "s200", 1.0},
               {&chr, "neutral", 0.5},     {&chr, "x", refused},       {&chr, "S inf", refused},
               {&type, "slew rate 2", 12}, {&type, "15", 12},          {&type, "-3", 0},
               {&type, "puncher", 9},      {&type, "nothing", refused}, {&phase, "25", 0.01},
               {&phase, "2", 0.002},       {&master, "+12", 2.0},      {&master, "oo", 0},
               {&master, "O", 0},          {&master, "", 0},           {&master, "-oo", refused},
               {&master, "0", 1.0},        {&master, "inf", refused},  {&amnt, "40", 100},
               {&amnt, "nan", refused},    {&pitch, "5000", 1024},     {&pitch, "-inf", refused},
               {&solo, "on", 1},           {&solo, "off", 0},          {&vol, "-oo", 0}};
  for (const auto& c : cases) {
    const double got = scan(*c.p, c.txt);
    // NaN never equals itself, so refused rows need their own check.
    if (std::isnan(c.val)) {
      EXPECT_TRUE(std::isnan(got)) << name_of(*c.p) << " \"" << c.txt << "\" gave " << got;
    } else {
      // This tolerance needs double precision: 0.65 rounded to float is already off by about 2e-8.
      EXPECT_NEAR(got, c.val, 1e-9) << name_of(*c.p) << " \"" << c.txt << "\"";
    }
  }
}

}  // namespace
