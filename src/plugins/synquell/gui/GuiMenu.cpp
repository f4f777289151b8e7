#include <GuiMenu.h>

#include "direzi/ControlInterface.h"
#include "direzi/MenuList.h"
#include "direzi/MenuRequest.h"

void popup_menu(direzi::ControlInterface* ctrl_ptr, direzi::MenuList& menu) {
  if (ctrl_ptr == nullptr) return;
  direzi::MenuStop stop;
  ctrl_ptr->send_message(stop);
  direzi::MenuRequest request(menu, direzi::Coord2D(0, 0));
  ctrl_ptr->send_message(request);
}
