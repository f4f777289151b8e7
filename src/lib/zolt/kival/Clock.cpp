/*
 * Calls listeners stage by stage and copes with changes to the listener set meanwhile. Changes
 * made on the owner thread during a round go to pending lists, which tick() drains before and
 * after notifying; those from other threads go to a mutex-guarded list, which init() and tick()
 * drain first. The owner is the thread of the first init(); until then every caller is treated as
 * local.
 */
#include "zolt/kival/Clock.h"

#include "zolt/zdbg/Log.h"

#include <algorithm>
#include <chrono>

namespace zolt
{
namespace kival
{

bool Clock::is_foreign_thread() const
{
	// Acquire pairs with the release in init, so _owner_id is seen complete.
	return _owner_set_flag.load(std::memory_order_acquire) && std::this_thread::get_id() != _owner_id;
}

void Clock::queue_foreign(const Foreign& f)
{
	std::unique_lock<std::mutex> lock(_foreign_mutex);
	_foreign_list.push_back(f);
	const uint64_t target = _tick_serial + 1;
	// wait_for() gives up the mutex while it sleeps, so that tick() can take it; comparing serials
	// ignores spurious wake-ups.
	const bool done = _foreign_cond.wait_for(lock, std::chrono::duration<double>(_foreign_wait_s),
	                                         [&] { return _tick_serial >= target; });
	if (!done)
	{
		lock.unlock();
		ZOLT_LOG_WARNING("Clock: no tick within the wait; the registration stays queued for the next tick.");
	}
}

void Clock::apply_foreign()
{
	std::list<Foreign> todo;
	{
		// The list is swapped out so that the lock is not held while add_here() runs a listener's
		// init().
		std::lock_guard<std::mutex> lock(_foreign_mutex);
		todo.swap(_foreign_list);
	}
	for (const Foreign& f : todo)
	{
		if (f.add_flag)
		{
			add_here(*f.listener_ptr, f.stage);
		}
		else
		{
			remove_here(*f.listener_ptr);
		}
	}
}

void Clock::init(double time)
{
	if (!_owner_set_flag.load(std::memory_order_relaxed))
	{
		_owner_id = std::this_thread::get_id();
		_owner_set_flag.store(true, std::memory_order_release);
	}
	// At the first init _initialised_flag is still false, so queued listeners are only inserted
	// here and get their init() from notify().
	apply_foreign();
	_time = time;
	_initialised_flag = true;
	notify(true, time);
}

void Clock::tick(double time)
{
	apply_foreign();
	// Applies what listeners changed during init(), which does not drain the pending lists itself.
	run_pending();
	_time = time;
	notify(false, time);
	run_pending();
	{
		std::lock_guard<std::mutex> lock(_foreign_mutex);
		++_tick_serial;
	}
	_foreign_cond.notify_all();
}

void Clock::notify(bool init_flag, double time)
{
	_notifying_flag = true;
	for (const auto& stage : _stages)
	{
		for (ClockListener* l : stage.second)
		{
			// A listener removed earlier in this round may already be destroyed, so it must not be
			// called.
			if (std::find(_pending_removals.begin(), _pending_removals.end(), l) != _pending_removals.end())
			{
				continue;
			}
			if (init_flag)
			{
				l->init(time);
			}
			else
			{
				l->tick(time);
			}
		}
	}
	_notifying_flag = false;
}

void Clock::run_pending()
{
	std::list<std::pair<int32_t, ClockListener*>> additions;
	additions.swap(_pending_additions);
	for (const auto& a : additions)
	{
		add_here(*a.second, a.first);
	}
	std::list<ClockListener*> removals;
	removals.swap(_pending_removals);
	for (ClockListener* l : removals)
	{
		remove_here(*l);
	}
}

void Clock::add(ClockListener& listener, int32_t stage)
{
	if (is_foreign_thread())
	{
		queue_foreign(Foreign { true, &listener, stage });
		return;
	}
	add_here(listener, stage);
}

void Clock::remove(ClockListener& listener)
{
	if (is_foreign_thread())
	{
		queue_foreign(Foreign { false, &listener, 0 });
		return;
	}
	remove_here(listener);
}

void Clock::add_here(ClockListener& listener, int32_t stage)
{
	if (_notifying_flag)
	{
		_pending_additions.emplace_back(stage, &listener);
		return;
	}
	// A latecomer is initialised with the current time before a tick can reach it.
	if (_initialised_flag)
	{
		listener.init(_time);
	}
	_stages [stage].insert(&listener);
}

void Clock::remove_here(ClockListener& listener)
{
	if (_notifying_flag)
	{
		_pending_removals.push_back(&listener);
		return;
	}
	for (auto& stage : _stages)
	{
		if (stage.second.erase(&listener) != 0)
		{
			return;
		}
	}
}

}  // namespace kival
}  // namespace zolt
