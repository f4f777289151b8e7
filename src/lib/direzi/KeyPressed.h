#pragma once

#include "direzi/MessageCategories.h"
#include "direzi/MessageDown.h"

namespace direzi {

// A key pressed while a control has the keyboard. Nothing creates one yet.
class KeyPressed : public KeyboardMessage, public MessageDown {
public:
  static constexpr MsgType TYPE = MsgType::KEY_PRESSED;
  MsgType get_type() const override { return TYPE; }
  KeyPressed(const Rect& dest_rect, int key_code, int alt_keys)
      : MessageDown(dest_rect), _key_code(key_code), _alt_keys(alt_keys) {}

  int get_key_code() const { return _key_code; }
  int get_alt_keys() const { return _alt_keys; }

private:
  int _key_code;
  int _alt_keys;
};

}  // namespace direzi
