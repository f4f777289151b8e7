// The parameter editor's copy and paste buttons, with the set-ups and places of this edition's
// skin (GuiEditEdition.h).

#include <GuiEdit.h>

#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>

int GuiEdit::build() {
  FbtGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
  (setup.*GuiEditSetups::COPY)(_copy_pb);
  _copy_pb.set_rel_coord(direzi::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
  (setup.*GuiEditSetups::PASTE)(_paste_pb);
  _paste_pb.set_rel_coord(direzi::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
  return 0;
}
