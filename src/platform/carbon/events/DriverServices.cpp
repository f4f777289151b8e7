/*
 * Answers the time in nanoseconds, from the system's monotonic clock or, while the test clock is
 * on, from a counter that stands still until it is set or advanced.
 */
#include "platform/carbon/DriverServices.h"

#include <time.h>

#include <atomic>

namespace
{

std::atomic<bool>     test_clock_on { false };
std::atomic<uint64_t> test_clock_ns { 0 };

uint64_t monotonic_ns()
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return uint64_t(ts.tv_sec) * 1000000000ULL + uint64_t(ts.tv_nsec);
}

// 0x100000002 becomes hi 1 and lo 2.
UnsignedWide make_wide(uint64_t v)
{
	UnsignedWide w;
	w.lo = uint32_t(v);
	w.hi = uint32_t(v >> 32);
	return w;
}

}  // namespace

// The absolute time unit is the nanosecond.
extern "C" AbsoluteTime UpTime(void)
{
	if (test_clock_on.load(std::memory_order_acquire))
	{
		return make_wide(test_clock_ns.load(std::memory_order_acquire));
	}
	return make_wide(monotonic_ns());
}

extern "C" Nanoseconds AbsoluteToNanoseconds(AbsoluteTime absoluteTime)
{
	return absoluteTime;
}

extern "C" void zolt_test_clock_set(uint64_t nanoseconds)
{
	// The value goes in before the flag, so that a reader who sees the flag on also sees this
	// value.
	test_clock_ns.store(nanoseconds, std::memory_order_release);
	test_clock_on.store(true, std::memory_order_release);
}

extern "C" void zolt_test_clock_advance(uint64_t nanoseconds)
{
	if (!test_clock_on.load(std::memory_order_acquire))
	{
		// The first advance goes on from the present real time instead of from 0.
		test_clock_ns.store(monotonic_ns(), std::memory_order_release);
		test_clock_on.store(true, std::memory_order_release);
	}
	test_clock_ns.fetch_add(nanoseconds, std::memory_order_acq_rel);
}

extern "C" void zolt_test_clock_release(void)
{
	test_clock_on.store(false, std::memory_order_release);
}
