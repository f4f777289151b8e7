#include <GuiEdit.h>

#include <EditorTb.h>
#include "direzi/CtrlGroupItem.h"
#include "direzi/TextBox.h"

const char* const GuiEdit::IDLE_NAME_0 = "No parameter selected";
const char* const GuiEdit::IDLE_VAL_0 = "-";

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

void GuiEdit::show_idle_boxes(direzi::CtrlGroupItem& group) {
  if (_idle_group_ptr != nullptr) return;
  setup_param_name_tb(_idle_name_tb);
  _idle_name_tb.set_text(IDLE_NAME_0);
  setup_param_val_tb(_idle_val_tb);
  _idle_val_tb.set_editable_flag(false);
  _idle_val_tb.set_text(IDLE_VAL_0);
  setup_param_unit_tb(_idle_unit_tb);
  _idle_unit_tb.set_text(IDLE_VAL_0);
  for (direzi::TextBox* tb : {&_idle_name_tb, &_idle_val_tb, &_idle_unit_tb}) group.push_back(*tb);
  group.refresh_child_coord();
  _idle_group_ptr = &group;
}

void GuiEdit::hide_idle_boxes() {
  if (_idle_group_ptr == nullptr) return;
  for (direzi::TextBox* tb : {&_idle_name_tb, &_idle_val_tb, &_idle_unit_tb}) _idle_group_ptr->erase(*tb);
  _idle_group_ptr->invalidate_all();
  _idle_group_ptr = nullptr;
}
