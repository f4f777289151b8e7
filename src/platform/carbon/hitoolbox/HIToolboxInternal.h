// What the driver needs of the windows beyond the Carbon calls.
#pragma once

#include "platform/carbon/hitoolbox/HIToolbox.h"

#include <mutex>
#include <string>
#include <vector>

class NSWindow;
typedef struct OpaqueMenuRef* MenuRef;

struct OpaqueEventHandlerRef {
  EventTargetRef target;
  EventHandlerUPP proc;
  std::vector<EventTypeSpec> types;
  void* user_data;
};

// An event goes from a control up its superviews to its window, from a window or a menu to the
// application.
struct OpaqueEventTargetRef {
  std::vector<EventHandlerRef> handlers;  // oldest first
  ControlRef control = nullptr;
  WindowRef window = nullptr;
  MenuRef menu = nullptr;
};

namespace platform::carbon {

// The string as UTF-8; empty for null.
std::string utf8_of(CFStringRef s);
// Removes and frees the target's handlers.
void delete_target_handlers(OpaqueEventTargetRef& target);

// The offscreen server's window behind a Carbon window; null for a disposed one.
NSWindow* server_window(WindowRef w);
// Windows and views change on the main thread only; this lock keeps another thread (a GL context
// presenting into a window) from reading them while they change. The calls that make a window or
// view, put a view in another, set a view's frame, resize a window (which makes its server
// window again) or dispose of one hold it while they change them; such a thread holds it for as
// long as it reads them and their server windows. The calls that only read do not take it.
std::mutex& windows_mutex();
// The windows not disposed of, oldest first.
std::vector<WindowRef> windows();
// The deepest visible view under a point of the window's content (top left), or null.
ControlRef view_under(WindowRef w, HIPoint window_point);
std::string window_title(WindowRef w);

}  // namespace platform::carbon
