#include "GuiEffect.h"

int GuiEffect::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return _gui_pane.init(gui);
}

int GuiEffect::build() { return 0; }

void GuiEffect::restore() { _gui_keyboard.restore(); }
