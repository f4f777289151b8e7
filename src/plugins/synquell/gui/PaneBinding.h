#pragma once
// The three steps that bind a pane control to its host parameter, for any editor record with
// the members _ctrl, _listener and _mgr (a main-parameter manager): at init the listener
// becomes the control's listener and the window binds the editor (plain, or modulated with its
// LFO and ADSR settings); at build the control takes its place and its meta-control.

#include <FBTessalyGui.h>
#include "direzi/Coord2D.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/MetaControl.h"

#include <cstdint>

template <class E>
void pane_bind_plain(FBTessalyGui& gui, E& ed, int index) {
  ed._ctrl.set_listener(&ed._listener);
  gui.setup_main_param(ed._mgr, ed._listener, index);
  ed._mgr.associate_param();
}

template <class E>
void pane_bind_mod(FBTessalyGui& gui, E& ed, int index) {
  ed._ctrl.set_listener(&ed._listener);
  gui.set_main_mgr_mod(ed._mgr, ed._listener, index);
}

template <class E>
void pane_connect(FBTessalyGui& gui, E& ed, int index) {
  rezi::MetaControlList& mcl = gui.use_mcl();
  if (index >= 0 && std::uint64_t(index) < mcl.size()) {
    mcl[std::uint64_t(index)].connect(ed._ctrl, ed._listener);
  }
}

template <class E>
void pane_place(FBTessalyGui& gui, E& ed, int index, int x, int y, direzi::CtrlGroupItem& group) {
  ed._ctrl.set_rel_coord(direzi::Coord2D(x, y));
  pane_connect(gui, ed, index);
  group.push_back(ed._ctrl);
}
