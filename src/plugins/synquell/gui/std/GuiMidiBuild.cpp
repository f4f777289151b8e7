// The MIDI-modulation section's controls in this edition's skin: a fader for the sensitivity
// with its value text left-aligned, small push buttons for the source, the selector and the
// presets, and the preset text in the default dark colour.
#include <GuiMidi.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>

#include "direzi/CtrlGroupItem.h"
#include "direzi/Fader.h"

// All places are relative to the parameter MIDI group, to which both init_mcl and build add their
// controls.
const int GuiMidi::NAME_TB_X = 54, GuiMidi::NAME_TB_Y = 5, GuiMidi::NAME_TB_W = 242, GuiMidi::NAME_TB_H = 15;
const int GuiMidi::SRC_CTRL_X = 49, GuiMidi::SRC_CTRL_Y = 38;
const int GuiMidi::SRC_TB_X = 54, GuiMidi::SRC_TB_Y = 27, GuiMidi::SRC_TB_W = 106, GuiMidi::SRC_TB_H = 15;
const int GuiMidi::SENS_CTRL_X = 298, GuiMidi::SENS_CTRL_Y = 26;
// The value text ends at x 257 + 32 = 289, 9 pixels before the fader at 298.
const int GuiMidi::SENS_TB_X = 257, GuiMidi::SENS_TB_Y = 41, GuiMidi::SENS_TB_W = 32, GuiMidi::SENS_TB_H = 15;
const int GuiMidi::CURVE_CTRL_X = 188, GuiMidi::CURVE_CTRL_Y = 47;
const int GuiMidi::CURVE_DISP_X = 195, GuiMidi::CURVE_DISP_Y = 23;
const int GuiMidi::PRESET_CTRL_X = 319, GuiMidi::PRESET_CTRL_Y = 37;
const int GuiMidi::SEL_USED_CTRL_X = 293, GuiMidi::SEL_USED_CTRL_Y = 4;
const int GuiMidi::SEL_MODE_CTRL_X = 318, GuiMidi::SEL_MODE_CTRL_Y = 9;
const int GuiMidi::PRESET_TB_X = 343, GuiMidi::PRESET_TB_Y = 40, GuiMidi::PRESET_TB_W = 130, GuiMidi::PRESET_TB_H = 13;

// Makes the controls of one modulation group: each is dressed and placed first, then the whole set
// is handed over with its group. The places don't depend on index, so the controls of every group
// lie on the same spots.
void GuiMidi::init_mcl(int index, rezi::MCGroupMgr& group) {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  // The template argument is the type of the sensitivity control and has to suit setup_fd_32
  // below.
  NewGroupCtrls<direzi::Fader> c;
  setup.setup_pb_106(*c._src_pb);
  c._src_pb->set_rel_coord(direzi::Coord2D(SRC_CTRL_X, SRC_CTRL_Y));
  // The set-up's steps are for other spins: here one curve per step.
  setup.setup_sp_07(*c._curve_spin);
  // Must come after the set-up, which would otherwise put its own steps back. With both set to
  // CURVE_STEP, fast turning skips no curve.
  c._curve_spin->set_quick_step(CURVE_STEP);
  c._curve_spin->set_very_quick_step(CURVE_STEP);
  c._curve_spin->set_rel_coord(direzi::Coord2D(CURVE_CTRL_X, CURVE_CTRL_Y));
  setup.setup_fd_32(*c._sens_ptr);
  c._sens_ptr->set_rel_coord(direzi::Coord2D(SENS_CTRL_X, SENS_CTRL_Y));
  place_tb(*c._src_tb_ptr, SRC_TB_X, SRC_TB_Y, SRC_TB_W, SRC_TB_H, false);
  place_tb(*c._sens_tb_ptr, SENS_TB_X, SENS_TB_Y, SENS_TB_W, SENS_TB_H, true);
  place_tb(*c._name_tb, NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, false);
  setup.setup_pl_03(*c._curve_pl_ptr);
  c._curve_pl_ptr->set_rel_coord(direzi::Coord2D(CURVE_DISP_X, CURVE_DISP_Y));
  // Comes last, so the layout group receives controls that already have their look and place.
  hand_over(index, group, c, gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI));
}

// Builds the controls that exist once for the section, whatever the number of modulation groups;
// those of a single group come from init_mcl. Needs the window object in _gui_ptr.
int GuiMidi::build() {
  FBTessalyGui& gui = *_gui_ptr;
  FbtGuiCtrlSetup& setup = gui.use_ctrl_setup();
  setup.setup_pb_106(_preset_pb);
  _preset_pb.set_rel_coord(direzi::Coord2D(PRESET_CTRL_X, PRESET_CTRL_Y));
  setup.setup_pb_106(_sel_pb);
  _sel_pb.set_rel_coord(direzi::Coord2D(SEL_USED_CTRL_X, SEL_USED_CTRL_Y));
  setup.setup_ff_04(_sel_mode_ff);
  _sel_mode_ff.set_rel_coord(direzi::Coord2D(SEL_MODE_CTRL_X, SEL_MODE_CTRL_Y));
  place_tb(_preset_tb, PRESET_TB_X, PRESET_TB_Y, PRESET_TB_W, PRESET_TB_H, false);
  // The controls go into the layout group only after all of them, the preset text included, have
  // been placed.
  show_fixed_ctrls(gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_PARAM_MIDI));
  return 0;
}
