#pragma once

#include "direzi/ControlInterfaceFwd.h"

namespace direzi {

// The base of every control, as in the first revision (value, listeners, group, hit box,
// top layer, dispatch) but with a float level per highlight index instead of an on/off flag.
class ControlInterface : public BoundingBoxDefaultChecker, public MessageHandlerInterface {
public:
  // Highlights: a level per index 0 to 3, shown while above 0. An index outside 0..3 changes
  // nothing and reads as level 0.
  void highlight(int index, float level);
  void highlight(int index, bool flag) { highlight(index, flag ? 1.0f : 0.0f); }
  float get_highlight_val(int index) const;
  bool is_highlighted(int index) const { return get_highlight_val(index) > 0; }
  virtual void do_highlight(int, float) {}

#include "direzi/ControlInterfaceBody.h"
};

}  // namespace direzi
