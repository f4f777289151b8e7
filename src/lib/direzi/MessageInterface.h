#pragma once

namespace direzi {

// The type of a message, as its class answers it (MessageInterface::get_type). The messages
// travelling up (MessageUp and its classes) come first, then those travelling down.
enum class MsgType : unsigned char {
  OTHER,  // MessageInterface itself, or a class with no place below
  UP,     // MessageUp itself, or a class of its own derived from it
  INVALIDATE,
  MOUSE_CAPTURE,
  MOUSE_RELEASE,
  MOUSE_DIRECT_CAPTURE,
  MOUSE_DIRECT_RELEASE,
  SET_TIMER,
  CLEAR_TIMER,
  TEXT_INPUT_REQUEST,
  TEXT_INPUT_STOP,
  MENU_REQUEST,
  MENU_STOP,
  DOWN,  // MessageDown itself, or a class of its own derived from it
  REDRAW,
  REDRAW_BEGIN,
  REDRAW_END,
  MOUSE_CAPTURE_LOST,
  MOUSE_MOVE,
  MOUSE_CLICK,
  MOUSE_WHEEL_MOVE,
  MOUSE_DIRECT_MOVE,
  NOTIFY,
  KEY_PRESSED,
  TEXT_INPUT_FINISHED,
  SHOW_OBJECT,
  DISCONNECTING
};

// Root of every message. Receivers recognise a message by the type its class answers: each
// message class of the toolkit names its own (its TYPE, answered by get_type), and a class
// derived from one of them without a type of its own is received as that one.
class MessageInterface {
public:
  static constexpr MsgType TYPE = MsgType::OTHER;

  MessageInterface() = default;
  MessageInterface(const MessageInterface&) = default;
  MessageInterface& operator=(const MessageInterface&) = default;
  virtual ~MessageInterface() = default;

  virtual MsgType get_type() const { return TYPE; }
  bool is_up() const { return is_up(get_type()); }
  bool is_down() const { return get_type() >= MsgType::DOWN; }
  // A mouse message: a MouseMessage as well.
  bool is_mouse() const { return is_mouse(get_type()); }

  static constexpr bool is_up(MsgType t) { return t >= MsgType::UP && t < MsgType::DOWN; }
  static constexpr bool is_mouse(MsgType t) {
    switch (t) {
      case MsgType::MOUSE_CAPTURE:
      case MsgType::MOUSE_RELEASE:
      case MsgType::MOUSE_DIRECT_CAPTURE:
      case MsgType::MOUSE_DIRECT_RELEASE:
      case MsgType::MOUSE_CAPTURE_LOST:
      case MsgType::MOUSE_MOVE:
      case MsgType::MOUSE_CLICK:
      case MsgType::MOUSE_WHEEL_MOVE:
      case MsgType::MOUSE_DIRECT_MOVE:
        return true;
      default:
        return false;
    }
  }
};

// The message as a T (a message class of the toolkit with its own TYPE), or null.
template <class T>
T* msg_cast(MessageInterface* msg_ptr) {
  return msg_ptr != nullptr && msg_ptr->get_type() == T::TYPE ? static_cast<T*>(msg_ptr) : nullptr;
}
template <class T>
const T* msg_cast(const MessageInterface* msg_ptr) {
  return msg_ptr != nullptr && msg_ptr->get_type() == T::TYPE ? static_cast<const T*>(msg_ptr) : nullptr;
}

}  // namespace direzi
