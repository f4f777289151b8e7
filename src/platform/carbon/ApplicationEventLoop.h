// The application event loop on the main thread. RunApplicationEventLoop blocks on the main run
// loop, performs its signalled sources and fires the event-loop timers that are due, until
// QuitApplicationEventLoop (from any thread) ends it. The pumped form of the main event loop
// (zolt_event_loop_pump) stays available beside it.
#pragma once

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/corefoundation/CFRunLoop.h"

#ifdef __cplusplus
extern "C" {
#endif

void RunApplicationEventLoop(void);
void QuitApplicationEventLoop(void);
// Seconds since system start-up (the test clock while it is set).
EventTime GetCurrentEventTime(void);
CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef inEventLoop);

#ifdef __cplusplus
}
#endif
