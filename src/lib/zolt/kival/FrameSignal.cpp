/*
 * Mouse events reach the handlers through the dispatcher bound in the constructor and come out as
 * delegate signals. A press that passes the hit test captures the mouse and sets tracking, and
 * moves, release and input loss are ignored until then. Every handler goes through mouse_handle,
 * which signals when the hit state changes, and the tracking flag picks which pair of delegates
 * hears it.
 */
#include "zolt/kival/FrameSignal.h"

#include "zolt/kival/Application.h"

#include "zolt/kiva/Rect.h"

#include <algorithm>

namespace zolt
{
namespace kival
{

FrameSignal::FrameSignal()
: Frame("FrameSignal")
, _dispatcher(*this)
, _signal_event(*this)
{
	auto& m = _dispatcher._mouse;
	m.click_cycle [0] = std::max(m.click_cycle [0], 1);
	m.bind_mouse_button_pressed(kival::Event::Pass_SPATIAL, 1, 1, &FrameSignal::mouse_button_pressed);
	m.bind_mouse_button_released(kival::Event::Pass_FOCUS, 1, 1, &FrameSignal::mouse_button_released);
	m.bind_mouse_dragged(kival::Event::Pass_FOCUS, 1, 1, &FrameSignal::mouse_dragged);
	// Plain moves share the drag handler, which returns at once unless a gesture is being tracked.
	m.bind_mouse_moved(kival::Event::Pass_SPATIAL, &FrameSignal::mouse_dragged);
	m.bind_mouse_cursor(&FrameSignal::mouse_cursor);
	_dispatcher._user_input.bind_user_input_lost(&FrameSignal::user_input_lost);
	hit_test = util::Delegate::make<FrameSignal, Event, &FrameSignal::hit_test_default>(*this);
	add(_dispatcher);
}

void FrameSignal::mouse_handle(bool flag)
{
	const bool old = _signal_event.hit;
	_signal_event.hit = flag;
	if (old == flag)
	{
		return;
	}
	if (!_signal_event.tracking)
	{
		(flag ? rollover_begin : rollover_end).signal(_signal_event);
	}
	else
	{
		(flag ? gesture_entered : gesture_exited).signal(_signal_event);
	}
}

void FrameSignal::shift_times(kival::Event& e)
{
	_signal_event.previous_time = _signal_event.time;
	_signal_event.time = e.timer.time;
	_signal_event.event = &e;
}

bool FrameSignal::run_hit_test()
{
	// The delegate answers through the hit field, so the old value is put back for mouse_handle to
	// compare against.
	const bool saved = _signal_event.hit;
	hit_test.signal(_signal_event);
	const bool result = _signal_event.hit;
	_signal_event.hit = saved;
	return result;
}

void FrameSignal::mouse_entered(kival::Event& e)
{
	if (e.pass == kival::Event::Pass_SPATIAL && !_signal_event.tracking)
	{
		shift_times(e);
		mouse_handle(true);
	}
}

void FrameSignal::mouse_exited(kival::Event& e)
{
	if (e.pass == kival::Event::Pass_SPATIAL && !_signal_event.tracking)
	{
		shift_times(e);
		mouse_handle(false);
	}
}

void FrameSignal::mouse_button_pressed(kival::Event& e)
{
	shift_times(e);
	if (!run_hit_test())
	{
		return;
	}
	acquire_mouse_capture();
	// Clearing hit before tracking is set closes a running rollover; the listener hears
	// rollover_end, gesture_begin, then gesture_entered.
	mouse_handle(false);
	_signal_event.tracking = true;
	_signal_event.press_time = _signal_event.time;
	_signal_event.previous_time = _signal_event.time;
	gesture_begin.signal(_signal_event);
	mouse_handle(true);
	e.block();
}

void FrameSignal::mouse_dragged(kival::Event& e)
{
	if (!_signal_event.tracking)
	{
		return;
	}
	shift_times(e);
	mouse_handle(run_hit_test());
	e.block();
}

void FrameSignal::mouse_button_released(kival::Event& e)
{
	if (!_signal_event.tracking)
	{
		return;
	}
	shift_times(e);
	release_mouse_capture();
	const bool hit = run_hit_test();
	if (hit)
	{
		gesture_signal.signal(_signal_event);
	}
	// Still tracking here, so a release inside gives gesture_signal, gesture_exited and
	// gesture_end; once tracking is off, the last call starts a rollover again.
	mouse_handle(false);
	gesture_end.signal(_signal_event);
	_signal_event.tracking = false;
	mouse_handle(hit);
	e.block();
}

void FrameSignal::user_input_lost(kival::Event& e)
{
	if (!_signal_event.tracking)
	{
		return;
	}
	shift_times(e);
	release_mouse_capture();
	// A lost gesture ends without gesture_signal, and no rollover follows.
	mouse_handle(false);
	gesture_end.signal(_signal_event);
	_signal_event.tracking = false;
}

void FrameSignal::mouse_cursor(kival::Event& e)
{
	Application::use_instance().set_cursor_arrow();
	e.block();
}

void FrameSignal::hit_test_default(Event& se)
{
	// Without an event the point (-1, -1) lies outside a box that starts at zero.
	const kiva::Point p = se.event != nullptr ? kiva::Point(se.event->mouse.location) : kiva::Point(-1, -1);
	se.hit = kiva::Rect(kiva::Point::_zero, get_bounds()).contains(p);
}

}  // namespace kival
}  // namespace zolt
