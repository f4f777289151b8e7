// The LFO and envelope editors' layout in this edition's skin: the places of their knobs and of
// the waveform switch with the skin of each, and the places, colours and justification of their
// name, value and unit boxes.

#include <GuiLfo.h>
#include <GuiModAdsr.h>

#include <EditorTb.h>
#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>

#include "direzi/Knob.h"
#include "direzi/Switch.h"

// These out-of-class definitions give values that the class declaration leaves open, so other
// source files can read the members but not use them as constant expressions. The literal
// initialisers make them constant-initialised, ready before any dynamic initialiser runs.
const int GuiLfo::TYPE_CTRL_X = 110, GuiLfo::TYPE_CTRL_Y = 70;
const int GuiLfo::AMP_CTRL_X = 14, GuiLfo::AMP_CTRL_Y = 103;
// The four controls of this row share one height and lie 24 pixels apart: 27, 51, 75 and 99.
const int GuiLfo::PER_CTRL_X = 27, GuiLfo::PER_CTRL_Y = 77;
const int GuiLfo::RESYNC_CTRL_X = 51, GuiLfo::RESYNC_CTRL_Y = 77;
const int GuiLfo::SH_CTRL_X = 75, GuiLfo::SH_CTRL_Y = 77;
const int GuiLfo::SMOOTH_CTRL_X = 99, GuiLfo::SMOOTH_CTRL_Y = 77;
// The name box covers x 16 to 53 and the value box 38 to 103, so they share 15 pixels; the unit
// box starts 4 pixels after the value box.
const int GuiLfo::NAME_TB_X = 16, GuiLfo::NAME_TB_Y = 53, GuiLfo::NAME_TB_W = 37, GuiLfo::NAME_TB_H = 12;
const int GuiLfo::VAL_TB_X = 38, GuiLfo::VAL_TB_Y = 53, GuiLfo::VAL_TB_W = 65, GuiLfo::VAL_TB_H = 12;
const int GuiLfo::UNIT_TB_X = 107, GuiLfo::UNIT_TB_Y = 53, GuiLfo::UNIT_TB_W = 27, GuiLfo::UNIT_TB_H = 12;
const int GuiLfo::TEXT_COLOR_NAME = 0xFFDC38, GuiLfo::TEXT_COLOR_VAL = 0xFFDC38;
const int GuiLfo::NAME_TB_JUSTIFY = 0, GuiLfo::VAL_TB_JUSTIFY = 2, GuiLfo::UNIT_TB_JUSTIFY = 2;

const int GuiModAdsr::ADSR_AMT_CTRL_X = 17, GuiModAdsr::ADSR_AMT_CTRL_Y = 103;
const int GuiModAdsr::ADSR_VELO_CTRL_X = 89, GuiModAdsr::ADSR_VELO_CTRL_Y = 103;
// Five controls share this row, so the step is 23 pixels: 30, 53, 76, 99 and 122.
const int GuiModAdsr::ADSR_ATK_CTRL_X = 30, GuiModAdsr::ADSR_ATK_CTRL_Y = 77;
const int GuiModAdsr::ADSR_DCY_CTRL_X = 53, GuiModAdsr::ADSR_DCY_CTRL_Y = 77;
const int GuiModAdsr::ADSR_SUS_LVL_CTRL_X = 76, GuiModAdsr::ADSR_SUS_LVL_CTRL_Y = 77;
const int GuiModAdsr::ADSR_SUS_TIME_CTRL_X = 99, GuiModAdsr::ADSR_SUS_TIME_CTRL_Y = 77;
const int GuiModAdsr::ADSR_RLS_CTRL_X = 122, GuiModAdsr::ADSR_RLS_CTRL_Y = 77;
const int GuiModAdsr::ADSR_NAME_TB_X = 17, GuiModAdsr::ADSR_NAME_TB_Y = 53, GuiModAdsr::ADSR_NAME_TB_W = 48,
          GuiModAdsr::ADSR_NAME_TB_H = 12;
const int GuiModAdsr::ADSR_VAL_TB_X = 65, GuiModAdsr::ADSR_VAL_TB_Y = 53, GuiModAdsr::ADSR_VAL_TB_W = 39,
          GuiModAdsr::ADSR_VAL_TB_H = 12;
const int GuiModAdsr::ADSR_UNIT_TB_X = 108, GuiModAdsr::ADSR_UNIT_TB_Y = 53, GuiModAdsr::ADSR_UNIT_TB_W = 26,
          GuiModAdsr::ADSR_UNIT_TB_H = 12;
const int GuiModAdsr::TEXT_COLOR_NAME = 0xFFDC38, GuiModAdsr::TEXT_COLOR_VAL = 0xFFDC38;
const int GuiModAdsr::ADSR_NAME_TB_JUSTIFY = 0, GuiModAdsr::ADSR_VAL_TB_JUSTIFY = 2, GuiModAdsr::ADSR_UNIT_TB_JUSTIFY = 2;

// Sets only skin and place; adding the knob to a group and binding it to a parameter stay with the
// caller.
void place_editor_knob(FBTessalyGui& gui, direzi::Knob& knob, int x, int y) {
  gui.use_ctrl_setup().setup_kn_49(knob);
  knob.set_rel_coord(direzi::Coord2D(x, y));
}

// Reads the skin through _gui_ptr without a check, so the pointer must be set before this call.
void GuiLfo::setup_type_ctrl(direzi::Switch& ctrl) {
  _gui_ptr->use_ctrl_setup().setup_sw_42(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
}
