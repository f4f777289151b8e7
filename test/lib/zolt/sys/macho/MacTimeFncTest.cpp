/*
 * Checks the conversions between UtcTime, which counts 100 ns ticks from the start of 1601, and
 * two Mac time forms: CFAbsoluteTime seconds and UTCDateTime records.
 */
#include "zolt/sys/macho/MacTimeFnc.h"

#include "zolt/sys/UtcTime.h"

#include "lib/zolt/util/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zolt::sys::MacTimeFnc;
using zolt::sys::UtcTime;

TEST(MacTimeFnc, OriginAndOffset) {
  EXPECT_EQ(zolt::sys::MacTimeFnc_get_cf_absolute_time_offset(), 12622780800.0);
  const CFGregorianDate& g = zolt::sys::MacTimeFnc_get_origin_gregorian_date();
  EXPECT_EQ(g.year, 1601);
  EXPECT_EQ(g.month, 1);
  EXPECT_EQ(g.day, 1);
}

TEST(MacTimeFnc, AbsoluteTime) {
  UtcTime t;
  MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, 0.0);
  // 12622780800 s times 10,000,000 ticks per second gives 126227808000000000.
  EXPECT_EQ(t.get(), 126227808000000000LL);
  // Starts at a value other than the expected 0.0, so the check shows that the conversion wrote
  // its result.
  double at = 1;
  MacTimeFnc::UtcTime_to_CFAbsoluteTime(at, t);
  EXPECT_EQ(at, 0.0);

  MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, 1.5);
  EXPECT_EQ(t.get(), 126227808015000000LL);
  MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, -12622780800.0);
  EXPECT_EQ(t.get(), 0);
  // NaN and 1e300 seconds have no 64-bit tick count, so the time must come out invalid.
  MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, NAN);
  EXPECT_FALSE(t.is_valid());
  MacTimeFnc::CFAbsoluteTime_to_UtcTime(t, 1e300);
  EXPECT_FALSE(t.is_valid());
}

TEST(MacTimeFnc, FileManagerRecordRoundTrip) {
  zolt::test::LogCapture log;
  // The largest value gives 1700000000 + 2082844800 = 3782844800, which still fits in 32 bits:
  // highSeconds is 0 in all four cases.
  const long c_times[] = {0, 86399, 1000000000, 1700000000};
  for (long c : c_times) {
    UTCDateTime rec = {};
    MacTimeFnc::UtcTime_to_UTCDateTime(rec, UtcTime(c));
    // Seconds since 1904 in the record.
    EXPECT_EQ((std::uint64_t(rec.highSeconds) << 32) | rec.lowSeconds, std::uint64_t(c) + 2082844800u);
    UtcTime back;
    MacTimeFnc::UTCDateTime_to_UtcTime(back, rec);
    EXPECT_EQ(back, UtcTime(c));
  }
  EXPECT_TRUE(log.messages().empty());

  // Before 1904 the record cannot hold the time: logged, the record left as it was.
  UtcTime early;
  // Tick 0 is the start of 1601.
  early.set(0);
  UTCDateTime rec = {1, 2, 3};
  MacTimeFnc::UtcTime_to_UTCDateTime(rec, early);
  EXPECT_EQ(+rec.highSeconds, 1);  // + reads the packed fields by value
  EXPECT_EQ(+rec.lowSeconds, 2u);
  EXPECT_EQ(log.messages().size(), 1u);
}

}  // namespace
