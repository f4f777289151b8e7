/*
 * Keeps timers in a map by delegate and signals the due ones from tick. Installing and removing
 * check _ticking_flag: outside a tick they change the map at once, during one they only queue,
 * because callbacks run while tick is iterating over the map. A negative delay in Info separates
 * regular timers from one-shot timers.
 */
#include "zolt/kival/TimerManager.h"

#include "zolt/kival/Event.h"

#include <vector>

namespace zolt
{
namespace kival
{

void TimerManager::install(const util::Delegate& delegate, const Info& info)
{
	if (_ticking_flag)
	{
		_pending_installs.emplace_back(delegate, info);
		return;
	}
	_timer_map [delegate] = info;
}

void TimerManager::install_regular_timer(const util::Delegate& delegate, double start_time)
{
	install(delegate, Info { start_time, -1.0 });
}

void TimerManager::install_one_shot_timer(const util::Delegate& delegate, double delay, double start_time)
{
	install(delegate, Info { start_time, delay });
}

void TimerManager::remove_timer(const util::Delegate& delegate)
{
	if (_ticking_flag)
	{
		_pending_removals.insert(delegate);
		return;
	}
	_timer_map.erase(delegate);
}

void TimerManager::remove_timers(const void* receiver_ptr)
{
	// Collected first, because remove_timer may erase from the map that this loop walks.
	std::vector<util::Delegate> found;
	for (const auto& entry : _timer_map)
	{
		if (entry.first.get_receiver_ptr() == receiver_ptr)
		{
			found.push_back(entry.first);
		}
	}
	for (const util::Delegate& d : found)
	{
		remove_timer(d);
	}
}

void TimerManager::tick(Event& event)
{
	_ticking_flag = true;
	for (const auto& entry : _timer_map)
	{
		const util::Delegate delegate = entry.first;
		const Info info = entry.second;
		if (info.delay >= 0)
		{
			// A one-shot timer with start 10 and delay 0.5 fires at the first tick later than
			// 10.5, not at 10.5 itself.
			if (event.timer.time > info.start_time + info.delay)
			{
				event.timer.start_time = info.start_time;
				delegate.signal(event);
				remove_timer(delegate);
			}
		}
		else
		{
			event.timer.start_time = info.start_time;
			delegate.signal(event);
		}
	}
	_ticking_flag = false;
	for (const auto& p : _pending_installs)
	{
		_timer_map [p.first] = p.second;
	}
	_pending_installs.clear();
	for (const util::Delegate& d : _pending_removals)
	{
		_timer_map.erase(d);
	}
	_pending_removals.clear();
}

}  // namespace kival
}  // namespace zolt
