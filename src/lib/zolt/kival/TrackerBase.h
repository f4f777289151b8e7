// Base of drag trackers: an accepted press starts tracking and captures the mouse, moves feed
// the tracker, and a release commits or a loss of input reverts.
#pragma once

namespace zolt
{
namespace kival
{

class Event;
class Frame;

class TrackerBase
{
public:
	explicit TrackerBase(Frame& frame) : _frame(frame) {}
	TrackerBase(const TrackerBase& other) = delete;
	TrackerBase& operator=(const TrackerBase& other) = delete;
	virtual ~TrackerBase() = default;

	bool is_tracking() const { return state == 1 || state == 2; }
	void start(Event& event);
	void track(Event& event);
	void stop(Event& event);
	void mouse_target_lost();

	int get_state() const { return state; }

protected:
	virtual bool do_start(Event& event) = 0;
	virtual void do_track(Event& event) = 0;
	virtual void do_key_changed(Event& /*event*/) {}
	virtual void do_commit(Event& event) = 0;
	virtual void do_revert() = 0;

	Frame& _frame;
	int state = 0;
};

}  // namespace kival
}  // namespace zolt
