#include "direzi/direzi_mac/MenuCocoa.h"

#include "direzi/direzi_mac/WindowCocoa.h"

namespace direzi {

// The popup opens at the last mouse location, moved by the request's position.
int MenuCocoa::show_menu(const Coord2D& pos) {
  const CGPoint last = _cocoa_win_ptr != nullptr ? _cocoa_win_ptr->get_window_location() : CGPointMake(0, 0);
  return popup_at(last.x + pos._x, last.y + pos._y);
}

}  // namespace direzi
