#include "zolt/sys/carbon/ThreadBaseImpl.h"

#include "zolt/sys/carbon/ThreadBase.h"
#include "zolt/zdbg/LogMgr.h"

#include <cmath>

namespace zolt
{
namespace sys
{

ThreadBaseImpl::ThreadBaseImpl(ThreadBase& owner)
: _owner(owner)
{
}

ThreadBaseImpl::~ThreadBaseImpl()
{
	_task = nullptr;
	_end_sem = nullptr;
}

int ThreadBaseImpl::run()
{
	MPSemaphoreID sem = nullptr;
	OSStatus status = MPCreateSemaphore(1, 1, &sem);
	if (status != 0)
	{
		return int(status);
	}
	MPWaitOnSemaphore(sem, kDurationImmediate);
	{
		std::lock_guard<std::mutex> lock(_sem_mutex);
		_end_sem = sem;
	}
	status = MPCreateTask(&dispatch_and_run, this, 0, nullptr, nullptr, nullptr, 0, &_task);
	if (status != 0)
	{
		_task = nullptr;
		std::lock_guard<std::mutex> lock(_sem_mutex);
		MPDeleteSemaphore(_end_sem);
		_end_sem = nullptr;
	}
	return int(status);
}

OSStatus ThreadBaseImpl::dispatch_and_run(void* param_ptr)
{
	ThreadBaseImpl& impl = *static_cast<ThreadBaseImpl*>(param_ptr);
	try
	{
		impl._owner.do_run();
	}
	catch (...)
	{
		zdbg::LogMgr::use_instance().write(
			zdbg::Debugger::Level_PANIC, "ThreadBaseImpl::dispatch_and_run : unhandled exception",
			__FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__
		);
		return 0;
	}
	// A waiter that gave up may have released the semaphore already: then nobody listens.
	std::lock_guard<std::mutex> lock(impl._sem_mutex);
	if (impl._end_sem != nullptr)
	{
		MPSignalSemaphore(impl._end_sem);
	}
	return 0;
}

bool ThreadBaseImpl::wait_for_death(double timeout)
{
	MPSemaphoreID sem;
	{
		std::lock_guard<std::mutex> lock(_sem_mutex);
		sem = _end_sem;
	}
	if (sem == nullptr)
	{
		return false;
	}
	Duration dur = kDurationForever;
	if (timeout >= 0)
	{
		// Microseconds (negative Durations) as long as they fit, else milliseconds.
		const double us = std::trunc(timeout * 1000000.0);
		dur = (us <= 2147483647.0) ? Duration(-us) : Duration(std::min(std::trunc(timeout * 1000.0), 2147483646.0));
		if (us == 0)
		{
			dur = kDurationImmediate;
		}
	}
	const bool ended_flag = (MPWaitOnSemaphore(sem, dur) == 0);
	if (ended_flag && _task != nullptr)
	{
		// do_run() has returned; the task only has to finish.
		MPTerminateTask(_task, 0);
		_task = nullptr;
	}
	std::lock_guard<std::mutex> lock(_sem_mutex);
	MPDeleteSemaphore(_end_sem);
	_end_sem = nullptr;
	return ended_flag;
}

void ThreadBaseImpl::kill()
{
	if (_task != nullptr)
	{
		MPTerminateTask(_task, 0);
		_task = nullptr;
	}
	std::lock_guard<std::mutex> lock(_sem_mutex);
	if (_end_sem != nullptr)
	{
		MPDeleteSemaphore(_end_sem);
		_end_sem = nullptr;
	}
}

}  // namespace sys
}  // namespace zolt
