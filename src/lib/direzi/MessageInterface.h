#pragma once

namespace direzi {

// Root of every message. Receivers recognise a message by its dynamic type.
class MessageInterface {
public:
  MessageInterface() = default;
  MessageInterface(const MessageInterface&) = default;
  MessageInterface& operator=(const MessageInterface&) = default;
  virtual ~MessageInterface() = default;
};

}  // namespace direzi
