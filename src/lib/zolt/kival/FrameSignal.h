// A click target: turns mouse gestures over its box into callbacks (rollover, gesture begin and
// end, entered and exited during a gesture, and the click itself on a release inside).
#pragma once

#include "zolt/kival/EventDispatcherStandard.h"
#include "zolt/kival/Frame.h"
#include "zolt/util/Delegate.h"

namespace zolt
{
namespace kival
{

class FrameSignal : public Frame
{
public:
	class Event
	{
	public:
		explicit Event(FrameSignal& frame_) : frame(frame_) {}
		virtual ~Event() = default;

		FrameSignal& frame;
		kival::Event* event = nullptr;
		bool tracking = false;
		bool hit = false;
		double press_time = 0;
		double previous_time = 0;
		double time = 0;
	};

	FrameSignal();

	void mouse_entered(kival::Event& e) override;
	void mouse_exited(kival::Event& e) override;

	void hit_test_default(Event& se);
	const Event& get_signal_event() const { return _signal_event; }

	util::Delegate rollover_begin;
	util::Delegate rollover_end;
	util::Delegate gesture_begin;
	util::Delegate gesture_end;
	util::Delegate gesture_entered;
	util::Delegate gesture_exited;
	util::Delegate gesture_signal;
	util::Delegate spare;
	util::Delegate hit_test;

private:
	void mouse_button_pressed(kival::Event& e);
	void mouse_button_released(kival::Event& e);
	void mouse_dragged(kival::Event& e);
	void mouse_cursor(kival::Event& e);
	void user_input_lost(kival::Event& e);

	void mouse_handle(bool flag);
	void shift_times(kival::Event& e);
	bool run_hit_test();

	EventDispatcherStandard<FrameSignal> _dispatcher;
	Event _signal_event;
};

}  // namespace kival
}  // namespace zolt
