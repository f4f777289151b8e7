// The Tess section's place in this edition: every control in the Tess group, the mode name and
// the octave offset shown as text.
#include <GuiTessaly.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

namespace {

constexpr int CGI_TESSALY = 8;

}  // namespace

// The CTRL and TB positions are relative coordinates: place() hands them to set_rel_coord() before
// the control joins the group.
const int GuiTessaly::TYPE_CTRL_X = 69, GuiTessaly::TYPE_CTRL_Y = 149;
const int GuiTessaly::OFFSET_CTRL_X = 35, GuiTessaly::OFFSET_CTRL_Y = 236;
const int GuiTessaly::TIME_CTRL_X = 100, GuiTessaly::TIME_CTRL_Y = 236;
const int GuiTessaly::TYPE_TB_X = 10, GuiTessaly::TYPE_TB_Y = 201, GuiTessaly::TYPE_TB_W = 122,
          GuiTessaly::TYPE_TB_H = 12;
const int GuiTessaly::OFFSET_TB_X = 21, GuiTessaly::OFFSET_TB_Y = 253, GuiTessaly::OFFSET_TB_W = 30,
          GuiTessaly::OFFSET_TB_H = 12;
const int GuiTessaly::TIME_TB_X = 68, GuiTessaly::TIME_TB_Y = 253, GuiTessaly::TIME_TB_W = 41,
          GuiTessaly::TIME_TB_H = 12;
// The unit box starts where the time box ends (68 + 41 = 109) and shares its Y and height, so
// value and unit read as one line. Moving or widening one means adjusting the other.
const int GuiTessaly::TIME_UNIT_TB_X = 109, GuiTessaly::TIME_UNIT_TB_Y = 253, GuiTessaly::TIME_UNIT_TB_W = 25,
          GuiTessaly::TIME_UNIT_TB_H = 12;

// Each control gets its skin or its text box size first, then its position, and is then appended
// to the group. The order of the calls is thus the order in which place() fills the group. The
// result is 0 in every case.
int GuiTessaly::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  direzi::CtrlGroupItem& cgi = _gui_ptr->use_gui_layout().use_cgi(CGI_TESSALY);
  auto place = [&cgi](direzi::ControlInterface& ctrl, int x, int y) {
    ctrl.set_rel_coord(direzi::Coord2D(x, y));
    cgi.push_back(ctrl);
  };
  setup.setup_kn_01f(_mode_knob);
  place(_mode_knob, TYPE_CTRL_X, TYPE_CTRL_Y);
  setup.setup_kn_47b(_offset_knob);
  place(_offset_knob, OFFSET_CTRL_X, OFFSET_CTRL_Y);
  place_menu_ctrls(cgi);
  setup.setup_kn_47b(_time_knob);
  place(_time_knob, TIME_CTRL_X, TIME_CTRL_Y);
  init_tb(_mode_tb, TYPE_TB_W, TYPE_TB_H);
  place(_mode_tb, TYPE_TB_X, TYPE_TB_Y);
  init_tb(_offset_tb, OFFSET_TB_W, OFFSET_TB_H);
  place(_offset_tb, OFFSET_TB_X, OFFSET_TB_Y);
  init_tb(_time_tb, TIME_TB_W, TIME_TB_H);
  place(_time_tb, TIME_TB_X, TIME_TB_Y);
  init_tb(_time_unit_tb, TIME_UNIT_TB_W, TIME_UNIT_TB_H);
  _time_unit_tb.set_editable_flag(false);
  place(_time_unit_tb, TIME_UNIT_TB_X, TIME_UNIT_TB_Y);
  // Comes last, once all four text boxes have been initialised.
  show_current_values();
  return 0;
}
