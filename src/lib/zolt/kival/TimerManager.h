// The GUI timers of one view, served by the view's own periodic run-loop timer inside a view
// action. One timer per delegate; changes made while ticking apply after the walk, installs
// first, then removals. Main thread only.
#pragma once

#include "zolt/util/Delegate.h"

#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <utility>

namespace zolt
{
namespace kival
{

class Event;

class TimerManager
{
public:
	struct Info
	{
		double start_time = 0;
		double delay = -1.0;  // negative: regular, fires on every tick
	};

	virtual ~TimerManager() = default;

	void install_regular_timer(const util::Delegate& delegate, double start_time);
	void install_one_shot_timer(const util::Delegate& delegate, double delay, double start_time);
	void remove_timer(const util::Delegate& delegate);
	void remove_timers(const void* receiver_ptr);
	void tick(Event& event);

	size_t get_nbr_timers() const { return _timer_map.size(); }

private:
	void install(const util::Delegate& delegate, const Info& info);

	bool _ticking_flag = false;
	std::map<util::Delegate, Info> _timer_map;
	std::list<std::pair<util::Delegate, Info>> _pending_installs;
	std::set<util::Delegate> _pending_removals;
};

}  // namespace kival
}  // namespace zolt
