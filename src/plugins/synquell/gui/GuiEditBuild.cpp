// The parameter editor's layout in this edition's skin: the copy and paste buttons and the
// places, colours and justification of the name, value and unit boxes.

#include <GuiEdit.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>

const int GuiEdit::COPY_CTRL_X = 378, GuiEdit::COPY_CTRL_Y = 10;
const int GuiEdit::PASTE_CTRL_X = 410, GuiEdit::PASTE_CTRL_Y = 0;
const int GuiEdit::NAME_TB_X = 204, GuiEdit::NAME_TB_Y = 23, GuiEdit::NAME_TB_W = 165,
          GuiEdit::NAME_TB_H = 13;
const int GuiEdit::VAL_TB_X = 204, GuiEdit::VAL_TB_Y = 35, GuiEdit::VAL_TB_W = 86, GuiEdit::VAL_TB_H = 13;
const int GuiEdit::UNIT_TB_X = 294, GuiEdit::UNIT_TB_Y = 35, GuiEdit::UNIT_TB_W = 75, GuiEdit::UNIT_TB_H = 13;
const long GuiEdit::NAME_COLOR = 0x3F3F3F, GuiEdit::VAL_COLOR = 0x666666, GuiEdit::UNIT_COLOR = 0x666666;
const int GuiEdit::NAME_TB_JUSTIFY = 1, GuiEdit::VAL_TB_JUSTIFY = 2, GuiEdit::UNIT_TB_JUSTIFY = 0;

int GuiEdit::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  setup.setup_pb_232(_copy_pb);
  _copy_pb.set_rel_coord(direzi::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
  setup.setup_pb_233(_paste_pb);
  _paste_pb.set_rel_coord(direzi::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
  return 0;
}
