// The tempo section's switches in this edition's looks and places; the expert switch sits in
// the expert group, which it shows and hides.
#include <GuiTempo.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"

int GuiTempo::build() {
  FourbrineGui& gui = *use_gui();
  build_spin_and_tb();
  gui.setup_ff_44(_time_unit_ff, true);
  gui.setup_ff_44(_freq_unit_ff, false);
  gui.setup_ff_45(_expert_ff);
  _time_unit_ff.set_rel_coord(direzi::Coord2D(TIME_UNIT_X, TIME_UNIT_Y));
  _freq_unit_ff.set_rel_coord(direzi::Coord2D(FREQ_UNIT_X, FREQ_UNIT_Y));
  _expert_ff.set_rel_coord(direzi::Coord2D(EXPERT_X, EXPERT_Y));
  connect_ctrls();
  gui.use_tempo_cgi()->push_back(_val_tb);
  gui.use_tempo_cgi()->push_back(_time_unit_ff);
  gui.use_tempo_cgi()->push_back(_freq_unit_ff);
  gui.use_expert_cgi()->push_back(_expert_ff);
  update_ctrls();
  return 0;
}
