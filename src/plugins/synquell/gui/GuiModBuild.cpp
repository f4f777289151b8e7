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

const int GuiLfo::TYPE_CTRL_X = 27, GuiLfo::TYPE_CTRL_Y = 54;
const int GuiLfo::AMP_CTRL_X = 47, GuiLfo::AMP_CTRL_Y = 48;
const int GuiLfo::PER_CTRL_X = 75, GuiLfo::PER_CTRL_Y = 42;
const int GuiLfo::RESYNC_CTRL_X = 103, GuiLfo::RESYNC_CTRL_Y = 37;
const int GuiLfo::SH_CTRL_X = 131, GuiLfo::SH_CTRL_Y = 33;
const int GuiLfo::SMOOTH_CTRL_X = 159, GuiLfo::SMOOTH_CTRL_Y = 30;
const int GuiLfo::NAME_TB_X = 244, GuiLfo::NAME_TB_Y = 51, GuiLfo::NAME_TB_W = 44, GuiLfo::NAME_TB_H = 10;
const int GuiLfo::VAL_TB_X = 244, GuiLfo::VAL_TB_Y = 62, GuiLfo::VAL_TB_W = 70, GuiLfo::VAL_TB_H = 10;
const int GuiLfo::UNIT_TB_X = 283, GuiLfo::UNIT_TB_Y = 62, GuiLfo::UNIT_TB_W = 27, GuiLfo::UNIT_TB_H = 10;
const int GuiLfo::TEXT_COLOR_NAME = 0xAF623C, GuiLfo::TEXT_COLOR_VAL = 0xCE784C;
const int GuiLfo::NAME_TB_JUSTIFY = 0, GuiLfo::VAL_TB_JUSTIFY = 0, GuiLfo::UNIT_TB_JUSTIFY = 0;

const int GuiModAdsr::ADSR_AMT_CTRL_X = 489, GuiModAdsr::ADSR_AMT_CTRL_Y = 40;
const int GuiModAdsr::ADSR_VELO_CTRL_X = 353, GuiModAdsr::ADSR_VELO_CTRL_Y = 87;
const int GuiModAdsr::ADSR_ATK_CTRL_X = 384, GuiModAdsr::ADSR_ATK_CTRL_Y = 81;
const int GuiModAdsr::ADSR_DCY_CTRL_X = 416, GuiModAdsr::ADSR_DCY_CTRL_Y = 77;
const int GuiModAdsr::ADSR_SUS_LVL_CTRL_X = 450, GuiModAdsr::ADSR_SUS_LVL_CTRL_Y = 74;
const int GuiModAdsr::ADSR_SUS_TIME_CTRL_X = 455, GuiModAdsr::ADSR_SUS_TIME_CTRL_Y = 42;
const int GuiModAdsr::ADSR_RLS_CTRL_X = 484, GuiModAdsr::ADSR_RLS_CTRL_Y = 72;
const int GuiModAdsr::ADSR_NAME_TB_X = 296, GuiModAdsr::ADSR_NAME_TB_Y = 73, GuiModAdsr::ADSR_NAME_TB_W = 31,
          GuiModAdsr::ADSR_NAME_TB_H = 10;
const int GuiModAdsr::ADSR_VAL_TB_X = 257, GuiModAdsr::ADSR_VAL_TB_Y = 84, GuiModAdsr::ADSR_VAL_TB_W = 43,
          GuiModAdsr::ADSR_VAL_TB_H = 10;
const int GuiModAdsr::ADSR_UNIT_TB_X = 301, GuiModAdsr::ADSR_UNIT_TB_Y = 84, GuiModAdsr::ADSR_UNIT_TB_W = 26,
          GuiModAdsr::ADSR_UNIT_TB_H = 10;
const int GuiModAdsr::TEXT_COLOR_NAME = 0xAF623C, GuiModAdsr::TEXT_COLOR_VAL = 0xCE784C;
const int GuiModAdsr::ADSR_NAME_TB_JUSTIFY = 2, GuiModAdsr::ADSR_VAL_TB_JUSTIFY = 2,
          GuiModAdsr::ADSR_UNIT_TB_JUSTIFY = 2;

void place_editor_knob(FBTessalyGui& gui, direzi::Knob& knob, int x, int y) {
  gui.use_ctrl_setup().setup_kn_61(knob);
  knob.set_rel_coord(direzi::Coord2D(x, y));
}

void GuiLfo::setup_type_ctrl(direzi::Switch& ctrl) {
  _gui_ptr->use_ctrl_setup().setup_sw_48(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
}
