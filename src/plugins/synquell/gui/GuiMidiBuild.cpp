// The MIDI-modulation section's controls, with the places, set-ups and text looks of this
// edition's skin (GuiMidiEdition.h). The curve spin steps one curve at a time in both.

#include <GuiMidi.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"

// Creates and places one parameter's seven controls. The typed pointers in c serve the set-up
// calls, while its GroupCtrls base holds the ownership; c ends with this function, so the controls
// live on through the shared pointers that hand_over() gives to the group.
void GuiMidi::init_mcl(int index, rezi::MCGroupMgr& group) {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  NewGroupCtrls<GuiMidiSetups::SensCtrl> c;
  (setup.*GuiMidiSetups::SRC)(*c._src_pb);
  c._src_pb->set_rel_coord(direzi::Coord2D(SRC_CTRL_X, SRC_CTRL_Y));
  (setup.*GuiMidiSetups::CURVE_SPIN)(*c._curve_spin);
  // 26 curves have 25 gaps between them and 1 / 25 = 0.04, so either quick step moves by one
  // curve.
  c._curve_spin->set_quick_step(CURVE_STEP);
  c._curve_spin->set_very_quick_step(CURVE_STEP);
  c._curve_spin->set_rel_coord(direzi::Coord2D(CURVE_CTRL_X, CURVE_CTRL_Y));
  (setup.*GuiMidiSetups::SENS)(*c._sens_ptr);
  c._sens_ptr->set_rel_coord(direzi::Coord2D(SENS_CTRL_X, SENS_CTRL_Y));
  place_tb(*c._src_tb_ptr, SRC_TB_X, SRC_TB_Y, SRC_TB_W, SRC_TB_H, false);
  place_tb(*c._sens_tb_ptr, SENS_TB_X, SENS_TB_Y, SENS_TB_W, SENS_TB_H, true);
  // Has to follow place_tb(), whose init_tb() call sets the justification to 0.
  c._sens_tb_ptr->set_justification(direzi::TextFrame::Justification(SENS_TB_JUSTIFY));
  place_tb(*c._name_tb, NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, false);
  (setup.*GuiMidiSetups::CURVE_PL)(*c._curve_pl_ptr);
  c._curve_pl_ptr->set_rel_coord(direzi::Coord2D(CURVE_DISP_X, CURVE_DISP_Y));
  hand_over(index, group, c, gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI));
}

// Needs init() first, for _gui_ptr and for the groups of which show_fixed_ctrls() selects one. The
// font colour is set after place_tb() because init_tb() sets its own.
int GuiMidi::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  (setup.*GuiMidiSetups::PRESET)(_preset_pb);
  _preset_pb.set_rel_coord(direzi::Coord2D(PRESET_CTRL_X, PRESET_CTRL_Y));
  (setup.*GuiMidiSetups::SEL)(_sel_pb);
  _sel_pb.set_rel_coord(direzi::Coord2D(SEL_USED_CTRL_X, SEL_USED_CTRL_Y));
  (setup.*GuiMidiSetups::SEL_MODE)(_sel_mode_ff);
  _sel_mode_ff.set_rel_coord(direzi::Coord2D(SEL_MODE_CTRL_X, SEL_MODE_CTRL_Y));
  place_tb(_preset_tb, PRESET_TB_X, PRESET_TB_Y, PRESET_TB_W, PRESET_TB_H, false);
  _preset_tb.set_font_color(PRESET_TB_COLOR);
  show_fixed_ctrls(gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI));
  return 0;
}
