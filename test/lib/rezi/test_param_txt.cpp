/*
 * Checks the static text helpers of ParamTxt with fixed inputs: number scans, scaled and gain
 * scans, index rounding, bounded printing and value names. The scans report success through a flag
 * or a bool result, so the tests reset the flag to false wherever a leftover true could hide a
 * failure. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

TEST(ParamTxt, NumberScansRefuseWhatIsNotAFiniteNumber) {
  struct Case {
    const char* txt;
    bool item_ok;
    bool prefix_ok;
    double val;
  };
  // The two modes part on hexadecimal text: ITEM refuses "0x10", while PREFIX reads the leading 0
  // and stops at the x. A leading zero does not mean octal, so "010" gives 10, and an exponent
  // without digits is dropped, so "1e" gives 1.
  const Case cases[] = {
      {"12.5 dB", true, true, 12.5}, {"  -3", true, true, -3}, {"1e", true, true, 1},
      {"0x1p3", false, true, 0},     {"0x", false, true, 0},   {"0xz", false, true, 0},
      {"0x10", false, true, 0},      {" -0X10", false, true, 0}, {"010", true, true, 10},
      {"1e1x", true, true, 10},
      {"nan", false, false, 0},      {"inf", false, false, 0}, {"1e999", false, false, 0},
      {"", false, false, 0},         {"dB", false, false, 0},  {"-", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.txt);
    // No case expects -7, so finding it afterwards proves that the scan wrote nothing.
    double item = -7;
    double prefix = -7;
    EXPECT_EQ(ParamTxt::scan_number(c.txt, item, ParamTxt::Scan::ITEM), c.item_ok);
    EXPECT_EQ(ParamTxt::scan_number(c.txt, prefix, ParamTxt::Scan::PREFIX), c.prefix_ok);
    EXPECT_EQ(item, c.item_ok ? c.val : -7);  // untouched on failure
    EXPECT_EQ(prefix, c.prefix_ok ? c.val : -7);
  }
  double v = -7;
  EXPECT_FALSE(ParamTxt::scan_number(nullptr, v));
  EXPECT_EQ(v, -7);
}

TEST(ParamTxt, ClampedAndGainScansSetOkOnlyOnSuccess) {
  bool ok = false;
  // 250 × 0.01 = 2.5, which is then limited to 1.
  EXPECT_EQ(ParamTxt::scan_clamped("250", ok, 0.01, -1, 1), 1.0);
  EXPECT_TRUE(ok);
  ok = false;
  EXPECT_EQ(ParamTxt::scan_clamped("abc", ok, 0.01, -1, 1), 0.0);
  EXPECT_FALSE(ok);
  // The text is in decibels: 10^(-6.0206 / 20) is about 0.5.
  EXPECT_NEAR(ParamTxt::scan_gain("-6.0206", ok, 0, 4, false), 0.5, 1e-6);
  EXPECT_TRUE(ok);
  ok = false;
  // With the last argument true, "-oo" gives a gain of 0 even though the minimum is 0.1.
  EXPECT_EQ(ParamTxt::scan_gain("-oo", ok, 0.1, 4, true), 0.0);
  EXPECT_TRUE(ok);
  ok = false;
  EXPECT_EQ(ParamTxt::scan_gain("-oo", ok, 0.1, 4, false), 0.0);
  EXPECT_FALSE(ok);
  // -100 dB is a gain of 0.00001, raised to the minimum.
  EXPECT_EQ(ParamTxt::scan_gain("-100", ok, 0.1, 4, false), 0.1);
}

TEST(ParamTxt, TableIndexRoundsAndRefusesOutsideTheTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ParamTxt::table_index(-0.5, 3), 0);
  EXPECT_EQ(ParamTxt::table_index(-0.5000000000000001, 3), -1);
  // Adding 0.5 gives just under 3, so the index is still 2; 2.5 reaches 3, one past the last
  // entry.
  EXPECT_EQ(ParamTxt::table_index(2.4999999999999996, 3), 2);
  EXPECT_EQ(ParamTxt::table_index(2.5, 3), -1);
  EXPECT_EQ(ParamTxt::table_index(0.49999999999999994, 1), -1);  // x + 0.5 rounds up to 1
  EXPECT_EQ(ParamTxt::table_index(nan, 3), -1);
  EXPECT_EQ(ParamTxt::table_index(1e300, 3), -1);
}

TEST(ParamTxt, PrintsCutAndFitTheBuffer) {
  char txt[8];
  // The text is cut, not rounded again: "123.457" becomes "123.4".
  ParamTxt::print(txt, sizeof(txt), "%.3f", 123.456789, 5);
  EXPECT_EQ(std::string(txt), "123.4");
  ParamTxt::print(txt, 4, "%.3f", 123.456789);
  EXPECT_EQ(std::string(txt), "123");
  ParamTxt::print_int(txt, sizeof(txt), -42);
  EXPECT_EQ(std::string(txt), "-42");
  ParamTxt::print_db(txt, sizeof(txt), 0.5);
  EXPECT_EQ(std::string(txt), "-6.0");
  ParamTxt::print_db(txt, sizeof(txt), 1e-3);
  EXPECT_EQ(std::string(txt), "-60.0");
  ParamTxt::print_db_oo(txt, sizeof(txt), 1e-5);
  EXPECT_EQ(std::string(txt), "-oo");
  // NaN ends at the lower bound.
  EXPECT_EQ(ParamTxt::clamp(std::nan(""), -1, 1), -1);
  EXPECT_EQ(ParamTxt::clamp_norm(std::nanf("")), 0.0f);
}

TEST(ParamTxt, ValueNamesPrintAndScan) {
  const char* const names[] = {"Low", "Mid", "High"};
  char txt[16];
  // Values round to the nearest index, halves upwards: 1.49 gives 1, 1.5 gives 2, and -0.6 gives
  // -1, outside the list.
  const std::pair<double, const char*> prints[] = {{0, "Low"}, {1.49, "Mid"}, {1.5, "High"}, {-0.6, "### ERROR ###"},
                                                   {3, "### ERROR ###"}, {std::nan(""), "### ERROR ###"}};
  for (const auto& [v, want] : prints) {
    ParamTxt::print_name(txt, sizeof(txt), v, names, 3);
    EXPECT_EQ(std::string(txt), want) << v;
  }
  bool ok = false;
  // A name is found anywhere in the text, whatever its case.
  EXPECT_EQ(ParamTxt::scan_name("very HIGH", ok, names, 3), 2);
  EXPECT_TRUE(ok);
  ok = false;
  EXPECT_EQ(ParamTxt::scan_name("low-mid", ok, names, 3), 0);  // the first name in list order
  EXPECT_TRUE(ok);
  ok = false;
  ParamTxt::scan_name("none", ok, names, 3);
  EXPECT_FALSE(ok);
  ParamTxt::scan_name(nullptr, ok, names, 3);
  EXPECT_FALSE(ok);
}

}  // namespace
