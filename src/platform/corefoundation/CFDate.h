// Core Foundation absolute time (seconds since 1 January 2001, 00:00:00 UTC) and Gregorian
// calendar records. Calendar arithmetic is proleptic Gregorian for every year.
#pragma once

#include "platform/corefoundation/CFBase.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef double CFTimeInterval;
typedef CFTimeInterval CFAbsoluteTime;

typedef const struct __CFTimeZone* CFTimeZoneRef;

#define kCFAbsoluteTimeIntervalSince1970 978307200.0
#define kCFAbsoluteTimeIntervalSince1904 3061152000.0

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);

typedef struct {
  SInt32 year;
  SInt8 month;   // 1 to 12
  SInt8 day;     // 1 to 31
  SInt8 hour;
  SInt8 minute;
  double second;
} CFGregorianDate;

typedef CFOptionFlags CFGregorianUnitFlags;
enum {
  kCFGregorianUnitsYears = (1UL << 0),
  kCFGregorianUnitsMonths = (1UL << 1),
  kCFGregorianUnitsDays = (1UL << 2),
  kCFGregorianUnitsHours = (1UL << 3),
  kCFGregorianUnitsMinutes = (1UL << 4),
  kCFGregorianUnitsSeconds = (1UL << 5),
  kCFGregorianAllUnits = 0x00FFFFFF
};

// Checks the units named by unitFlags: month 1 to 12, day within the month, hour 0 to 23,
// minute 0 to 59, second from 0 to below 60. Every year is valid.
Boolean CFGregorianDateIsValid(CFGregorianDate gdate, CFOptionFlags unitFlags);
// A null time zone means UTC.
CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate gdate, CFTimeZoneRef tz);
CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz);

#ifdef __cplusplus
}
#endif
