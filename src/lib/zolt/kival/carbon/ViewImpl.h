// The HIView behind a View: turns the view's Carbon mouse, keyboard, text, focus, drag and
// bounds events into the input state the view's system event manager diffs. Input reaching the
// view while the GUI loop is processing an event is dropped; every other dispatch runs between
// the GUI loop's pre and post notifications. Main thread.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"
#include "zolt/kival/Data.h"
#include "zolt/kival/carbon/SystemEvent.h"

#include <cstdint>

typedef struct OpaqueControlRef* HIViewRef;
typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaqueDragRef* DragRef;
typedef int32_t OSStatus;
typedef uint32_t DragItemRef;

namespace zolt
{
namespace kival
{

class View;
class Window;

class ViewImpl
{
public:
	static const uint32_t _property_creator;  // 'ZoWe'
	static const uint32_t _property_tag;      // 'this'

	ViewImpl(Window& window, View& view);
	ViewImpl(const ViewImpl& other) = delete;
	ViewImpl& operator=(const ViewImpl& other) = delete;
	virtual ~ViewImpl();

	HIViewRef get_system_view() const { return _system_view; }
	View& use_view() { return _view; }
	Window& use_window() { return _window; }
	// The ViewImpl of a library view, else null.
	static ViewImpl* get(HIViewRef view_ref);

	void set_origin(const kiva::Point& origin);
	void set_bounds(const kiva::Size& bounds);
	// The frame size as the last bounds change reported it.
	kiva::Size get_bounds() const { return _size; }
	// The first layout arrives through the bounds-changed road.
	void post_view_layout_changed();
	void show();
	void acquire_keyboard_focus();

	kiva::Point get_drag_location(DragRef drag_ref) const;
	// Appends the drag's items: their file URLs under "public.file-url".
	void process_drag(Data& data, DragRef drag_ref) const;
	// The item's file URL flavour, when it has one, under "public.file-url"; other flavours are
	// left out.
	void process_drag_item(Data::Item& item, DragRef drag_ref, DragItemRef item_ref) const;

	// Mouse events, also from the window, which finds the view they belong to.
	OSStatus handle_mouse_event(EventRef event_ref);

private:
	static OSStatus handle_event_proc(EventHandlerCallRef call_ref, EventRef event_ref, void* user_ptr);
	OSStatus handle_event(EventRef event_ref);
	OSStatus handle_control_event(EventRef event_ref);
	OSStatus handle_keyboard_event(EventRef event_ref);
	OSStatus handle_text_event(EventRef event_ref);
	OSStatus handle_drag_event(EventRef event_ref, uint32_t kind);
	bool is_active_window() const;
	// False when the GUI loop is processing: nothing was dispatched.
	template <class F>
	bool guarded(F change);
	bool process_system_event();

	Window& _window;
	View& _view;
	kiva::Size _size;
	HIViewRef _system_view = nullptr;
	EventHandlerRef _event_handler = nullptr;
	uint32_t _last_modifiers = 0;
	Data _drag_data;
	SystemEvent _system_event;
	bool _handled_flag = false;
};

}  // namespace kival
}  // namespace zolt
