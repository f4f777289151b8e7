#include "GuiMaster.h"

int GuiMaster::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiMaster::build() { return 0; }
