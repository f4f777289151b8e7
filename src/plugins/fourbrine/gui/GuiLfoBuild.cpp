// The LFO page's controls in this edition's looks.
#include <GuiLfo.h>

#include <FourbrineGui.h>
#include "direzi/Coord2D.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"

void GuiLfo::setup_type_ctrl(direzi::Switch& ctrl) {
  use_gui()->setup_sw_29(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
}

// All four knobs of the page come through here, so a new look set here changes them together,
// while their places stay separate.
void GuiLfo::setup_knob(direzi::Knob& ctrl, int x, int y) {
  use_gui()->setup_kn_43(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
}
