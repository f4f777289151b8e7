// The Carbon window behind a Window: creates, moves and sizes it, routes its mouse events to
// the library view under the mouse (or the one that got the press) and reports resizing and
// close requests. Main thread.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Size.h"

#include <cstdint>
#include <string>

typedef struct OpaqueWindowPtr* WindowRef;
typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef int32_t OSStatus;

namespace zolt
{
namespace kival
{

class ViewImpl;
class Window;

class WindowImpl
{
public:
	static const uint32_t _property_creator;  // 'ZoWe'
	static const uint32_t _property_tag;      // 'this'

	explicit WindowImpl(Window& window);
	WindowImpl(const WindowImpl& other) = delete;
	WindowImpl& operator=(const WindowImpl& other) = delete;
	virtual ~WindowImpl();

	void create();
	void show();
	void hide();
	void set_origin(const kiva::Point& origin);
	void set_bounds(const kiva::Size& bounds);
	kiva::Size get_bounds() const;
	void set_title(const std::string& title);
	WindowRef get_system_window() const { return _system_window; }
	Window& get_window() { return _window; }
	// The WindowImpl of a library window, else null.
	static WindowImpl* get(WindowRef window_ref);

	// Each library view of the content view takes the window's size.
	void window_bounds_changed();
	void user_input_lost();
	void set_class_no_decoration();
	void set_properties(bool close_box_flag, bool zoom_box_flag, bool collapse_box_flag, bool resizable_flag);
	// A view going away stops receiving the rest of a press.
	void forget_view(const ViewImpl& view);

	uint32_t get_window_class() const { return _window_class; }
	uint32_t get_attributes() const { return _attributes; }

private:
	static OSStatus handle_event_proc(EventHandlerCallRef call_ref, EventRef event_ref, void* user_ptr);
	OSStatus handle_event(EventRef event_ref);
	OSStatus handle_mouse_event(EventRef event_ref);
	ViewImpl* find_view_under_mouse(EventRef event_ref) const;
	void update_title_bar();

	Window& _window;
	WindowRef _system_window = nullptr;
	uint32_t _window_class;
	uint32_t _attributes;
	EventHandlerRef _event_handler = nullptr;
	ViewImpl* _mouse_down_view_ptr = nullptr;
};

}  // namespace kival
}  // namespace zolt
