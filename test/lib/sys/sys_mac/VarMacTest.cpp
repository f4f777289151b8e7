/*
 * Exercises the Mac system layer through its public calls: settings, time, error text, rectangles,
 * file names, framework loading, the stopwatch and URL opening. Tests that need exact times
 * install a test clock with zolt_test_clock_set and give it back with zolt_test_clock_release,
 * since it is shared by the whole process. The URL test replaces the opener in the same way and
 * puts null back at its end.
 */
#include "sys/sys_mac/StopWatch.h"
#include "sys/sys_mac/VarMac.h"
#include "sys/sys_mac/fnc.h"
#include "sys/sys_mac/sys_mac_fnc.h"

#include "platform/carbon/events/DriverServices.h"
#include "platform/carbon/InternetConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

using namespace sys;

TEST(VarMac, GettersBeforeAndAfterTheirSetters) {
  VarMac v;
  try {
    // The getter has to throw here; ADD_FAILURE is reached only if it returns.
    v.get_plugin_dir();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "VarMac::get_plugin_dir : plugin dir request before filled");
  }
  try {
    v.get_plugin_path();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "VarMac::get_plugin_path : plugin path request before filled");
  }
  v.set_plugin_dir("/Library/x y");
  EXPECT_EQ(v.get_plugin_dir(), "/Library/x y");
  EXPECT_TRUE(v.get_redraw_flag());
  v.set_redraw_flag(false);
  EXPECT_FALSE(v.get_redraw_flag());
  EXPECT_EQ(&VarMac::use_instance(), &VarMac::use_instance());
}

TEST(MacFnc, TimeStampAndSleep) {
  const double a = get_time_stamp();
  sys::sleep(0.05f);
  const double b = get_time_stamp();
  EXPECT_GT(b - a, 0.045);
  EXPECT_LT(b - a, 1.0);
  // Above 2^32 ns the high word carries 4.294967295 s.
  zolt_test_clock_set((uint64_t(3) << 32) + 500000000u);
  // The sum is 13.384901885. A factor of 4.294967296 would give 13.384901888, which is 3e-9 away
  // and outside the tolerance.
  EXPECT_NEAR(get_time_stamp(), 3 * 4.294967295 + 0.5, 1e-9);
  zolt_test_clock_release();
  const auto t0 = std::chrono::steady_clock::now();
  sys::sleep(0.0000004f);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));
}

TEST(MacFnc, PrintSystemError) {
  // The longest text just fits: 24 characters of prefix, 20 for the lowest 64-bit number and the
  // terminating null make 45.
  char buf[45];
  print_system_error(buf, -43);
  EXPECT_STREQ(buf, "erreur macintosh numero -43");
  // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal.
  print_system_error(buf, -9223372036854775807L - 1);
  EXPECT_STREQ(buf, "erreur macintosh numero -9223372036854775808");
  print_debug_msg("ignored");
}

TEST(MacFnc, CenterRect) {
  // Fields run top, left, bottom, right. Centring gives top (300 - 100) / 2 = 100 and left (600 -
  // 200) / 2 = 200, with the size kept.
  Rect r = {0, 0, 100, 200};
  const Rect ref = {0, 0, 300, 600};
  sys_mac_fnc::center_rect(r, ref);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(r.right, 400);
}

TEST(MacFnc, StringToHFSUniStr255StaysInItsBuffer) {
  HFSUniStr255 s = sys_mac_fnc::string_to_HFSUniStr255("ab\x80");
  EXPECT_EQ(s.length, 3);
  EXPECT_EQ(s.unicode[0], 'a');
  // The byte 0x80 is -128 as a signed char, and sign extension to 16 bits makes it 0xFF80.
  EXPECT_EQ(s.unicode[2], 0xFF80);
  s = sys_mac_fnc::string_to_HFSUniStr255(std::string(300, 'x'));
  EXPECT_EQ(s.length, 255);
  EXPECT_EQ(s.unicode[254], 'x');
}

TEST(MacFnc, LoadFrameworkBundleNeedsAnOutPointer) {
  EXPECT_EQ(sys_mac_fnc::LoadFrameworkBundle(CFSTR("libnothing.framework"), nullptr), -50);
  // Starts non-null so that the null check below shows that the call wrote the out-value.
  CFBundleRef b = reinterpret_cast<CFBundleRef>(1);
  // No such framework: an error (the folder lookup's own, or -4960), and the out-value is null.
  EXPECT_NE(sys_mac_fnc::LoadFrameworkBundle(CFSTR("nothing-here.framework"), &b), noErr);
  EXPECT_EQ(b, nullptr);
}

TEST(StopWatch, CalibrationSettlesAfterFourSeconds) {
  zolt_test_clock_set(uint64_t(1000) * 1000000000u);
  StopWatch w;
  EXPECT_GT(w.get_clk_freq(), 0);
  w.capture();
  w.capture();
  const uint64_t spin_start = StopWatch::read_counter();
  // Spinning between two captures guarantees a reading of at least 100000 ticks, large enough to
  // divide by below.
  while (StopWatch::read_counter() - spin_start < 100000) {
  }
  w.capture();
  const long raw = w.get_clk();  // within the first 0.25 s: ratio 1
  EXPECT_GE(raw, 100000);
  // Four "seconds" pass on the test clock while the counter moves only a little: the ratio is
  // large, and fixed from then on.
  zolt_test_clock_advance(uint64_t(5) * 1000000000u);
  // No capture happens after raw was read, so the quotient shows the change of ratio alone.
  const long m1 = w.get_clk() / raw;
  EXPECT_GT(m1, 1);
  zolt_test_clock_advance(uint64_t(100) * 1000000000u);
  EXPECT_EQ(w.get_clk() / raw, m1);
  zolt_test_clock_release();
}

TEST(MacFnc, OpenUrlAnswersTheLaunchStatus) {
  zolt_ic_set_opener("true");  // an opener that does nothing
  EXPECT_EQ(open_url("https://example.org/"), 0);
  EXPECT_EQ(open_url("-not-a-url"), icNoURLErr);
  zolt_ic_set_opener(nullptr);
}
