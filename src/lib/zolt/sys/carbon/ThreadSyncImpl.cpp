#include "zolt/sys/carbon/ThreadSyncImpl.h"

#include "zolt/txt/PrintNa.h"
#include "zolt/zdbg/LogMgr.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace zolt
{
namespace sys
{

ThreadSyncImpl::ThreadSyncImpl()
{
	pthread_condattr_t attr;
	check(pthread_condattr_init(&attr), "pthread_condattr_init");
	check(pthread_condattr_setclock(&attr, CLOCK_MONOTONIC), "pthread_condattr_setclock");
	check(pthread_cond_init(&_cond, &attr), "pthread_cond_init");
	pthread_condattr_destroy(&attr);
	check(pthread_mutex_init(&_mutex, nullptr), "pthread_mutex_init");
}

ThreadSyncImpl::~ThreadSyncImpl()
{
	check(pthread_cond_destroy(&_cond), "pthread_cond_destroy");
	check(pthread_mutex_destroy(&_mutex), "pthread_mutex_destroy");
}

void ThreadSyncImpl::check(int ret, const char* call_0)
{
	if (ret != 0)
	{
		char buf[1023 + 1];
		txt::out::PrintNa prt(buf, sizeof(buf) - 1);
		prt.print("ThreadSync: %1% failed with error %2%.").arg(call_0).arg(ret);
		zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_ERROR, buf, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__);
	}
}

void ThreadSyncImpl::signal(int nbr_signals)
{
	if (nbr_signals <= 0)
	{
		return;
	}
	check(pthread_mutex_lock(&_mutex), "pthread_mutex_lock");
	_count += nbr_signals;
	check(pthread_cond_signal(&_cond), "pthread_cond_signal");
	check(pthread_mutex_unlock(&_mutex), "pthread_mutex_unlock");
}

bool ThreadSyncImpl::wait(double timeout)
{
	check(pthread_mutex_lock(&_mutex), "pthread_mutex_lock");
	bool timed_out_flag = false;
	if (timeout < 0)
	{
		while (_count == 0)
		{
			check(pthread_cond_wait(&_cond, &_mutex), "pthread_cond_wait");
		}
	}
	else
	{
		// One absolute deadline for the whole wait, so spurious wake-ups do not extend it.
		timespec deadline;
		clock_gettime(CLOCK_MONOTONIC, &deadline);
		const double whole = std::floor(timeout);
		long long sec = (long long)(deadline.tv_sec) + (long long)(whole);
		long long nsec = (long long)(deadline.tv_nsec) + (long long)((timeout - whole) * 1e9);
		sec += nsec / 1000000000;
		nsec %= 1000000000;
		deadline.tv_sec = time_t(sec);
		deadline.tv_nsec = long(nsec);
		while (_count == 0 && !timed_out_flag)
		{
			if (timeout == 0)
			{
				timed_out_flag = true;
				break;
			}
			const int ret = pthread_cond_timedwait(&_cond, &_mutex, &deadline);
			if (ret == ETIMEDOUT)
			{
				timed_out_flag = true;
			}
			else
			{
				check(ret, "pthread_cond_timedwait");
			}
		}
	}
	// A signal that came together with the time-out stays for the next wait.
	if (!timed_out_flag)
	{
		--_count;
	}
	check(pthread_mutex_unlock(&_mutex), "pthread_mutex_unlock");
	return timed_out_flag;
}

}  // namespace sys
}  // namespace zolt
