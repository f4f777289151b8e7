#pragma once

#include "direzi/ControlInterfaceFwd.h"

namespace direzi {

// The base of every control: a normalised value whose changes listeners see and may refuse, a
// place in a control group and in the window, a hit box (relative to the control's position),
// its states, optional top-layer pictures, and the dispatch of messages to virtual handlers.
//
// The listener list cannot change while the control is busy (inside a listener call or a
// message dispatch of the same control): that throws std::runtime_error.
class ControlInterface : public BoundingBoxDefaultChecker, public MessageHandlerInterface {
public:
  // Highlights: an on/off flag per index 0 to 3.
  void highlight(int index, bool flag);
  bool is_highlighted(int index) const { return _highlight.get(index); }
  virtual void do_highlight(int, bool) {}

#include "direzi/ControlInterfaceBody.h"
};

}  // namespace direzi
