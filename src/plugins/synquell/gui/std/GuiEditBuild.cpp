// The parameter editor's layout in this edition's skin: the copy and paste buttons and the
// places, colours and justification of the name, value and unit boxes.

#include <GuiEdit.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>

const int GuiEdit::COPY_CTRL_X = 143, GuiEdit::COPY_CTRL_Y = 24;
const int GuiEdit::PASTE_CTRL_X = 143, GuiEdit::PASTE_CTRL_Y = 42;
const int GuiEdit::NAME_TB_X = 17, GuiEdit::NAME_TB_Y = 83, GuiEdit::NAME_TB_W = 165, GuiEdit::NAME_TB_H = 13;
const int GuiEdit::VAL_TB_X = 17, GuiEdit::VAL_TB_Y = 96, GuiEdit::VAL_TB_W = 90, GuiEdit::VAL_TB_H = 13;
const int GuiEdit::UNIT_TB_X = 107, GuiEdit::UNIT_TB_Y = 96, GuiEdit::UNIT_TB_W = 75, GuiEdit::UNIT_TB_H = 13;
const long GuiEdit::NAME_COLOR = 0x101808, GuiEdit::VAL_COLOR = 0x101808, GuiEdit::UNIT_COLOR = 0x101808;
const int GuiEdit::NAME_TB_JUSTIFY = 1, GuiEdit::VAL_TB_JUSTIFY = 1, GuiEdit::UNIT_TB_JUSTIFY = 1;

int GuiEdit::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  setup.setup_pb_103(_copy_pb);
  _copy_pb.set_rel_coord(direzi::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
  setup.setup_pb_105(_paste_pb);
  _paste_pb.set_rel_coord(direzi::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
  return 0;
}
