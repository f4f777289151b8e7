#include "GuiOscilloMgr.h"

int GuiOscilloMgr::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiOscilloMgr::build() { return 0; }

void GuiOscilloMgr::start_drawing_internal() {}

void GuiOscilloMgr::stop_drawing_internal() {}

void GuiOscilloMgr::do_select(FullFbtParamBase*) {}

void GuiOscilloMgr::do_unselect(FullFbtParamBase*) {}
