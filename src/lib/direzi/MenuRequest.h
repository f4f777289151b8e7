/*
 * Carries popup-menu messages from a control up to its window, one with a list and a position, the
 * other with its type alone.
 */
#pragma once

#include "direzi/Coord2D.h"
#include "direzi/MessageUp.h"

namespace direzi {

class MenuList;

// A control asking for a popup menu at a position (window coordinates).
class MenuRequest : public MessageUp {
public:
  static constexpr MsgType TYPE = MsgType::MENU_REQUEST;
  MsgType get_type() const override { return TYPE; }
  MenuRequest(MenuList& menu_data, const Coord2D& pos) : _menu_data_ptr(&menu_data), _pos(pos) {}

  MenuList& use_menu_data() const { return *_menu_data_ptr; }
  const Coord2D& get_pos() const { return _pos; }
  void set_pos(const Coord2D& pos) { _pos = pos; }

private:
  // Not owned: the list must stay alive as long as the request is used.
  MenuList* _menu_data_ptr;
  Coord2D _pos;
};

class MenuStop : public MessageUp {
public:
  static constexpr MsgType TYPE = MsgType::MENU_STOP;
  MsgType get_type() const override { return TYPE; }
};

}  // namespace direzi
