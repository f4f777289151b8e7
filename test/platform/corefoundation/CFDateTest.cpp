/*
 * Checks the conversion between calendar records and absolute times, the offsets of time zones,
 * and the making and printing of UUIDs. Most date tests go from a record to seconds and back and
 * compare exactly, so their times use fractions that a double holds without rounding. The system
 * zone depends on the TZ variable, which one test replaces for its own scope.
 */
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFUUID.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

namespace {

// Does no checking, so records that are no real date, such as month 13, can be built for the
// validity test. All fields but the year and the second are narrowed to SInt8 and must fit in it.
CFGregorianDate gd(int y, int mo, int d, int h, int mi, double s) {
  CFGregorianDate g;
  g.year = y;
  g.month = SInt8(mo);
  g.day = SInt8(d);
  g.hour = SInt8(h);
  g.minute = SInt8(mi);
  g.second = s;
  return g;
}

// Sets TZ for the scope of one test and restores it.
class ScopedTz : public zolt::test::ScopedEnv {
public:
  // Hands CFTimeZoneResetSystem to the base along with the value, because a system zone that was
  // already looked up would otherwise hide a change of TZ.
  explicit ScopedTz(const char* tz) : ScopedEnv("TZ", tz, CFTimeZoneResetSystem) {}
};

// Absolute time counts seconds from the start of 2001 in UTC, so earlier dates are negative. From
// 1 March 2000 to 1 January 2001 there are 306 days, or 26438400 s; half a second before that span
// starts gives -26438400.5.
TEST(CFDate, KnownInstantsInUtc) {
  const struct {
    CFGregorianDate g;
    double at;
  } cases[] = {
      {gd(2001, 1, 1, 0, 0, 0), 0.0},
      {gd(1970, 1, 1, 0, 0, 0), -kCFAbsoluteTimeIntervalSince1970},
      {gd(1904, 1, 1, 0, 0, 0), -kCFAbsoluteTimeIntervalSince1904},
      {gd(1601, 1, 1, 0, 0, 0), -12622780800.0},
      {gd(2000, 2, 29, 23, 59, 59.5), -26438400.5},
      {gd(2013, 3, 2, 14, 5, 9.75), 383925909.75},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFGregorianDateGetAbsoluteTime(c.g, nullptr), c.at) << c.g.year;
    const CFGregorianDate back = CFAbsoluteTimeGetGregorianDate(c.at, nullptr);
    EXPECT_EQ(back.year, c.g.year);
    EXPECT_EQ(back.month, c.g.month);
    EXPECT_EQ(back.day, c.g.day);
    EXPECT_EQ(back.hour, c.g.hour);
    EXPECT_EQ(back.minute, c.g.minute);
    EXPECT_EQ(back.second, c.g.second);
  }
}

TEST(CFDate, DayRoundTripOverCenturies) {
  // Every 37th day from 1580 to 2420: calendar record → absolute time → the same record.
  for (double at = -13300000000.0; at < 13300000000.0; at += 86400.0 * 37 + 3661.25) {
    // The extra 3661.25 s in each step also moves the time of day by 1 h 1 min 1.25 s. Quarter
    // seconds are exact in a double of this size, so the round trip can be compared for equality.
    const CFGregorianDate g = CFAbsoluteTimeGetGregorianDate(at, nullptr);
    ASSERT_TRUE(CFGregorianDateIsValid(g, kCFGregorianAllUnits)) << at;
    ASSERT_EQ(CFGregorianDateGetAbsoluteTime(g, nullptr), at);
  }
}

// 1900 is no leap year and 2000 is one, by the rules for 100 and 400 years. NaN compares false
// with every bound, so it is refused only if the check asks whether the second lies inside the
// range.
TEST(CFDate, Validity) {
  const struct {
    CFGregorianDate g;
    bool valid;
  } cases[] = {
      {gd(2012, 2, 29, 0, 0, 0), true},   {gd(2013, 2, 29, 0, 0, 0), false}, {gd(1900, 2, 29, 0, 0, 0), false},
      {gd(2000, 2, 29, 0, 0, 0), true},   {gd(2013, 0, 1, 0, 0, 0), false},  {gd(2013, 13, 1, 0, 0, 0), false},
      {gd(2013, 4, 31, 0, 0, 0), false},  {gd(2013, 4, 0, 0, 0, 0), false},  {gd(2013, 4, 1, 24, 0, 0), false},
      {gd(2013, 4, 1, 0, 60, 0), false},  {gd(2013, 4, 1, 0, 0, 60), false}, {gd(2013, 4, 1, 0, 0, -0.5), false},
      {gd(2013, 4, 1, 23, 59, 59.999), true}, {gd(2013, 4, 1, 0, 0, NAN), false},
  };
  for (const auto& c : cases) {
    // The int casts below make the SInt8 fields print as numbers and not as characters.
    EXPECT_EQ(bool(CFGregorianDateIsValid(c.g, kCFGregorianAllUnits)), c.valid)
        << c.g.year << "-" << int(c.g.month) << "-" << int(c.g.day) << " " << int(c.g.hour) << ":"
        << int(c.g.minute) << ":" << c.g.second;
  }
  // Only the named units are checked.
  EXPECT_TRUE(CFGregorianDateIsValid(gd(2013, 4, 31, 0, 0, 0), kCFGregorianUnitsMonths));
}

TEST(CFTimeZone, SystemZoneFollowsTz) {
  // A POSIX rule that carries its own changeover dates: five hours behind UTC, with summer time
  // from the second Sunday of March to the first Sunday of November. January therefore gives -5 h
  // and July -4 h.
  ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
  CFTimeZoneRef sys = CFTimeZoneCopySystem();
  const double winter = CFGregorianDateGetAbsoluteTime(gd(2013, 1, 15, 12, 0, 0), nullptr);
  const double summer = CFGregorianDateGetAbsoluteTime(gd(2013, 7, 15, 12, 0, 0), nullptr);
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(sys, winter), -5 * 3600.0);
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(sys, summer), -4 * 3600.0);

  // Local wall time 12:00 in July is 16:00 UTC, and back.
  const double at = CFGregorianDateGetAbsoluteTime(gd(2013, 7, 15, 12, 0, 0), sys);
  EXPECT_EQ(at, summer + 4 * 3600.0);
  const CFGregorianDate g = CFAbsoluteTimeGetGregorianDate(at, sys);
  EXPECT_EQ(g.hour, 12);
  EXPECT_EQ(g.day, 15);
  char name[64];
  ASSERT_TRUE(CFStringGetCString(CFTimeZoneGetName(sys), name, sizeof(name), kCFStringEncodingUTF8));
  EXPECT_STREQ(name, "EST5EDT,M3.2.0,M11.1.0");
  CFRelease(sys);
}

TEST(CFTimeZone, FixedOffset) {
  CFTimeZoneRef tz = CFTimeZoneCreateWithTimeIntervalFromGMT(nullptr, 5.5 * 3600);
  ASSERT_NE(tz, nullptr);
  // Instant 0 is midnight UTC, so a zone 5.5 hours ahead shows 05:30 on the same day.
  const CFGregorianDate g = CFAbsoluteTimeGetGregorianDate(0.0, tz);
  EXPECT_EQ(g.year, 2001);
  EXPECT_EQ(g.hour, 5);
  EXPECT_EQ(g.minute, 30);
  EXPECT_EQ(CFGregorianDateGetAbsoluteTime(g, tz), 0.0);
  CFRelease(tz);
}

TEST(CFDate, CurrentTimeMatchesTheSystemClock) {
  const double now = CFAbsoluteTimeGetCurrent();
  const double sys = double(std::time(nullptr)) - kCFAbsoluteTimeIntervalSince1970;
  // std::time gives whole seconds, so the two clocks can differ by almost a second even when they
  // agree.
  EXPECT_NEAR(now, sys, 2.0);
}

TEST(CFUUID, RandomUuidsAreDistinctVersion4) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    CFUUIDRef u = CFUUIDCreate(nullptr);
    const CFUUIDBytes b = CFUUIDGetUUIDBytes(u);
    // The high four bits of byte 6 hold the version, 4 for random UUIDs; the top two bits of byte
    // 8 hold the variant, binary 10.
    EXPECT_EQ(b.byte6 >> 4, 4);
    EXPECT_EQ(b.byte8 >> 6, 2);
    CFStringRef s = CFUUIDCreateString(nullptr, u);
    char text[40];
    ASSERT_TRUE(CFStringGetCString(s, text, sizeof(text), kCFStringEncodingUTF8));
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(std::strlen(text), 36u);
    seen.insert(text);
    CFRelease(s);
    CFRelease(u);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(CFUUID, TextFromBytes) {
  const CFUUIDBytes b = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                         0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0xFE, 0xFF};
  CFUUIDRef u = CFUUIDCreateFromUUIDBytes(nullptr, b);
  CFUUIDRef v = CFUUIDCreateFromUUIDBytes(nullptr, b);
  EXPECT_TRUE(CFEqual(u, v));
  CFStringRef s = CFUUIDCreateString(nullptr, u);
  char text[40];
  ASSERT_TRUE(CFStringGetCString(s, text, sizeof(text), kCFStringEncodingUTF8));
  // Bytes are printed in order as upper-case hex, in groups of 4, 2, 2, 2 and 6 bytes.
  EXPECT_STREQ(text, "00010203-0405-0607-0809-0A0B0C0DFEFF");
  CFRelease(s);
  CFRelease(u);
  CFRelease(v);
}

}  // namespace
