/*
 * Tests a time value counted in ticks of 100 ns from the start of 1601, and its conversions to C
 * time, calendar dates and text. Failed conversions must return an error code and leave their
 * target alone, so targets are filled with a known value first. The local zone test sets TZ for
 * its own scope, which keeps the other tests independent of it.
 */
#include "zolt/sys/UtcTime.h"

#include "zolt/util/Date.h"

#include "lib/zolt/util/LogCapture.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

using zolt::sys::TimeZoneType_LOCAL;
using zolt::sys::TimeZoneType_UTC;
using zolt::sys::UtcTime;
using zolt::util::Date;

// Sets TZ for the scope of one test and restores it.
class ScopedTz : public zolt::test::ScopedEnv {
public:
  // tzset goes along with the variable because the C library reads TZ into its own state and must
  // be told to read it again.
  explicit ScopedTz(const char* tz) : ScopedEnv("TZ", tz, tzset) {}
};

std::string text_of(const Date& d) {
  char buf[Date::TEXT_BUF_LEN];
  d.print(buf);
  return buf;
}

TEST(UtcTime, CTime) {
  UtcTime invalid;
  EXPECT_FALSE(invalid.is_valid());
  long c = 123;
  EXPECT_EQ(invalid.conv_to_c_time(c), UtcTime::ERR_C_TIME_RANGE);
  EXPECT_EQ(c, 123);

  // 1970 begins 11644473600 s after 1601; times 10000000 ticks per second, that is this number.
  EXPECT_EQ(UtcTime(0L).get(), 116444736000000000LL);
  const struct {
    long c_time;
    int ret;
  } cases[] = {{0, 0}, {1, 0}, {1700000000, 0}, {4294967295L, 0}, {4294967296L, UtcTime::ERR_C_TIME_RANGE},
               {-1, UtcTime::ERR_C_TIME_RANGE}};
  // Valid C times run from 0 to 4294967295, the largest unsigned 32-bit value; one more, or -1, is
  // out of range and leaves back at 77.
  for (const auto& k : cases) {
    long back = 77;
    EXPECT_EQ(UtcTime(k.c_time).conv_to_c_time(back), k.ret) << k.c_time;
    EXPECT_EQ(back, k.ret == 0 ? k.c_time : 77) << k.c_time;
  }
  // Rounded toward zero
  UtcTime t(10L);
  // One tick short of the next second, so rounding to nearest would give 11.
  t.set(t.get() + 9999999);
  long back = 0;
  EXPECT_EQ(t.conv_to_c_time(back), 0);
  EXPECT_EQ(back, 10);
}

TEST(UtcTime, DifferencesAndOrder) {
  UtcTime a(100L);
  UtcTime b;
  b.set(a.get() + 15000000);
  EXPECT_EQ(b.compute_diff_s(a), 1.5);
  EXPECT_EQ(a.compute_diff_ticks(b), -15000000);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(UtcTime(a) == a);
}

TEST(UtcTime, UtcDatesRoundTripThroughTicksAndText) {
  // 2001-01-01 00:00:00 UTC is 12622780800 s after the origin.
  UtcTime t;
  t.set(126227808000000000LL);
  Date d;
  t.conv_to_date(d, TimeZoneType_UTC);
  EXPECT_EQ(text_of(d), "Mon Jan 01 00:00:00 2001");
  EXPECT_EQ(d.get_second(), 0.0);

  // From the origin to the year 4700, in steps that touch every field: ticks → date → text →
  // date → ticks gives the same whole second. (Beyond that the double seconds of the platform
  // conversion no longer hold every whole second's count exactly.)
  for (long long ticks = 0; ticks < 980000000000000000LL; ticks += 8640123456789LL * 97) {
    UtcTime u;
    // Cut to a whole second, since the printed text carries no fraction and could not bring one
    // back.
    u.set(ticks - ticks % UtcTime::_ticks_per_sec);
    Date date;
    u.conv_to_date(date, TimeZoneType_UTC);
    char txt[Date::TEXT_BUF_LEN];
    date.print(txt);
    Date parsed;
    ASSERT_EQ(parsed.set(txt), 0) << txt;
    UtcTime back;
    ASSERT_EQ(back.conv_from_date(parsed, TimeZoneType_UTC), 0) << txt;
    ASSERT_EQ(back.get(), u.get()) << txt;
  }
  UtcTime origin;
  origin.set(0);
  Date od;
  origin.conv_to_date(od, TimeZoneType_UTC);
  EXPECT_EQ(text_of(od), "Mon Jan 01 00:00:00 1601");
}

TEST(UtcTime, LocalZone) {
  // One hour ahead of UTC in winter and two in summer, from the last Sunday of March to the last
  // Sunday of October.
  ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
  const Date summer(2013, 6, 14, 12, 0, 0);  // 15 July, local time: UTC + 2
  UtcTime local(summer, TimeZoneType_LOCAL);
  UtcTime utc(summer, TimeZoneType_UTC);
  // Noon local is 10:00 UTC, so the same fields read as UTC lie 7200 s later.
  EXPECT_EQ(utc.compute_diff_s(local), 7200.0);
  Date back;
  local.conv_to_date(back, TimeZoneType_LOCAL);
  EXPECT_EQ(text_of(back), text_of(summer));
  local.conv_to_date(back, TimeZoneType_UTC);
  EXPECT_EQ(back.get_hour(), 10);
  EXPECT_EQ(text_of(Date(local, zolt::sys::TimeZoneType(7))), text_of(back));  // any other value is UTC
}

TEST(UtcTime, InvalidDates) {
  zolt::test::LogCapture log;
  // Month and day both count from 0, so 1 and 29 mean 30 February, and month 12 is one past
  // December.
  const Date cases[] = {
      Date(2013, 1, 29, 0, 0, 0),   // 30 February
      Date(2013, 12, 0, 0, 0, 0),   // month 13
      Date(2013, 0, 0, 24, 0, 0),
      Date(2013, 0, 0, 0, 0, 60.0),
      Date(2013, 0, 256, 0, 0, 0),  // would wrap in an 8-bit field
  };
  for (const Date& d : cases) {
    UtcTime t(5L);
    const long long before = t.get();
    EXPECT_EQ(t.conv_from_date(d, TimeZoneType_UTC), UtcTime::ERR_INVALID_DATE);
    EXPECT_EQ(t.get(), before);
    // Drops whatever the call above logged, so that the constructor's message must be the only one
    // left.
    log.clear();
    EXPECT_THROW(UtcTime(d, TimeZoneType_UTC), std::runtime_error);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"ctor(): Cannot construct from date."});
  }
}

TEST(UtcTime, CurrentTime) {
  UtcTime now;
  UtcTime::get_current_time(now);
  long c = 0;
  ASSERT_EQ(now.conv_to_c_time(c), 0);
  // The two clocks are read one after the other, so a second may pass between them; 2 s covers
  // that.
  EXPECT_NEAR(double(c), double(std::time(nullptr)), 2.0);
}

}  // namespace
