// The preset panes' transition time (law, text, typed text) and the preset menu's labels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "rezi/PresetPaneRules.h"

namespace {

using R = rezi::PresetPaneRules;

// The pairs follow t = 10^(2n) - 1 with n in 0 to 1: n = 0.5 gives 10 - 1 = 9, n = 1 gives 99. The
// inverse is log10(1 + t) / 2, so one second sits near 0.1505.
TEST(PresetPaneRules, TimeLawAndItsInverse) {
  struct Case {
    double n;
    double t;
    double tol;
  };
  for (const Case& c : {Case{0, 0, 1e-12}, Case{0.5, 9, 1e-9}, Case{1, 99, 1e-9}, Case{0.1505, 1, 1e-3},
                        Case{0.25, std::sqrt(10.0) - 1, 1e-9}}) {
    EXPECT_NEAR(R::denormalize_time(c.n), c.t, c.tol) << c.n;
  }
  EXPECT_NEAR(R::normalize_time(1), 0.1505, 1e-4);
  EXPECT_NEAR(R::normalize_time(9), 0.5, 1e-12);
  EXPECT_NEAR(R::normalize_time(99), 1, 1e-12);
  EXPECT_EQ(R::normalize_time(0), 0);
  // The tolerance grows with t because the exponential magnifies rounding errors towards the long
  // end.
  for (double t : {0.01, 0.5, 2.5, 30.0, 98.9}) {
    EXPECT_NEAR(R::denormalize_time(R::normalize_time(t)), t, 1e-9 * (1 + t)) << t;
  }
}

// Width counts the whole text, point included. With right false the number is padded by zeros in
// front, with right true by spaces behind. Halves round up: 0.5 gives "1" and 1.5 gives "02". NaN
// and a huge value both print as zero.
TEST(PresetPaneRules, TimeText) {
  struct Case {
    double t;
    int decimals;
    int width;
    bool right;
    const char* txt;
  };
  const Case cases[] = {
      {1, 1, 4, false, "01.0"},  {9, 1, 4, false, "09.0"},
      {99, 1, 4, false, "99.0"}, {1, 1, 4, true, "1.0 "},
      {2.5, 1, 4, false, "02.5"}, {1.5, 0, 2, false, "02"},
      {1.49, 0, 2, false, "01"}, {0.5, 0, 0, false, "1"},
      {7, 0, 3, true, "7  "},    {std::numeric_limits<double>::quiet_NaN(), 0, 2, false, "00"},
      {1e300, 0, 1, false, "0"}, {12.345, 2, 0, false, "12.35"},
  };
  for (const Case& c : cases) {
    char txt[32] = "unchanged";
    R::print_time(txt, sizeof txt, c.t, c.decimals, c.width, c.right);
    EXPECT_STREQ(txt, c.txt) << c.t << " " << c.decimals << " " << c.width << " " << c.right;
  }
  // Three bytes leave room for two characters and the terminator, so "99.0" is cut to "99". A size
  // of 0 must leave the buffer untouched.
  char small[3] = "ab";
  R::print_time(small, sizeof small, 99, 1, 4, false);
  EXPECT_STREQ(small, "99");
  R::print_time(small, 0, 5, 0, 0, false);
  EXPECT_STREQ(small, "99");
}

// Typed values are clamped to 0 to 99, and text behind the number is ignored. Text without a
// number, and NaN, give 0, while infinity clamps to 99.
TEST(PresetPaneRules, TypedTime) {
  struct Case {
    const char* txt;
    double t;
  };
  for (const Case& c : {Case{"2.5", 2.5}, Case{" 12 s", 12}, Case{"150", 99}, Case{"-3", 0}, Case{"soon", 0},
                        Case{"", 0}, Case{"nan", 0}, Case{"inf", 99}, Case{"99", 99}, Case{"0", 0}}) {
    EXPECT_EQ(R::scan_time(c.txt), c.t) << c.txt;
  }
  EXPECT_EQ(R::scan_time(nullptr), 0);
}

// Indexes count from 0 and labels from 1, padded to two characters so that the names line up. A
// current index of -1 ticks no entry.
TEST(PresetPaneRules, SelectorLabels) {
  EXPECT_STREQ(R::selector_title(true), "Store preset");
  EXPECT_STREQ(R::selector_title(false), "Load preset");
  EXPECT_EQ(R::selector_label(0, "Warm Pad"), " 1 - Warm Pad");
  EXPECT_EQ(R::selector_label(11, "Bells"), "12 - Bells");
  EXPECT_EQ(R::selector_label(3, nullptr), " 4 - ");
  EXPECT_TRUE(R::is_selector_checked(2, 2));
  EXPECT_FALSE(R::is_selector_checked(2, 3));
  EXPECT_FALSE(R::is_selector_checked(0, -1));
}

}  // namespace
