#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/SetTimer.h"

namespace direzi {

// Asks the window for a timer for the control: the new id, or -1 when refused.
inline int request_timer(ControlInterface& ctrl, float period) {
  int id = -1;
  SetTimer timer(ctrl, period, id);
  return ctrl.send_message(timer) == 0 ? id : -1;
}

// Withdraws the control's timer, if it holds one, and forgets its id.
inline void withdraw_timer(ControlInterface& ctrl, int& id) {
  if (id >= 0) {
    ClearTimer clear(id);
    ctrl.clear_timer(clear);
    id = -1;
  }
}

}  // namespace direzi
