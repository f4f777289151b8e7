// Core Foundation time zones: the system's zone (the process's TZ setting, read through the C
// library) and fixed offsets from GMT.
#pragma once

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDate.h"

#ifdef __cplusplus
extern "C" {
#endif

CFTypeID CFTimeZoneGetTypeID(void);
CFTimeZoneRef CFTimeZoneCopySystem(void);
CFTimeZoneRef CFTimeZoneCopyDefault(void);
void CFTimeZoneResetSystem(void);
CFTimeZoneRef CFTimeZoneCreateWithTimeIntervalFromGMT(CFAllocatorRef allocator, CFTimeInterval ti);
// Offset of local time from UTC at that instant, in seconds (east positive).
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at);
CFStringRef CFTimeZoneGetName(CFTimeZoneRef tz);

#ifdef __cplusplus
}
#endif
