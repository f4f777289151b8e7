/*
 * Covers the threading layer: mutex and scoped lock, sleep, thread identity, timers and atomic
 * exchanges. A replacement for usleep records the requested time, and a settable test clock drives
 * the timers, so most results are exact and need no waiting. Both are process-wide state, and a
 * test that changes them puts them back before it ends. The remaining timing checks use the
 * running clock and allow some tolerance.
 */
#include "zolt/sys/CritSec.h"
#include "zolt/sys/Interlocked.h"
#include "zolt/sys/Mutex.h"
#include "zolt/sys/ThreadMgr.h"
#include "zolt/sys/TimerFine.h"
#include "zolt/sys/TimerReliable.h"

#include "platform/carbon/events/DriverServices.h"

#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

// Records what ThreadMgr::sleep asks of the platform, then sleeps as usleep would.
namespace
{
std::atomic<long long> last_usleep_arg { -1 };
// While true, usleep only records its argument and returns at once.
std::atomic<bool> usleep_record_only { false };
}

// Defined with C linkage under the library's own name, so calls linked into this test program
// arrive here.
extern "C" int usleep(useconds_t us)
{
	last_usleep_arg.store((long long)us);
	if (usleep_record_only.load())
	{
		return 0;
	}
	// Whole seconds are split off because nanosleep rejects a tv_nsec of 1000000000 or more:
	// 1500000 us becomes 1 s and 500000000 ns.
	timespec ts;
	ts.tv_sec  = time_t(us / 1000000);
	ts.tv_nsec = long(us % 1000000) * 1000;
	return nanosleep(&ts, nullptr);
}

namespace zolt
{
namespace sys
{
namespace
{

TEST(MutexTest, CopyIsIndependentAndAssignmentChangesNothing)
{
	Mutex a;
	a.lock();
	Mutex b(a);  // copied while a is held
	b.lock();    // would deadlock if b shared a's state
	b.unlock();

	Mutex c;
	c.lock();
	Mutex d;
	// Had the assignment copied c's locked state, the lock of d on the next line would never
	// return.
	d = c;       // d stays unlocked, c stays locked
	d.lock();
	d.unlock();
	c.unlock();
	a.unlock();
}

TEST(CritSecTest, HeldFlagKeepsOneLockAndOneUnlock)
{
	Mutex m;
	{
		// With false the lock is not taken at construction; is_held() then follows each enter()
		// and leave().
		CritSec cs(m, false);
		EXPECT_FALSE(cs.is_held());
		cs.leave();  // nothing to release
		EXPECT_FALSE(cs.is_held());
		cs.enter();
		cs.enter();  // locks once
		EXPECT_TRUE(cs.is_held());
		cs.leave();
		cs.leave();  // unlocks once
		EXPECT_FALSE(cs.is_held());
		cs.enter();
	}  // destructor releases
	{
		// Hangs here if the scope above ended without releasing m.
		CritSec again(m);
		EXPECT_TRUE(again.is_held());
	}
	CritSec none(m, false);
}

TEST(CritSecTest, ExcludesOtherThreadsUntilScopeEnds)
{
	Mutex m;
	long counter = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
	{
		threads.emplace_back([&] {
			for (int i = 0; i < 20000; ++i)
			{
				CritSec cs(m);
				// A plain long, so the lock alone prevents lost updates; four threads of 20000
				// rounds must give 80000.
				++counter;
			}
		});
	}
	for (auto& th : threads)
	{
		th.join();
	}
	EXPECT_EQ(counter, 80000);
}

TEST(ThreadMgrTest, SleepAsksForWholeMicroseconds)
{
	const struct { double sec; long long us; } cases[] = {
		{ 0.0000015, 1 },
		{ 0.5, 500000 },
		{ 0.0000009, 0 },
		{ 0.0, 0 },
		{ -1.0, 0 },
	};
	// Fractions are cut, not rounded: 1.5 us asks for 1 and 0.9 us for 0. A negative time asks for
	// 0 as well.
	usleep_record_only = true;
	for (const auto& c : cases)
	{
		// No valid request is -1, so a sleep that never reached usleep would show.
		last_usleep_arg = -1;
		ThreadMgr::sleep(c.sec);
		EXPECT_EQ(last_usleep_arg.load(), c.us) << c.sec;
	}
	// If this stayed true, the 0.01 s sleep in the timer test below would return immediately and
	// fail its lower bound.
	usleep_record_only = false;
}

TEST(ThreadMgrTest, ThreadIdentities)
{
	const ThreadMgr::ThreadId mine = ThreadMgr::get_current_thread_id();
	EXPECT_EQ(mine, ThreadMgr::get_current_thread_id());
	EXPECT_NE(mine, ThreadMgr::get_invalid_thread_id());
	EXPECT_EQ(ThreadMgr::get_invalid_thread_id(), nullptr);

	ThreadMgr::ThreadId other = nullptr;
	std::thread th([&] { other = ThreadMgr::get_current_thread_id(); });
	// The join comes first, so other is written before it is read here.
	th.join();
	EXPECT_NE(other, mine);
	EXPECT_NE(other, ThreadMgr::get_invalid_thread_id());
}

TEST(ThreadMgrTest, ProcessorCountAndPriority)
{
	const int n = ThreadMgr::count_nbr_logical_proc();
	EXPECT_GE(n, 1);
	EXPECT_LE(n, int(sysconf(_SC_NPROCESSORS_CONF)));
	EXPECT_EQ(ThreadMgr::set_priority(ThreadMgr::Priority_HIGH), 0);
	ThreadMgr::set_thread_name("worker");
	ThreadMgr::yield();
}

TEST(TimerTest, ReadsTheTestClockInSeconds)
{
	// The clock is set in nanoseconds: 5000000000 reads as 5.0 s, and another 250000000 makes 5.25
	// s.
	zolt_test_clock_set(5000000000ULL);
	EXPECT_DOUBLE_EQ(TimerFine::use_instance().get(), 5.0);
	EXPECT_DOUBLE_EQ(TimerReliable::use_instance().get(), 5.0);
	zolt_test_clock_advance(250000000ULL);
	EXPECT_DOUBLE_EQ(TimerFine::use_instance().get(), 5.25);
	EXPECT_DOUBLE_EQ(TimerReliable::use_instance().get(), 5.25);
	// The next test measures real time, so the fixed clock must be let go first.
	zolt_test_clock_release();
}

TEST(TimerTest, RealClockNeverDecreases)
{
	const TimerFine& t = TimerFine::use_instance();
	double prev = t.get();
	EXPECT_GT(prev, 0.0);
	for (int i = 0; i < 1000; ++i)
	{
		const double now = t.get();
		EXPECT_GE(now, prev);
		prev = now;
	}
	const double a = TimerReliable::use_instance().get();
	ThreadMgr::sleep(0.01);
	const double b = TimerReliable::use_instance().get();
	// The lower bound sits slightly under the requested 0.01 s; the upper one is wide because a
	// busy machine may wake the thread late.
	EXPECT_GE(b - a, 0.0095);
	EXPECT_LT(b - a, 1.0);
}

TEST(InterlockedTest, ExchangeAndCompareExchangeScalars)
{
	volatile int32_t i32 = 7;
	EXPECT_EQ(Interlocked::exchange_int32(i32, -3), 7);
	EXPECT_EQ(i32, -3);
	// The old value comes back whether or not the swap took place, so a caller knows it succeeded
	// when the result equals the comparand.
	EXPECT_EQ(Interlocked::compare_exchange_int32(i32, 10, 99), -3);  // comparand differs
	EXPECT_EQ(i32, -3);
	EXPECT_EQ(Interlocked::compare_exchange_int32(i32, 10, -3), -3);
	EXPECT_EQ(i32, 10);

	// Needs more than 32 bits, so an exchange that handled only the low half would be caught.
	volatile int64_t i64 = int64_t(1) << 40;
	EXPECT_EQ(Interlocked::exchange_int64(i64, -1), int64_t(1) << 40);
	EXPECT_EQ(i64, -1);
	EXPECT_EQ(Interlocked::compare_exchange_int64(i64, 5, 0), -1);
	EXPECT_EQ(i64, -1);
	EXPECT_EQ(Interlocked::compare_exchange_int64(i64, int64_t(1) << 62, -1), -1);
	EXPECT_EQ(i64, int64_t(1) << 62);

	int a = 0;
	int b = 0;
	void* volatile p = &a;
	EXPECT_EQ(Interlocked::exchange_ptr(p, &b), &a);
	EXPECT_EQ(p, &b);
	EXPECT_EQ(Interlocked::compare_exchange_ptr(p, nullptr, &a), &b);
	EXPECT_EQ(p, &b);
	EXPECT_EQ(Interlocked::compare_exchange_ptr(p, nullptr, &b), &b);
	EXPECT_EQ(p, nullptr);
}

TEST(InterlockedTest, CompareExchange128NeedsBothWords)
{
	const struct { uint64_t c0, c1; bool swaps; } cases[] = {
		{ 1, 2, true },
		{ 1, 3, false },  // high word differs
		{ 0, 2, false },  // low word differs
		{ 2, 1, false },  // words swapped
	};
	for (const auto& c : cases)
	{
		volatile Interlocked::Data128 dest;
		dest._data[0] = 1;
		dest._data[1] = 2;
		const Interlocked::Data128 val  {{ 0x1111111111111111ULL, 0xFFFFFFFFFFFFFFFFULL }};
		const Interlocked::Data128 comp {{ c.c0, c.c1 }};
		Interlocked::Data128 old {{ 0, 0 }};
		// old receives the previous contents in every case; dest changes only when both words
		// match 1 and 2.
		Interlocked::compare_exchange_int128(old, dest, val, comp);
		EXPECT_EQ(old._data[0], 1u);
		EXPECT_EQ(old._data[1], 2u);
		EXPECT_EQ(dest._data[0], c.swaps ? val._data[0] : 1u);
		EXPECT_EQ(dest._data[1], c.swaps ? val._data[1] : 2u);
	}

	volatile Interlocked::Data128 dest;
	dest._data[0] = 5;
	dest._data[1] = 6;
	Interlocked::Data128 old {{ 0, 0 }};
	Interlocked::exchange_int128(old, dest, Interlocked::Data128 {{ 7, 8 }});
	EXPECT_EQ(old._data[0], 5u);
	EXPECT_EQ(old._data[1], 6u);
	EXPECT_EQ(dest._data[0], 7u);
	EXPECT_EQ(dest._data[1], 8u);
}

}  // namespace
}  // namespace sys
}  // namespace zolt
