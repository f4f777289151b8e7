/*
 * Converts between a 48-bit count of seconds with a 16-bit fraction and a double counted from
 * 2001, by shifting the epoch and splitting or joining the parts.
 */
#include "platform/carbon/UTCUtils.h"

#include "platform/carbon/MacErrors.h"

#include <cmath>

namespace {
// 97 years with 25 leap days: 35430 * 86400 s.
constexpr double kSeconds1904To2001 = 3061152000.0;  // 35429 days
constexpr double kSecondsLimit = 281474976710656.0;  // 2^48
}  // namespace

extern "C" {

OSStatus UCConvertUTCDateTimeToCFAbsoluteTime(const UTCDateTime* iUTCDate, CFAbsoluteTime* oCFTime) {
  if (iUTCDate == nullptr || oCFTime == nullptr) {
    return paramErr;
  }
  // Widened before the shift, which a 32-bit int could not hold.
  const UInt64 secs = (static_cast<UInt64>(iUTCDate->highSeconds) << 32) | iUTCDate->lowSeconds;
  *oCFTime = static_cast<double>(secs) - kSeconds1904To2001 + iUTCDate->fraction / 65536.0;
  return noErr;
}

OSStatus UCConvertCFAbsoluteTimeToUTCDateTime(CFAbsoluteTime iCFTime, UTCDateTime* oUTCDate) {
  if (oUTCDate == nullptr) {
    return paramErr;
  }
  // Must come first: NaN passes both range checks below, and converting it to an integer is
  // undefined.
  if (std::isnan(iCFTime)) {
    return kIllegalClockValueErr;
  }
  const double s = iCFTime + kSeconds1904To2001;
  if (s < 0.0) {
    return kUTCUnderflowErr;
  }
  if (s >= kSecondsLimit) {
    return kUTCOverflowErr;
  }
  const double whole = std::floor(s);
  const UInt64 secs = static_cast<UInt64>(whole);
  oUTCDate->highSeconds = static_cast<UInt16>(secs >> 32);
  oUTCDate->lowSeconds = static_cast<UInt32>(secs & 0xFFFFFFFFu);
  // Rounds down, so the result stays at most 65535. For iCFTime 0.5 the record gets 0, 3061152000
  // and 32768.
  oUTCDate->fraction = static_cast<UInt16>(std::floor((s - whole) * 65536.0));
  return noErr;
}

}  // extern "C"
