#include "zolt/sys/macho/MacTimeFnc.h"

#include "zolt/sys/UtcTime.h"
#include "zolt/zdbg/Log.h"

namespace zolt::sys {

const CFGregorianDate& MacTimeFnc_get_origin_gregorian_date() {
  static const CFGregorianDate origin = [] {
    CFGregorianDate g;
    g.year = UtcTime::_reference_year;
    g.month = 1;
    g.day = 1;
    g.hour = 0;
    g.minute = 0;
    g.second = 0.0;
    return g;
  }();
  return origin;
}

double MacTimeFnc_get_cf_absolute_time_offset() {
  static const double offset = -CFGregorianDateGetAbsoluteTime(MacTimeFnc_get_origin_gregorian_date(), nullptr);
  return offset;
}

void MacTimeFnc::UtcTime_to_CFAbsoluteTime(double& abs_time, const UtcTime& utc_time) {
  abs_time = double(utc_time.get()) * (1.0 / double(UtcTime::_ticks_per_sec)) - MacTimeFnc_get_cf_absolute_time_offset();
}

void MacTimeFnc::CFAbsoluteTime_to_UtcTime(UtcTime& utc_time, double abs_time) {
  const double ticks = (abs_time + MacTimeFnc_get_cf_absolute_time_offset()) * double(UtcTime::_ticks_per_sec);
  // A time that no count can hold (or not a number) gives the invalid count.
  if (!(ticks > -9.2e18 && ticks < 9.2e18)) {
    utc_time.set(-1);
    return;
  }
  utc_time.set((long long)ticks);
}

void MacTimeFnc::UTCDateTime_to_UtcTime(UtcTime& utc_time, const UTCDateTime& utc_date_time) {
  CFAbsoluteTime abs_time = 0;
  const OSStatus err = UCConvertUTCDateTimeToCFAbsoluteTime(&utc_date_time, &abs_time);
  if (err != noErr) {
    switch (err) {
      case kUTCUnderflowErr:
        ZOLT_LOG_ERROR("UCConvertUTCDateTimeToCFAbsoluteTime: Underflow error");
        break;
      case kUTCOverflowErr:
        ZOLT_LOG_ERROR("UCConvertUTCDateTimeToCFAbsoluteTime: Overflow error");
        break;
      case kIllegalClockValueErr:
        ZOLT_LOG_ERROR("UCConvertUTCDateTimeToCFAbsoluteTime: Illegal clock value");
        break;
      default:
        ZOLT_LOG_ERROR("UCConvertUTCDateTimeToCFAbsoluteTime: Unknown error %1%", int(err));
        break;
    }
  }
  // On failure the platform left abs_time at 0: the count then stands for 1 January 2001.
  CFAbsoluteTime_to_UtcTime(utc_time, abs_time);
}

void MacTimeFnc::UtcTime_to_UTCDateTime(UTCDateTime& utc_date_time, const UtcTime& utc_time) {
  double abs_time = 0;
  UtcTime_to_CFAbsoluteTime(abs_time, utc_time);
  const OSStatus err = UCConvertCFAbsoluteTimeToUTCDateTime(abs_time, &utc_date_time);
  if (err != noErr) {
    ZOLT_LOG_ERROR("UCConvertCFAbsoluteTimeToUTCDateTime failed with error %1%", int(err));
  }
}

}  // namespace zolt::sys
