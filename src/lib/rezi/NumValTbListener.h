#pragma once
// The listener of a numeric editor's value text box: a validated edit (custom event 2) is read
// by the parameter of the editor's value control and, when it reads as a finite value, moves
// that control there as a user edit of priority 200; otherwise the box shows the parameter's
// value again. A control that is not a text box, or an editor without a value control
// listener, leaves everything as it is. GUI thread only.

#include "rezi/ListenerBase.h"

namespace rezi {

class NumValTbListener : public NumParamListener {
public:
  void send_custom_event(long id, void* data_ptr) override;
};

}  // namespace rezi
