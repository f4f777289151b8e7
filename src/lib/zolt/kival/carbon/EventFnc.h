// Reads parameters of Carbon events into the library's types, and the keyboard layout's
// character of a key code.
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/util/SingletonBase.h"

#include <cstdint>
#include <string>

typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueControlRef* HIViewRef;
typedef struct OpaqueWindowPtr* WindowRef;
typedef struct OpaqueDragRef* DragRef;

namespace zolt
{
namespace kival
{

class EventFnc : public util::SingletonBase<EventFnc>
{
public:
	// The event's 'kmod' parameter; false when it has none.
	bool get_key_modifiers(EventRef event_ref, uint32_t& modifiers) const;
	// The event's 'kcod' parameter; false when it has none.
	bool get_key_code(EventRef event_ref, uint32_t& key_code) const;
	// Bit 8 (the command key) of the event's 'kmod'.
	bool has_key_modifiers_command(EventRef event_ref) const;
	// The character the key makes on the current ASCII-capable layout without modifiers; 0 for
	// none.
	char get_ascii_for_scan_code(unsigned int scan_code) const;

	// Mouse events. The button: the primary one with the control key held counts as 2.
	int get_mouse_button(EventRef event_ref) const;
	int get_click_count(EventRef event_ref) const;
	// (delta, 0) on the horizontal axis, (0, delta) on the vertical one.
	kiva::Point get_wheel_delta(EventRef event_ref) const;
	// The event's global point, untransformed.
	kiva::Point get_mouse_location(EventRef event_ref) const;
	// In the view's coordinates: the window point of the event, else its global point.
	kiva::Point get_mouse_view_location(HIViewRef view_ref, EventRef event_ref) const;
	kiva::Point get_mouse_view_location(HIViewRef view_ref, const kiva::Point& global) const;
	// The text of a text-input event (UTF-8).
	std::string get_characters(EventRef event_ref) const;
	// Whether the raw keyboard event of a text-input event is a change of modifiers.
	bool text_input_event_is_modifiers_changed(EventRef event_ref) const;
	// The control part of a control event; kControlFocusNextPart (-1) when it has none.
	int get_control_part_code(EventRef event_ref) const;
	// The drag of a drag event, null when it has none.
	DragRef get_drag_ref(EventRef event_ref) const;
	HIViewRef get_content_view_ref(WindowRef window_ref) const;
};

}  // namespace kival
}  // namespace zolt
