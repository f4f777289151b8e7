/*
 * Ties a library View to a plain HIView and translates its Carbon events. One static handler
 * receives them, splits them by class, and each branch writes only the fields that changed into
 * the lasting _system_event before passing it to the view. Nearly all of this runs inside
 * guarded(), which drops input that arrives while the GUI loop is already busy. _handled_flag
 * carries the view's answer back to the keyboard and text handlers, whose result decides whether
 * the system goes on with the event.
 */
#include "zolt/kival/carbon/ViewImpl.h"

#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/cocoa/NSCursor.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/carbon/EventFnc.h"
#include "zolt/kival/carbon/WindowImpl.h"
#include "zolt/task/RunLoopGui.h"

namespace zolt
{
namespace kival
{

const uint32_t ViewImpl::_property_creator = fcc("ZoWe");
const uint32_t ViewImpl::_property_tag = fcc("this");

namespace
{

const EventTypeSpec view_event_type_arr[] = {
	{ kEventClassMouse, kEventMouseDown },
	{ kEventClassMouse, kEventMouseUp },
	{ kEventClassMouse, kEventMouseMoved },
	{ kEventClassMouse, kEventMouseDragged },
	{ kEventClassMouse, kEventMouseWheelMoved },
	{ kEventClassControl, kEventControlBoundsChanged },
	{ kEventClassControl, kEventControlDragEnter },
	{ kEventClassControl, kEventControlDragWithin },
	{ kEventClassControl, kEventControlDragLeave },
	{ kEventClassControl, kEventControlDragReceive },
	{ kEventClassControl, kEventControlTrackingAreaEntered },
	{ kEventClassControl, kEventControlTrackingAreaExited },
	{ kEventClassControl, kEventControlSetFocusPart },
	{ kEventClassTextInput, kEventTextInputUnicodeForKeyEvent },
	{ kEventClassKeyboard, kEventRawKeyDown },
	{ kEventClassKeyboard, kEventRawKeyRepeat },
	{ kEventClassKeyboard, kEventRawKeyUp },
	{ kEventClassKeyboard, kEventRawKeyModifiersChanged },
};

const char file_url_uti_0[] = "public.file-url";

}  // namespace

ViewImpl::ViewImpl(Window& window, View& view)
: _window(window)
, _view(view)
, _size(0, 0)
{
	// This is the system's basic view class; its behaviour for the library comes from the handler
	// installed next.
	HIObjectCreate(CFSTR("com.apple.hiview"), nullptr, &_system_view);
	InstallEventHandler(GetControlEventTarget(_system_view), &ViewImpl::handle_event_proc,
	                    sizeof(view_event_type_arr) / sizeof(view_event_type_arr[0]), view_event_type_arr, this,
	                    &_event_handler);
	HIViewAddSubview(EventFnc::use_instance().get_content_view_ref(window.get_system_window()), _system_view);
	// A null shape tracks the whole view. The tracking area events handled below come from this
	// area.
	HIViewNewTrackingArea(_system_view, nullptr, 0, nullptr);
	// The whole pointer: 4 bytes would not hold it on a 64-bit system.
	ViewImpl* self = this;
	SetControlProperty(_system_view, _property_creator, _property_tag, sizeof(self), &self);
	// Drag events reach the control only if tracking is enabled both for its window and for the
	// control itself.
	SetAutomaticControlDragTrackingEnabledForWindow(window.get_system_window(), true);
	SetControlDragTrackingEnabled(_system_view, true);
}

ViewImpl::~ViewImpl()
{
	try
	{
		// The handler goes first, so hiding the view below can no longer call into an object that
		// is being destroyed. The try block is needed because an exception leaving a destructor
		// ends the program.
		RemoveEventHandler(_event_handler);
		// The HIView stays with its window: it must not lead back here any more.
		ViewImpl* none = nullptr;
		SetControlProperty(_system_view, _property_creator, _property_tag, sizeof(none), &none);
		HIViewSetVisible(_system_view, false);
		if (WindowImpl* w = WindowImpl::get(HIViewGetWindow(_system_view)))
		{
			w->forget_view(*this);
		}
	}
	catch (...)
	{
	}
}

// Gives null for a control without the property and also for one whose ViewImpl is gone, because
// the destructor stores a null pointer. Callers have to test the result.
ViewImpl* ViewImpl::get(HIViewRef view_ref)
{
	ViewImpl* impl_ptr = nullptr;
	if (GetControlProperty(view_ref, _property_creator, _property_tag, sizeof(impl_ptr), nullptr, &impl_ptr) != noErr)
	{
		return nullptr;
	}
	return impl_ptr;
}

void ViewImpl::set_origin(const kiva::Point& origin)
{
	HIRect frame {};
	// The current frame is read first so that the size stays as it is; set_bounds() does the same
	// to keep the origin.
	HIViewGetFrame(_system_view, &frame);
	frame.origin = CGPoint { origin.x, origin.y };
	HIViewSetFrame(_system_view, &frame);
}

void ViewImpl::set_bounds(const kiva::Size& bounds)
{
	HIRect frame {};
	HIViewGetFrame(_system_view, &frame);
	frame.size = CGSize { bounds.width, bounds.height };
	HIViewSetFrame(_system_view, &frame);
}

// Queues the event instead of handling it at once, so the layout change is processed when the
// event loop reaches it and not inside the caller. The queue holds its own reference, which is why
// the event is released here.
void ViewImpl::post_view_layout_changed()
{
	EventRef e = nullptr;
	CreateEvent(nullptr, kEventClassControl, kEventControlBoundsChanged, GetCurrentEventTime(), 0, &e);
	SetEventParameter(e, kEventParamDirectObject, typeControlRef, sizeof(_system_view), &_system_view);
	PostEventToQueue(GetMainEventQueue(), e, kEventPriorityStandard);
	ReleaseEvent(e);
}

void ViewImpl::show()
{
	HIViewSetVisible(_system_view, true);
}

void ViewImpl::acquire_keyboard_focus()
{
	SetKeyboardFocus(HIViewGetWindow(_system_view), _system_view, kControlFocusNextPart);
}

kiva::Point ViewImpl::get_drag_location(DragRef drag_ref) const
{
	Point mouse { 0, 0 };
	GetDragMouse(drag_ref, &mouse, nullptr);
	// The toolbox's Point stores v before h, so the two are passed by name as x and y.
	return EventFnc::use_instance().get_mouse_view_location(_system_view, kiva::Point(mouse.h, mouse.v));
}

void ViewImpl::process_drag(Data& data, DragRef drag_ref) const
{
	UInt16 nbr_items = 0;
	CountDragItems(drag_ref, &nbr_items);
	// The Drag Manager counts items from 1, and flavors as well.
	for (UInt16 i = 1; i <= nbr_items; ++i)
	{
		DragItemRef item_ref = 0;
		GetDragItemReferenceNumber(drag_ref, i, &item_ref);
		// An entry is added for each dragged item, even if it turns out to carry no file URL and
		// stays empty.
		data.items.emplace_back();
		process_drag_item(data.items.back(), drag_ref, item_ref);
	}
}

void ViewImpl::process_drag_item(Data::Item& item, DragRef drag_ref, DragItemRef item_ref) const
{
	UInt16 nbr_flavors = 0;
	CountDragItemFlavors(drag_ref, item_ref, &nbr_flavors);
	for (UInt16 f = 1; f <= nbr_flavors; ++f)
	{
		FlavorType type = 0;
		GetFlavorType(drag_ref, item_ref, f, &type);
		if (type != fcc("furl"))
		{
			continue;
		}
		Size size = 0;
		GetFlavorDataSize(drag_ref, item_ref, type, &size);
		// Tested before the entry is looked up, so a flavor without data leaves the item
		// untouched.
		if (size <= 0)
		{
			continue;
		}
		Data::Bytes& bytes = item[file_url_uti_0];
		bytes.assign(size_t(size), 0);
		GetFlavorData(drag_ref, item_ref, type, bytes.data(), &size, 0);
	}
}

// Unlike the menu bar's handler, this one needs the user pointer to find its view. Exceptions stop
// here, as they must not cross the toolbox's frames, and the event is then reported as handled.
OSStatus ViewImpl::handle_event_proc(EventHandlerCallRef /*call_ref*/, EventRef event_ref, void* user_ptr)
{
	try
	{
		return static_cast<ViewImpl*>(user_ptr)->handle_event(event_ref);
	}
	catch (...)
	{
		return noErr;
	}
}

OSStatus ViewImpl::handle_event(EventRef event_ref)
{
	switch (GetEventClass(event_ref))
	{
	case kEventClassControl: return handle_control_event(event_ref);
	case kEventClassKeyboard: return handle_keyboard_event(event_ref);
	case kEventClassMouse: return handle_mouse_event(event_ref);
	case kEventClassTextInput: return handle_text_event(event_ref);
	default: return eventNotHandledErr;
	}
}

// Runs the change between the loop's pre and post notifications, or returns false without running
// it when an event is already being processed. Such a change is dropped, not queued. The post
// notification is sent on both exits, so it stays paired with the first one even if the change
// throws.
template <class F>
bool ViewImpl::guarded(F change)
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	if (loop.is_processing_event())
	{
		return false;
	}
	loop.notify_pre_gui_event();
	try
	{
		change();
	}
	catch (...)
	{
		loop.notify_post_gui_event();
		throw;
	}
	loop.notify_post_gui_event();
	return true;
}

bool ViewImpl::process_system_event()
{
	_handled_flag = _view.handle_system_event(_system_event);
	return _handled_flag;
}

bool ViewImpl::is_active_window() const
{
	return ActiveNonFloatingWindow() == _window.get_system_window();
}

// The result is eventNotHandledErr for each kind, so the system's own mouse handling still
// follows.
OSStatus ViewImpl::handle_mouse_event(EventRef event_ref)
{
	const EventFnc& fnc = EventFnc::use_instance();
	switch (GetEventKind(event_ref))
	{
	case kEventMouseDown:
		// Focus moves before guarded() is entered, so a click takes the focus even when its press
		// is dropped, and a view losing the focus can report that in a guarded() call of its own.
		SetKeyboardFocus(HIViewGetWindow(_system_view), _system_view, kControlFocusNextPart);
		guarded([&] {
			const int b = fnc.get_mouse_button(event_ref);
			// Buttons other than 1 and 2 are ignored. The field holds the click count while the
			// button is down, so a double click stores 2, and the release sets it back to 0.
			if (b == 1 || b == 2)
			{
				_system_event.position = fnc.get_mouse_view_location(_system_view, event_ref);
				(b == 1 ? _system_event.button_1 : _system_event.button_2) = fnc.get_click_count(event_ref);
				process_system_event();
			}
		});
		break;
	case kEventMouseUp:
		guarded([&] {
			const int b = fnc.get_mouse_button(event_ref);
			if (b == 1 || b == 2)
			{
				(b == 1 ? _system_event.button_1 : _system_event.button_2) = 0;
				process_system_event();
			}
		});
		break;
	case kEventMouseMoved:
	case kEventMouseDragged:
	{
		const kiva::Point location = fnc.get_mouse_view_location(_system_view, event_ref);
		HIRect bounds {};
		HIViewGetBounds(_system_view, &bounds);
		guarded([&] {
			_system_event.position = location;
			// The right and bottom edges are outside: with origin 0 and width 100, x = 99.5 is
			// inside and x = 100 is not. Because the whole test is negated, a NaN coordinate
			// counts as outside too.
			if (!(location.x >= bounds.origin.x && location.y >= bounds.origin.y
			      && location.x < bounds.origin.x + bounds.size.width
			      && location.y < bounds.origin.y + bounds.size.height))
			{
				_system_event.mouse_exited_flag = true;
			}
			process_system_event();
		});
		break;
	}
	case kEventMouseWheelMoved:
		guarded([&] {
			_system_event.wheel = fnc.get_wheel_delta(event_ref);
			process_system_event();
		});
		break;
	default: break;
	}
	return eventNotHandledErr;
}

OSStatus ViewImpl::handle_keyboard_event(EventRef event_ref)
{
	const UInt32 kind = GetEventKind(event_ref);
	// Cleared first because guarded() may skip the change, and the answer to an earlier event
	// would otherwise be returned.
	_handled_flag = false;
	if (kind == kEventRawKeyModifiersChanged)
	{
		uint32_t m = 0;
		EventFnc::use_instance().get_key_modifiers(event_ref, m);
		const uint32_t last = _last_modifiers;
		// Stored even if guarded() then drops the event, so the next change is compared with the
		// real modifier state.
		_last_modifiers = m;
		if (m != last)
		{
			guarded([&] {
				_system_event.key = Key(event_ref);
				// An added modifier makes the mask larger and a removed one makes it smaller.
				// Command (256) to Command with Shift (768) is therefore a press, and the way back
				// a release.
				_system_event.key_action = m > last ? 1 : 3;
				process_system_event();
			});
		}
	}
	else
	{
		guarded([&] {
			_system_event.key = Key(event_ref);
			_system_event.key_action = kind == kEventRawKeyDown ? 1 : (kind == kEventRawKeyRepeat ? 2 : 3);
			process_system_event();
		});
	}
	// An unhandled key goes on to the system's text input, which can come back to
	// handle_text_event() as characters. A handled key stops here.
	return _handled_flag ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

OSStatus ViewImpl::handle_text_event(EventRef event_ref)
{
	_handled_flag = false;
	guarded([&] {
		_system_event.characters = EventFnc::use_instance().get_characters(event_ref);
		process_system_event();
	});
	return _handled_flag ? OSStatus(noErr) : OSStatus(eventNotHandledErr);
}

OSStatus ViewImpl::handle_control_event(EventRef event_ref)
{
	const UInt32 kind = GetEventKind(event_ref);
	switch (kind)
	{
	case kEventControlBoundsChanged:
	{
		HIRect frame {};
		HIViewGetFrame(_system_view, &frame);
		_size = kiva::Size(float(frame.size.width), float(frame.size.height));
		_system_event.layout_changed_flag = true;
		// This call bypasses guarded() on purpose of order: a resize during event processing still
		// reaches the view instead of being dropped.
		_view.handle_system_event(_system_event);
		return eventNotHandledErr;
	}
	case kEventControlSetFocusPart:
	{
		// Only the loss of focus is reported to the view; gaining it is just accepted with noErr.
		if (EventFnc::use_instance().get_control_part_code(event_ref) == kControlFocusNoPart)
		{
			guarded([&] {
				_system_event.keyboard_focus_lost_flag = true;
				process_system_event();
			});
		}
		return noErr;
	}
	case kEventControlDragEnter:
	case kEventControlDragWithin:
	case kEventControlDragLeave:
	case kEventControlDragReceive: return handle_drag_event(event_ref, kind);
	case kEventControlTrackingAreaExited:
		// The exit is reported for the active window only, but the arrow cursor is restored in
		// either case.
		if (is_active_window())
		{
			guarded([&] {
				_system_event.position = EventFnc::use_instance().get_mouse_location(event_ref);
				_system_event.mouse_exited_flag = true;
				process_system_event();
			});
		}
		if (NSCursor* arrow = NSCursor::arrowCursor())
		{
			arrow->set();
		}
		return eventNotHandledErr;
	default: return eventNotHandledErr;
	}
}

// The dragged items are read once on entry and kept in _drag_data for the later events of the same
// drag. Each event hands them to the view before its state is processed, so they are in place when
// the view reacts.
OSStatus ViewImpl::handle_drag_event(EventRef event_ref, uint32_t kind)
{
	DragRef drag_ref = EventFnc::use_instance().get_drag_ref(event_ref);
	if (kind == kEventControlDragEnter)
	{
		// Read outside guarded(), so the items are available to later events even if the entry
		// itself is dropped.
		process_drag(_drag_data, drag_ref);
	}
	const kiva::Point location = get_drag_location(drag_ref);
	guarded([&] {
		_view.mouse_data_drag_set(_drag_data);
		// Entering keeps the previous position; the first move within the view brings the new one.
		if (kind != kEventControlDragEnter)
		{
			_system_event.position = location;
		}
		switch (kind)
		{
		case kEventControlDragEnter:
		// In SystemEventMgr::process() this flag causes a move call even if the position has not
		// changed.
		case kEventControlDragWithin: _system_event.mouse_moved_flag = true; break;
		case kEventControlDragLeave:
			_system_event.mouse_moved_flag = true;
			_system_event.mouse_exited_flag = true;
			break;
		default:
			_system_event.key = Key(event_ref);
			_system_event.data_dropped_flag = true;
			// Leaving the tracking area is not reported for an inactive window, so a drop there
			// marks the mouse as gone by itself.
			if (!is_active_window())
			{
				_system_event.mouse_exited_flag = true;
			}
			break;
		}
		process_system_event();
	});
	if (kind == kEventControlDragLeave || kind == kEventControlDragReceive)
	{
		// A drop ends the drag as a leave does: the next drag starts without these items.
		_drag_data.clear();
	}
	if (kind == kEventControlDragEnter)
	{
		// The toolbox sends the further drag events, including the drop, only to a control that
		// accepts on entry.
		const Boolean accept = true;
		SetEventParameter(event_ref, kEventParamControlWouldAcceptDrop, typeBoolean, sizeof(accept), &accept);
	}
	return noErr;
}

}  // namespace kival
}  // namespace zolt
