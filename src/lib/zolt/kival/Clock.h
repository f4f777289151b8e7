// The time base of the drawing scene: initialised on the video thread's first frame and ticked
// on every frame; listeners are called by stage, in ascending stage order. Changes made while
// listeners are called apply after the call. A registration from another thread once the clock
// ticks is queued for the video thread and waits for the next tick to apply it.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace zolt
{
namespace kival
{

class ClockListener
{
public:
	virtual ~ClockListener() = default;
	virtual void init(double time) = 0;
	virtual void tick(double time) = 0;
};

class Clock : public util::SingletonBase<Clock>
{
public:
	void init(double time);
	void tick(double time);
	void add(ClockListener& listener, int32_t stage);
	void remove(ClockListener& listener);

	double get_time() const { return _time; }
	bool is_initialised() const { return _initialised_flag; }

	// How long a registration from another thread waits for a tick before it returns, leaving
	// its change queued for the next tick.
	static constexpr double _foreign_wait_s = 2.0;

private:
	struct Foreign
	{
		bool add_flag;
		ClockListener* listener_ptr;
		int32_t stage;
	};

	void add_here(ClockListener& listener, int32_t stage);
	void remove_here(ClockListener& listener);
	void run_pending();
	void notify(bool init_flag, double time);
	bool is_foreign_thread() const;
	void apply_foreign();
	void queue_foreign(const Foreign& f);

	std::map<int32_t, std::set<ClockListener*>> _stages;
	bool _initialised_flag = false;
	double _time = 0;
	bool _notifying_flag = false;
	std::list<std::pair<int32_t, ClockListener*>> _pending_additions;
	std::list<ClockListener*> _pending_removals;

	// The thread that runs init and tick; unset until the first init.
	std::atomic<bool> _owner_set_flag { false };
	std::thread::id _owner_id;
	std::mutex _foreign_mutex;
	std::condition_variable _foreign_cond;
	std::list<Foreign> _foreign_list;
	uint64_t _tick_serial = 0;  // under _foreign_mutex
};

}  // namespace kival
}  // namespace zolt
