#pragma once
// How the sections of both editions bind a control to its parameter, build its numeric editor
// and drop a selection; for the sections' sources only.

#include <OrbitladsGui.h>

#include "direzi/ControlInterface.h"
#include "direzi/Switch.h"
#include "rezi/DspInterface.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControl.h"
#include "tapfellows/gui/NumericParamMgr.h"

namespace tapfellows_sections {

template <class P>
void place(direzi::ControlInterface& c, const P& p) {
  c.set_rel_coord(direzi::Coord2D(p.x, p.y));
}
inline void set_box(direzi::ControlInterface& c, int l, int t, int r, int b) { c.set_box(direzi::Rect(l, t, r, b)); }

// Binds a control to parameter index through its listener and the editor's meta-control list.
inline void bind(OrbitladsGui& gui, direzi::ControlInterface& ctrl, rezi::ListenerBase& listener, int index) {
  listener.associate_param(index, gui.get_dsp()->get_param_ref(index));
  listener.set_host(*gui.get_host());
  listener.set_meta_list(gui.use_mcl());
  gui.use_mcl()[std::uint64_t(index)].connect(ctrl, listener);
}

// The numeric editor of the parameter at index, with its LFO at the next three indexes.
inline void build_mgr(OrbitladsGui& gui, NumericParamMgr& mgr, int index) {
  mgr.build();
  if (mgr.has_lfo()) {
    rezi::DspInterface& dsp = *gui.get_dsp();
    mgr.associate_lfo_param(dsp.get_param_ref(index + 1), dsp.get_param_ref(index + 2), dsp.get_param_ref(index + 3));
  }
}

inline void init_mgr(OrbitladsGui& gui, NumericParamMgr& mgr, NumValListenerInterface& listener, int index, bool lfo) {
  if (lfo) {
    mgr.init(gui.use_gui_param(), index, listener, index + 1, index + 2, index + 3);
  } else {
    mgr.init(gui.use_gui_param(), index, listener, -1, -1, -1);
  }
}

// A switch whose positions are consecutive table pictures from first_0, each moved to its hot
// point (hot[k].x, hot[k].y), over the graduation picture.
template <class P>
void setup_grid_switch(const OrbitladsGui& gui, direzi::Switch& sw, const char* graduation_0, const char* first_0,
                       const P* hot, int nbr) {
  sw.set_graduation_pic(gui.get_pic(graduation_0));
  sw.set_nbr_buttons(nbr);
  const long first = gui.get_pic_index(first_0);
  for (int p = 0; p < nbr; ++p) {
    direzi::Picture pic = gui.get_pic(first < 0 ? -1 : first + p);
    pic.set_hot(direzi::Coord2D(hot[p].x, hot[p].y));
    sw.set_button_pic(p, pic);
  }
}

inline void deactivate_unless(direzi::ControlInterface& c, const direzi::ControlInterface* keep) {
  if (&c != keep && c.is_activated()) c.deactivate();
}

inline OrbitladsGui* gui_of(const NumericParamMgr* mgr) {
  GuiParam* section = mgr != nullptr ? mgr->use_gui_param() : nullptr;
  return section != nullptr ? section->use_gui() : nullptr;
}

}  // namespace tapfellows_sections
