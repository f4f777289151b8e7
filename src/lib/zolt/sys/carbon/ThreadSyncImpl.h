// Platform part of ThreadSync: a count under a pthread mutex and a condition on CLOCK_MONOTONIC.
#pragma once

#include <cstdint>
#include <pthread.h>

namespace zolt
{
namespace sys
{

class ThreadSyncImpl
{
public:
	ThreadSyncImpl();
	virtual ~ThreadSyncImpl();

	void signal(int nbr_signals);
	bool wait(double timeout);

	// Logs a failed pthread call (ret != 0) with the name of the call.
	static void check(int ret, const char* call_0);

private:
	pthread_cond_t _cond;
	pthread_mutex_t _mutex;
	int32_t _count = 0;
};

}  // namespace sys
}  // namespace zolt
