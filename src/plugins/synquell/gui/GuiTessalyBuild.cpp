// The Tess section's place in this edition: the knobs and the time texts in the top band; the
// mode and offset texts are bound but not shown.
#include <GuiTessaly.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

namespace {

constexpr int GROUP_TOP_BAND = 2;

}  // namespace

const int GuiTessaly::TYPE_CTRL_X = 759, GuiTessaly::TYPE_CTRL_Y = 84;
const int GuiTessaly::OFFSET_CTRL_X = 764, GuiTessaly::OFFSET_CTRL_Y = 34;
const int GuiTessaly::TIME_CTRL_X = 813, GuiTessaly::TIME_CTRL_Y = 95;
const int GuiTessaly::TYPE_TB_X = 604, GuiTessaly::TYPE_TB_Y = 116, GuiTessaly::TYPE_TB_W = 120,
          GuiTessaly::TYPE_TB_H = 12;
const int GuiTessaly::OFFSET_TB_X = 0, GuiTessaly::OFFSET_TB_Y = 0, GuiTessaly::OFFSET_TB_W = 1,
          GuiTessaly::OFFSET_TB_H = 1;
const int GuiTessaly::TIME_TB_X = 783, GuiTessaly::TIME_TB_Y = 125, GuiTessaly::TIME_TB_W = 34,
          GuiTessaly::TIME_TB_H = 17;
const int GuiTessaly::TIME_UNIT_TB_X = 820, GuiTessaly::TIME_UNIT_TB_Y = 125, GuiTessaly::TIME_UNIT_TB_W = 25,
          GuiTessaly::TIME_UNIT_TB_H = 17;

int GuiTessaly::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  direzi::CtrlGroupItem& top = _gui_ptr->use_gui_layout().use_cgi(GROUP_TOP_BAND);
  auto place = [&top](direzi::ControlInterface& ctrl, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    top.push_back(ctrl);
  };
  setup.setup_kn_58(_mode_knob);
  place(_mode_knob, TYPE_CTRL_X, TYPE_CTRL_Y);
  setup.setup_kn_56(_offset_knob, false);
  place(_offset_knob, OFFSET_CTRL_X, OFFSET_CTRL_Y);
  place_menu_ctrls(top);
  setup.setup_kn_56(_time_knob, false);
  place(_time_knob, TIME_CTRL_X, TIME_CTRL_Y);
  init_tb(_mode_tb, TYPE_TB_W, TYPE_TB_H);
  _mode_tb.set_rel_coord(direzi::Coord2D(TYPE_TB_X, TYPE_TB_Y));
  init_tb(_offset_tb, OFFSET_TB_W, OFFSET_TB_H);
  _offset_tb.set_rel_coord(direzi::Coord2D(OFFSET_TB_X, OFFSET_TB_Y));
  init_tb(_time_tb, TIME_TB_W, TIME_TB_H);
  place(_time_tb, TIME_TB_X, TIME_TB_Y);
  init_tb(_time_unit_tb, TIME_UNIT_TB_W, TIME_UNIT_TB_H);
  _time_unit_tb.set_editable_flag(false);
  place(_time_unit_tb, TIME_UNIT_TB_X, TIME_UNIT_TB_Y);
  show_current_values();
  return 0;
}
