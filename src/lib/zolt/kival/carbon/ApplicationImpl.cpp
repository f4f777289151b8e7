/*
 * Receives application-level Carbon events through one static handler and sorts them by class. Raw
 * key events collect in a pending list until a text-input event adds its characters and sends the
 * whole list to Application as one signal. Menu and control commands are resolved to a name stored
 * as a property on the menu item or control. The same object writes to and reads from the system
 * clipboard.
 */
#include "zolt/kival/carbon/ApplicationImpl.h"

#include "platform/carbon/hitoolbox/HIToolbox.h"
#include "platform/carbon/hitoolbox/Menus.h"
#include "platform/carbon/hitoolbox/Pasteboard.h"
#include "platform/cocoa/AppKit.h"
#include "platform/cocoa/Foundation.h"
#include "zolt/kival/Application.h"
#include "zolt/kival/carbon/EventFnc.h"
#include "zolt/kival/carbon/WindowImpl.h"

#include <string>

namespace zolt
{
namespace kival
{

namespace
{

// A new event class listed here also needs a case in handle_event, whose default reports it as
// unhandled.
const EventTypeSpec app_event_type_arr[] = {
	{ kEventClassApplication, kEventAppActivated },
	{ kEventClassApplication, kEventAppDeactivated },
	{ kEventClassTextInput, kEventTextInputUnicodeForKeyEvent },
	{ kEventClassCommand, kEventCommandProcess },
	{ kEventClassKeyboard, kEventRawKeyDown },
	{ kEventClassKeyboard, kEventRawKeyRepeat },
	{ kEventClassKeyboard, kEventRawKeyUp },
	{ kEventClassKeyboard, kEventRawKeyModifiersChanged },
};

// The process's pool: objects autoreleased on the main thread outside any inner pool live until
// the application's platform side goes at exit.
NSAutoreleasePool* ApplicationImpl_auto_release_pool_ptr = nullptr;

const char mime_octet_stream_0[] = "application/octet-stream";
const char mime_text_plain_0[] = "text/plain";

// The fixed item identifier 1 makes successive calls add flavors to the same clipboard item. The
// data object is created here, so it is released here once the clipboard has been given it.
void put(PasteboardRef pb, const Data::Bytes& bytes, CFStringRef flavor, PasteboardFlavorFlags flags)
{
	CFDataRef d = CFDataCreate(nullptr, bytes.data(), CFIndex(bytes.size()));
	PasteboardPutItemFlavor(pb, reinterpret_cast<PasteboardItemID>(1), flavor, d, flags);
	if (d != nullptr)
	{
		CFRelease(d);
	}
}

}  // namespace

ApplicationImpl& ApplicationImpl::use_instance()
{
	static ApplicationImpl instance;
	return instance;
}

ApplicationImpl::ApplicationImpl()
{
	// A Carbon application has to make this call before it uses Cocoa objects.
	NSApplicationLoad();
	ApplicationImpl_auto_release_pool_ptr = NSAutoreleasePool::alloc()->init();
	PasteboardCreate(kPasteboardClipboard, &_clipboard);
	InstallEventHandler(GetApplicationEventTarget(), &ApplicationImpl::handle_event_proc,
	                    sizeof(app_event_type_arr) / sizeof(app_event_type_arr[0]), app_event_type_arr, this,
	                    &_event_handler);
}

ApplicationImpl::~ApplicationImpl()
{
	// The handler goes first, so no event is delivered to this object while the rest is torn down.
	RemoveEventHandler(_event_handler);
	if (ApplicationImpl_auto_release_pool_ptr != nullptr)
	{
		ApplicationImpl_auto_release_pool_ptr->release();
		ApplicationImpl_auto_release_pool_ptr = nullptr;
	}
}

void ApplicationImpl::set_system_pasteboard(const Data& data)
{
	// Clearing comes before the empty check, so data without items empties the clipboard. It also
	// makes this process the clipboard's owner, which is required before flavors can be added.
	PasteboardClear(_clipboard);
	if (data.items.empty())
	{
		return;
	}
	const Data::Item& item = data.items.front();
	const auto bin = item.find(mime_octet_stream_0);
	if (bin != item.end())
	{
		put(_clipboard, bin->second, CFSTR("public.data"), kPasteboardFlavorSenderOnly);
	}
	const auto text = item.find(mime_text_plain_0);
	if (text != item.end())
	{
		put(_clipboard, text->second, kUTTypeUTF8PlainText, kPasteboardFlavorNoFlags);
	}
}

void ApplicationImpl::get_system_pasteboard(Data& data)
{
	// Brings this reference up to date with changes made by other applications before the items
	// are counted.
	PasteboardSynchronize(_clipboard);
	unsigned long count = 0;
	PasteboardGetItemCount(_clipboard, &count);
	// Clipboard item indexes start at 1, unlike the flavor array below.
	for (unsigned long i = 1; i <= count; ++i)
	{
		PasteboardItemID id = nullptr;
		PasteboardGetItemIdentifier(_clipboard, CFIndex(i), &id);
		Data::Item item;
		CFArrayRef flavors = nullptr;
		PasteboardCopyItemFlavors(_clipboard, id, &flavors);
		for (CFIndex f = 0; f < CFArrayGetCount(flavors); ++f)
		{
			CFStringRef flavor = static_cast<CFStringRef>(CFArrayGetValueAtIndex(flavors, f));
			if (CFStringCompare(flavor, kUTTypeUTF8PlainText, 0) != kCFCompareEqualTo)
			{
				continue;
			}
			CFDataRef d = nullptr;
			if (PasteboardCopyItemFlavorData(_clipboard, id, flavor, &d) == noErr && d != nullptr)
			{
				const UInt8* p = CFDataGetBytePtr(d);
				item[mime_text_plain_0] = p != nullptr ? Data::Bytes(p, p + CFDataGetLength(d)) : Data::Bytes();
				CFRelease(d);
			}
		}
		if (flavors != nullptr)
		{
			CFRelease(flavors);
		}
		// Items are appended, so whatever data held before the call stays in front.
		data.items.push_back(item);
	}
}

// Exceptions must not unwind into the toolbox's C frames, so they stop here, and the event then
// counts as handled.
OSStatus ApplicationImpl::handle_event_proc(EventHandlerCallRef /*call_ref*/, EventRef event_ref, void* /*user_ptr*/)
{
	try
	{
		return use_instance().handle_event(event_ref);
	}
	catch (...)
	{
		return noErr;
	}
}

OSStatus ApplicationImpl::handle_event(EventRef event_ref)
{
	switch (GetEventClass(event_ref))
	{
	case kEventClassApplication:
		if (GetEventKind(event_ref) == kEventAppActivated)
		{
			// Hover states follow the pointer again when the application comes to the front.
			Point global {};
			GetGlobalMouse(&global);
			// The synthetic move goes to where the pointer already is, so it produces a move event
			// without shifting the pointer.
			CGEventRef move_ref =
			    CGEventCreateMouseEvent(nullptr, kCGEventMouseMoved, CGPointMake(global.h, global.v), kCGMouseButtonLeft);
			if (move_ref != nullptr)
			{
				CGEventPost(kCGHIDEventTap, move_ref);
				CFRelease(move_ref);
			}
		}
		else if (GetEventKind(event_ref) == kEventAppDeactivated)
		{
			for (WindowRef w = GetWindowList(); w != nullptr; w = GetNextWindow(w))
			{
				if (WindowImpl* impl_ptr = WindowImpl::get(w))
				{
					impl_ptr->user_input_lost();
				}
			}
		}
		// Activation and deactivation are only observed here; reporting them as unhandled lets
		// other handlers see them.
		return eventNotHandledErr;
	case kEventClassTextInput: return handle_text_input_event(event_ref);
	case kEventClassCommand: return handle_command_event(event_ref);
	case kEventClassKeyboard: return handle_keyboard_event(event_ref);
	default: return eventNotHandledErr;
	}
}

OSStatus ApplicationImpl::handle_keyboard_event(EventRef event_ref)
{
	const UInt32 kind = GetEventKind(event_ref);
	if (kind == kEventRawKeyModifiersChanged)
	{
		return eventNotHandledErr;
	}
	if (kind == kEventRawKeyDown)
	{
		// A new key press drops leftovers of the previous one. Down and text are sent together as
		// types 4 and 7, the following up leaves a lone 6 in the list, and the next down clears
		// it.
		_pending_hid_arr.clear();
	}
	HIDEvent hid;
	// Kinds other than down and repeat become 6, which is why modifier changes must return above.
	hid.type = kind == kEventRawKeyDown ? 4 : (kind == kEventRawKeyRepeat ? 5 : 6);
	hid.key = Key(event_ref);
	_pending_hid_arr.push_back(hid);
	// Left unhandled so that dispatch goes on and can lead to the text-input event that sends the
	// list.
	return eventNotHandledErr;
}

OSStatus ApplicationImpl::handle_text_input_event(EventRef event_ref)
{
	HIDEvent hid;
	hid.type = 7;
	hid.characters = EventFnc::use_instance().get_characters(event_ref);
	_pending_hid_arr.push_back(hid);
	Application::Event evt;
	evt.value = 0;
	evt.hid_event_arr = _pending_hid_arr;
	// The list is copied into the event and emptied before the signal goes out, so keys recorded
	// from then on start a new sequence.
	_pending_hid_arr.clear();
	Application::use_instance().req_signal(evt);
	return eventNotHandledErr;
}

OSStatus ApplicationImpl::handle_command_event(EventRef event_ref)
{
	if (GetEventKind(event_ref) != kEventCommandProcess)
	{
		return eventNotHandledErr;
	}
	// Zeroed so that a failed read leaves attributes at 0. That matches neither source below, the
	// name stays empty and the command is reported as unhandled.
	HICommandExtended command {};
	GetEventParameter(event_ref, kEventParamDirectObject, typeHICommand, nullptr, sizeof(command), nullptr, &command);
	std::string name;
	if (command.attributes == kHICommandFromMenu)
	{
		ByteCount size = 0;
		MenuRef menu_ref = command.source.menu.menuRef;
		const MenuItemIndex index = command.source.menu.menuItemIndex;
		// The property has no fixed length, so its size is asked for first. An item without it
		// leaves the name empty.
		if (GetMenuItemPropertySize(menu_ref, index, fcc("ZoWe"), fcc("cstr"), &size) == noErr && size > 0)
		{
			name.assign(size, '\0');
			GetMenuItemProperty(menu_ref, index, fcc("ZoWe"), fcc("cstr"), size, nullptr, name.data());
		}
	}
	else if (command.attributes == kHICommandFromControl)
	{
		ByteCount size = 0;
		if (GetControlPropertySize(command.source.control, fcc("ZoWe"), fcc("cstr"), &size) == noErr && size > 0)
		{
			name.assign(size, '\0');
			GetControlProperty(command.source.control, fcc("ZoWe"), fcc("cstr"), size, nullptr, name.data());
		}
	}
	// Commands without a name are left to other handlers; a named one returns noErr, which ends
	// its dispatch.
	if (name.empty())
	{
		return eventNotHandledErr;
	}
	Application::use_instance().process_command(name);
	return noErr;
}

}  // namespace kival
}  // namespace zolt
