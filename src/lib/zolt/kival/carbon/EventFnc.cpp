/*
 * Reads parameters out of Carbon events and converts them to plain numbers, points and strings.
 * The modifier and key-code readers report a missing parameter through their result, while the
 * other event readers fall back on a default. The button and command-key checks build on the
 * modifier reader. Both view-location functions turn global points into window points through one
 * helper before converting them to view coordinates.
 */
#include "zolt/kival/carbon/EventFnc.h"

#include "platform/carbon/HIToolboxEvents.h"
#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "platform/corefoundation/CFString.h"

#include <vector>

namespace zolt
{
namespace kival
{

bool EventFnc::get_key_modifiers(EventRef event_ref, uint32_t& modifiers) const
{
	// Read into a local so that a failure leaves the caller's value untouched. Callers here that
	// ignore the result rely on this: their initial 0 then means no modifiers held.
	UInt32 m = 0;
	if (GetEventParameter(event_ref, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof(m), nullptr, &m) != noErr)
	{
		return false;
	}
	modifiers = m;
	return true;
}

bool EventFnc::get_key_code(EventRef event_ref, uint32_t& key_code) const
{
	UInt32 k = 0;
	if (GetEventParameter(event_ref, kEventParamKeyCode, typeUInt32, nullptr, sizeof(k), nullptr, &k) != noErr)
	{
		return false;
	}
	key_code = k;
	return true;
}

char EventFnc::get_ascii_for_scan_code(unsigned int scan_code) const
{
	TISInputSourceRef source = TISCopyCurrentASCIICapableKeyboardInputSource();
	if (source == nullptr)
	{
		return 0;
	}
	const void* layout_ptr = TISGetInputSourceProperty(source, kTISPropertyUnicodeKeyLayoutData);
	if (layout_ptr == nullptr)
	{
		return 0;
	}
	UInt32 dead_key_state = 0;
	UniChar buf [32] = {};
	UniCharCount len = 0;
	if (UCKeyTranslate(static_cast<const UCKeyboardLayout*>(layout_ptr), UInt16(scan_code), kUCKeyActionDisplay, 0,
	                   LMGetKbdType(), kUCKeyTranslateNoDeadKeysMask, &dead_key_state, 32, &len, buf) != noErr)
	{
		return 0;
	}
	CFStringRef str = CFStringCreateWithCharacters(nullptr, buf, CFIndex(len));
	if (str == nullptr)
	{
		return 0;
	}
	// Six bytes per UTF-16 unit plus a terminator is more than UTF-8 needs; one unit gives a
	// 7-byte buffer. The zero fill makes an empty translation return 0 below.
	std::vector<char> utf8(6 * size_t(len) + 1, 0);
	CFStringGetCString(str, utf8.data(), CFIndex(utf8.size()), kCFStringEncodingUTF8);
	CFRelease(str);
	return utf8 [0];
}

bool EventFnc::has_key_modifiers_command(EventRef event_ref) const
{
	uint32_t modifiers = 0;
	get_key_modifiers(event_ref, modifiers);
	return (modifiers & cmdKey) != 0;
}

bool EventFnc::text_input_event_is_modifiers_changed(EventRef event_ref) const
{
	// The text-input event carries the raw keyboard event behind it. Without one the reference
	// stays null and the answer is false.
	EventRef raw_ref = nullptr;
	GetEventParameter(event_ref, kEventParamTextInputSendKeyboardEvent, typeEventRef, nullptr, sizeof(raw_ref),
	                  nullptr, &raw_ref);
	return raw_ref != nullptr && GetEventKind(raw_ref) == kEventRawKeyModifiersChanged;
}

int EventFnc::get_control_part_code(EventRef event_ref) const
{
	ControlPartCode part = kControlFocusNextPart;
	GetEventParameter(event_ref, kEventParamControlPart, typeControlPartCode, nullptr, sizeof(part), nullptr, &part);
	return part;
}

DragRef EventFnc::get_drag_ref(EventRef event_ref) const
{
	DragRef drag_ref = nullptr;
	GetEventParameter(event_ref, kEventParamDragRef, typeDragRef, nullptr, sizeof(drag_ref), nullptr, &drag_ref);
	return drag_ref;
}

int EventFnc::get_mouse_button(EventRef event_ref) const
{
	EventMouseButton button = 0;
	GetEventParameter(event_ref, kEventParamMouseButton, typeMouseButton, nullptr, sizeof(button), nullptr, &button);
	uint32_t modifiers = 0;
	get_key_modifiers(event_ref, modifiers);
	// Control with the primary button counts as a secondary click. Other buttons keep their number
	// whatever the modifiers, so 3 with control held is still 3, and a missing button parameter
	// gives 0.
	if (button == kEventMouseButtonPrimary && (modifiers & controlKey) != 0)
	{
		return 2;
	}
	return button;
}

int EventFnc::get_click_count(EventRef event_ref) const
{
	UInt32 count = 0;
	GetEventParameter(event_ref, kEventParamClickCount, typeUInt32, nullptr, sizeof(count), nullptr, &count);
	return int(count);
}

kiva::Point EventFnc::get_wheel_delta(EventRef event_ref) const
{
	// The initial value matches neither axis, so an event without an axis gives (0, 0). Starting
	// from 0 would make it look horizontal, since that is the X axis constant.
	EventMouseWheelAxis axis = 0xFFFF;
	SInt32 delta = 0;
	GetEventParameter(event_ref, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof(axis), nullptr, &axis);
	GetEventParameter(event_ref, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof(delta), nullptr, &delta);
	if (axis == kEventMouseWheelAxisX)
	{
		return kiva::Point(float(delta), 0);
	}
	if (axis == kEventMouseWheelAxisY)
	{
		return kiva::Point(0, float(delta));
	}
	return kiva::Point(0, 0);
}

kiva::Point EventFnc::get_mouse_location(EventRef event_ref) const
{
	HIPoint p{0, 0};
	GetEventParameter(event_ref, kEventParamMouseLocation, typeHIPoint, nullptr, sizeof(p), nullptr, &p);
	return kiva::Point(float(p.x), float(p.y));
}

namespace
{

// The global corner of the window's structure region, which includes its frame. Window-relative
// points are measured from this corner, not from the content area.
HIPoint window_origin(HIViewRef view_ref)
{
	Rect r {};
	GetWindowBounds(HIViewGetWindow(view_ref), kWindowStructureRgn, &r);
	return HIPoint { double(r.left), double(r.top) };
}

}  // namespace

kiva::Point EventFnc::get_mouse_view_location(HIViewRef view_ref, EventRef event_ref) const
{
	HIPoint p {0, 0};
	// Only a missing window point leads to the global one, which then needs the window's corner
	// subtracted: global (300, 200) in a window at (100, 50) becomes (200, 150).
	if (GetEventParameter(event_ref, kEventParamWindowMouseLocation, typeHIPoint, nullptr, sizeof(p), nullptr, &p)
	    == eventParameterNotFoundErr)
	{
		GetEventParameter(event_ref, kEventParamMouseLocation, typeHIPoint, nullptr, sizeof(p), nullptr, &p);
		const HIPoint o = window_origin(view_ref);
		p.x -= o.x;
		p.y -= o.y;
	}
	// A null source view means the point is in window coordinates, so both paths above must have
	// produced a window point by now.
	HIViewConvertPoint(&p, nullptr, view_ref);
	return kiva::Point(float(p.x), float(p.y));
}

kiva::Point EventFnc::get_mouse_view_location(HIViewRef view_ref, const kiva::Point& global) const
{
	// The point given here is global, so the corner is subtracted unconditionally.
	const HIPoint o = window_origin(view_ref);
	HIPoint p { global.x - o.x, global.y - o.y };
	HIViewConvertPoint(&p, nullptr, view_ref);
	return kiva::Point(float(p.x), float(p.y));
}

std::string EventFnc::get_characters(EventRef event_ref) const
{
	ByteCount size = 0;
	// The first call passes no buffer and only asks for the size, which counts UTF-8 bytes, not
	// characters: a single é gives 2. The second call fills a string of that size.
	if (GetEventParameter(event_ref, kEventParamTextInputSendText, typeUTF8Text, nullptr, 0, &size, nullptr) != noErr
	    || size == 0)
	{
		return std::string();
	}
	std::string text(size, '\0');
	GetEventParameter(event_ref, kEventParamTextInputSendText, typeUTF8Text, nullptr, size, nullptr, text.data());
	return text;
}

HIViewRef EventFnc::get_content_view_ref(WindowRef window_ref) const
{
	HIViewRef content = nullptr;
	// The search starts at the root view because the content view is identified by its standard ID
	// within the window's view tree.
	HIViewFindByID(HIViewGetRoot(window_ref), kHIViewWindowContentID, &content);
	return content;
}

}  // namespace kival
}  // namespace zolt
