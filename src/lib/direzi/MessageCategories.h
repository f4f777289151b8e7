#pragma once

namespace direzi {

// The message categories. Control groups offer mouse messages topmost control first.
class MouseMessage {
public:
  // 0 released, 1 main button pressed, 2 secondary button pressed. The double-click field of a
  // click uses 1 for the second press of a double click.
  enum MouseState : int {
    MouseState_RELEASED = 0,
    MouseState_MAIN = 1,
    MouseState_SECONDARY = 2
  };
  // Bit set of the modifier keys held.
  enum AltKeys : int {
    AltKeys_NONE = 0,
    AltKeys_CTRL = 1 << 0,
    AltKeys_SHIFT = 1 << 1,
    AltKeys_CMD = 1 << 2
  };

  virtual ~MouseMessage() = default;
};

class GraphicMessage {
public:
  virtual ~GraphicMessage() = default;
};

class KeyboardMessage {
public:
  virtual ~KeyboardMessage() = default;
};

class TimerMessage {
public:
  virtual ~TimerMessage() = default;
};

}  // namespace direzi
