#include <GuiEdit.h>

#include <EditorTb.h>
#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>
#include "direzi/TextBox.h"

int GuiEdit::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  setup.setup_pb_232(_copy_pb);
  _copy_pb.set_rel_coord(direzi::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
  setup.setup_pb_233(_paste_pb);
  _paste_pb.set_rel_coord(direzi::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
  return 0;
}

void GuiEdit::setup_param_name_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb, {NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, 1, NAME_COLOR, nullptr, false});
  tb.set_text("12");
}

void GuiEdit::setup_param_val_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb, {VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, 2, VAL_COLOR, nullptr, true});
}

void GuiEdit::setup_param_unit_tb(direzi::TextBox& tb) {
  setup_editor_tb(*_gui_ptr, tb, {UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, 0, UNIT_COLOR, nullptr, false});
}
