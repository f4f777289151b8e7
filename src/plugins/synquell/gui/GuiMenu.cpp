/*
 * Sends two messages in turn through the given control, and does nothing when that control is
 * null.
 */
#include <GuiMenu.h>

#include "direzi/ControlInterface.h"
#include "direzi/MenuList.h"
#include "direzi/MenuRequest.h"

void popup_menu(direzi::ControlInterface* ctrl_ptr, direzi::MenuList& menu) {
  if (ctrl_ptr == nullptr) return;
  direzi::MenuStop stop;
  ctrl_ptr->send_message(stop);
  // At the control, in window coordinates.
  direzi::MenuRequest request(menu, ctrl_ptr->get_coord());
  ctrl_ptr->send_message(request);
}
