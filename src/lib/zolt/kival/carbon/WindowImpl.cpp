/*
 * Wraps one Carbon window and passes its events on to the library's Window and views. create()
 * must come before the calls that move, size, title or show the window, since these hand
 * _system_window straight to Carbon. Carbon calls handle_event_proc, which leads into
 * handle_event: bounds and close events go to the Window, mouse events to a ViewImpl chosen by hit
 * test or by the press in progress. The raw pointer _mouse_down_view_ptr carries that press from
 * one event to the next, so a view has to be withdrawn with forget_view before it dies.
 */
#include "zolt/kival/carbon/WindowImpl.h"

#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "zolt/kival/View.h"
#include "zolt/kival/Window.h"
#include "zolt/kival/carbon/EventFnc.h"
#include "zolt/kival/carbon/ViewImpl.h"
#include "zolt/task/RunLoopGui.h"

#include <cmath>

namespace zolt
{
namespace kival
{

const uint32_t WindowImpl::_property_creator = fcc("ZoWe");
const uint32_t WindowImpl::_property_tag = fcc("this");

namespace
{

// handle_event sees only the kinds listed here, so a new branch there needs its entry in this
// table.
const EventTypeSpec window_event_type_arr[] = {
	{ kEventClassMouse, kEventMouseDown },
	{ kEventClassMouse, kEventMouseUp },
	{ kEventClassMouse, kEventMouseMoved },
	{ kEventClassMouse, kEventMouseDragged },
	{ kEventClassMouse, kEventMouseWheelMoved },
	{ kEventClassWindow, kEventWindowBoundsChanged },
	{ kEventClassWindow, kEventWindowClose },
};

// Visits the direct subviews of the content view and passes over those ViewImpl::get gives null
// for. The next sibling is asked from v after f has run, so f must leave v alive and in its place.
template <class F>
void for_each_library_view(WindowRef window_ref, F f)
{
	HIViewRef content = EventFnc::use_instance().get_content_view_ref(window_ref);
	for (HIViewRef v = HIViewGetFirstSubview(content); v != nullptr; v = HIViewGetNextView(v))
	{
		if (ViewImpl* impl_ptr = ViewImpl::get(v))
		{
			f(*impl_ptr);
		}
	}
}

}  // namespace

WindowImpl::WindowImpl(Window& window)
: _window(window)
, _window_class(kDocumentWindowClass)
, _attributes(kWindowStandardHandlerAttribute | kWindowCompositingAttribute)
{
}

WindowImpl::~WindowImpl()
{
	if (_event_handler != nullptr)
	{
		RemoveEventHandler(_event_handler);
	}
	if (_system_window != nullptr)
	{
		DisposeWindow(_system_window);
	}
}

void WindowImpl::create()
{
	const Rect content { 0, 0, 1, 1 };
	CreateNewWindow(_window_class, _attributes, &content, &_system_window);
	InstallEventHandler(GetWindowEventTarget(_system_window), &WindowImpl::handle_event_proc,
	                    sizeof(window_event_type_arr) / sizeof(window_event_type_arr[0]), window_event_type_arr,
	                    this, &_event_handler);
	WindowImpl* self = this;
	// The property holds the pointer itself, not a copy of the object, and get() reads back the
	// same number of bytes.
	SetWindowProperty(_system_window, _property_creator, _property_tag, sizeof(self), &self);
}

void WindowImpl::show()
{
	ShowWindow(_system_window);
}

void WindowImpl::hide()
{
	HideWindow(_system_window);
}

void WindowImpl::set_origin(const kiva::Point& origin)
{
	Rect r {};
	GetWindowBounds(_system_window, kWindowStructureRgn, &r);
	const short w = short(r.right - r.left);
	const short h = short(r.bottom - r.top);
	// Truncation goes towards zero: 10.9 becomes 10 and -3.7 becomes -3. Right and bottom follow
	// from the old size, so a move does not resize the window.
	r.left = short(std::trunc(origin.x));
	r.top = short(std::trunc(origin.y));
	r.right = short(r.left + w);
	r.bottom = short(r.top + h);
	SetWindowBounds(_system_window, kWindowStructureRgn, &r);
}

// Sizes the content region, so a title bar and frame come on top of it, whereas set_origin places
// the structure region that includes them.
void WindowImpl::set_bounds(const kiva::Size& bounds)
{
	Rect r {};
	GetWindowBounds(_system_window, kWindowContentRgn, &r);
	r.right = short(r.left + int(std::trunc(bounds.width)));
	r.bottom = short(r.top + int(std::trunc(bounds.height)));
	SetWindowBounds(_system_window, kWindowContentRgn, &r);
}

kiva::Size WindowImpl::get_bounds() const
{
	Rect r {};
	GetWindowBounds(_system_window, kWindowContentRgn, &r);
	return kiva::Size(float(r.right - r.left), float(r.bottom - r.top));
}

void WindowImpl::set_title(const std::string& title)
{
	CFStringRef s = CFStringCreateWithCString(nullptr, title.c_str(), kCFStringEncodingUTF8);
	SetWindowTitleWithCFString(_system_window, s);
	// The string is null when the title is not valid UTF-8, and CFRelease crashes on null.
	if (s != nullptr)
	{
		CFRelease(s);
	}
}

WindowImpl* WindowImpl::get(WindowRef window_ref)
{
	WindowImpl* impl_ptr = nullptr;
	if (GetWindowProperty(window_ref, _property_creator, _property_tag, sizeof(impl_ptr), nullptr, &impl_ptr) != noErr)
	{
		return nullptr;
	}
	return impl_ptr;
}

void WindowImpl::window_bounds_changed()
{
	for_each_library_view(_system_window, [](ViewImpl& v) { v.use_view().window_layout_changed(); });
}

void WindowImpl::user_input_lost()
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	// Nothing is sent while the loop is inside another event, so the pre and post notifications
	// below do not nest in it.
	if (loop.is_processing_event())
	{
		return;
	}
	loop.notify_pre_gui_event();
	for_each_library_view(_system_window, [](ViewImpl& v) { v.use_view().user_input_lost(); });
	loop.notify_post_gui_event();
}

void WindowImpl::set_class_no_decoration()
{
	_window_class = kSimpleWindowClass;
	if (_system_window != nullptr)
	{
		ChangeWindowAttributes(_system_window, kWindowNoTitleBarAttribute, 0);
	}
}

void WindowImpl::set_properties(bool close_box_flag, bool zoom_box_flag, bool collapse_box_flag, bool resizable_flag)
{
	if (close_box_flag)
	{
		_attributes |= kWindowCloseBoxAttribute;
	}
	if (zoom_box_flag)
	{
		_attributes |= kWindowFullZoomAttribute;
	}
	if (collapse_box_flag)
	{
		_attributes |= kWindowCollapseBoxAttribute;
	}
	if (resizable_flag)
	{
		_attributes |= kWindowResizableAttribute | kWindowLiveResizeAttribute;
	}
	if (_system_window != nullptr)
	{
		if (_window_class == kSimpleWindowClass)
		{
			ChangeWindowAttributes(_system_window, kWindowNoTitleBarAttribute, 0);
		}
		else
		{
			ChangeWindowAttributes(_system_window, 0, kWindowNoTitleBarAttribute);
		}
	}
}

void WindowImpl::forget_view(const ViewImpl& view)
{
	if (_mouse_down_view_ptr == &view)
	{
		_mouse_down_view_ptr = nullptr;
	}
}

OSStatus WindowImpl::handle_event_proc(EventHandlerCallRef /*call_ref*/, EventRef event_ref, void* user_ptr)
{
	try
	{
		return static_cast<WindowImpl*>(user_ptr)->handle_event(event_ref);
	}
	catch (...)
	{
		// An exception must not unwind through Carbon's own frames, so it ends here and the event
		// counts as handled.
		return noErr;
	}
}

OSStatus WindowImpl::handle_event(EventRef event_ref)
{
	const UInt32 cls = GetEventClass(event_ref);
	const UInt32 kind = GetEventKind(event_ref);
	if (cls == kEventClassMouse)
	{
		return handle_mouse_event(event_ref);
	}
	if (cls == kEventClassWindow && kind == kEventWindowBoundsChanged)
	{
		_window.window_bounds_changed();
		return noErr;
	}
	if (cls == kEventClassWindow && kind == kEventWindowClose)
	{
		if (!_window.req_close())
		{
			// noErr tells Carbon the close is dealt with, so its standard handler does not dispose
			// of the window.
			return noErr;
		}
		// The standard handler disposes of the window once eventNotHandledErr is returned.
		// Dropping both handles first keeps the destructor from releasing them a second time.
		RemoveEventHandler(_event_handler);
		_event_handler = nullptr;
		_system_window = nullptr;
		return eventNotHandledErr;
	}
	return noErr;
}

ViewImpl* WindowImpl::find_view_under_mouse(EventRef event_ref) const
{
	HIViewRef hit = nullptr;
	if (HIViewGetViewForMouseEvent(HIViewGetRoot(_system_window), event_ref, &hit) != noErr)
	{
		return nullptr;
	}
	return ViewImpl::get(hit);
}

OSStatus WindowImpl::handle_mouse_event(EventRef event_ref)
{
	const UInt32 kind = GetEventKind(event_ref);
	if (kind == kEventMouseDown)
	{
		if (ViewImpl* v = find_view_under_mouse(event_ref))
		{
			_mouse_down_view_ptr = v;
		}
	}
	// Drags and the release go to the view that got the press, even when the mouse has left it.
	ViewImpl* target_ptr = _mouse_down_view_ptr;
	if (kind == kEventMouseMoved)
	{
		target_ptr = find_view_under_mouse(event_ref);
	}
	else if (kind == kEventMouseWheelMoved && target_ptr == nullptr)
	{
		// Without a press under way the wheel goes where the mouse is.
		target_ptr = find_view_under_mouse(event_ref);
	}
	// With no library view to take it, the event is left to Carbon's other handlers.
	OSStatus result = eventNotHandledErr;
	if (target_ptr != nullptr)
	{
		result = target_ptr->handle_mouse_event(event_ref);
	}
	if (kind == kEventMouseUp)
	{
		_mouse_down_view_ptr = nullptr;
	}
	return result;
}

}  // namespace kival
}  // namespace zolt
