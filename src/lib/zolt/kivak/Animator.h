// Ticks every animating value once per frame, at clock stage 1, after the transaction master
// has replayed the frame's transactions. Video thread only. Listeners are kept by address with
// an active mark; erasing only clears the mark, and the entry goes at the end of the next tick,
// so a listener may erase itself or another one from inside its tick.
#pragma once

#include "zolt/kival/Clock.h"
#include "zolt/kivak/AnimatorListener.h"
#include "zolt/util/SingletonBase.h"

#include <cstdint>
#include <map>

namespace zolt
{
namespace kivak
{

class Animator : public util::SingletonBase<Animator>, public kival::ClockListener
{
public:
	static constexpr int32_t _clock_stage = 1;

	// Attaches to and detaches from the clock; called by the video thread's start and stop.
	void init();
	void restore();

	// kival::ClockListener.
	void init(double time) override;
	void tick(double time) override;

	void insert(AnimatorListener& listener);
	void erase(AnimatorListener& listener);

	double get_time() const { return _time; }
	bool is_initialised() const { return _initialised_flag; }

	// Entries in the table, inactive ones included.
	size_t get_nbr_entries() const { return _listener_map.size(); }
	bool is_active(AnimatorListener& listener) const;

private:
	std::map<AnimatorListener*, bool> _listener_map;
	bool _initialised_flag = false;
	double _time = 0;
};

}  // namespace kivak
}  // namespace zolt
