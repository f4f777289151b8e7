// Base of the run loops: a lock-free queue of events, the observers and the timers of one
// thread. Each wake-up becomes one pass: the observers' pre notifications, every queued event
// delivered to the observer it names, then the post notifications.
//
// Observers and timers are changed only on the loop's thread. Changes during a pass are safe:
// an added observer takes part from the next walk on, a removed one is skipped at once and its
// entry goes at the start of the next pass.
#pragma once

#include "zolt/conc/LockFreeQueue.h"
#include "zolt/sys/ThreadMgr.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/task/Event.h"

#include <atomic>
#include <vector>

namespace zolt
{
namespace task
{

class Observer;
class Timer;

class RunLoopBase
{
public:
	enum EventType : int32_t
	{
		EventType_SEND = 0,
		EventType_TIMER_FIRED,
		EventType_STOP
	};

	enum BndState : int
	{
		BndState_ADDED = 0,
		BndState_ACTIVE,
		BndState_REMOVED
	};

	struct ObserverBnd
	{
		Observer* _observer_ptr;
		BndState _state;
	};

	// Timer entries use the states ADDED and REMOVED only, and are kept until the loop goes.
	struct TimerBnd
	{
		Timer* _timer_ptr;
		BndState _state;
	};

	RunLoopBase();
	virtual ~RunLoopBase();
	RunLoopBase(const RunLoopBase&) = delete;
	RunLoopBase& operator=(const RunLoopBase&) = delete;

	virtual double get_time() const = 0;

	bool run();
	// From another thread, waits until the loop's thread has left do_run() once more; a loop
	// that no thread has bound is not waited for.
	void stop();

	void send(Event& evt);
	void enqueue(Event& evt);

	void add(Observer& observer);
	void remove(Observer& observer);

	void add(Timer& timer);
	void remove(Timer& timer);
	// On the clock thread: queues a timer event into the loop.
	void timer_fired(Timer& timer);

	bool process_pre();
	void process();
	void process_post();
	bool is_processing_event() const { return _processing_flag; }

	// Drops every event still queued.
	void release();

	sys::ThreadMgr::ThreadId get_thread_id() const { return _thread_id.load(); }
	int get_nbr_pending() const { return _nbr_pending.load(); }

protected:
	virtual bool do_run() = 0;
	virtual void do_stop() = 0;
	virtual void do_signal() = 0;
	virtual void do_update_time() = 0;

private:
	void process_event(Event& evt);
	void process_timer_fired(Event& evt);
	void process_stop(Event& evt);
	void sync_observers();
	void drop_latent_events();
	// Runs f, logging what it throws, so a receiver's failure does not break the pass.
	template <class F>
	void guarded(const char* what_0, F&& f);

	// Read by a stopping thread.
	std::atomic<sys::ThreadMgr::ThreadId> _thread_id;
	std::vector<ObserverBnd> _observer_arr;
	std::vector<TimerBnd> _timer_arr;
	std::atomic<bool> _unbound_flag { true };
	sys::ThreadSync _sync;
	std::atomic<bool> _stop_wait_flag { false };
	bool _processing_flag = false;
	std::atomic<int32_t> _nbr_pending { 0 };
	conc::LockFreeQueue<Event> _queue;
};

}  // namespace task
}  // namespace zolt
