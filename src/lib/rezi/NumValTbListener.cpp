/*
 * Follows the chain from text box to editor to main listener to parameter, giving up at a missing
 * link, before apply_typed_val() gets the typed text with the order to restore on failure.
 */
#include "rezi/NumValTbListener.h"

#include "direzi/TextBox.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/TypedVal.h"

namespace rezi {

void NumValTbListener::send_custom_event(long id, void*) {
  if (id != 2) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  NumParamMgrInterface* mgr = use_num_param_mgr();
  if (box == nullptr || mgr == nullptr) return;
  NumValListenerInterface* ctrl_listener = mgr->use_num_val_ctrl_listener_ptr();
  if (ctrl_listener == nullptr || ctrl_listener->use_param() == nullptr) return;
  apply_typed_val(*box, *ctrl_listener, *ctrl_listener->use_param(), TypedValFail::RESTORE);
}

}  // namespace rezi
