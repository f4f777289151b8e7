// The application's platform side: the application-level Carbon handler (keyboard activity
// recorded as HID events and handed to the application with the text each key typed, control
// commands, deactivation) and the system clipboard. One per process. Main thread.
#pragma once

#include "zolt/kival/Data.h"
#include "zolt/kival/carbon/HIDEvent.h"

#include <vector>

typedef struct OpaqueEventRef* EventRef;
typedef struct OpaqueEventHandlerRef* EventHandlerRef;
typedef struct OpaqueEventHandlerCallRef* EventHandlerCallRef;
typedef struct OpaquePasteboardRef* PasteboardRef;
typedef int32_t OSStatus;

namespace zolt
{
namespace kival
{

class ApplicationImpl
{
public:
	static ApplicationImpl& use_instance();

	ApplicationImpl(const ApplicationImpl& other) = delete;
	ApplicationImpl& operator=(const ApplicationImpl& other) = delete;
	virtual ~ApplicationImpl();

	bool is_system_pasteboard_external_available() const { return true; }
	// The first item only: its "application/octet-stream" bytes as "public.data" (for this
	// application only) and its "text/plain" bytes as UTF-8 text, one clipboard item.
	void set_system_pasteboard(const Data& data);
	// One item per clipboard item, with its UTF-8 text under "text/plain" (or empty).
	void get_system_pasteboard(Data& data);

	// The keyboard events waiting for the text they type.
	const std::vector<HIDEvent>& use_pending_hid_arr() const { return _pending_hid_arr; }

private:
	ApplicationImpl();
	static OSStatus handle_event_proc(EventHandlerCallRef call_ref, EventRef event_ref, void* user_ptr);
	OSStatus handle_event(EventRef event_ref);
	OSStatus handle_keyboard_event(EventRef event_ref);
	OSStatus handle_text_input_event(EventRef event_ref);
	OSStatus handle_command_event(EventRef event_ref);

	PasteboardRef _clipboard = nullptr;
	EventHandlerRef _event_handler = nullptr;
	std::vector<HIDEvent> _pending_hid_arr;
};

}  // namespace kival
}  // namespace zolt
