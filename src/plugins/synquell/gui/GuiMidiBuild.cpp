// The MIDI-modulation section's controls in this edition's skin: a knob for the sensitivity,
// the curve pictures beside a spin, the preset text in light grey.
#include <GuiMidi.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"

const int GuiMidi::NAME_TB_X = 25, GuiMidi::NAME_TB_Y = 6, GuiMidi::NAME_TB_W = 222, GuiMidi::NAME_TB_H = 14;
const int GuiMidi::SRC_CTRL_X = 233, GuiMidi::SRC_CTRL_Y = 61;
const int GuiMidi::SRC_TB_X = 85, GuiMidi::SRC_TB_Y = 66, GuiMidi::SRC_TB_W = 145, GuiMidi::SRC_TB_H = 14;
const int GuiMidi::SENS_CTRL_X = 78, GuiMidi::SENS_CTRL_Y = 38;
const int GuiMidi::SENS_TB_X = 55, GuiMidi::SENS_TB_Y = 51, GuiMidi::SENS_TB_W = 47, GuiMidi::SENS_TB_H = 15;
const int GuiMidi::CURVE_CTRL_X = 150, GuiMidi::CURVE_CTRL_Y = 31;
const int GuiMidi::CURVE_DISP_X = 129, GuiMidi::CURVE_DISP_Y = 23;
const int GuiMidi::PRESET_CTRL_X = 53, GuiMidi::PRESET_CTRL_Y = 81;
const int GuiMidi::SEL_USED_CTRL_X = 233, GuiMidi::SEL_USED_CTRL_Y = 1;
const int GuiMidi::SEL_MODE_CTRL_X = 210, GuiMidi::SEL_MODE_CTRL_Y = 21;
const int GuiMidi::PRESET_TB_X = 75, GuiMidi::PRESET_TB_Y = 85, GuiMidi::PRESET_TB_W = 145, GuiMidi::PRESET_TB_H = 13;

void GuiMidi::init_mcl(int index, rezi::MCGroupMgr& group) {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  NewGroupCtrls<direzi::Knob> c;
  setup.setup_pb_200(*c._src_pb);
  c._src_pb->set_rel_coord(direzi::Coord2D(SRC_CTRL_X, SRC_CTRL_Y));
  setup.setup_sp_11(*c._curve_spin);
  c._curve_spin->set_quick_step(CURVE_STEP);
  c._curve_spin->set_very_quick_step(CURVE_STEP);
  c._curve_spin->set_rel_coord(direzi::Coord2D(CURVE_CTRL_X, CURVE_CTRL_Y));
  setup.setup_kn_60(*c._sens_ptr);
  c._sens_ptr->set_rel_coord(direzi::Coord2D(SENS_CTRL_X, SENS_CTRL_Y));
  place_tb(*c._src_tb_ptr, SRC_TB_X, SRC_TB_Y, SRC_TB_W, SRC_TB_H, false);
  place_tb(*c._sens_tb_ptr, SENS_TB_X, SENS_TB_Y, SENS_TB_W, SENS_TB_H, true);
  c._sens_tb_ptr->set_justification(direzi::TextFrame::Justification(1));
  place_tb(*c._name_tb, NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, false);
  setup.setup_pl_11(*c._curve_pl_ptr);
  c._curve_pl_ptr->set_rel_coord(direzi::Coord2D(CURVE_DISP_X, CURVE_DISP_Y));
  hand_over(index, group, c, gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI));
}

int GuiMidi::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_pb_234(_preset_pb);
  _preset_pb.set_rel_coord(direzi::Coord2D(PRESET_CTRL_X, PRESET_CTRL_Y));
  setup.setup_pb_200(_sel_pb);
  _sel_pb.set_rel_coord(direzi::Coord2D(SEL_USED_CTRL_X, SEL_USED_CTRL_Y));
  setup.setup_ff_75(_sel_mode_ff);
  _sel_mode_ff.set_rel_coord(direzi::Coord2D(SEL_MODE_CTRL_X, SEL_MODE_CTRL_Y));
  place_tb(_preset_tb, PRESET_TB_X, PRESET_TB_Y, PRESET_TB_W, PRESET_TB_H, false);
  _preset_tb.set_font_color(0xE3E5E6);
  show_fixed_ctrls(gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI));
  return 0;
}
