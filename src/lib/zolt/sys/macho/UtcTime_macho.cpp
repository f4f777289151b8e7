// The platform side of zolt::sys::UtcTime: calendar conversions and the current time.
#include "zolt/sys/UtcTime.h"

#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "zolt/sys/macho/MacTimeFnc.h"
#include "zolt/util/Date.h"

namespace zolt::sys {

namespace {

// Null (UTC) or the system's zone, which the caller releases.
CFTimeZoneRef copy_zone(TimeZoneType tz_type) {
  return tz_type == TimeZoneType_LOCAL ? CFTimeZoneCopySystem() : nullptr;
}

void release_zone(CFTimeZoneRef tz) {
  if (tz != nullptr) {
    CFRelease(tz);
  }
}

}  // namespace

void UtcTime::conv_to_date(util::Date& date, TimeZoneType tz_type) const {
  double abs_time = 0;
  MacTimeFnc::UtcTime_to_CFAbsoluteTime(abs_time, *this);
  CFTimeZoneRef tz = copy_zone(tz_type);
  const CFGregorianDate g = CFAbsoluteTimeGetGregorianDate(abs_time, tz);
  release_zone(tz);
  date.set(g.year, g.month - 1, g.day - 1, g.hour, g.minute, g.second);
}

int UtcTime::conv_from_date(const util::Date& date, TimeZoneType tz_type) {
  // The record's 8-bit fields must hold the values unchanged, or the date is not valid.
  const int month = date.get_month() + 1;
  const int day = date.get_day() + 1;
  const int hour = date.get_hour();
  const int minute = date.get_minute();
  if (month < -128 || month > 127 || day < -128 || day > 127 || hour < -128 || hour > 127 || minute < -128 ||
      minute > 127) {
    return ERR_INVALID_DATE;
  }
  CFGregorianDate g;
  g.year = date.get_year();
  g.month = SInt8(month);
  g.day = SInt8(day);
  g.hour = SInt8(hour);
  g.minute = SInt8(minute);
  g.second = date.get_second();
  if (!CFGregorianDateIsValid(g, kCFGregorianAllUnits)) {
    return ERR_INVALID_DATE;
  }
  CFTimeZoneRef tz = copy_zone(tz_type);
  const CFAbsoluteTime abs_time = CFGregorianDateGetAbsoluteTime(g, tz);
  MacTimeFnc::CFAbsoluteTime_to_UtcTime(*this, abs_time);
  release_zone(tz);
  return 0;
}

void UtcTime::get_current_time(UtcTime& utc_time) {
  MacTimeFnc::CFAbsoluteTime_to_UtcTime(utc_time, CFAbsoluteTimeGetCurrent());
}

}  // namespace zolt::sys
