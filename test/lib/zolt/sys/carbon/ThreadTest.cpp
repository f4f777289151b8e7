/*
 * Checks a counted signal with time-outs and the life cycle of threads. Small ThreadBase
 * subclasses supply do_run() bodies that return at once, throw or loop, and the tests drive them
 * through run(), wait_for_death() and kill(). The two wait results read in opposite ways:
 * ThreadSync::wait() gives true on a time-out, while wait_for_death() gives true when the thread
 * has ended.
 */
#include "zolt/sys/carbon/ThreadBase.h"
#include "zolt/sys/carbon/ThreadSync.h"

#include "../../util/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace zolt
{
namespace sys
{
namespace
{

double seconds_since(std::chrono::steady_clock::time_point t0)
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TEST(ThreadSyncTest, PendingSignalsAreCounted)
{
	ThreadSync sync;
	EXPECT_TRUE(sync.wait(0));
	sync.signal(1);
	// A signal sent before the wait is kept and then consumed by it, so the next poll times out
	// again.
	EXPECT_FALSE(sync.wait(0));
	EXPECT_TRUE(sync.wait(0));

	sync.signal(1);
	sync.signal(1);
	sync.signal(1);
	EXPECT_FALSE(sync.wait(0));
	EXPECT_FALSE(sync.wait(0));
	EXPECT_FALSE(sync.wait(0));
	EXPECT_TRUE(sync.wait(0.01));

	sync.signal(0);
	sync.signal(-1);
	EXPECT_TRUE(sync.wait(0));
}

TEST(ThreadSyncTest, UnlimitedWaitEndsWithASignal)
{
	ThreadSync sync;
	std::atomic<bool> woken { false };
	std::thread waiter([&] {
		EXPECT_FALSE(sync.wait(-1));
		woken = true;
	});
	// This may run before the waiter blocks; the pending count keeps the signal, so the order does
	// not matter.
	sync.signal(1);
	waiter.join();
	EXPECT_TRUE(woken.load());
}

class QuickThread
: public ThreadBase
{
protected:
	int do_run() override { return 0; }
};

class ThrowingThread
: public ThreadBase
{
protected:
	int do_run() override { throw std::runtime_error("oops"); }
};

// Runs until asked to stop.
class LoopingThread
: public ThreadBase
{
public:
	// The thread must be stopped here: once this destructor is done, _sync and the do_stop()
	// override are gone while do_run() could still need them.
	~LoopingThread() override { kill(); }
	std::atomic<int> _nbr_turns { 0 };

protected:
	int do_run() override
	{
		while (!is_stop_requested())
		{
			++_nbr_turns;
			_sync.wait(0.001);
		}
		return 0;
	}
	// Cuts short the pause in do_run(), so a stop need not wait for the time-out.
	void do_stop() override { _sync.signal(1); }

private:
	ThreadSync _sync;
};

TEST(ThreadBaseTest, EndsByItself)
{
	QuickThread t;
	EXPECT_FALSE(t.wait_for_death(0));  // not started
	EXPECT_EQ(t.run(), 0);
	EXPECT_TRUE(t.wait_for_death(1.0));
	EXPECT_FALSE(t.wait_for_death(1.0));  // second time: at once
	t.kill();
}

TEST(ThreadBaseTest, UnhandledExceptionIsLoggedAndLooksLikeATimeOut)
{
	test::LogCapture log;
	ThrowingThread t;
	t.run();
	const auto t0 = std::chrono::steady_clock::now();
	EXPECT_FALSE(t.wait_for_death(1.0));
	// The exception does not count as an end, so the whole second passes; 0.9 leaves some slack.
	EXPECT_GE(seconds_since(t0), 0.9);
	EXPECT_EQ(log.count_containing("ThreadBaseImpl::dispatch_and_run : unhandled exception"), 1);
}

TEST(ThreadBaseTest, KillStopsARunningThread)
{
	LoopingThread t;
	t.run();
	const auto t0 = std::chrono::steady_clock::now();
	EXPECT_FALSE(t.wait_for_death(0.5));
	const double waited = seconds_since(t0);
	EXPECT_GE(waited, 0.45);
	EXPECT_LT(waited, 5.0);
	t.kill();
	const int turns = t._nbr_turns.load();
	EXPECT_GT(turns, 0);
	EXPECT_EQ(t._nbr_turns.load(), turns);  // ended: no more turns
}

TEST(ThreadBaseTest, DestructorStopsARunningThread)
{
	auto* t = new LoopingThread;
	t->run();
	delete t;  // must neither hang nor leave the thread running on freed memory
}

}  // namespace
}  // namespace sys
}  // namespace zolt
