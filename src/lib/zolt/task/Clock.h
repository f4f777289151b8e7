// The clock thread: keeps every timer's alarm in order of due time (seconds of the reliable
// timer), sleeps until the earliest one or the next request, and sends each due alarm as a
// timer event into the loop that owns the timer. Requests come from any thread through a
// lock-free queue of pooled cells, and are handled in order: a bind replaces the alarm its
// loop and timer already have, and every request queued before the thread reads the time
// after a wait is handled before the alarms due by that time fire.
#pragma once

#include "zolt/conc/CellPool.h"
#include "zolt/conc/LockFreeQueue.h"
#include "zolt/sys/carbon/ThreadBase.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/util/SingletonBase.h"

#include <atomic>
#include <map>
#include <utility>

namespace zolt
{
namespace task
{

class RunLoopBase;
class Timer;

class Clock
: public util::SingletonBase<Clock>
, public sys::ThreadBase
{
public:
	static constexpr int _singleton_rank = 3;

	struct Event
	{
		int32_t _kind = 0;  // 0 bind an alarm, 1 unbind the alarms of a timer
		double _time = 0;
		RunLoopBase* _loop_ptr = nullptr;
		Timer* _timer_ptr = nullptr;
	};

	Clock();
	~Clock() override;

	void bind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr, double delay);
	void unbind_alarm(RunLoopBase* loop_ptr, Timer* timer_ptr);
	// Asks the clock thread to end.
	void release();

protected:
	int do_run() override;
	void do_stop() override;

private:
	typedef std::multimap<double, std::pair<RunLoopBase*, Timer*>> AlarmMap;

	void post(int32_t kind, double time, RunLoopBase* loop_ptr, Timer* timer_ptr);
	void process_queue();
	void process_remove(const Event& req);

	AlarmMap _alarm_map;
	sys::ThreadSync _sync;
	conc::CellPool<Event> _req_pool;
	conc::LockFreeQueue<Event> _req_queue;
	std::atomic<bool> _quit_flag { false };
};

}  // namespace task
}  // namespace zolt
