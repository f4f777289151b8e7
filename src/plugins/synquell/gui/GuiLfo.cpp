/*
 * Sets up the LFO editor's text boxes and knobs by passing this edition's layout constants to two
 * shared helpers, setup_editor_tb() and place_editor_knob(). The controls belong to the caller,
 * and the methods can run in any order once _gui_ptr is set.
 */
#include <GuiLfo.h>

#include <EditorTb.h>
#include "direzi/Knob.h"
#include "direzi/TextBox.h"

void GuiLfo::setup_name_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb,
                  {NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, NAME_TB_JUSTIFY, LFO_TEXT_COLOR_NAME,
                   "LFO param name :", false, LFO_TB_FONT});
}

void GuiLfo::setup_val_tb(direzi::TextBox& tb) {
  setup_editor_tb(
      *_gui_ptr, tb,
      {VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, VAL_TB_JUSTIFY, LFO_TEXT_COLOR_VAL, "LFO param val :", true,
       LFO_TB_FONT});
}

// Uses the value box's text colour constant, so changing that colour affects both boxes but not
// the name.
void GuiLfo::setup_unit_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb,
                  {UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, UNIT_TB_JUSTIFY, LFO_TEXT_COLOR_VAL,
                   "LFO param unit :", false, LFO_TB_FONT});
}

void GuiLfo::setup_amp_ctrl(direzi::Knob& ctrl) {
  place_editor_knob(*_gui_ptr, ctrl, AMP_CTRL_X, AMP_CTRL_Y);
}
// The position is all that sets these knob methods apart; the knob's other set-up is left to the
// helper.
void GuiLfo::setup_per_ctrl(direzi::Knob& ctrl) {
  place_editor_knob(*_gui_ptr, ctrl, PER_CTRL_X, PER_CTRL_Y);
}
void GuiLfo::setup_sh_ctrl(direzi::Knob& ctrl) { place_editor_knob(*_gui_ptr, ctrl, SH_CTRL_X, SH_CTRL_Y); }
void GuiLfo::setup_smooth_ctrl(direzi::Knob& ctrl) {
  place_editor_knob(*_gui_ptr, ctrl, SMOOTH_CTRL_X, SMOOTH_CTRL_Y);
}
void GuiLfo::setup_resync_ctrl(direzi::Knob& ctrl) {
  place_editor_knob(*_gui_ptr, ctrl, RESYNC_CTRL_X, RESYNC_CTRL_Y);
}
