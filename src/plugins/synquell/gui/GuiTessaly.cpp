#include "GuiTessaly.h"

int GuiTessaly::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiTessaly::build() { return 0; }

void GuiTessaly::change_time_unit(const rezi::TimeUnit&) {}
