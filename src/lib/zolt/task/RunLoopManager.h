// The loops that are current on each thread. Sends and timer firings reach a loop only through
// here, and only while the loop is current.
#pragma once

#include "zolt/sys/ThreadMgr.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/util/SingletonBase.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zolt
{
namespace task
{

class Event;
class RunLoopBase;
class Timer;

class RunLoopManager
: public util::SingletonBase<RunLoopManager>
{
public:
	static constexpr int _singleton_rank = 5;

	void push_current(RunLoopBase& loop);
	void pop_current(RunLoopBase& loop);

	// False (and the event back to the pool) when loop_ptr is not current.
	bool send(RunLoopBase* loop_ptr, Event& evt);
	bool timer_fired(const std::pair<RunLoopBase*, Timer*>& loop_timer);

	bool is_current(const RunLoopBase* loop_ptr) const;
	// The loop on top of the calling thread's stack, null when there is none.
	RunLoopBase* get_current() const;

private:
	sys::ReadWriteLock _lock;
	std::map<sys::ThreadMgr::ThreadId, std::vector<RunLoopBase*>> _loop_stack_map;
	std::set<const RunLoopBase*> _loop_set;
};

}  // namespace task
}  // namespace zolt
