/*
 * Turns modifier flags into the toolkit's key bits and press states, hands timer requests to
 * start_timer and ignores reported mouse locations.
 */
#include "direzi/direzi_mac/WindowCocoa.h"

#include "direzi/MessageCategories.h"
#include "platform/cocoa/NSView.h"

namespace direzi {

// Flags are tested independently, so Control with Shift gives bits 0 and 1, that is 3.
int WindowCocoa_convert_modifiers(long flags) {
  int keys = 0;
  if ((flags & NSControlKeyMask) != 0) keys |= MouseMessage::AltKeys_CTRL;
  if ((flags & NSShiftKeyMask) != 0) keys |= MouseMessage::AltKeys_SHIFT;
  if ((flags & NSCommandKeyMask) != 0) keys |= MouseMessage::AltKeys_CMD;
  return keys;
}

int WindowCocoa::set_timer(const SetTimer& msg) { return start_timer(msg); }

void WindowCocoa::note_mouse_location(const CGPoint&) {}

// Control makes a primary press a secondary one.
MouseMessage::MouseState WindowCocoa::primary_press_state(NSUInteger flags) {
  return (flags & NSControlKeyMask) != 0 ? MouseMessage::MouseState_SECONDARY : MouseMessage::MouseState_MAIN;
}

}  // namespace direzi
