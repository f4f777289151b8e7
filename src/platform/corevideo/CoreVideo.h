// Core Video display links. A link calls its output callback on a thread of its own, 60 times
// a second on CLOCK_MONOTONIC. In step mode (chosen before the link is started) the thread runs
// a frame only when zolt_cv_display_link_step asks for one, at the time it names.
#pragma once

#include "platform/coregraphics/CoreGraphics.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __CVDisplayLink* CVDisplayLinkRef;
typedef int32_t CVReturn;
typedef uint64_t CVOptionFlags;

enum {
  kCVReturnSuccess = 0,
  kCVReturnError = -6660,
  kCVReturnInvalidArgument = -6661,
  kCVReturnDisplayLinkAlreadyRunning = -6671,
  kCVReturnDisplayLinkNotRunning = -6672,
};

typedef struct CVSMPTETime {
  int16_t subframes;
  int16_t subframeDivisor;
  uint32_t counter;
  uint32_t type;
  uint32_t flags;
  int16_t hours;
  int16_t minutes;
  int16_t seconds;
  int16_t frames;
} CVSMPTETime;

typedef struct CVTimeStamp {
  uint32_t version;
  int32_t videoTimeScale;
  int64_t videoTime;
  uint64_t hostTime;
  double rateScalar;
  int64_t videoRefreshPeriod;
  CVSMPTETime smpteTime;
  uint64_t flags;
  uint64_t reserved;
} CVTimeStamp;

typedef CVReturn (*CVDisplayLinkOutputCallback)(CVDisplayLinkRef displayLink, const CVTimeStamp* inNow,
                                                const CVTimeStamp* inOutputTime, CVOptionFlags flagsIn,
                                                CVOptionFlags* flagsOut, void* displayLinkContext);

CVReturn CVDisplayLinkCreateWithCGDisplay(CGDirectDisplayID displayID, CVDisplayLinkRef* displayLinkOut);
CVReturn CVDisplayLinkSetOutputCallback(CVDisplayLinkRef displayLink, CVDisplayLinkOutputCallback callback,
                                        void* userInfo);
CVReturn CVDisplayLinkStart(CVDisplayLinkRef displayLink);
// Returns after the link's thread has ended; from the link's own thread it only asks it to end.
CVReturn CVDisplayLinkStop(CVDisplayLinkRef displayLink);
bool CVDisplayLinkIsRunning(CVDisplayLinkRef displayLink);
void CVDisplayLinkRelease(CVDisplayLinkRef displayLink);

// Step mode for links started from now on (process-wide).
void zolt_cv_set_step_mode(bool flag);
bool zolt_cv_is_step_mode(CVDisplayLinkRef displayLink);
// Runs one frame whose output time is the given seconds and returns the callback's result once
// it has run; kCVReturnDisplayLinkNotRunning when the link is not running in step mode. Not to
// be called from the link's own thread.
CVReturn zolt_cv_display_link_step(CVDisplayLinkRef displayLink, double seconds);
// The output time of the last frame, in seconds.
double zolt_cv_last_time(CVDisplayLinkRef displayLink);

#ifdef __cplusplus
}
#endif
