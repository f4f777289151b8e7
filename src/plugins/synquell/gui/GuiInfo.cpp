#include "GuiInfo.h"

int GuiInfo::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiInfo::build() { return 0; }

int GuiInfo::post_build() { return 0; }

void GuiInfo::restore() {}

void GuiInfo::update_menu_items() {}
