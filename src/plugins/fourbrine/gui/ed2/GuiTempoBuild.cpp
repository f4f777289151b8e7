// The tempo section's switches in this edition's looks and places. The expert switch stays in
// the tempo group, so it shows while the expert group it controls is hidden.
#include <GuiTempo.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"

int GuiTempo::build() {
  FourbrineGui& gui = *use_gui();
  build_spin_and_tb();
  gui.setup_ff_04_inv(_time_unit_ff);
  gui.setup_ff_04(_freq_unit_ff);
  gui.setup_ff_04(_expert_ff);
  _time_unit_ff.set_rel_coord(direzi::Coord2D(TIME_UNIT_X, TIME_UNIT_Y));
  _freq_unit_ff.set_rel_coord(direzi::Coord2D(FREQ_UNIT_X, FREQ_UNIT_Y));
  _expert_ff.set_rel_coord(direzi::Coord2D(EXPERT_X, EXPERT_Y));
  connect_ctrls();
  direzi::CtrlGroupItem& cgi = *gui.use_tempo_cgi();
  cgi.push_back(_val_tb);
  cgi.push_back(_time_unit_ff);
  cgi.push_back(_freq_unit_ff);
  cgi.push_back(_expert_ff);
  update_ctrls();
  return 0;
}
