#include "direzi/direzi_mac/WindowCocoa.h"

#include "direzi/MessageCategories.h"
#include "platform/cocoa/NSView.h"

namespace direzi {

int WindowCocoa_convert_modifiers(long flags) {
  int keys = 0;
  if ((flags & NSControlKeyMask) != 0) keys |= MouseMessage::AltKeys_CTRL;
  if ((flags & NSShiftKeyMask) != 0) keys |= MouseMessage::AltKeys_SHIFT;
  if ((flags & NSAlternateKeyMask) != 0) keys |= MouseMessage::AltKeys_CMD;
  return keys;
}

// A closed window has no view to fire into: the timer is refused and nothing is kept.
int WindowCocoa::set_timer(const SetTimer& msg) { return _view == nullptr ? -1 : start_timer(msg); }

void WindowCocoa::note_mouse_location(const CGPoint& win_pt) { _last_mouse_loc = win_pt; }

// Command makes a primary press a secondary one.
MouseMessage::MouseState WindowCocoa::primary_press_state(NSUInteger flags) {
  return (flags & NSCommandKeyMask) != 0 ? MouseMessage::MouseState_SECONDARY : MouseMessage::MouseState_MAIN;
}

}  // namespace direzi
