/*
 * Keeps one stack of loops per thread id and one set of the loops now pushed on any thread.
 * push_current and pop_current change both under the write lock, and the other methods read them
 * under the read lock. A loop pointer is looked up in the set by address before it is used, so one
 * that has already been popped is compared but not dereferenced.
 */
#include "zolt/task/RunLoopManager.h"

#include "zolt/task/Event.h"
#include "zolt/task/RunLoopBase.h"

#include <algorithm>

namespace zolt
{
namespace task
{

void RunLoopManager::push_current(RunLoopBase& loop)
{
	const sys::ThreadMgr::ThreadId tid = sys::ThreadMgr::get_current_thread_id();
	_lock.lock_write();
	_loop_stack_map[tid].push_back(&loop);
	_loop_set.insert(&loop);
	_lock.unlock_write();
}

void RunLoopManager::pop_current(RunLoopBase& loop)
{
	const sys::ThreadMgr::ThreadId tid = sys::ThreadMgr::get_current_thread_id();
	_lock.lock_write();
	auto it = _loop_stack_map.find(tid);
	if (it != _loop_stack_map.end() && !it->second.empty())
	{
		it->second.pop_back();
		if (it->second.empty())
		{
			// An emptied stack is dropped, so the map holds no entry for a thread without loops.
			_loop_stack_map.erase(it);
		}
	}
	_loop_set.erase(&loop);
	_lock.unlock_write();
}

bool RunLoopManager::send(RunLoopBase* loop_ptr, Event& evt)
{
	_lock.lock_read();
	const bool current_flag = (_loop_set.count(loop_ptr) > 0);
	if (current_flag)
	{
		// The read lock is still held here, so pop_current, which needs the write lock, cannot
		// take the loop out while its send runs.
		loop_ptr->send(evt);
	}
	_lock.unlock_read();
	if (!current_flag)
	{
		evt.return_cell();
	}
	return current_flag;
}

bool RunLoopManager::timer_fired(const std::pair<RunLoopBase*, Timer*>& loop_timer)
{
	_lock.lock_read();
	const bool current_flag = (_loop_set.count(loop_timer.first) > 0);
	if (current_flag)
	{
		loop_timer.first->timer_fired(*loop_timer.second);
	}
	_lock.unlock_read();
	return current_flag;
}

bool RunLoopManager::is_current(const RunLoopBase* loop_ptr) const
{
	_lock.lock_read();
	const bool current_flag = (_loop_set.count(loop_ptr) > 0);
	_lock.unlock_read();
	return current_flag;
}

RunLoopBase* RunLoopManager::get_current() const
{
	const sys::ThreadMgr::ThreadId tid = sys::ThreadMgr::get_current_thread_id();
	RunLoopBase* loop_ptr = nullptr;
	_lock.lock_read();
	auto it = _loop_stack_map.find(tid);
	if (it != _loop_stack_map.end() && !it->second.empty())
	{
		loop_ptr = it->second.back();
	}
	_lock.unlock_read();
	return loop_ptr;
}

}  // namespace task
}  // namespace zolt
