#pragma once

#include "direzi/MessageInterface.h"

namespace direzi {

// A message travelling from a control up to its window.
class MessageUp : public MessageInterface {
public:
  static constexpr MsgType TYPE = MsgType::UP;
  MsgType get_type() const override { return TYPE; }
};

}  // namespace direzi
