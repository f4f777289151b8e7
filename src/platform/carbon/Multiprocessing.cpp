#include "platform/carbon/Multiprocessing.h"

#include <pthread.h>
#include <sched.h>

extern "C" MPTaskID MPCurrentTaskID(void)
{
	return reinterpret_cast<MPTaskID>(pthread_self());
}

extern "C" OSErr YieldToAnyThread(void)
{
	sched_yield();
	return 0;
}
