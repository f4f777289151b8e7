#include "direzi/direzi_mac/MenuCocoa.h"

#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSMenu.h"
#include "platform/cocoa/NSView.h"

namespace direzi {

// The popup opens at the last mouse location, moved by the request's position.
int MenuCocoa::show_menu(const Coord2D& pos) {
  NSView* view = _cocoa_win_ptr != nullptr ? _cocoa_win_ptr->ns_view() : nullptr;
  const CGPoint last = _cocoa_win_ptr != nullptr ? _cocoa_win_ptr->get_window_location() : CGPointMake(0, 0);
  const NSPoint loc = CGPointMake(last.x + pos._x, last.y + pos._y);
  NSWindow* w = view != nullptr ? view->window() : nullptr;
  NSEvent* ev =
      NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
          NSRightMouseDown, loc, 1111809, 0, w != nullptr ? w->windowNumber() : 0,
          w != nullptr ? w->graphicsContext() : nullptr, 1, 1, 0);
  NSMenu::popUpContextMenu_withEvent_forView(_ns_menu, ev, view);
  return 0;
}

}  // namespace direzi
