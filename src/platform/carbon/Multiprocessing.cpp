/*
 * Runs tasks as POSIX threads and builds counting semaphores from a mutex and a condition
 * variable. Each id handed out by a create call is the address of a heap record, so it stays
 * usable until MPTerminateTask or MPDeleteSemaphore frees that record. A task's thread stores its
 * own id in thread-local storage before the entry point runs, and MPCurrentTaskID reads it from
 * there.
 */
#include "platform/carbon/Multiprocessing.h"

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>
#include <pthread.h>
#include <sched.h>

namespace
{

struct Task
{
	pthread_t _thread;
	TaskProc _entry;
	void* _param;
};

thread_local MPTaskID current_task = nullptr;

// Reads only fields filled in before pthread_create; _thread may still be unwritten when this
// starts. The entry point's result is dropped.
void* task_main(void* arg)
{
	Task* const task = static_cast<Task*>(arg);
	current_task = reinterpret_cast<MPTaskID>(task);
	task->_entry(task->_param);
	return nullptr;
}

struct Semaphore
{
	pthread_mutex_t _mutex;
	pthread_cond_t _cond;
	MPSemaphoreCount _count;
	MPSemaphoreCount _max;
};

// Absolute CLOCK_MONOTONIC deadline after a Duration.
timespec make_deadline(Duration timeout)
{
	timespec ts;
	clock_gettime(CLOCK_MONOTONIC, &ts);
	// Both branches give nanoseconds: 1500 (ms) becomes 1500000000, -250 (us) becomes 250000. The
	// 64-bit casts come first because the products overflow 32 bits.
	const int64_t ns = (timeout > 0) ? int64_t(timeout) * 1000000 : -int64_t(timeout) * 1000;
	int64_t total = int64_t(ts.tv_nsec) + ns;
	ts.tv_sec += time_t(total / 1000000000);
	ts.tv_nsec = long(total % 1000000000);
	return ts;
}

}  // namespace

extern "C" MPTaskID MPCurrentTaskID(void)
{
	if (current_task != nullptr)
	{
		return current_task;
	}
	// For a thread not started by MPCreateTask. This value points to no Task record, so it must
	// not be passed to MPTerminateTask.
	return reinterpret_cast<MPTaskID>(pthread_self());
}

extern "C" OSErr YieldToAnyThread(void)
{
	sched_yield();
	return 0;
}

extern "C" OSStatus MPCreateTask(TaskProc entryPoint, void* parameter, ByteCount /*stackSize*/, MPQueueID /*notifyQueue*/,
                                 void* /*terminationParameter1*/, void* /*terminationParameter2*/, MPTaskOptions /*options*/,
                                 MPTaskID* task)
{
	if (entryPoint == nullptr || task == nullptr)
	{
		return -50;  // paramErr
	}
	Task* const t = new (std::nothrow) Task { pthread_t(), entryPoint, parameter };
	if (t == nullptr)
	{
		return kMPInsufficientResourcesErr;
	}
	// The thread may run before the caller's task variable is set; code inside the task gets its
	// id from MPCurrentTaskID.
	if (pthread_create(&t->_thread, nullptr, &task_main, t) != 0)
	{
		delete t;
		return kMPInsufficientResourcesErr;
	}
	*task = reinterpret_cast<MPTaskID>(t);
	return 0;
}

extern "C" OSStatus MPTerminateTask(MPTaskID task, OSStatus /*terminationStatus*/)
{
	Task* const t = reinterpret_cast<Task*>(task);
	// A thread cannot join itself, so a task that names itself is refused and its record is kept.
	if (t == nullptr || pthread_equal(t->_thread, pthread_self()))
	{
		return kMPInvalidIDErr;
	}
	// Blocks until task_main returns. The record can be freed only after that, since the thread
	// reads it; the id is dead from then on.
	const int ret = pthread_join(t->_thread, nullptr);
	delete t;
	return (ret == 0) ? 0 : kMPInvalidIDErr;
}

extern "C" OSStatus MPCreateSemaphore(MPSemaphoreCount maximumValue, MPSemaphoreCount initialValue, MPSemaphoreID* semaphore)
{
	if (semaphore == nullptr || initialValue > maximumValue)
	{
		return -50;
	}
	Semaphore* const s = new (std::nothrow) Semaphore;
	if (s == nullptr)
	{
		return kMPInsufficientResourcesErr;
	}
	pthread_condattr_t attr;
	pthread_condattr_init(&attr);
	// Must be the clock make_deadline reads; a condition variable uses CLOCK_REALTIME by default.
	pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
	const int r1 = pthread_mutex_init(&s->_mutex, nullptr);
	const int r2 = pthread_cond_init(&s->_cond, &attr);
	pthread_condattr_destroy(&attr);
	if (r1 != 0 || r2 != 0)
	{
		// Only the half that was initialised may be destroyed.
		if (r1 == 0)
		{
			pthread_mutex_destroy(&s->_mutex);
		}
		if (r2 == 0)
		{
			pthread_cond_destroy(&s->_cond);
		}
		delete s;
		return kMPInsufficientResourcesErr;
	}
	s->_count = initialValue;
	s->_max = maximumValue;
	*semaphore = reinterpret_cast<MPSemaphoreID>(s);
	return 0;
}

extern "C" OSStatus MPDeleteSemaphore(MPSemaphoreID semaphore)
{
	Semaphore* const s = reinterpret_cast<Semaphore*>(semaphore);
	if (s == nullptr)
	{
		return kMPInvalidIDErr;
	}
	// No thread may still be waiting on the semaphore here.
	pthread_cond_destroy(&s->_cond);
	pthread_mutex_destroy(&s->_mutex);
	delete s;
	return 0;
}

extern "C" OSStatus MPSignalSemaphore(MPSemaphoreID semaphore)
{
	Semaphore* const s = reinterpret_cast<Semaphore*>(semaphore);
	if (s == nullptr)
	{
		return kMPInvalidIDErr;
	}
	OSStatus status = 0;
	pthread_mutex_lock(&s->_mutex);
	if (s->_count < s->_max)
	{
		++s->_count;
		// One unit was added, so waking one waiter is enough.
		pthread_cond_signal(&s->_cond);
	}
	else
	{
		status = kMPInsufficientResourcesErr;
	}
	pthread_mutex_unlock(&s->_mutex);
	return status;
}

extern "C" OSStatus MPWaitOnSemaphore(MPSemaphoreID semaphore, Duration timeout)
{
	Semaphore* const s = reinterpret_cast<Semaphore*>(semaphore);
	if (s == nullptr)
	{
		return kMPInvalidIDErr;
	}
	const timespec deadline = make_deadline(timeout);
	pthread_mutex_lock(&s->_mutex);
	int ret = 0;
	// Loops because a wait can wake with the count still 0. The deadline is absolute, so waiting
	// again does not lengthen the timeout.
	while (s->_count == 0 && timeout != kDurationImmediate && ret != ETIMEDOUT)
	{
		ret = (timeout == kDurationForever) ? pthread_cond_wait(&s->_cond, &s->_mutex)
		                                    : pthread_cond_timedwait(&s->_cond, &s->_mutex, &deadline);
	}
	OSStatus status = kMPTimeoutErr;
	// Decided by the count and not by ret: a unit that arrives just as the wait times out is still
	// taken, and an immediate wait succeeds when one is ready.
	if (s->_count > 0)
	{
		--s->_count;
		status = 0;
	}
	pthread_mutex_unlock(&s->_mutex);
	return status;
}
