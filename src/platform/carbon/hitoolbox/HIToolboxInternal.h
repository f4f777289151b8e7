// What the driver needs of the windows beyond the Carbon calls.
#pragma once

#include "platform/carbon/hitoolbox/HIToolbox.h"

#include <string>
#include <vector>

class NSWindow;

namespace platform::carbon {

// The offscreen server's window behind a Carbon window; null for a disposed one.
NSWindow* server_window(WindowRef w);
// The windows not disposed of, oldest first.
std::vector<WindowRef> windows();
// The deepest visible view under a point of the window's content (top left), or null.
ControlRef view_under(WindowRef w, HIPoint window_point);
std::string window_title(WindowRef w);

}  // namespace platform::carbon
