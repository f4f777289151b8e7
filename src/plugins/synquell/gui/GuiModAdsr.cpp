/*
 * Sets up the envelope editor's text boxes and knobs, which the caller supplies one at a time. The
 * boxes go through setup_editor_tb() and the knobs through place_editor_knob(), with positions
 * from the edition's constants. Every method dereferences _gui_ptr, so the part must have its gui
 * before the first call.
 */
#include <GuiModAdsr.h>

#include <EditorTb.h>
#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include "direzi/Knob.h"
#include "direzi/TextBox.h"

void GuiModAdsr::setup_adsr_name_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb, {ADSR_NAME_TB_X, ADSR_NAME_TB_Y, ADSR_NAME_TB_W, ADSR_NAME_TB_H, 2, TEXT_COLOR_NAME,
                                  "ADSR parameter name:", false});
}

void GuiModAdsr::setup_adsr_val_tb(direzi::TextBox& tb) {
  // The final true is what lets this box take typing; the name and unit boxes pass false.
  setup_editor_tb(*_gui_ptr, tb, {ADSR_VAL_TB_X, ADSR_VAL_TB_Y, ADSR_VAL_TB_W, ADSR_VAL_TB_H, 2, TEXT_COLOR_VAL,
                                  "ADSR parameter value:", true});
}

void GuiModAdsr::setup_adsr_unit_tb(direzi::TextBox& tb) {
  // Sits just right of the value box, which spans 257 + 43 = 300 on the same row; this one starts
  // at 301, so a wider value box would overlap it.
  setup_editor_tb(*_gui_ptr, tb, {ADSR_UNIT_TB_X, ADSR_UNIT_TB_Y, ADSR_UNIT_TB_W, ADSR_UNIT_TB_H, 2, TEXT_COLOR_VAL,
                                  "ADSR parameter unit:", false});
}

void GuiModAdsr::setup_adsr_amt_ctrl(direzi::Knob& ctrl) { place_editor_knob(*_gui_ptr, ctrl, ADSR_AMT_CTRL_X, ADSR_AMT_CTRL_Y); }
void GuiModAdsr::setup_adsr_atk_ctrl(direzi::Knob& ctrl) { place_editor_knob(*_gui_ptr, ctrl, ADSR_ATK_CTRL_X, ADSR_ATK_CTRL_Y); }
void GuiModAdsr::setup_adsr_dcy_ctrl(direzi::Knob& ctrl) { place_editor_knob(*_gui_ptr, ctrl, ADSR_DCY_CTRL_X, ADSR_DCY_CTRL_Y); }
void GuiModAdsr::setup_adsr_sus_time_ctrl(direzi::Knob& ctrl) {
  place_editor_knob(*_gui_ptr, ctrl, ADSR_SUS_TIME_CTRL_X, ADSR_SUS_TIME_CTRL_Y);
}
void GuiModAdsr::setup_adsr_sus_lvl_ctrl(direzi::Knob& ctrl) {
  place_editor_knob(*_gui_ptr, ctrl, ADSR_SUS_LVL_CTRL_X, ADSR_SUS_LVL_CTRL_Y);
}
void GuiModAdsr::setup_adsr_rls_ctrl(direzi::Knob& ctrl) { place_editor_knob(*_gui_ptr, ctrl, ADSR_RLS_CTRL_X, ADSR_RLS_CTRL_Y); }
void GuiModAdsr::setup_adsr_velo_ctrl(direzi::Knob& ctrl) { place_editor_knob(*_gui_ptr, ctrl, ADSR_VELO_CTRL_X, ADSR_VELO_CTRL_Y); }
