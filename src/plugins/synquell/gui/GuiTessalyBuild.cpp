// The Tess section's controls in their group, with the places, set-ups and shown texts of this
// edition's skin (GuiTessalyEdition.h).
#include <GuiTessaly.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

int GuiTessaly::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  direzi::CtrlGroupItem& cgi = _gui_ptr->use_gui_layout().use_cgi(GuiTessalySetups::CGI);
  auto place = [&cgi](direzi::ControlInterface& ctrl, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    cgi.push_back(ctrl);
  };
  // A text that is bound but not shown takes its place outside the group.
  auto place_text = [&place](direzi::ControlInterface& ctrl, int x, int y) {
    if (GuiTessalySetups::SHOW_MODE_OFFSET_TEXTS) {
      place(ctrl, x, y);
    } else {
      ctrl.set_rel_coord(direzi::Coord2D(x, y));
    }
  };
  GuiTessalySetups::mode_knob(setup, _mode_knob);
  place(_mode_knob, TYPE_CTRL_X, TYPE_CTRL_Y);
  GuiTessalySetups::small_knob(setup, _offset_knob);
  place(_offset_knob, OFFSET_CTRL_X, OFFSET_CTRL_Y);
  place_menu_ctrls(cgi);
  GuiTessalySetups::small_knob(setup, _time_knob);
  place(_time_knob, TIME_CTRL_X, TIME_CTRL_Y);
  init_tb(_mode_tb, TYPE_TB_W, TYPE_TB_H);
  place_text(_mode_tb, TYPE_TB_X, TYPE_TB_Y);
  init_tb(_offset_tb, OFFSET_TB_W, OFFSET_TB_H);
  place_text(_offset_tb, OFFSET_TB_X, OFFSET_TB_Y);
  init_tb(_time_tb, TIME_TB_W, TIME_TB_H);
  place(_time_tb, TIME_TB_X, TIME_TB_Y);
  init_tb(_time_unit_tb, TIME_UNIT_TB_W, TIME_UNIT_TB_H);
  _time_unit_tb.set_editable_flag(false);
  place(_time_unit_tb, TIME_UNIT_TB_X, TIME_UNIT_TB_Y);
  show_current_values();
  return 0;
}
