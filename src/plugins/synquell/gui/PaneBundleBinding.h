#pragma once
// Binding of a pane control kept in a rezi::CtrlBundle, which remembers its parameter index:
// the bundle takes the index when its editor is bound at init, and its place and meta-control
// at build.

#include <PaneBinding.h>

template <class B>
void pane_bundle_bind_mod(FBTessalyGui& gui, B& bundle, int index) {
  bundle._param_index = index;
  pane_bind_mod(gui, bundle, index);
}

template <class B>
void pane_bundle_bind_plain(FBTessalyGui& gui, B& bundle, int index) {
  bundle._param_index = index;
  pane_bind_plain(gui, bundle, index);
}

template <class B>
void pane_bundle_place(FBTessalyGui& gui, B& bundle, int x, int y, direzi::CtrlGroupItem& group) {
  pane_place(gui, bundle, bundle._param_index, x, y, group);
}

// Index, place and meta-control, for a control pushed into its group later.
template <class B>
void pane_bundle_seat(FBTessalyGui& gui, B& bundle, int index, int x, int y) {
  bundle._param_index = index;
  bundle._ctrl.set_rel_coord(direzi::Coord2D(x, y));
  pane_connect(gui, bundle, index);
}
