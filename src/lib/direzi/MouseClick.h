/*
 * Defines the pointer messages a window sends down: button changes, movements and wheel turns.
 * Each joins a destination rectangle, kept in the MessageDown base, with a position of its own, so
 * routing and the position the receiver reads are separate values. Receivers tell the classes
 * apart by get_type, which msg_cast compares with TYPE.
 */
#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"

namespace direzi {

// A button press or release.
class MouseClick : public MessageDown, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_CLICK;
  MsgType get_type() const override { return TYPE; }
  MouseClick(const Rect& dest_rect, const Coord2D& pos, MouseState state, AltKeys alt_keys, MouseState dbl_click)
      : MessageDown(dest_rect), _pos(pos), _state(state), _alt_keys(alt_keys), _dbl_click(dbl_click) {}
  MouseClick(const MouseClick&) = default;
  // Goes through MessageDown's own assignment, which copies the destination rectangle.
  MouseClick& operator=(const MouseClick&) = default;

  const Coord2D& get_pos() const { return _pos; }
  MouseState get_state() const { return _state; }
  AltKeys get_alt_keys() const { return _alt_keys; }
  MouseState get_dbl_click() const { return _dbl_click; }

private:
  Coord2D _pos;
  MouseState _state;
  // A bit set, to be tested with &: Ctrl and Shift together are 1 | 2 = 3, equal to neither flag
  // alone.
  AltKeys _alt_keys;
  MouseState _dbl_click;
};

// A mouse movement, sent to the capturing handler only.
class MouseMove : public MessageDown, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_MOVE;
  MsgType get_type() const override { return TYPE; }
  // No buttons or modifiers travel with a move; a handler that needs them has to keep those of the
  // last click.
  MouseMove(const Rect& dest_rect, const Coord2D& pos) : MessageDown(dest_rect), _pos(pos) {}

  const Coord2D& get_pos() const { return _pos; }

private:
  Coord2D _pos;
};

// A wheel movement, deltas as the platform reports them.
class MouseWheelMove : public MessageDown, public MouseMessage {
public:
  static constexpr MsgType TYPE = MsgType::MOUSE_WHEEL_MOVE;
  MsgType get_type() const override { return TYPE; }
  MouseWheelMove(const Rect& dest_rect, const Coord2D& pos, float delta_x, float delta_y, AltKeys alt_keys)
      : MessageDown(dest_rect), _pos(pos), _delta_x(delta_x), _delta_y(delta_y), _alt_keys(alt_keys) {}
  MouseWheelMove(const MouseWheelMove&) = default;
  MouseWheelMove& operator=(const MouseWheelMove&) = default;

  const Coord2D& get_pos() const { return _pos; }
  float get_delta_x() const { return _delta_x; }
  float get_delta_y() const { return _delta_y; }
  AltKeys get_alt_keys() const { return _alt_keys; }

private:
  Coord2D _pos;
  float _delta_x;
  float _delta_y;
  AltKeys _alt_keys;
};

}  // namespace direzi
