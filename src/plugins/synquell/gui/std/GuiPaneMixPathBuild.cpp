// The band routing in this edition's layout: the three routing flip-flops above the path
// display, under the link controls of pane item 10.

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
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_GLOBAL);
  setup.setup_ff_04(_ser_global._ctrl);
  pane_place(gui, _ser_global, PARAM_SER_GLOBAL, SER_GLOBAL_CTRL_X, SER_GLOBAL_CTRL_Y, group);
  setup.setup_ff_04(_ser_12._ctrl);
  pane_place(gui, _ser_12, PARAM_SER_12, SER_12_CTRL_X, SER_12_CTRL_Y, group);
  setup.setup_ff_04(_ser_34._ctrl);
  pane_place(gui, _ser_34, PARAM_SER_34, SER_34_CTRL_X, SER_34_CTRL_Y, group);

  setup.setup_sw_38(_path_switch);
  _path_switch.disable();
  _path_switch.set_rel_coord(direzi::Coord2D(PATH_CTRL_X, PATH_CTRL_Y));
  group.push_back(_path_switch);
  _path_item_ptr = &group;

  attach_band_path_mgrs();
  return 0;
}
