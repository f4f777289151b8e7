#include "direzi/direzi_mac/MenuCocoa.h"

#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSMenu.h"
#include "platform/cocoa/NSView.h"

namespace direzi {

// The popup opens at the position given in view coordinates, converted to the window.
int MenuCocoa::show_menu(const Coord2D& pos) {
  NSView* view = _cocoa_win_ptr != nullptr ? _cocoa_win_ptr->ns_view() : nullptr;
  const NSPoint loc = view != nullptr ? view->convertPoint_toView(WindowCocoa::to_point(pos), nullptr) : WindowCocoa::to_point(pos);
  NSWindow* w = view != nullptr ? view->window() : nullptr;
  NSEvent* ev =
      NSEvent::mouseEventWithType_location_modifierFlags_timestamp_windowNumber_context_eventNumber_clickCount_pressure(
          NSRightMouseDown, loc, 1111809, 0, w != nullptr ? w->windowNumber() : 0,
          w != nullptr ? w->graphicsContext() : nullptr, 1, 1, 0);
  NSMenu::popUpContextMenu_withEvent_forView(_ns_menu, ev, view);
  return 0;
}

}  // namespace direzi
