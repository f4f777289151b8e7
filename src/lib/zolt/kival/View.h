// The view of a window: owns the root of its frame tree and the one GUI event it reuses for
// every action, turns input into GUI events sent through the frames in passes, keeps the mouse
// capture and the keyboard focus, and serves its postponed requests as actions of their own on
// the main run loop ("zolt.kival.View.postponed"). Main thread only.
#pragma once

#include "zolt/kival/Event.h"
#include "zolt/kival/TimerManager.h"
#include "zolt/kival/ViewImplOpenGL.h"
#include "zolt/kival/carbon/HIDEvent.h"
#include "zolt/kival/carbon/SystemEventMgr.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/task/Observer.h"
#include "zolt/task/Timer.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zolt
{
namespace task
{
class Event;
}

namespace kival
{

class Frame;
class GraphicContextInterface;
class Primitive;
class ViewImpl;
class Window;

class View
{
public:
	enum PostponedEventType : int32_t
	{
		Postponed_CONDUCT_CHANGED = 0,
		Postponed_CUSTOM_SENT,
		Postponed_UPDATE_CURSOR,
		Postponed_GIVE_KEYBOARD_FOCUS,
		Postponed_GIVE_MOUSE_CAPTURE,
		Postponed_LAYOUT_CHANGED,
		Postponed_HID_EVENT_ARR
	};

	// A view without a window: its own size stands for the platform view's, and input comes
	// only through the operations below.
	View();
	// The view filling the window: a system view in the window's content, fed by its events.
	explicit View(Window& window);
	View(const View& other) = delete;
	View& operator=(const View& other) = delete;
	virtual ~View();

	Frame& use_root_frame() { return *_root_frame_ptr; }
	Event& use_event() { return _event; }

	Window* get_window_ptr() const { return _window_ptr; }
	ViewImpl* get_impl_ptr() const { return _impl_uptr.get(); }

	// Size: the platform view's when there is one.
	kiva::Size get_bounds() const;
	void set_bounds(const kiva::Size& bounds);
	// The window's size changed: the view takes it.
	void window_layout_changed();
	// The system view's layout changed: the root takes its size (the video thread's stays).
	void view_layout_changed();
	// Called after the root frame took new bounds.
	util::Delegate _layout_delegate;

	// The platform view's input state, diffed into the input operations below; true when a
	// keyboard or character call was handled.
	bool handle_system_event(SystemEvent& evt);

	// Drawing. The primitive is bound on the main thread and read on the video thread.
	void bind(Primitive& primitive);
	void unbind(Primitive& primitive);
	void draw(GraphicContextInterface& context);
	// Video thread: marks an area for redrawing, clipped to the view and widened to pixels.
	void invalidate(const kiva::Rect& rect);
	void vt_init();
	void vt_restore();
	void vt_update(const kiva::Size& size);
	void vt_draw(bool vbr_flag);
	// Video thread side of the drawing.
	const ViewImplOpenGL& use_gl() const { return _gl; }

	// Structure.
	void notify_layout_changed() { _layout_changed_flag = true; }
	bool is_layout_changed() const { return _layout_changed_flag; }
	void bind(Frame& frame);
	void unbind(Frame& frame);

	// Input, each one action. Non-finite positions, deltas and wheel movements are dropped.
	void mouse_moved(const kiva::Point& location, const kiva::Point& delta);
	void mouse_exited_view(const kiva::Point& location, const kiva::Point& delta);
	void mouse_button_pressed(int button, int click_count);
	void mouse_button_released(int button);
	void mouse_wheel_moved(const kiva::Point& delta);
	void mouse_data_dropped(const kiva::Point& location, const kiva::Point& delta);
	void mouse_data_drag_set(const Data& data);
	bool key_pressed(const Key& key);
	bool key_repeated(const Key& key);
	bool key_released(const Key& key);
	bool characters_typed(const std::string& characters);
	void user_input_lost();
	void keyboard_focus_lost();

	// Capture and focus.
	void acquire_mouse_capture(Frame& frame);
	void release_mouse_capture(Frame& frame);
	void acquire_keyboard_focus(Frame& frame);
	void release_keyboard_focus(Frame& frame);
	void give_keyboard_focus(Frame& frame);
	Frame* get_mouse_capture_frame_ptr() const;
	Frame* get_keyboard_focus_frame_ptr() const;
	void post_update_cursor();

	// GUI timers of the view's frames; the start time is the current action's, or now.
	void install_regular_timer(const util::Delegate& delegate);
	void install_one_shot_timer(const util::Delegate& delegate, double delay);
	void remove_timer(const util::Delegate& delegate);
	// The GUI timer's delegate, every 1/15 s.
	void timer_notify();

	// The postponed observer's delegate.
	void process(task::Event& evt);
	task::Observer& use_postponed_observer() { return _postponed_observer; }

	bool is_in_action() const { return _in_action_flag; }

private:
	void construct();
	void pre_action();
	void post_action();
	void dispatch();
	void send_passes(const Event::FramePath& focus_path);
	void send_mouse_event();
	void send_keyboard_event();
	void send_mouse_cursor_event();
	bool send_key(Event::Type type, const Key& key);
	void set_location(const kiva::Point& location, const kiva::Point& delta);
	// The holder, if any, loses the capture or the focus; the path is cleared first.
	void take_mouse_capture();
	void take_keyboard_focus();
	void post(PostponedEventType kind, const char* name_0, Frame* frame_ptr);
	void process_layout_changed();
	// Key and text events in order; a key down is first offered to the menu bar as a key
	// equivalent. A taken key or a blocked event drops the rest.
	void process_hid_event_arr(const std::vector<HIDEvent>& hid_arr);

	double get_timer_start_time() const;

	task::Observer _postponed_observer;
	Window* _window_ptr = nullptr;
	std::unique_ptr<ViewImpl> _impl_uptr;
	std::atomic<Primitive*> _primitive_ptr { nullptr };
	ViewImplOpenGL _gl;
	sys::ThreadSync _init_sync;
	sys::ThreadSync _restore_sync;
	std::atomic<float> _width { 0 };   // read by the senders of size updates only
	std::atomic<float> _height { 0 };
	task::Timer _gui_timer;
	TimerManager _timer_manager;
	Frame* _root_frame_ptr = nullptr;
	bool _in_action_flag = false;
	Event _event;
	Event::FramePath _mouse_capture_path;
	Event::FramePath _keyboard_focus_path;
	double _action_time = 0;
	bool _action_time_valid_flag = false;
	bool _layout_changed_flag = false;
	std::set<const Frame*> _bound_set;  // frames now in the tree, for checking posted targets
	SystemEventMgr _system_event_mgr;
};

}  // namespace kival
}  // namespace zolt
