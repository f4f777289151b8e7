/*
 * Tests system queries and the launching of URLs. Version numbers are compared with what uname
 * reports. For URLs, a small shell script takes the place of the real opener and records its
 * arguments in a file, which the test waits for and compares with the URL it sent.
 */
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/InternetConfig.h"
#include "platform/carbon/MacErrors.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/utsname.h>

#include <cstdio>
#include <utility>

TEST(Gestalt, Selectors) {
  SInt32 v = 0;
  ASSERT_EQ(Gestalt(gestaltSystemVersion, &v), noErr);
  EXPECT_GT(v, 0xFFF);
  // The clock speed may be unavailable on a machine; then the selector must count as undefined and
  // not yield zero.
  const OSErr clk = Gestalt(gestaltProcClkSpeed, &v);
  EXPECT_TRUE(clk == noErr ? v > 0 : clk == gestaltUndefSelectorErr);
  EXPECT_EQ(Gestalt(0x78787878, &v), gestaltUndefSelectorErr);

  // The kernel's release numbers, as uname gives them.
  struct utsname u;
  ASSERT_EQ(::uname(&u), 0);
  int major = -1, minor = -1, patch = -1;
  ASSERT_EQ(std::sscanf(u.release, "%d.%d.%d", &major, &minor, &patch), 3) << u.release;
  const std::pair<OSType, int> versions[] = {
      {gestaltSystemVersionMajor, major}, {gestaltSystemVersionMinor, minor}, {gestaltSystemVersionBugFix, patch}};
  for (const auto& [selector, number] : versions) {
    // Reset on each pass so that a number left from the previous selector cannot pass for an
    // answer.
    v = -1;
    ASSERT_EQ(Gestalt(selector, &v), noErr);
    EXPECT_EQ(v, number) << u.release;
  }
}

namespace {

// An opener that writes its arguments, one a line, into a file.
std::string make_opener(const std::string& dir, const std::string& out) {
  // The script writes to a temporary name and renames it at the end, so a reader that finds the
  // file sees it complete.
  const std::string script = dir + "/opener";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out << ".tmp'\nmv '"
                        << out << ".tmp' '" << out << "'\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

// The opener runs on its own, so its output is polled for: 500 tries of 10 ms, about five seconds,
// before giving up with a marker text.
std::string wait_for(const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    std::ifstream f(path);
    if (f) {
      std::stringstream ss;
      ss << f.rdbuf();
      return ss.str();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "(opener never ran)";
}

OSStatus launch(const std::string& url) {
  ICInstance inst = nullptr;
  EXPECT_EQ(ICStart(&inst, 0x3F3F3F3F), noErr);
  // The range covers the whole text, from 0 to its length.
  long start = 0;
  long end = long(url.size());
  const OSStatus st = ICLaunchURL(inst, nullptr, url.data(), long(url.size()), &start, &end);
  EXPECT_EQ(ICStop(inst), noErr);
  return st;
}

}  // namespace

TEST(InternetConfig, LaunchesTheOpenerWithTheUrlAsOneArgument) {
  const std::string dir = zolt::test::make_temp_dir("ic");
  const std::string out = dir + "/args";
  zolt_ic_set_opener(make_opener(dir, out).c_str());
  // A shell would split this text at the space and run the touch command. One unchanged line in
  // the output and no "pwned" file show that the URL went through as a single argument.
  const std::string url = "https://example.org/a b;$(touch " + dir + "/pwned)'\"&x=1";
  ASSERT_EQ(launch(url), noErr);
  EXPECT_EQ(wait_for(out), url + "\n");
  struct stat st;
  EXPECT_NE(::stat((dir + "/pwned").c_str(), &st), 0);
  // The opener setting outlasts the test, so it is put back to null.
  zolt_ic_set_opener(nullptr);
}

TEST(InternetConfig, RefusesWhatIsNotAUrl) {
  const std::string dir = zolt::test::make_temp_dir("ic");
  zolt_ic_set_opener(make_opener(dir, dir + "/args").c_str());
  // Nothing at all, an option, text without a scheme, a scheme starting with a digit and a line
  // break inside the URL are each refused.
  for (const char* bad : {"", "--help", "no scheme", "1http://x", "http://a\nb"}) {
    EXPECT_EQ(launch(bad), icNoURLErr) << bad;
  }
  ICInstance inst = nullptr;
  ASSERT_EQ(ICStart(&inst, 0), noErr);
  // The range ends before it starts, which is a parameter error even though the text is a URL.
  long start = 2;
  long end = 1;
  EXPECT_EQ(ICLaunchURL(inst, nullptr, "http://x", 8, &start, &end), paramErr);
  ICStop(inst);
  zolt_ic_set_opener(nullptr);
}
