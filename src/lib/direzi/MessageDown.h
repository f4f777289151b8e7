#pragma once

#include "direzi/MessageInterface.h"
#include "direzi/Rect.h"

namespace direzi {

// A message travelling from the window into the trees, with its destination rectangle in window
// coordinates. A destination with x2 == x1 and y2 == y1 is a point and is hit-tested.
class MessageDown : public MessageInterface {
public:
  static constexpr MsgType TYPE = MsgType::DOWN;
  MsgType get_type() const override { return TYPE; }
  static const Rect BROADCAST;

  explicit MessageDown(const Rect& dest_rect) : _dest_rect(dest_rect) {}
  MessageDown(const MessageDown&) = default;
  MessageDown& operator=(const MessageDown& other) {
    _dest_rect = other._dest_rect;
    return *this;
  }

  const Rect& get_dest_rect() const { return _dest_rect; }

private:
  Rect _dest_rect;
};

inline const Rect MessageDown::BROADCAST(-32000, -32000, 32000, 32000);

}  // namespace direzi
