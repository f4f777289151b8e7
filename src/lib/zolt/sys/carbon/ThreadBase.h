// Base of the threads the installer starts itself. run() starts do_run() on a new thread.
// Threads are never cancelled from outside: kill() and the destructor ask do_run() to leave
// (the stop flag, then do_stop() for a derived class that waits on something else) and then wait
// until it has. A derived class whose do_run() uses its own members calls kill() in its own
// destructor, before those members go.
#pragma once

#include <atomic>

namespace zolt
{
namespace sys
{

class ThreadBaseImpl;

class ThreadBase
{
public:
	ThreadBase();
	virtual ~ThreadBase();
	ThreadBase(const ThreadBase&) = delete;
	ThreadBase& operator=(const ThreadBase&) = delete;

	// 0 on success, else the platform status of the task creation.
	int run();
	// True when do_run() returned within the time-out (seconds, negative: no limit).
	bool wait_for_death(double timeout);
	// Asks do_run() to leave and waits until it has.
	void kill();

	bool is_stop_requested() const { return _stop_flag.load(std::memory_order_acquire); }

protected:
	virtual int do_run() = 0;
	// Wakes do_run() so that it sees the stop request; called by kill().
	virtual void do_stop() {}

private:
	friend class ThreadBaseImpl;

	std::atomic<bool> _stop_flag { false };
	ThreadBaseImpl* _impl_ptr;
};

}  // namespace sys
}  // namespace zolt
