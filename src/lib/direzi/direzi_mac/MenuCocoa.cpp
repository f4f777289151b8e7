#include "direzi/direzi_mac/MenuCocoa.h"

#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/NSView.h"

namespace direzi {

// The popup opens at the position given in view coordinates, converted to the window.
int MenuCocoa::show_menu(const Coord2D& pos) {
  NSView* view = _cocoa_win_ptr != nullptr ? _cocoa_win_ptr->ns_view() : nullptr;
  const NSPoint loc = view != nullptr ? view->convertPoint_toView(WindowCocoa::to_point(pos), nullptr) : WindowCocoa::to_point(pos);
  return popup_at(loc.x, loc.y);
}

}  // namespace direzi
