// The edit section's buttons in this edition's looks and places.
#include <GuiEdit.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"

int GuiEdit::init(FourbrineGui& gui) {
  set_gui(gui);
  gui.setup_pb_116(_copy_pb);
  gui.setup_pb_118(_paste_pb);
  _copy_pb.set_rel_coord(direzi::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
  _paste_pb.set_rel_coord(direzi::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
  return 0;
}
