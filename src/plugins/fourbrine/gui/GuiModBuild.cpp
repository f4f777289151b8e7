// The modulation pages' controls in this edition's looks.
#include <GuiMod.h>

#include <FourbrineGui.h>
#include "direzi/Coord2D.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"

// The two source switches have separate looks, sw_24 here and sw_25 for the ADSR.
void GuiMod::setup_ef_src_ctrl(direzi::Switch& ctrl) {
  use_gui()->setup_sw_24(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(EF_SRC_CTRL_X, EF_SRC_CTRL_Y));
}

void GuiMod::setup_adsr_src_ctrl(direzi::Switch& ctrl) {
  use_gui()->setup_sw_25(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(ADSR_SRC_CTRL_X, ADSR_SRC_CTRL_Y));
}

// All seven knobs of both pages come through here, so another look replaces them all together.
void GuiMod::setup_knob(direzi::Knob& ctrl, int x, int y) {
  use_gui()->setup_kn_43(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(x, y));
}
