/*
 * Tests a calendar date with a fixed-width text form, a day number counted from year 0, time
 * arithmetic and a 16-byte stream form. Months and days count from zero in the fields but from one
 * in the text, so an expected value must be shifted when moving between the two. Field values
 * given to the constructor are not range checked, whereas parsed text is checked strictly and
 * leaves the date alone when its form is wrong. Most checks go through the two helpers below,
 * which compare either the printed text or the separate fields.
 */
#include "zolt/util/Date.h"

#include "zolt/util/BinaryStreamInput.h"
#include "zolt/util/BinaryStreamOutput.h"

#include "lib/zolt/util/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using zolt::util::Date;

// Prints into a buffer that is larger than needed and filled with 'x', so a write beyond the
// terminator shows up as a changed byte instead of damaging the stack.
std::string text_of(const Date& d) {
  char buf[Date::TEXT_BUF_LEN + 8];
  std::fill(std::begin(buf), std::end(buf), 'x');
  d.print(buf);
  EXPECT_EQ(buf[Date::TEXT_LEN], '\0');
  EXPECT_EQ(buf[Date::TEXT_LEN + 1], 'x');  // nothing past the terminator
  return buf;
}

// Seconds are compared exactly. The callers use 9.0, 58.5 and 12.125, which binary floating point
// holds without rounding.
void expect_date(const Date& d, int y, int mo, int day, int h, int mi, double s) {
  EXPECT_EQ(d.get_year(), y);
  EXPECT_EQ(d.get_month(), mo);
  EXPECT_EQ(d.get_day(), day);
  EXPECT_EQ(d.get_hour(), h);
  EXPECT_EQ(d.get_minute(), mi);
  EXPECT_EQ(d.get_second(), s);
}

TEST(Date, TextForm) {
  EXPECT_EQ(text_of(Date()), "Sat Jan 01 00:00:00 2000");
  // Month 2 and day 1 print as Mar 02, and 9.7 seconds are cut to 09, not rounded to 10.
  EXPECT_EQ(text_of(Date(2013, 2, 1, 14, 5, 9.7)), "Sat Mar 02 14:05:09 2013");
  EXPECT_EQ(text_of(Date(1, 0, 0, 0, 0, 0)), "Mon Jan 01 00:00:00 0001");
  // The year keeps its last four digits, so 12345 prints as 2345 and the text stays at 24
  // characters.
  EXPECT_EQ(text_of(Date(12345, 11, 30, 23, 59, 59.999)), "Mon Dec 31 23:59:59 2345");
  // Unchecked fields never widen the text or leave the name tables.
  EXPECT_EQ(text_of(Date(2000, 14, 150, -3, 1234, 1e300)).size(), 24u);
  const int big = std::numeric_limits<int>::max();
  const int small = std::numeric_limits<int>::min();
  // These fields lie at the limits of int, where plain int sums would overflow. The text must keep
  // its width and the duration must stay finite.
  for (const Date& wild : {Date(2000, 5, big, big, big, 0), Date(2000, 11, small, small, small, -1e300),
                           Date(big, big, big, 0, 0, 0), Date(small, small, small, 0, 0, 0)}) {
    EXPECT_EQ(text_of(wild).size(), 24u);
    EXPECT_TRUE(std::isfinite(wild.compute_duration_since(Date(2000, 0, small, small, small, 0))));
  }
  // In 2000, 335 days come before December. Adding them to the largest int would overflow, so the
  // result stops at that int. The day number on the next line is 64 bits wide and keeps the full
  // difference.
  EXPECT_EQ(Date::compute_day_of_the_year(2000, 11, big), big);
  EXPECT_EQ(Date::compute_nbr_days_from_christ(2000, 5, big) - Date::compute_nbr_days_from_christ(2000, 5, 0),
            std::int64_t(big));

  Date d;
  ASSERT_EQ(d.set("Sat Mar 02 14:05:09 2013"), 0);
  expect_date(d, 2013, 2, 1, 14, 5, 9.0);
  EXPECT_EQ(text_of(d), "Sat Mar 02 14:05:09 2013");
  EXPECT_EQ(d.set("Xyz Mar 02 14:05:09 2013"), 0);  // the day name is not checked
}

TEST(Date, TextParsingErrors) {
  zolt::test::LogCapture log;
  const struct {
    const char* txt;
    const char* msg;
  } cases[] = {
      {"Fri Feb 29 00:00:00 2013", "ctor(): Invalid day"},
      {"Mon Feb 29 00:00:00 1900", "ctor(): Invalid day"},
      {"Thu Jan 00 00:00:00 2013", "ctor(): Invalid day"},
      {"Sat Foo 02 14:05:09 2013", "ctor(): Invalid month"},
      {"Sat jan 02 14:05:09 2013", "ctor(): Invalid month"},
      {"Sat Mar 02 24:05:09 2013", "ctor(): Invalid hour"},
      {"Sat Mar 02 14:60:09 2013", "ctor(): Invalid minute"},
      {"Sat Mar 02 14:05:60 2013", "ctor(): Invalid second"},
  };
  for (const auto& c : cases) {
    log.clear();
    Date d;
    EXPECT_EQ(d.set(c.txt), Date::ERR_INVALID_STRING) << c.txt;
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.msg}) << c.txt;
    // The same text makes the constructor throw, where set returns a code.
    EXPECT_THROW(Date{c.txt}, std::runtime_error);
  }
  // 2012 divides by 4 and 2000 by 400, so both have a 29 February. 1900 divides by 100 but not by
  // 400, which is why it is refused above.
  Date ok;
  EXPECT_EQ(ok.set("Wed Feb 29 00:00:00 2012"), 0);
  EXPECT_EQ(ok.set("Tue Feb 29 00:00:00 2000"), 0);
}

TEST(Date, ShortOrNonDigitTextLeavesTheDateUnchanged) {
  zolt::test::LogCapture log;
  const std::string full = "Sat Mar 02 14:05:09 2013";
  std::vector<std::string> bad;
  // Adds the 24 proper prefixes of the text, from the empty one to the one that lacks only its
  // last digit.
  for (std::size_t len = 0; len < full.size(); ++len) {
    bad.push_back(full.substr(0, len));
  }
  // These are the positions of the twelve digits. '/' and ':' are the direct neighbours of '0' and
  // '9' in ASCII, so a digit test that is off by one would let them through.
  for (int p : {8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 22, 23}) {
    for (char c : {' ', '/', ':', 'a', '-'}) {
      std::string t = full;
      t[std::size_t(p)] = c;
      bad.push_back(t);
    }
  }
  for (const std::string& t : bad) {
    // A heap copy of exactly the text and its NUL: ASan catches any read past it.
    std::vector<char> heap(t.begin(), t.end());
    heap.push_back('\0');
    // This date differs from the parsed text in each field, so a partly applied parse would be
    // noticed.
    Date d(1999, 11, 30, 23, 59, 58.5);
    EXPECT_EQ(d.set(heap.data()), Date::ERR_INVALID_STRING) << t;
    expect_date(d, 1999, 11, 30, 23, 59, 58.5);
  }
  Date d;
  EXPECT_EQ(d.set(nullptr), Date::ERR_INVALID_STRING);
}

TEST(Date, DayNumbers) {
  EXPECT_EQ(Date::compute_nbr_days_from_christ(0, 0, 0), 0);
  // Year 0 counts as a leap year, so year 1 starts at day 366.
  EXPECT_EQ(Date::compute_nbr_days_from_christ(1, 0, 0), 366);
  // 2000 * 365 = 730000, plus the leap years from 0 to 1999: 500 - 20 + 5 = 485.
  EXPECT_EQ(Date::compute_nbr_days_from_christ(2000, 0, 0), 730485);
  EXPECT_EQ(Date::compute_day_of_the_year(2012, 2, 0), 60);
  EXPECT_EQ(Date::compute_day_of_the_year(2013, 2, 0), 59);
  EXPECT_TRUE(Date::is_bissextile_year(0));
  EXPECT_TRUE(Date::is_bissextile_year(2000));
  EXPECT_FALSE(Date::is_bissextile_year(1900));
  EXPECT_TRUE(Date::is_bissextile_year(2012));
  EXPECT_FALSE(Date::is_bissextile_year(2013));
  EXPECT_EQ(Date::get_days_per_month(2012, 1), 29);
  EXPECT_EQ(Date::get_days_per_month(2013, 1), 28);

  // The day number and its inverse agree on every day from year 0 to beyond 4000.
  std::int64_t n = 0;
  // n is advanced by the innermost loop alone, once per day, so it gives the expected number
  // independently of the formula under test. A gap or a repeat at the end of a month or year would
  // shift all later comparisons.
  for (int y = 0; y <= 4100; ++y) {
    for (int m = 0; m < 12; ++m) {
      for (int d = 0; d < Date::get_days_per_month(y, m); ++d, ++n) {
        ASSERT_EQ(Date::compute_nbr_days_from_christ(y, m, d), n) << y << "-" << m << "-" << d;
        int yy = -1, mm = -1, dd = -1;
        Date::make_date_w_nbr_days_from_christ(yy, mm, dd, n);
        ASSERT_EQ(yy, y) << n;
        ASSERT_EQ(mm, m) << n;
        ASSERT_EQ(dd, d) << n;
      }
    }
  }
}

TEST(Date, AddTimeCarriesAcrossFields) {
  // Months are added first and an excess day then runs on: 31 January 2013 plus a month is day 31
  // of a 28-day February, hence 3 March. With 29 days in 2012 it is 2 March. In the sixth case,
  // 400 days less 48 hours are 398 days after 16 June 2014, which is 19 July 2015.
  const struct {
    Date start;
    int years, months, days, hours, minutes;
    double seconds;
    Date want;
  } cases[] = {
      {Date(2013, 0, 30, 0, 0, 0), 0, 1, 0, 0, 0, 0, Date(2013, 2, 2, 0, 0, 0)},  // 31 Jan + 1 month
      {Date(2012, 0, 30, 0, 0, 0), 0, 1, 0, 0, 0, 0, Date(2012, 2, 1, 0, 0, 0)},
      {Date(2000, 0, 0, 0, 0, 0), 0, 0, 0, 0, 0, -1, Date(1999, 11, 30, 23, 59, 59)},
      {Date(2013, 11, 30, 23, 0, 0), 0, 0, 0, 0, 90, 0, Date(2014, 0, 0, 0, 30, 0)},
      {Date(2013, 5, 15, 12, 0, 0), 0, -18, 0, 0, 0, 0, Date(2011, 11, 15, 12, 0, 0)},
      {Date(2013, 5, 15, 12, 0, 0), 1, 0, 400, -48, 0, 0, Date(2015, 6, 18, 12, 0, 0)},
      {Date(2013, 5, 15, 12, 0, 30), 0, 0, 0, 0, 0, 3600.5, Date(2013, 5, 15, 13, 0, 30.5)},
  };
  for (const auto& c : cases) {
    Date d = c.start;
    d.add_time(c.years, c.months, c.days, c.hours, c.minutes, c.seconds);
    EXPECT_EQ(text_of(d), text_of(c.want));
    // The text drops fractions of a second, so the seconds are compared separately.
    EXPECT_EQ(d.get_second(), c.want.get_second());
  }
}

TEST(Date, Duration) {
  EXPECT_EQ(Date(2000, 0, 0, 0, 0, 0).compute_duration_since(Date(1999, 11, 30, 23, 59, 59)), 1.0);
  EXPECT_EQ(Date(1999, 11, 30, 23, 59, 59).compute_duration_since(Date(2000, 0, 0, 0, 0, 0)), -1.0);
  EXPECT_EQ(Date(2013, 0, 0, 0, 0, 0.25).compute_duration_since(Date(2012, 0, 0, 0, 0, 0)), 366 * 86400.0 + 0.25);
}

TEST(Date, StreamRoundTripAndShortStream) {
  zolt::test::LogCapture log;
  const Date d(-44, 2, 14, 9, 30, 12.125);
  zolt::util::BinaryStreamOutput out;
  d.write(out);
  ASSERT_EQ(out.size(), 16u);
  // The year takes four bytes in two's complement, -44 being 0xFFFFFFD4. Month, day, hour and
  // minute take one byte each, and the seconds fill the last eight as a double.
  EXPECT_EQ(std::vector<std::uint8_t>(out.data(), out.data() + 8),
            (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xD4, 2, 14, 9, 30}));
  zolt::util::BinaryStreamInput in(out.data(), out.size());
  Date back;
  EXPECT_EQ(back.read(in), 0);
  expect_date(back, -44, 2, 14, 9, 30, 12.125);

  // Each length ends the data inside or just before the named field. With 7 bytes, offsets 0 to 6
  // hold everything up to the hour, so the minute at offset 7 is the first to fail. Reading stops
  // there, which is why a single message is expected.
  const struct {
    std::uint64_t len;
    const char* place;
  } cuts[] = {
      {15, "Date: Error while reading _second"}, {7, "Date: Error while reading _minute"},
      {5, "Date: Error while reading _day"},     {3, "Date: Error while reading _year"},
  };
  for (const auto& c : cuts) {
    log.clear();
    zolt::util::BinaryStreamInput short_in(out.data(), c.len);
    Date r;
    EXPECT_EQ(r.read(short_in), zolt::util::BinaryStreamInput::ERR_END_OF_STREAM);
    EXPECT_EQ(log.messages(), std::vector<std::string>{c.place});
  }
}

}  // namespace
