// What the control set-up and the background switcher take from the window object, apart
// from their own sources so that these serve any picture table without the window.

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

int FbtGuiCtrlSetup::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return init(gui, gui.use_timer_multi_client_fast());
}

void PaneMgrBkgItemPic::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  init(gui, gui.use_gui_layout());
}
