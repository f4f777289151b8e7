// The LFO and envelope editors' knobs and waveform switch, with the set-ups of this edition's
// skin (GuiModEdition.h).

#include <GuiLfo.h>
#include <GuiModAdsr.h>

#include <EditorTb.h>
#include <FBTessalyGui.h>
#include <FbtGuiCtrlSetup.h>

#include "direzi/Knob.h"
#include "direzi/Switch.h"

void place_editor_knob(FBTessalyGui& gui, direzi::Knob& knob, int x, int y) {
  (gui.use_ctrl_setup().*GuiModSetups::KNOB)(knob);
  knob.set_rel_coord(direzi::Coord2D(x, y));
}

void GuiLfo::setup_type_ctrl(direzi::Switch& ctrl) {
  (_gui_ptr->use_ctrl_setup().*GuiModSetups::TYPE)(ctrl);
  ctrl.set_rel_coord(direzi::Coord2D(TYPE_CTRL_X, TYPE_CTRL_Y));
}
