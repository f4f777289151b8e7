#include "zolt/task/Clock.h"

#include "zolt/sys/TimerReliable.h"
#include "zolt/task/RunLoopManager.h"

namespace zolt
{
namespace task
{

namespace
{

double now_sec()
{
	return util::SingletonBase<sys::TimerReliable>::use_instance().get();
}

}  // namespace

Clock::Clock()
{
	_req_pool.expand_to(2);
	run();
}

Clock::~Clock()
{
	_quit_flag.store(true);
	_sync.signal(1);
	// The thread is asked to stop, then joined, before the members go.
	if (!wait_for_death(1.0))
	{
		kill();
	}
	while (_req_queue.dequeue() != nullptr)
	{
	}
}

void Clock::release()
{
	_quit_flag.store(true);
	_sync.signal(1);
}

void Clock::do_stop()
{
	_quit_flag.store(true);
	_sync.signal(1);
}

void Clock::bind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr, double delay)
{
	post(0, now_sec() + delay, loop_ptr, timer_ptr);
}

void Clock::unbind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr)
{
	post(1, 0, loop_ptr, timer_ptr);
}

void Clock::post(int32_t kind, double time, RunLoopBase* loop_ptr, Timer* timer_ptr)
{
	conc::LockFreeCell<Event>* const cell_ptr = _req_pool.take_cell();
	cell_ptr->_val = Event { kind, time, loop_ptr, timer_ptr };
	_req_queue.enqueue(cell_ptr);
	_sync.signal(1);
}

void Clock::process_queue()
{
	while (conc::LockFreeCell<Event>* const cell_ptr = _req_queue.dequeue())
	{
		const Event req = cell_ptr->_val;
		_req_pool.return_cell(cell_ptr);
		if (req._kind == 0)
		{
			// A timer has one alarm at most: one removed and added again while a fire was on its
			// way to its loop is re-armed by that fire as well as by the add, and two alarms
			// would each re-arm it at every fire from then on. The newest request holds.
			process_remove(req);
			// Inserted after the alarms with the same due time.
			_alarm_map.insert(_alarm_map.upper_bound(req._time), { req._time, { req._loop_ptr, req._timer_ptr } });
		}
		else if (req._kind == 1)
		{
			process_remove(req);
		}
	}
}

void Clock::process_remove(const Event& req)
{
	for (auto it = _alarm_map.begin(); it != _alarm_map.end();)
	{
		if (it->second.first == req._loop_ptr && it->second.second == req._timer_ptr)
		{
			it = _alarm_map.erase(it);
		}
		else
		{
			++it;
		}
	}
}

int Clock::do_run()
{
	for (;;)
	{
		if (_quit_flag.load())
		{
			return 0;
		}
		process_queue();
		if (_alarm_map.empty())
		{
			_sync.wait(-1);
		}
		else
		{
			const double delay = _alarm_map.begin()->first - now_sec();
			_sync.wait(delay > 0 ? delay : 0);
		}
		if (_quit_flag.load())
		{
			return 0;
		}
		const double now = now_sec();
		// The requests that came during the wait go in before anything fires, and after the
		// time was read: a timer removed (and perhaps added again) before its alarm fell due
		// is not fired for that alarm.
		process_queue();
		while (!_alarm_map.empty() && _alarm_map.begin()->first <= now)
		{
			RunLoopManager::use_instance().timer_fired(_alarm_map.begin()->second);
			_alarm_map.erase(_alarm_map.begin());
		}
	}
}

}  // namespace task
}  // namespace zolt
