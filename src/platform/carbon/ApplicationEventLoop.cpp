#include "platform/carbon/ApplicationEventLoop.h"

#include "platform/carbon/events/DriverServices.h"

#include <atomic>
#include <cstdint>

namespace
{

// Set by a quit, cleared when the loop it ends has returned; a quit that comes before the loop
// starts ends it at once.
std::atomic<bool> quit_flag { false };

// How long the loop sleeps between looks at the timers while some are installed.
constexpr double timer_poll_sec = 0.005;

}  // namespace

extern "C" {

void RunApplicationEventLoop(void)
{
	CFRunLoopRef const rl = CFRunLoopGetMain();
	while (!quit_flag.load())
	{
		zolt_cf_run_loop_perform_signalled(rl);
		zolt_event_loop_pump(GetCurrentEventTime());
		if (quit_flag.load())
		{
			break;
		}
		zolt_cf_run_loop_wait(rl, (zolt_event_loop_nbr_timers() > 0) ? timer_poll_sec : -1.0);
	}
	quit_flag.store(false);
}

void QuitApplicationEventLoop(void)
{
	quit_flag.store(true);
	CFRunLoopWakeUp(CFRunLoopGetMain());
}

EventTime GetCurrentEventTime(void)
{
	const Nanoseconds ns = AbsoluteToNanoseconds(UpTime());
	const uint64_t v = (uint64_t(ns.hi) << 32) | uint64_t(ns.lo);
	return EventTime(v) * 1e-9;
}

CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef inEventLoop)
{
	return (inEventLoop == GetMainEventLoop()) ? CFRunLoopGetMain() : nullptr;
}

}  // extern "C"
