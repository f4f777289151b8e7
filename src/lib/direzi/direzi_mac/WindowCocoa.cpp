#include "direzi/direzi_mac/WindowCocoa.h"

#include "direzi/MouseClick.h"
#include "direzi/SetTimer.h"
#include "direzi/TextInput.h"
#include "direzi/direzi_mac/TextLineEditorCocoa.h"
#include "platform/cocoa/NSTimer.h"
#include "platform/cocoa/NSView.h"

namespace direzi {

int WindowCocoa_convert_modifiers(long flags) {
  int keys = 0;
  if ((flags & NSControlKeyMask) != 0) keys |= MouseMessage::AltKeys_CTRL;
  if ((flags & NSShiftKeyMask) != 0) keys |= MouseMessage::AltKeys_SHIFT;
  if ((flags & NSCommandKeyMask) != 0) keys |= MouseMessage::AltKeys_CMD;
  return keys;
}

int WindowCocoa::set_timer(const SetTimer& msg) {
  WindowInterface::set_timer(msg.get_id(), msg.get_target());
  NSTimer* timer = NSTimer::scheduledTimerWithTimeInterval_target_selector_userInfo_repeats(
      double(msg.get_delay()), _view, sel_registerName("fireTimer:"), nullptr, YES);
  if (timer == nullptr) {
    // No timer will ever tick under this id: take it back.
    WindowInterface::clear_timer(msg.get_id());
    return -1;
  }
  _timer_map.emplace(timer, msg.get_id());
  return 0;
}

Coord2D WindowCocoa::read_position(NSEvent* event) {
  const CGPoint win_pt = event->locationInWindow();
  _cursor_mgr.set_mouse_location(to_coord(screen_bl_to_tl(win_to_screen_bl(win_pt))));
  return to_coord(win_to_view(win_pt));
}

void WindowCocoa::mouse_down(NSEvent* event) {
  Coord2D pos = read_position(event);
  const NSUInteger flags = event->modifierFlags();
  const NSInteger clicks = event->clickCount();
  _tle_ptr->opt_cancel_editing();
  MessageHandlerInterface* receiver = nullptr;
  prepare_mouse_message(pos, receiver);
  if (receiver == nullptr || clicks > 2) return;
  MouseClick msg(Rect(pos._x, pos._y, pos._x, pos._y), pos,
                 (flags & NSControlKeyMask) != 0 ? MouseMessage::MouseState_SECONDARY : MouseMessage::MouseState_MAIN,
                 MouseMessage::AltKeys(WindowCocoa_convert_modifiers(long(flags))),
                 clicks == 2 ? MouseMessage::MouseState_MAIN : MouseMessage::MouseState_RELEASED);
  receiver->send_message(msg);
}

}  // namespace direzi
