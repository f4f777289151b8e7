#include <GuiEdit.h>

#include <EditorTb.h>
#include "direzi/TextBox.h"

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb,
                  {NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, NAME_TB_JUSTIFY, NAME_COLOR, nullptr, false});
  tb.set_text("12");
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb,
                  {VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, VAL_TB_JUSTIFY, VAL_COLOR, nullptr, true});
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb,
                  {UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, UNIT_TB_JUSTIFY, UNIT_COLOR, nullptr, false});
}
