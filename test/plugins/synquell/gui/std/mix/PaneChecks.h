#pragma once
// What the pane tests check of each parameter control: its kind, where it sits, that the skin
// draws that kind of control there, and how its editor is bound.

#include <FbtMainParamMgr.h>
#include <FbtSkinPosStd.h>

#include <string>

#include "StdPaneRig.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "rezi/MainParamMgrBase.h"

namespace stdmix {

enum class Kind { FADER, KNOB, SWITCH, FLIP_FLOP, FILTER_TYPE };

inline bool is_kind(const direzi::ControlInterface* c, Kind k) {
  switch (k) {
    case Kind::FADER: return dynamic_cast<const direzi::Fader*>(c) != nullptr;
    case Kind::KNOB: return dynamic_cast<const direzi::Knob*>(c) != nullptr;
    case Kind::SWITCH: return dynamic_cast<const direzi::Switch*>(c) != nullptr;
    case Kind::FLIP_FLOP: return dynamic_cast<const direzi::FlipFlop*>(c) != nullptr;
    case Kind::FILTER_TYPE: return dynamic_cast<const fb_lib::FilterTypeCtrl*>(c) != nullptr;
  }
  return false;
}

// Whether the skin draws a control of the design at the window position in the pane.
inline bool skin_has(const char* design, int pane, int x, int y) {
  for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
    if (std::string(c._design) == design && c._pane == pane && c._x == x && c._y == y) return true;
  }
  return false;
}

// How the editor of parameter a is bound: modulated (its LFO on a + 1..a + 6 and its envelope on
// a + 7..a + 13), plain (neither), or not at all.
enum class Binding { MODULATED, PLAIN, NONE };

inline Binding binding_of(FBTessalyGui& gui, int a) {
  auto* l = dynamic_cast<rezi::NumParamListenerBase*>(gui.use_mcl()[std::uint64_t(a)].use_listener());
  auto* mgr = (l != nullptr) ? dynamic_cast<FbtMainParamMgr*>(l->use_num_param_mgr()) : nullptr;
  if (mgr == nullptr) return Binding::NONE;
  const rezi::LfoParamMgr& lfo = mgr->use_lfo_mgr();
  const rezi::AdsrParamMgr& adsr = mgr->use_adsr_mgr();
  if (!lfo.has_mod() && !adsr.has_mod()) return Binding::PLAIN;
  for (int s = rezi::LfoParamMgr::ParamType_PER; s <= rezi::LfoParamMgr::ParamType_RESYNC; ++s) {
    if (lfo.get_index(s) <= a || lfo.get_index(s) > a + 6) return Binding::NONE;
  }
  for (int s : {rezi::AdsrParamMgr::ParamType_AMT, rezi::AdsrParamMgr::ParamType_ATK, rezi::AdsrParamMgr::ParamType_RLS,
                rezi::AdsrParamMgr::ParamType_VELO}) {
    if (adsr.get_index(s) < a + 7 || adsr.get_index(s) > a + 13) return Binding::NONE;
  }
  return Binding::MODULATED;
}

// One parameter control of a pane: where it is expected and how it is bound.
struct Placed {
  int param;
  Kind kind;
  const char* design;
  GuiPaneLayout::CgiType item;
  int x, y;  // in the item
  Binding binding;
};

}  // namespace stdmix
