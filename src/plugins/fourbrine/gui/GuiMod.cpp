/*
 * Styles and positions controls that belong to the callers; it keeps no record of them. The knob
 * set-ups hand a coordinate pair to setup_knob, so they differ by position alone. The box set-ups
 * take two steps: setup_tb for the style common to both pages, then setup_page_tb for the
 * rectangle, the legend and the remaining per-box fields.
 */
#include <GuiMod.h>

#include <FourbrineGui.h>
#include <PageTb.h>
#include "direzi/TextBox.h"

void GuiMod::setup_ef_amt_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, EF_AMT_CTRL_X, EF_AMT_CTRL_Y); }
void GuiMod::setup_adsr_amt_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, ADSR_AMT_CTRL_X, ADSR_AMT_CTRL_Y); }
void GuiMod::setup_adsr_atk_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, ADSR_ATK_CTRL_X, ADSR_ATK_CTRL_Y); }
void GuiMod::setup_adsr_dcy_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, ADSR_DCY_CTRL_X, ADSR_DCY_CTRL_Y); }
void GuiMod::setup_adsr_sus_time_ctrl(direzi::Knob& ctrl) {
  setup_knob(ctrl, ADSR_SUS_TIME_CTRL_X, ADSR_SUS_TIME_CTRL_Y);
}
void GuiMod::setup_adsr_sus_lvl_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, ADSR_SUS_LVL_CTRL_X, ADSR_SUS_LVL_CTRL_Y); }
void GuiMod::setup_adsr_rls_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, ADSR_RLS_CTRL_X, ADSR_RLS_CTRL_Y); }

// Both pages' boxes pass through here, so a change of TEXT_COLOR or of the last argument reaches
// all six of them.
void GuiMod::setup_tb(direzi::TextBox& tb) { setup_page_tb_style(*use_gui(), tb, TEXT_COLOR, 1); }

void GuiMod::setup_ef_name_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {EF_NAME_TB_X, EF_NAME_TB_Y, EF_NAME_TB_W, EF_NAME_TB_H, 0, "Ef param name :", false});
}

// Of the three follower boxes, the value box alone passes true in the last field; the ADSR trio
// follows the same pattern.
void GuiMod::setup_ef_val_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {EF_VAL_TB_X, EF_VAL_TB_Y, EF_VAL_TB_W, EF_VAL_TB_H, 1, "Ef param val :", true});
}

void GuiMod::setup_ef_unit_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {EF_UNIT_TB_X, EF_UNIT_TB_Y, EF_UNIT_TB_W, EF_UNIT_TB_H, 1, "Ef param unit :", false});
}

void GuiMod::setup_adsr_name_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {ADSR_NAME_TB_X, ADSR_NAME_TB_Y, ADSR_NAME_TB_W, ADSR_NAME_TB_H, 0, "adsr param name :", false});
}

void GuiMod::setup_adsr_val_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {ADSR_VAL_TB_X, ADSR_VAL_TB_Y, ADSR_VAL_TB_W, ADSR_VAL_TB_H, 1, "adsr param val :", true});
}

void GuiMod::setup_adsr_unit_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {ADSR_UNIT_TB_X, ADSR_UNIT_TB_Y, ADSR_UNIT_TB_W, ADSR_UNIT_TB_H, 1, "adsr param unit :", false});
}
