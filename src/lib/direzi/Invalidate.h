/*
 * Carries one rectangle in a message going up to the window. The zone is kept as given and nothing
 * here converts it, so the sender must work out window coordinates first.
 */
#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MessageUp.h"
#include "direzi/MessageCategories.h"
#include "direzi/Rect.h"

namespace direzi {

// Asks the window to redraw a zone, in window coordinates.
class Invalidate : public MessageUp, public GraphicMessage {
public:
  // Lets a receiver compare types without an Invalidate object.
  static constexpr MsgType TYPE = MsgType::INVALIDATE;
  MsgType get_type() const override { return TYPE; }
  Invalidate() = default;
  explicit Invalidate(const Rect& zone) : _zone(zone) {}
  Invalidate(int x1, int y1, int x2, int y2) : _zone(x1, y1, x2, y2) {}
  Invalidate(const Coord2D& top_left, const Coord2D& bottom_right) : _zone(top_left, bottom_right) {}

  const Rect& get_zone() const { return _zone; }
  void set_zone(const Rect& zone) { _zone = zone; }

private:
  Rect _zone;
};

}  // namespace direzi
