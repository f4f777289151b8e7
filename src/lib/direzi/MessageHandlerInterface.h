#pragma once

namespace direzi {

class MessageInterface;

// Anything that receives messages. send_message answers 0 (not consumed), any other value
// (consumed) or -1 (no receiver).
class MessageHandlerInterface {
public:
  virtual ~MessageHandlerInterface() = default;
  virtual int send_message(MessageInterface& msg) = 0;
};

}  // namespace direzi
