// Platform part of ThreadBase: a Multiprocessing task and its end-of-run semaphore.
#pragma once

#include "platform/carbon/Multiprocessing.h"

#include <mutex>

namespace zolt
{
namespace sys
{

class ThreadBase;

class ThreadBaseImpl
{
public:
	explicit ThreadBaseImpl(ThreadBase& owner);
	virtual ~ThreadBaseImpl();

	int run();
	bool wait_for_death(double timeout);
	void kill();

private:
	static OSStatus dispatch_and_run(void* param_ptr);

	ThreadBase& _owner;
	MPTaskID _task = nullptr;
	MPSemaphoreID _end_sem = nullptr;
	// Guards _end_sem against the thread's late signal while a waiter releases it.
	std::mutex _sem_mutex;
};

}  // namespace sys
}  // namespace zolt
