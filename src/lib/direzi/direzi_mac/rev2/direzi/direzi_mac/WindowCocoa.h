#pragma once

#include "direzi/direzi_mac/WindowCocoaFwd.h"

namespace direzi {

// The toolkit's window inside a host's Cocoa view, as in the first revision (plug-in view,
// tiled redraws, mouse and wheel messages, NSTimers, popup menu and line editor), except that
// it remembers where the last mouse event was (window coordinates) and pops menus up there;
// Command makes a primary press a secondary one, and a timer asked for while the window is
// closed is refused.
class WindowCocoa : public WindowInterface {
public:
  CGPoint get_window_location() const { return _last_mouse_loc; }

private:
  CGPoint _last_mouse_loc = CGPointMake(0, 0);

#include "direzi/direzi_mac/WindowCocoaBody.h"
};

// NSEvent modifier flags as the toolkit's alt-key bits: Control (1 << 18) bit 0, Shift
// (1 << 17) bit 1, Option (1 << 19) bit 2; the others, Command among them, are dropped.
int WindowCocoa_convert_modifiers(long flags);

}  // namespace direzi
