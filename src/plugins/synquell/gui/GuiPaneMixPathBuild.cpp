// The band routing in this edition's layout: the routing flip-flops beside band 4, the path
// display beside band 2.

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
  direzi::CtrlGroupItem& group = layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_BAND_3);
  setup.setup_ff_81(_ser_global._ctrl);
  pane_place(gui, _ser_global, PARAM_SER_GLOBAL, SER_GLOBAL_CTRL_X, SER_GLOBAL_CTRL_Y, group);
  setup.setup_ff_79(_ser_12._ctrl);
  pane_place(gui, _ser_12, PARAM_SER_12, SER_12_CTRL_X, SER_12_CTRL_Y, group);
  setup.setup_ff_80(_ser_34._ctrl);
  pane_place(gui, _ser_34, PARAM_SER_34, SER_34_CTRL_X, SER_34_CTRL_Y, group);

  setup.setup_sw_49(_path_switch);
  _path_switch.set_rel_coord(direzi::Coord2D(PATH_CTRL_X, PATH_CTRL_Y));
  _path_switch.disable();
  direzi::CtrlGroupItem& path_group = layout.use_cgi(GuiPaneLayout::CgiType_EFFECT_BAND_1);
  path_group.push_back(_path_switch);
  _path_item_ptr = &path_group;

  attach_band_path_mgrs();
  return 0;
}
