/*
 * Checks the event type, the linked listener, the text box and the parameter in turn, and only
 * then hands the typed text to apply_typed_val().
 */
#include <HPTbListener.h>

#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TypedVal.h"

void HPTbListener::send_custom_event(long type, void*) {
  if (type != 2 || _ctrl_listener_ptr == nullptr) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  const rezi::NormalizedParamInterface* param = _ctrl_listener_ptr->use_param();
  if (box == nullptr || param == nullptr) return;
  rezi::apply_typed_val(*box, *_ctrl_listener_ptr, *param, rezi::TypedValFail::RESTORE);
}
