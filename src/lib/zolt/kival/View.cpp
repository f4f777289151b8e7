/*
 * Turns platform input, timer ticks and postponed requests into actions: pre_action() prepares the
 * shared event, dispatch() sends it down from the root frame, and post_action() cleans up. The
 * capture and focus paths decide which frames the first pass targets. Work that must not run
 * inside the current action is posted to the observer and comes back through process(). The vt_
 * methods pass drawing work to _gl and signal the constructor and destructor, which wait for the
 * video thread.
 */
#include "zolt/kival/View.h"

#include "zolt/kival/Application.h"

#include "zolt/kival/Frame.h"
#include "zolt/kival/FrameBin.h"
#include "zolt/kival/MenuBar.h"
#include "zolt/kival/Primitive.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/carbon/ViewImpl.h"
#include "zolt/sys/TimerReliable.h"
#include "zolt/task/Event.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>
#include <cmath>

namespace zolt
{
namespace kival
{

namespace
{

bool is_finite(const kiva::Point& p)
{
	return std::isfinite(p.x) && std::isfinite(p.y);
}

// Counts a frame at any depth of the path, not just the holder at its end.
bool path_holds(const Event::FramePath& path, const Frame& frame)
{
	for (const Event::Step& step : path)
	{
		if (step.first == &frame)
		{
			return true;
		}
	}
	return false;
}

}  // namespace

View::View()
: _postponed_observer("zolt.kival.View.postponed")
, _gl(*this)
, _gui_timer("zolt.kival.View.gui_timer")
, _system_event_mgr(*this)
{
	construct();
}

View::View(Window& window)
: _postponed_observer("zolt.kival.View.postponed")
, _window_ptr(&window)
, _impl_uptr(std::make_unique<ViewImpl>(window, *this))
, _gl(*this)
, _gui_timer("zolt.kival.View.gui_timer")
, _system_event_mgr(*this)
{
	construct();
}

void View::construct()
{
	VideoThread& vt = VideoThread::use_instance();
	vt.add(*this);
	// Waits until vt_init() is done. If the video thread is not running, add() has already called
	// it on this thread.
	vt.wait_answer(_init_sync);
	_root_frame_ptr = new Frame("root");
	_root_frame_ptr->bind_root(*this);
	if (_impl_uptr)
	{
		_impl_uptr->set_origin(kiva::Point::_zero);
		vt.update(*this);
		_layout_changed_flag = true;
		// Needs the root frame, which it resizes, so it comes after bind_root().
		set_bounds(_window_ptr->get_bounds());
		_impl_uptr->acquire_keyboard_focus();
		_impl_uptr->post_view_layout_changed();
		_impl_uptr->show();
	}
	// Makes the next action to end post a layout change; without input, that is the GUI timer's
	// first tick, after about 67 ms.
	_layout_changed_flag = true;
	_postponed_observer._event_delegate = util::Delegate::make<View, task::Event, &View::process>(*this);
	task::RunLoopGui::use_instance().add(_postponed_observer);
	_gui_timer._delegate = util::Delegate::make<View, &View::timer_notify>(*this);
	_gui_timer.set_periodic(1.0 / 15);
	task::RunLoopGui::use_instance().add(_gui_timer);
}

View::~View()
{
	try
	{
		// The observer and timer go first, so the main loop no longer calls a view that is being
		// taken apart.
		task::RunLoopGui::use_instance().remove(_postponed_observer);
		task::RunLoopGui::use_instance().remove(_gui_timer);
		Frame* const root_ptr = _root_frame_ptr;
		root_ptr->unbind_root();
		root_ptr->remove_from_parents();
		root_ptr->set_destroyable();
		_root_frame_ptr = nullptr;
		// No further action will end in this view, so the bin is emptied here.
		FrameBin::use_instance().recycle();
		VideoThread& vt = VideoThread::use_instance();
		vt.remove(*this);
		// The video thread holds a bare pointer to this view; members may go only after it has
		// dropped the pointer and released the drawing side.
		vt.wait_answer(_restore_sync);
	}
	catch (...)
	{
	}
}

kiva::Size View::get_bounds() const
{
	if (_impl_uptr)
	{
		return _impl_uptr->get_bounds();
	}
	return kiva::Size(_width.load(), _height.load());
}

void View::set_bounds(const kiva::Size& bounds)
{
	kiva::Size size = bounds;
	if (_impl_uptr)
	{
		_impl_uptr->set_bounds(bounds);
		// Read back, because the platform view has the last word on its size.
		size = _impl_uptr->get_bounds();
	}
	// Stored before update(), which reads the size through get_bounds() when there is no platform
	// view.
	_width.store(size.width);
	_height.store(size.height);
	VideoThread::use_instance().update(*this);
	_root_frame_ptr->set_bounds(size);
	_layout_delegate.signal();
	_layout_changed_flag = true;
}

void View::window_layout_changed()
{
	if (_window_ptr != nullptr)
	{
		set_bounds(_window_ptr->get_bounds());
	}
}

void View::view_layout_changed()
{
	_root_frame_ptr->set_bounds(get_bounds());
	_layout_delegate.signal();
}

bool View::handle_system_event(SystemEvent& evt)
{
	return _system_event_mgr.process(evt);
}

void View::bind(Primitive& primitive)
{
	// The release pairs with the acquire in draw(), so the video thread sees what was written to
	// the primitive before it was bound.
	_primitive_ptr.store(&primitive, std::memory_order_release);
}

void View::unbind(Primitive& /*primitive*/)
{
	_primitive_ptr.store(nullptr, std::memory_order_release);
}

void View::draw(GraphicContextInterface& context)
{
	// Loaded once, so that the test and the call use the same pointer even if the main thread
	// changes it in between.
	Primitive* const p = _primitive_ptr.load(std::memory_order_acquire);
	if (p != nullptr)
	{
		p->draw(context);
	}
}

void View::invalidate(const kiva::Rect& rect)
{
	const kiva::Size size = _gl.get_size();
	const float x0 = std::max(rect.origin.x, 0.0f);
	const float y0 = std::max(rect.origin.y, 0.0f);
	const float x1 = std::min(rect.origin.x + rect.size.width, size.width);
	const float y1 = std::min(rect.origin.y + rect.size.height, size.height);
	// Written as a negation so that a NaN coordinate is turned away along with an empty area.
	if (!(x1 > x0 && y1 > y0))
	{
		return;
	}
	// Rounds outwards so that partly covered pixels are redrawn: x 10.25 with width 5.5 ends at
	// 15.75 and becomes x 10 with width 6.
	const float ix0 = std::floor(x0);
	const float iy0 = std::floor(y0);
	_gl.invalidate(kiva::Rect(ix0, iy0, std::ceil(x1) - ix0, std::ceil(y1) - iy0));
}

void View::vt_init()
{
	_gl.vt_init();
	_init_sync.signal(1);
}

void View::vt_restore()
{
	_gl.vt_restore();
	_restore_sync.signal(1);
}

void View::vt_update(const kiva::Size& size)
{
	_gl.vt_update(size);
}

void View::vt_draw(bool vbr_flag)
{
	_gl.vt_draw(vbr_flag);
}

void View::bind(Frame& frame)
{
	_bound_set.insert(&frame);
	_layout_changed_flag = true;
}

void View::unbind(Frame& frame)
{
	// Once out of the set, a focus request already posted for the frame is dropped by process().
	_bound_set.erase(&frame);
	_timer_manager.remove_timers(&frame);
	// A path through the frame can no longer be routed: its holder loses the capture or focus.
	if (path_holds(_mouse_capture_path, frame))
	{
		take_mouse_capture();
	}
	if (path_holds(_keyboard_focus_path, frame))
	{
		take_keyboard_focus();
	}
	_layout_changed_flag = true;
}

double View::get_timer_start_time() const
{
	// Timers installed in one action share its start time, however long its handlers take.
	return _action_time_valid_flag ? _action_time : sys::TimerReliable::use_instance().get();
}

void View::install_regular_timer(const util::Delegate& delegate)
{
	_timer_manager.install_regular_timer(delegate, get_timer_start_time());
}

void View::install_one_shot_timer(const util::Delegate& delegate, double delay)
{
	_timer_manager.install_one_shot_timer(delegate, delay, get_timer_start_time());
}

void View::remove_timer(const util::Delegate& delegate)
{
	_timer_manager.remove_timer(delegate);
}

void View::timer_notify()
{
	pre_action();
	_timer_manager.tick(_event);
	post_action();
}

// Opens an action. The event is reused, so an operation fills in its fields after this call, not
// before. Actions do not nest: a second call would reset an event still being sent.
void View::pre_action()
{
	_in_action_flag = true;
	_event.reset();
	_action_time = sys::TimerReliable::use_instance().get();
	_action_time_valid_flag = true;
	_event.timer.time = _action_time;
	_event.timer.start_time = _action_time;
}

void View::post_action()
{
	_in_action_flag = false;
	// Runs after the dispatch has returned, so frames put in the bin by a handler are not recycled
	// beneath it.
	FrameBin::use_instance().recycle();
	if (_layout_changed_flag)
	{
		// Cleared before the post, so many changes in one action give one request, and a change
		// made while serving it gives a new one.
		_layout_changed_flag = false;
		post(Postponed_LAYOUT_CHANGED, "void zolt::kival::View::process_layout_changed()", nullptr);
	}
	_action_time_valid_flag = false;
	// Data set by mouse_data_drag_set() lasts at most until the end of the next action.
	_event.data.clear();
}

void View::dispatch()
{
	// The root is the first step of the event's frame path, which the acquire methods copy.
	_event.push(*_root_frame_ptr);
	_root_frame_ptr->handle_event(_event);
	_event.pop();
}

void View::send_passes(const Event::FramePath& focus_path)
{
	_event.pass = Event::Pass_FOCUS;
	if (!focus_path.empty())
	{
		// A copy, because a handler may release or replace the capture or focus, which changes the
		// path that focus_path refers to.
		_event.target_path = focus_path;
		dispatch();
		_event.target_path.clear();
	}
	_event.pass = Event::Pass_SPATIAL;
	// A block or skip in the focus pass holds back both later passes; one in this pass holds back
	// the broadcast.
	if (!_event.is_blocked() && !_event.are_passes_skipped())
	{
		dispatch();
	}
	_event.pass = Event::Pass_BROADCAST;
	if (!_event.is_blocked() && !_event.are_passes_skipped())
	{
		dispatch();
	}
}

void View::send_mouse_event()
{
	send_passes(_mouse_capture_path);
}

void View::send_keyboard_event()
{
	send_passes(_keyboard_focus_path);
}

void View::send_mouse_cursor_event()
{
	// While a frame has the capture, the cursor is left as it is.
	if (!_mouse_capture_path.empty())
	{
		return;
	}
	_event.reset();
	_event.type = Event::Type_MOUSE_CURSOR;
	_event.pass = Event::Pass_SPATIAL;
	dispatch();
	// No frame took the cursor event, so the arrow is the fallback.
	if (!_event.is_blocked())
	{
		Application::use_instance().set_cursor_arrow();
	}
}

void View::set_location(const kiva::Point& location, const kiva::Point& delta)
{
	_event.mouse.location_view = location;
	_event.mouse.delta_view = delta;
	// The values without the _view suffix no longer match the view values just set.
	_event.mouse.location.invalidate();
	_event.mouse.delta.invalidate();
}

void View::mouse_moved(const kiva::Point& location, const kiva::Point& delta)
{
	// Tested before pre_action(), so dropped input leaves the event untouched and starts no
	// action.
	if (!is_finite(location) || !is_finite(delta))
	{
		ZOLT_LOG_WARNING("View::mouse_moved(): non-finite position or delta dropped.");
		return;
	}
	pre_action();
	_event.type = Event::Type_MOUSE_MOVED;
	set_location(location, delta);
	send_mouse_event();
	// Sent after the move, so a capture taken by a move handler already holds the cursor event
	// back. It resets the shared event, so nothing may read the move from it afterwards.
	send_mouse_cursor_event();
	post_action();
}

void View::mouse_exited_view(const kiva::Point& location, const kiva::Point& delta)
{
	if (!is_finite(location) || !is_finite(delta))
	{
		ZOLT_LOG_WARNING("View::mouse_exited_view(): non-finite position or delta dropped.");
		return;
	}
	pre_action();
	_event.type = Event::Type_MOUSE_MOVED;
	set_location(location, delta);
	_event.mouse_in_view = false;
	send_mouse_event();
	post_action();
}

void View::mouse_button_pressed(int button, int click_count)
{
	pre_action();
	_event.type = Event::Type_MOUSE_BUTTON_PRESSED;
	_event.mouse.pressed = true;
	_event.mouse.button = button;
	_event.mouse.click_count = click_count;
	// Later clicks of a series keep the first press's location: a double click's second press
	// comes with count 2 and changes nothing here. The call has no position of its own, so the
	// last known location is used.
	if (click_count == 1)
	{
		_event.mouse.press_location_view = _event.mouse.location_view;
		_event.mouse.press_location.invalidate();
	}
	send_mouse_event();
	post_action();
}

void View::mouse_button_released(int button)
{
	pre_action();
	_event.type = Event::Type_MOUSE_BUTTON_RELEASED;
	_event.mouse.button = button;
	_event.mouse.pressed = false;
	send_mouse_event();
	post_action();
}

void View::mouse_wheel_moved(const kiva::Point& delta)
{
	if (!is_finite(delta))
	{
		ZOLT_LOG_WARNING("View::mouse_wheel_moved(): non-finite wheel movement dropped.");
		return;
	}
	pre_action();
	_event.type = Event::Type_MOUSE_WHEEL_MOVED;
	_event.mouse.wheel_delta_view = delta;
	_event.mouse.wheel_delta.invalidate();
	send_mouse_event();
	post_action();
}

void View::mouse_data_dropped(const kiva::Point& location, const kiva::Point& delta)
{
	if (!is_finite(location) || !is_finite(delta))
	{
		ZOLT_LOG_WARNING("View::mouse_data_dropped(): non-finite position or delta dropped.");
		// The early return skips post_action(), which would otherwise clear the data.
		_event.data.clear();
		return;
	}
	pre_action();
	_event.type = Event::Type_DATA_DROPPED;
	set_location(location, delta);
	send_mouse_event();
	post_action();
}

// Not an action by itself: it stores the data for the event that follows.
void View::mouse_data_drag_set(const Data& data)
{
	_event.data = data;
}

bool View::send_key(Event::Type type, const Key& key)
{
	pre_action();
	_event.type = type;
	_event.key = key;
	send_keyboard_event();
	post_action();
	// Reads the result after post_action(), which must therefore leave the event's blocked state
	// alone.
	return _event.is_blocked();
}

bool View::key_pressed(const Key& key) { return send_key(Event::Type_KEY_PRESSED, key); }
bool View::key_repeated(const Key& key) { return send_key(Event::Type_KEY_REPEATED, key); }
bool View::key_released(const Key& key) { return send_key(Event::Type_KEY_RELEASED, key); }

bool View::characters_typed(const std::string& characters)
{
	pre_action();
	_event.type = Event::Type_CHARACTER_TYPED;
	_event.characters = characters;
	send_keyboard_event();
	post_action();
	// The event is reused, so the text is removed before another action can see it.
	_event.characters.clear();
	return _event.is_blocked();
}

void View::user_input_lost()
{
	pre_action();
	_event.type = Event::Type_USER_INPUT_LOST;
	// The release may never arrive. A button left as pressed would keep process_layout_changed()
	// from sending its mouse move.
	_event.mouse.pressed = false;
	_event.mouse.button = 0;
	_event.mouse.click_count = 0;
	dispatch();
	post_action();
}

void View::keyboard_focus_lost()
{
	// Inside an action, pre_action() would reset the event that handlers are still working on, so
	// the call is ignored.
	if (_in_action_flag)
	{
		return;
	}
	pre_action();
	take_keyboard_focus();
	post_action();
}

Frame* View::get_mouse_capture_frame_ptr() const
{
	return _mouse_capture_path.empty() ? nullptr : _mouse_capture_path.back().first;
}

Frame* View::get_keyboard_focus_frame_ptr() const
{
	return _keyboard_focus_path.empty() ? nullptr : _keyboard_focus_path.back().first;
}

void View::take_mouse_capture()
{
	if (!_mouse_capture_path.empty())
	{
		Frame* const holder_ptr = _mouse_capture_path.back().first;
		// Cleared before the holder is told: if its handler acquires the capture again, clearing
		// afterwards would wipe the new path.
		_mouse_capture_path.clear();
		holder_ptr->mouse_target_lost(_event);
	}
}

void View::take_keyboard_focus()
{
	if (!_keyboard_focus_path.empty())
	{
		Frame* const holder_ptr = _keyboard_focus_path.back().first;
		_keyboard_focus_path.clear();
		holder_ptr->keyboard_focus_lost(_event);
	}
}

// The new holder is the last frame on the event's current path, not the argument, so this has to
// be called while that frame handles an event. A frame that already holds the capture is first
// told it lost it.
void View::acquire_mouse_capture(Frame& /*frame*/)
{
	take_mouse_capture();
	_mouse_capture_path = _event.get_frame_path();
}

void View::release_mouse_capture(Frame& /*frame*/)
{
	take_mouse_capture();
}

// Works like the mouse capture: the path comes from the event being handled, and the old holder is
// told first.
void View::acquire_keyboard_focus(Frame& /*frame*/)
{
	take_keyboard_focus();
	_keyboard_focus_path = _event.get_frame_path();
}

void View::release_keyboard_focus(Frame& /*frame*/)
{
	take_keyboard_focus();
}

void View::give_keyboard_focus(Frame& frame)
{
	// The old holder loses the focus at once, and no frame has it until the request is served. The
	// frame's path is known only while an event passes through it, so process() broadcasts one in
	// which it can acquire the focus.
	take_keyboard_focus();
	post(Postponed_GIVE_KEYBOARD_FOCUS, "void zolt::kival::View::give_keyboard_focus(zolt::kival::Frame&)", &frame);
}

void View::post_update_cursor()
{
	post(Postponed_UPDATE_CURSOR, "void zolt::kival::View::post_update_cursor()", nullptr);
}

void View::post(PostponedEventType kind, const char* name_0, Frame* frame_ptr)
{
	task::Event* const evt_ptr = task::Event::get(name_0);
	evt_ptr->push(kind);
	// Only these kinds carry a frame; process() has to pop exactly what is pushed here.
	if (kind == Postponed_GIVE_KEYBOARD_FOCUS || kind == Postponed_GIVE_MOUSE_CAPTURE)
	{
		evt_ptr->push(frame_ptr);
	}
	_postponed_observer.send(*evt_ptr);
}

void View::process(task::Event& evt)
{
	const PostponedEventType kind = evt.pop<PostponedEventType>();
	pre_action();
	switch (kind)
	{
	case Postponed_UPDATE_CURSOR:
		send_mouse_cursor_event();
		break;
	case Postponed_GIVE_KEYBOARD_FOCUS:
	{
		// A request of the wrong shape, or for a frame that has left the view since its post,
		// is dropped.
		if (!evt.is_at_end() && evt.check_type<Frame*>(evt.use_data().data() + evt.get_read_pos()))
		{
			Frame* const frame_ptr = evt.pop<Frame*>();
			// The frame may be gone by now, so its pointer is only compared with the set until it
			// is found there.
			if (_bound_set.count(frame_ptr) != 0)
			{
				_event.type = Event::Type_KEYBOARD_CATCH_FOCUS;
				_event.pass = Event::Pass_BROADCAST;
				_event.keyboard_catch_focus.state = 1;
				_event.keyboard_catch_focus.frame = frame_ptr;
				dispatch();
			}
		}
		break;
	}
	case Postponed_LAYOUT_CHANGED:
		process_layout_changed();
		// Returns without post_action(), because process_layout_changed() has already closed the
		// action.
		return;
	case Postponed_HID_EVENT_ARR:
		if (!evt.is_at_end() && evt.check_type<std::vector<HIDEvent>>(evt.use_data().data() + evt.get_read_pos()))
		{
			process_hid_event_arr(evt.pop<std::vector<HIDEvent>>());
		}
		break;
	default:
		break;
	}
	post_action();
}

void View::process_hid_event_arr(const std::vector<HIDEvent>& hid_arr)
{
	for (const HIDEvent& hid : hid_arr)
	{
		if (hid.type == 4 && MenuBar::use_instance().post(hid.key))
		{
			return;
		}
		switch (hid.type)
		{
		case 4: _event.type = Event::Type_KEY_PRESSED; break;
		case 5: _event.type = Event::Type_KEY_REPEATED; break;
		case 6: _event.type = Event::Type_KEY_RELEASED; break;
		case 7: _event.type = Event::Type_CHARACTER_TYPED; break;
		// Continues the loop over the array, so an entry of another type is skipped without
		// sending anything.
		default: continue;
		}
		if (hid.type == 7)
		{
			_event.characters = hid.characters;
		}
		else
		{
			_event.key = hid.key;
		}
		// The whole array is one action without a reset between entries. A blocked event ends the
		// loop below, so its block cannot reach the next entry.
		send_keyboard_event();
		_event.characters.clear();
		if (_event.is_blocked())
		{
			return;
		}
	}
}

void View::process_layout_changed()
{
	// Closes the action that process() opened, since mouse_moved() opens its own.
	post_action();
	// Frames may have moved under a resting mouse, so a move with zero delta lets them and the
	// cursor catch up. With a button down it is left out, and a drag sees no move the user did not
	// make.
	if (!_event.mouse.pressed)
	{
		mouse_moved(_event.mouse.location_view, kiva::Point::_zero);
	}
	pre_action();
	post_action();
}

}  // namespace kival
}  // namespace zolt
