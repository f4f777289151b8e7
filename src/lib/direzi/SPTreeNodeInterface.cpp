/*
 * Routes messages through a layout tree: up messages climb from father to father, the others go to
 * do_send_message().
 */
#include "direzi/SPTreeNodeInterface.h"

#include "direzi/Invalidate.h"
#include "direzi/MessageUp.h"
#include "direzi/ShowObject.h"
#include "direzi/WindowInterface.h"

namespace direzi {

SPTreeNodeInterface::~SPTreeNodeInterface() {
  if (_root_of_ptr != nullptr) _root_of_ptr->forget_root(*this);
}

int SPTreeNodeInterface::send_message(MessageInterface& msg) {
  if (msg.is_up()) {
    // A node without a father answers -1, as there is nobody to pass the message to.
    return _father_ptr != nullptr ? _father_ptr->send_message(msg) : -1;
  }
  // Recorded before the handling, so that do_send_message() already sees the new state.
  if (auto* show_ptr = msg_cast<ShowObject>(&msg)) {
    _shown_flag = show_ptr->is_shown();
  }
  return do_send_message(msg);
}

int SPTreeNodeInterface::invalidate_all() {
  Invalidate msg(_area);
  return send_message(msg);
}

}  // namespace direzi
