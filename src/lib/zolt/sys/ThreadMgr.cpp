/*
 * Forwards to platform calls that yield, pause, identify and prioritise the calling thread or
 * count logical processors, keeping no state between calls.
 */
#include "zolt/sys/ThreadMgr.h"

#include "platform/carbon/Multiprocessing.h"
#include "platform/darwin/MachThread.h"

#include <unistd.h>

namespace zolt
{
namespace sys
{

void ThreadMgr::yield()
{
	YieldToAnyThread();
}

void ThreadMgr::sleep(double duration)
{
	// Whole microseconds, rounded toward zero; a negative or NaN duration does not sleep.
	const double us = duration * 1000000.0;
	// Negated so that NaN, which fails every comparison, lands here too, as does 0.0000005 s,
	// which is 0.5 microseconds.
	if (!(us >= 1.0))
	{
		usleep(0);
		return;
	}
	// The largest 32-bit unsigned value, about 4295 s; longer durations, infinity included, are
	// cut to it before the integer conversion.
	const double us_max = 4294967295.0;
	usleep(useconds_t((us < us_max) ? us : us_max));
}

ThreadMgr::ThreadId ThreadMgr::get_current_thread_id()
{
	return reinterpret_cast<ThreadId>(MPCurrentTaskID());
}

ThreadMgr::ThreadId ThreadMgr::get_invalid_thread_id()
{
	return nullptr;
}

int ThreadMgr::count_nbr_logical_proc()
{
	host_basic_info_data_t info;
	mach_msg_type_number_t count = HOST_BASIC_INFO_COUNT;
	const kern_return_t ret = host_info(mach_host_self(), HOST_BASIC_INFO, reinterpret_cast<host_info_t>(&info), &count);
	if (ret != KERN_SUCCESS || info.logical_cpu < 1)
	{
		// A failed query or a count below one still yields a usable count of one.
		return 1;
	}
	return info.logical_cpu;
}

void ThreadMgr::set_thread_name(const char* /*name_0*/)
{
	// Thread names are not used.
}

int ThreadMgr::set_priority(Priority prio)
{
	thread_precedence_policy_data_t policy;
	policy.importance = integer_t(prio);
	const kern_return_t ret = thread_policy_set(
		mach_thread_self(),
		THREAD_PRECEDENCE_POLICY,
		reinterpret_cast<thread_policy_t>(&policy),
		THREAD_PRECEDENCE_POLICY_COUNT);
	return (ret == KERN_SUCCESS) ? 0 : -2946;
}

}  // namespace sys
}  // namespace zolt
