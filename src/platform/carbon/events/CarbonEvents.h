// Carbon event loops and event-loop timers. There is no window server: the main event loop is
// pumped by the host (or a test) with the current time, and fires the timers that are due.
#pragma once

#include "platform/corefoundation/MacTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OpaqueEventLoopRef* EventLoopRef;
typedef struct OpaqueEventLoopTimerRef* EventLoopTimerRef;
typedef double EventTime;
typedef EventTime EventTimeout;
typedef EventTime EventTimerInterval;

#define kEventDurationSecond ((EventTime)1.0)
#define kEventDurationMillisecond ((EventTime)(kEventDurationSecond / 1000))
#define kEventDurationNoWait ((EventTime)0.0)

typedef void (*EventLoopTimerProcPtr)(EventLoopTimerRef inTimer, void* inUserData);
typedef EventLoopTimerProcPtr EventLoopTimerUPP;

enum { eventInternalErr = -9868 };

EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr userRoutine);
void DisposeEventLoopTimerUPP(EventLoopTimerUPP userUPP);

// There is one event loop, the main one; every thread's current loop is that one.
EventLoopRef GetCurrentEventLoop(void);
EventLoopRef GetMainEventLoop(void);

// The timer first fires inFireDelay after the first pump that sees it, then every inInterval
// (0: once). paramErr (-50) for a null routine or out pointer.
OSStatus InstallEventLoopTimer(EventLoopRef inEventLoop, EventTimerInterval inFireDelay, EventTimerInterval inInterval,
                               EventLoopTimerUPP inTimerProc, void* inTimerData, EventLoopTimerRef* outTimer);
// paramErr for a timer that is not installed. A timer may remove itself or another while it fires.
// Once removed (a one-shot timer: once it has fired) a timer's reference is spent: its record may
// serve a timer installed later. Up to 256 installed timers allocate nothing (see the source).
OSStatus RemoveEventLoopTimer(EventLoopTimerRef inTimer);

// Host side: fires, in installation order, every timer due at the time now (seconds on any
// steady clock that only goes forward). A repeating timer fires at most once per pump and is
// then due again one interval after now. Answers the number of timers fired. Main thread.
int zolt_event_loop_pump(EventTime now);
// The latest time pumped (0 before the first pump): where a host's own clock that starts later
// goes on from, forward.
EventTime zolt_event_loop_last_time(void);
// The number of installed timers.
int zolt_event_loop_nbr_timers(void);

#ifdef __cplusplus
}
#endif
