// Core Foundation run loops: the main thread's run loop and version 0 (signalled) sources.
// There is one run loop, the main one; it does not run by itself: the application event loop
// (platform/carbon/ApplicationEventLoop.h) waits on it and performs its signalled sources.
// Modes are accepted and not told apart.
#pragma once

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __CFRunLoop* CFRunLoopRef;
typedef struct __CFRunLoopSource* CFRunLoopSourceRef;
typedef CFStringRef CFRunLoopMode;

extern const CFRunLoopMode kCFRunLoopDefaultMode;
extern const CFRunLoopMode kCFRunLoopCommonModes;

typedef struct
{
	CFIndex version;
	void* info;
	const void* (*retain)(const void* info);
	void (*release)(const void* info);
	CFStringRef (*copyDescription)(const void* info);
	Boolean (*equal)(const void* info1, const void* info2);
	CFHashCode (*hash)(const void* info);
	void (*schedule)(void* info, CFRunLoopRef rl, CFRunLoopMode mode);
	void (*cancel)(void* info, CFRunLoopRef rl, CFRunLoopMode mode);
	void (*perform)(void* info);
} CFRunLoopSourceContext;

CFRunLoopRef CFRunLoopGetMain(void);

// Version 0 only; null for another version or a null context. Released with CFRelease.
CFRunLoopSourceRef CFRunLoopSourceCreate(CFAllocatorRef allocator, CFIndex order, CFRunLoopSourceContext* context);
// Any thread: marks the source; it is performed once on the run loop's next turn.
void CFRunLoopSourceSignal(CFRunLoopSourceRef source);
void CFRunLoopAddSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);
void CFRunLoopRemoveSource(CFRunLoopRef rl, CFRunLoopSourceRef source, CFRunLoopMode mode);
// Any thread: ends the current or next wait of the run loop.
void CFRunLoopWakeUp(CFRunLoopRef rl);

// Runner side. Performs, in order of addition, every added source that is signalled (the mark is
// cleared before its perform callback runs); answers how many ran.
int zolt_cf_run_loop_perform_signalled(CFRunLoopRef rl);
// Blocks until a wake-up, a signalled source or the time-out (seconds; negative: no limit).
void zolt_cf_run_loop_wait(CFRunLoopRef rl, double timeout);

#ifdef __cplusplus
}
#endif
