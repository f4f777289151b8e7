// The band routing: the routing flip-flops and the path display, in the groups and with the
// set-ups and places of this edition's layout (GuiPaneEffectEdition.h).

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <GuiPaneLayout.h>
#include <GuiPaneMixPath.h>
#include <PaneBinding.h>

#include "direzi/CtrlGroupItem.h"

int GuiPaneMixPath::build(GuiPaneLayout& layout) {
  if (_gui_ptr == nullptr) {
    return -1;
  }
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  direzi::CtrlGroupItem& group = layout.use_cgi(ROUTING_CGI);
  (setup.*SER_GLOBAL_SETUP)(_ser_global._ctrl);
  pane_place(gui, _ser_global, PARAM_SER_GLOBAL, SER_GLOBAL_CTRL_X, SER_GLOBAL_CTRL_Y, group);
  (setup.*SER_12_SETUP)(_ser_12._ctrl);
  pane_place(gui, _ser_12, PARAM_SER_12, SER_12_CTRL_X, SER_12_CTRL_Y, group);
  (setup.*SER_34_SETUP)(_ser_34._ctrl);
  pane_place(gui, _ser_34, PARAM_SER_34, SER_34_CTRL_X, SER_34_CTRL_Y, group);

  (setup.*PATH_SETUP)(_path_switch);
  _path_switch.set_rel_coord(direzi::Coord2D(PATH_CTRL_X, PATH_CTRL_Y));
  _path_switch.disable();
  direzi::CtrlGroupItem& path_group = layout.use_cgi(PATH_CGI);
  path_group.push_back(_path_switch);
  _path_item_ptr = &path_group;

  attach_band_path_mgrs();
  return 0;
}
