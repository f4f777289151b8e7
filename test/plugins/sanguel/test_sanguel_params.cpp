// The frequency shifter's parameter classes: value laws, texts and scanning.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "sanguel/SanguelParams.h"

namespace {

// print_val is told 63 for a buffer of 64 bytes, which leaves room for a terminator beyond the
// length it is given.
std::string print(const rezi::NormalizedParamInterface& p, double real) {
  char txt[64];
  p.print_val(txt, 63, real);
  return txt;
}

struct Scan {
  bool ok = false;
  double val = 0;
};

// The scan result carries both the value and the flag that scan_val sets by reference, so a
// refused text can be told from a text that reads as 0.
Scan scan(const rezi::NormalizedParamInterface& p, const char* txt) {
  Scan s;
  s.val = p.scan_val(txt, s.ok);
  return s;
}

struct Params {
  rezi::TimeUnit tu;
  ParamAmount amount;
  ParamEnvAmount env_amount;
  ParamEnvAtkTime atk;
  ParamEnvRelTime rel;
  ParamDlyRouting routing;
  ParamDlyTime dly_time;
  ParamDlyFdbk fdbk;
  ParamDryWetMix dry_wet;
  // The unit and tempo are set before dly_time receives tu, so the delay time starts out counting
  // in beats of 0.5 s.
  Params() {
    tu.set_unit(rezi::TimeUnit::UnitType_BEAT);
    tu.set_tempo(120);
    dly_time.init(0.75, 2, tu);
  }
};

TEST(SanguelParams, LawsMapTheNormalisedRange) {
  Params p;
  const struct {
    const rezi::NormalizedParamInterface* param;
    float norm;
    double real;
    // A tolerance of 0 asks for exact equality, which is why the linear cases expect 0.3f and
    // 0.7f: the double 0.3 differs from the widened float.
    double tol;
  } cases[] = {
      {&p.amount, 0.5f, 0, 0},           {&p.amount, 0.75f, 153.27, 0.01}, {&p.amount, 1, 5000, 1e-9},
      {&p.amount, 0, -5000, 1e-9},       {&p.env_amount, 0.25f, -153.27, 0.01},
      {&p.atk, 0, 0.01, 1e-12},          {&p.atk, 1, 10, 1e-12},           {&p.rel, 2.0f / 3, 1, 1e-6},
      {&p.routing, 0.49f, 0, 0},         {&p.routing, 0.5f, 1, 0},         {&p.dly_time, 0, 1.0 / 128, 1e-12},
      {&p.dly_time, 1, 4, 1e-12},        {&p.fdbk, 0.3f, 0.3f, 0},         {&p.dry_wet, 0.7f, 0.7f, 0},
  };
  for (const auto& c : cases) {
    const double real = c.param->denormalize_val(c.norm);
    EXPECT_NEAR(real, c.real, c.tol) << c.norm;
    // And back.
    if (c.param != &p.routing) {
      EXPECT_NEAR(c.param->normalize_val(real), c.norm, 1e-6f) << c.norm;
    }
  }
  EXPECT_EQ(p.amount.denormalize_val(0.25f), -p.amount.denormalize_val(0.75f));
  // The delay law spans 9 octaves, from 2^-7 to 2^2 beats, so 0.75 beat sits at (-0.415 + 7) / 9 =
  // 0.7317.
  EXPECT_NEAR(p.dly_time.normalize_val(0.75), (std::log2(0.75) + 7) / 9, 1e-7);
  EXPECT_NEAR(p.dly_time.normalize_val(0.75), 0.7317f, 1e-4f);
}

TEST(SanguelParams, ValuesPrintAsTheEditorShowsThem) {
  Params p;
  const struct {
    const rezi::NormalizedParamInterface* param;
    double real;
    // Amount texts take at most six characters and are cut, not rounded: 153.2655 gives 153.26,
    // and -5000 has no room for a decimal after its point. Times are held in seconds but shown in
    // ms, so 0.01 prints as 10.00.
    const char* txt;
  } cases[] = {
      {&p.amount, 0, "0.0000"},      {&p.amount, 5000, "5000.0"},        {&p.amount, -5000, "-5000"},
      {&p.amount, 2500, "2500.0"},   {&p.amount, -2500, "-2500"},        {&p.amount, 153.2655, "153.26"},
      {&p.atk, 0.01, "10.00"},       {&p.atk, 1, "1000"},                {&p.rel, 10, "10000"},
      {&p.routing, 0, "Feedback"},   {&p.routing, 1, "Direct"},          {&p.routing, 2, "### ERROR ###"},
      {&p.fdbk, 0.5, "50.0"},        {&p.fdbk, 1, "100.0"},              {&p.dry_wet, 1, "0/100"},
      {&p.dry_wet, 0.5, "50/50"},    {&p.dry_wet, 0.333, "67/33"},       {&p.dly_time, 2, "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(print(*c.param, c.real), c.txt) << c.real;
  char unit[16];
  p.dly_time.get_unit(unit, 16);
  EXPECT_STREQ(unit, "beat");
  p.amount.get_unit(unit, 16);
  EXPECT_STREQ(unit, "Hz");
  p.atk.get_unit(unit, 16);
  EXPECT_STREQ(unit, "ms");
  EXPECT_EQ(p.routing.get_range_type(), 1);
  EXPECT_EQ(p.amount.get_range_type(), 0);
}

TEST(SanguelParams, TextsReadIntoTheRangeAndBadTextsAreRefused) {
  Params p;
  // The unit changes after dly_time was initialised, and the parameter must follow it: at 120 BPM
  // the text 1 means 1 s, or 2 beats, while 3 means 6 beats and is limited to 4.
  p.tu.set_unit(rezi::TimeUnit::UnitType_SEC);
  const struct {
    const rezi::NormalizedParamInterface* param;
    const char* txt;
    bool ok;
    double val;
  } cases[] = {
      {&p.amount, "6000", true, 5000},   {&p.amount, "-7000", true, -5000}, {&p.amount, "Hz", false, 0},
      {&p.amount, "nan", false, 0},      {&p.amount, "inf", false, 0},      {&p.env_amount, "-inf", false, 0},
      {&p.atk, "5", true, 0.01},         {&p.atk, "20000", true, 10},       {&p.rel, "250", true, 0.25},
      {&p.rel, "nan", false, 0},         {&p.routing, "direct", true, 1},   {&p.routing, "Direct Feedback", true, 0},
      {&p.routing, "loop", false, 0},    {&p.dly_time, "1", true, 2},       {&p.dly_time, "3", true, 4},
      {&p.dly_time, "inf", false, 0},    {&p.fdbk, "-3", true, 0},          {&p.fdbk, "250", true, 1},
      {&p.fdbk, "40", true, 0.4},        {&p.fdbk, "nan", false, 0},        {&p.dry_wet, "150", true, 1},
      {&p.dry_wet, "25", true, 0.25},    {&p.dry_wet, "", false, 0},
  };
  for (const auto& c : cases) {
    const Scan s = scan(*c.param, c.txt);
    EXPECT_EQ(s.ok, c.ok) << c.txt;
    // For refused texts the val column is only a filler, so it is not compared.
    if (c.ok) { EXPECT_NEAR(s.val, c.val, 1e-12) << c.txt; }
  }
}

}  // namespace
