#include "GuiMidi.h"

#include "rezi/NumParamMgrInterface2.h"

int GuiMidi::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return 0;
}

int GuiMidi::build() { return 0; }

void GuiMidi::restore() {}

basic::SharedPtr<rezi::NumParamMgrInterface2> GuiMidi::create_cmd_for_main_param(int) {
  return basic::SharedPtr<rezi::NumParamMgrInterface2>();
}

basic::SharedPtr<rezi::NumParamMgrInterface2> GuiMidi::create_cmd_for_mod_param(int) {
  return basic::SharedPtr<rezi::NumParamMgrInterface2>();
}
