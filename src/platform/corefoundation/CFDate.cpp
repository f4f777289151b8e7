/*
 * Converts between absolute seconds and calendar fields by way of a day count. Day numbers are
 * computed from 1970 and shifted by 11323 to the 2001 epoch, using integer arithmetic on years
 * that begin in March. A time zone enters only as an offset in seconds, added on the way to
 * calendar fields and subtracted on the way back.
 */
#include "platform/corefoundation/CFDate.h"

#include "platform/corefoundation/CFTimeZone.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

constexpr double SECS_PER_DAY = 86400.0;
constexpr std::int64_t DAYS_1970_TO_2001 = 11323;

bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(std::int64_t y, int m) {
  static const int len[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (m == 2 && is_leap(y)) ? 29 : len[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // at the year's end. March 1 then gets doy 0 and January 1 gets (153 * 10 + 2) / 5 = 306, in
  // leap years too.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The divisions take out leap days before dividing by 365. For the last day of an era, doe
  // 146096, this gives 146096 - 100 + 4 - 1 = 145999 and year 399; without the last term it would
  // be 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

double offset_of(CFTimeZoneRef tz, CFAbsoluteTime at) { return tz == nullptr ? 0.0 : CFTimeZoneGetSecondsFromGMT(tz, at); }

}  // namespace

extern "C" {

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return double(ts.tv_sec) - kCFAbsoluteTimeIntervalSince1970 + double(ts.tv_nsec) * 1e-9;
}

Boolean CFGregorianDateIsValid(CFGregorianDate gdate, CFOptionFlags unitFlags) {
  if ((unitFlags & kCFGregorianUnitsMonths) && (gdate.month < 1 || gdate.month > 12)) {
    return false;
  }
  if (unitFlags & kCFGregorianUnitsDays) {
    // The month is checked again because a caller may ask for days alone, and days_in_month
    // indexes its table with it.
    if (gdate.month < 1 || gdate.month > 12 || gdate.day < 1 || gdate.day > days_in_month(gdate.year, gdate.month)) {
      return false;
    }
  }
  if ((unitFlags & kCFGregorianUnitsHours) && (gdate.hour < 0 || gdate.hour > 23)) {
    return false;
  }
  if ((unitFlags & kCFGregorianUnitsMinutes) && (gdate.minute < 0 || gdate.minute > 59)) {
    return false;
  }
  // Written as a negation so that NaN is refused.
  if ((unitFlags & kCFGregorianUnitsSeconds) && !(gdate.second >= 0.0 && gdate.second < 60.0)) {
    return false;
  }
  return true;
}

CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate gdate, CFTimeZoneRef tz) {
  // Months outside 1 to 12 carry into the year.
  std::int64_t m0 = std::int64_t(gdate.month) - 1;
  // The negative branch rounds down: month 0 gives m0 = -1, a carry of -1 and then m0 = 11,
  // December of the year before.
  std::int64_t y = std::int64_t(gdate.year) + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  m0 -= (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12)) * 12;
  const std::int64_t days = days_from_civil(y, m0 + 1, 1) + (gdate.day - 1) - DAYS_1970_TO_2001;
  const double naive = double(days) * SECS_PER_DAY + gdate.hour * 3600.0 + gdate.minute * 60.0 + gdate.second;
  if (tz == nullptr) {
    return naive;
  }
  // Local wall time to UTC: the offset at the instant found with a first guess.
  const double guess = naive - offset_of(tz, naive);
  // The offset comes off naive, not guess, or it would count twice.
  return naive - offset_of(tz, guess);
}

CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz) {
  const double local = at + offset_of(tz, at);
  // floor keeps secs from going negative before 2001: -1 gives day -1 and 86399 seconds, 23:59:59
  // on 31 December 2000.
  double day_f = std::floor(local / SECS_PER_DAY);
  double secs = local - day_f * SECS_PER_DAY;
  if (secs >= SECS_PER_DAY) {  // rounding at the very end of a day
    secs -= SECS_PER_DAY;
    day_f += 1.0;
  }
  std::int64_t y = 0;
  int m = 0;
  int d = 0;
  civil_from_days(std::int64_t(day_f) + DAYS_1970_TO_2001, y, m, d);
  CFGregorianDate g;
  g.year = SInt32(y);
  g.month = SInt8(m);
  g.day = SInt8(d);
  const int hour = int(secs / 3600.0);
  const int minute = int((secs - hour * 3600.0) / 60.0);
  g.hour = SInt8(hour);
  g.minute = SInt8(minute);
  g.second = secs - hour * 3600.0 - minute * 60.0;
  return g;
}

}  // extern "C"
