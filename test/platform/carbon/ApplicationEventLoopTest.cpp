/*
 * Checks the main run loop: signalled sources are performed, a blocked loop ends on a quit, and
 * event time follows the test clock. The tests share that one loop, so those that add sources also
 * remove and release them.
 */
#include "platform/carbon/ApplicationEventLoop.h"
#include "platform/carbon/events/DriverServices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

// Reaches the source as its info pointer, so it must outlive the source.
struct Counter
{
	std::atomic<int> _nbr_performs { 0 };
	bool _quit_flag = false;
	static void perform(void* info)
	{
		Counter& c = *static_cast<Counter*>(info);
		++c._nbr_performs;
		if (c._quit_flag)
		{
			QuitApplicationEventLoop();
		}
	}
};

// The caller owns the returned source and must release it.
CFRunLoopSourceRef make_source(Counter& c)
{
	CFRunLoopSourceContext ctx {};
	ctx.version = 0;
	ctx.info = &c;
	ctx.perform = &Counter::perform;
	return CFRunLoopSourceCreate(kCFAllocatorDefault, 0, &ctx);
}

TEST(ApplicationEventLoopTest, SignalledSourceRunsOnceAndRemovedOneNever)
{
	CFRunLoopRef const rl = GetCFRunLoopFromEventLoop(GetMainEventLoop());
	ASSERT_EQ(rl, CFRunLoopGetMain());
	Counter a;
	Counter b;
	CFRunLoopSourceRef const sa = make_source(a);
	CFRunLoopSourceRef const sb = make_source(b);
	CFRunLoopAddSource(rl, sa, kCFRunLoopCommonModes);
	CFRunLoopAddSource(rl, sb, kCFRunLoopCommonModes);
	CFRunLoopSourceSignal(sa);
	// A signal is a mark and not a count: two before a run give one perform, and the second run
	// finds nothing.
	CFRunLoopSourceSignal(sa);
	CFRunLoopSourceSignal(sb);
	// Removed while its signal is still pending, so its perform is never called.
	CFRunLoopRemoveSource(rl, sb, kCFRunLoopCommonModes);
	EXPECT_EQ(zolt_cf_run_loop_perform_signalled(rl), 1);
	EXPECT_EQ(zolt_cf_run_loop_perform_signalled(rl), 0);
	EXPECT_EQ(a._nbr_performs.load(), 1);
	EXPECT_EQ(b._nbr_performs.load(), 0);
	CFRunLoopRemoveSource(rl, sa, kCFRunLoopCommonModes);
	CFRelease(sa);
	CFRelease(sb);
	EXPECT_EQ(CFRunLoopSourceCreate(kCFAllocatorDefault, 0, nullptr), nullptr);
}

// The loop blocks until another thread signals the source; the source quits it.
TEST(ApplicationEventLoopTest, BlocksUntilSignalledFromAnotherThread)
{
	CFRunLoopRef const rl = GetCFRunLoopFromEventLoop(GetMainEventLoop());
	Counter c;
	c._quit_flag = true;
	CFRunLoopSourceRef const s = make_source(c);
	CFRunLoopAddSource(rl, s, kCFRunLoopCommonModes);
	std::thread other([&] {
		CFRunLoopSourceSignal(s);
		// Signalling alone does not wake a sleeping loop, so the wake-up has to follow.
		CFRunLoopWakeUp(rl);
	});
	RunApplicationEventLoop();
	other.join();
	EXPECT_EQ(c._nbr_performs.load(), 1);
	CFRunLoopRemoveSource(rl, s, kCFRunLoopCommonModes);
	CFRelease(s);
}

TEST(ApplicationEventLoopTest, QuitFromAnotherThread)
{
	std::thread other([] { QuitApplicationEventLoop(); });
	RunApplicationEventLoop();  // returns whether the quit came before or during the wait
	other.join();
}

TEST(ApplicationEventLoopTest, EventTimeFollowsTheTestClock)
{
	// The clock counts nanoseconds and event time is in seconds: 5000000000 gives 5.0, and
	// 250000000 more gives 5.25.
	zolt_test_clock_set(5000000000ull);
	EXPECT_DOUBLE_EQ(GetCurrentEventTime(), 5.0);
	zolt_test_clock_advance(250000000ull);
	EXPECT_DOUBLE_EQ(GetCurrentEventTime(), 5.25);
	zolt_test_clock_release();
}

}  // namespace
