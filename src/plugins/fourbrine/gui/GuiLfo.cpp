/*
 * Applies the LFO page's look to controls and boxes that belong to the callers; nothing is stored
 * here, so each call stands alone and works on any number of sets.
 */
#include <GuiLfo.h>

#include <FourbrineGui.h>
#include <PageTb.h>
#include "direzi/TextBox.h"

void GuiLfo::setup_per_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, PER_CTRL_X, PER_CTRL_Y); }
void GuiLfo::setup_amp_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, AMP_CTRL_X, AMP_CTRL_Y); }
void GuiLfo::setup_smooth_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, SMOOTH_CTRL_X, SMOOTH_CTRL_Y); }
void GuiLfo::setup_sh_ctrl(direzi::Knob& ctrl) { setup_knob(ctrl, SH_CTRL_X, SH_CTRL_Y); }

// The justification is the boxes' own.
void GuiLfo::setup_tb(direzi::TextBox& tb) { setup_page_tb_style(*use_gui(), tb, TEXT_COLOR, -1); }

// The shared style goes on first, then the box's own place, size and text.
void GuiLfo::setup_name_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, 0, "LFO param name :", false});
}

// Of the three boxes only this one passes true as its last field.
void GuiLfo::setup_val_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, 1, "LFO param val :", true});
}

void GuiLfo::setup_unit_tb(direzi::TextBox& tb) {
  setup_tb(tb);
  setup_page_tb(tb, {UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, 1, "LFO param unit :", false});
}
