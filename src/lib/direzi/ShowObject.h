#pragma once

#include "direzi/MessageDown.h"

namespace direzi {

// Makes every node and control it reaches shown or hidden.
class ShowObject : public MessageDown {
public:
  static constexpr MsgType TYPE = MsgType::SHOW_OBJECT;
  MsgType get_type() const override { return TYPE; }
  ShowObject(const Rect& dest_rect, bool shown) : MessageDown(dest_rect), _shown_flag(shown) {}
  bool is_shown() const { return _shown_flag; }

private:
  bool _shown_flag;
};

// The window is closing.
class Disconnecting : public MessageDown {
public:
  static constexpr MsgType TYPE = MsgType::DISCONNECTING;
  MsgType get_type() const override { return TYPE; }
  Disconnecting() : MessageDown(BROADCAST) {}
};

}  // namespace direzi
