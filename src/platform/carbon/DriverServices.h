// Driver Services time base: UpTime and its conversion to nanoseconds.
//
// UpTime reads CLOCK_MONOTONIC. Tests that depend on elapsed time drive a test clock instead of
// sleeping: while the test clock is set, UpTime answers its value, which only changes when the
// test sets or advances it. The clock is one for the process (the host and every bundle), so a
// headless host can drive the plug-ins' time with the time it simulates.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// 64-bit value in two halves, low word first (little-endian layout).
struct UnsignedWide
{
	UInt32 lo;
	UInt32 hi;
};
typedef struct UnsignedWide UnsignedWide;

typedef UnsignedWide AbsoluteTime;
typedef UnsignedWide Nanoseconds;

AbsoluteTime UpTime(void);
Nanoseconds  AbsoluteToNanoseconds(AbsoluteTime absoluteTime);

// Test clock hook.
void zolt_test_clock_set(uint64_t nanoseconds);      // freeze UpTime at this value
void zolt_test_clock_advance(uint64_t nanoseconds);  // move the frozen value forward (freezes it at the present time first)
void zolt_test_clock_release(void);                  // back to CLOCK_MONOTONIC

#ifdef __cplusplus
}
#endif
