#pragma once

#include "platform/carbon/UTCUtils.h"
#include "platform/corefoundation/CFDate.h"

namespace zolt::sys {

class UtcTime;

// Conversions between UtcTime and the platform's time forms: Core Foundation absolute time
// (seconds since 1 January 2001, UTC) and the File Manager's UTCDateTime record.
class MacTimeFnc {
public:
  static void UtcTime_to_CFAbsoluteTime(double& abs_time, const UtcTime& utc_time);
  static void CFAbsoluteTime_to_UtcTime(UtcTime& utc_time, double abs_time);
  static void UTCDateTime_to_UtcTime(UtcTime& utc_time, const UTCDateTime& utc_date_time);
  static void UtcTime_to_UTCDateTime(UTCDateTime& utc_date_time, const UtcTime& utc_time);

  MacTimeFnc() = delete;
};

// The calendar record of the UtcTime origin: 1 January 1601, 00:00:00.
const CFGregorianDate& MacTimeFnc_get_origin_gregorian_date();
// Seconds from the UtcTime origin to the absolute-time origin: 12622780800.
double MacTimeFnc_get_cf_absolute_time_offset();

}  // namespace zolt::sys
