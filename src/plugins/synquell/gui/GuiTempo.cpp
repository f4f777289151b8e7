#include "GuiTempo.h"

int GuiTempo::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiTempo::build() { return 0; }

void GuiTempo::check_tempo_ctrl() {}
