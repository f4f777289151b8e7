#pragma once
// The editors of the multi-band effect wired as the window object's set-up wires them, on
// toolkit controls in a test window over the effect's real DSP object: the window's groups, the
// meta-control list, a host bridge that applies what it is sent, the two master managers, and a
// recording stand-in for the oscilloscope section.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <FourbMainParamMgr.h>
#include <OscilloMgrInterface.h>
#include "../FourbrineRig.h"
#include "basic/SharedPtr.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TextBox.h"
#include "fourbrine/FourbrineDsp.h"
#include "fourbrine/FullFourbParamBase.h"
#include "lib/rezi/ParamTestSupport.h"
#include "rezi/MainParamMgrBase.h"
#include "rezi/MetaControl.h"
#include "rezi/ModParamMgr.h"
#include "support/direzi/TestWindow.h"

namespace fourbrine::test {

// A knob that counts the highlight levels pushed to it.
class HighlightKnob : public direzi::Knob {
public:
  void do_highlight(int index, float level) override {
    Knob::do_highlight(index, level);
    if (index == 0) pushes.push_back(level);
  }
  std::vector<float> pushes;
};

// Records what the main editors ask of the oscilloscope, and lets a test look at the window
// at that moment.
class ScopeLog : public OscilloMgrInterface {
public:
  struct Call {
    std::string what;
    FullFourbParamBase* param;
  };
  void select(FullFourbParamBase* p) override {
    calls.push_back({"select", p});
    if (on_call) on_call();
  }
  void unselect(FullFourbParamBase* p) override {
    calls.push_back({"unselect", p});
    if (on_call) on_call();
  }
  std::vector<Call> calls;
  std::function<void()> on_call;
};

inline std::vector<const direzi::ControlInterface*> content(const direzi::CtrlGroupItem& g) {
  std::vector<const direzi::ControlInterface*> v;
  for (int i = 0; i < g.get_nbr_controls(); ++i) v.push_back(&g.use_ctrl(i));
  return v;
}

using TbPtr = basic::SharedPtr<direzi::TextBox>;
using CtrlPtr = basic::SharedPtr<direzi::ControlInterface>;
using ListenerPtr = basic::SharedPtr<rezi::NumParamListenerBase>;

// One sub-editor slot's control and boxes, kept here to look at them.
struct SlotSet {
  CtrlPtr ctrl;
  TbPtr name{new direzi::TextBox};
  TbPtr val{new direzi::TextBox};
  TbPtr unit{new direzi::TextBox};
  rezi::NumParamListenerBase* listener = nullptr;
};

// One main parameter's editor with its control, boxes and, when modulatable, every slot.
struct MainSet {
  HighlightKnob knob;
  rezi::MainParamCtrlListener listener;
  TbPtr name{new direzi::TextBox};
  TbPtr val{new direzi::TextBox};
  TbPtr unit{new direzi::TextBox};
  FourbMainParamMgr mgr;
  std::vector<SlotSet> lfo, ef, adsr;
  int index = -1;
  ~MainSet() {
    for (auto* v : {&lfo, &ef, &adsr}) {
      for (SlotSet& s : *v) s.ctrl->set_listener(nullptr);
    }
  }
};

class EditorFixture : public ::testing::Test {
protected:
  EditorFixture() {
    for (direzi::CtrlGroupItem* g : {&main_cgi, &edit_cgi, &lfo_cgi, &ef_cgi, &adsr_cgi, &expert_cgi}) root.push_back(*g);
    win.set_ctrl_group_root(root);
    root.refresh_coord(direzi::Coord2D(0, 0));
    mcl.resize(std::uint64_t(rig.dsp.get_nbr_param()));
    bridge.mcl = &mcl;
    for (int i = 0; i < rig.dsp.get_nbr_param(); ++i) bridge.params.push_back(&rig.dsp.get_param_ref(i));
    for (rezi::MasterMgr2* m : {&master, &block_master}) {
      m->set_mcl_ptr(&mcl);
      m->set_host_gui_ptr(&bridge);
      m->set_dsp(rig.dsp);
    }
  }

  FourbrineDsp& fourb() { return static_cast<FourbrineDsp&>(*rig.owner); }
  rezi::NormalizedParamInterface& param(int i) { return rig.dsp.get_param_ref(i); }
  FullFourbParamBase* fourb_param(int v) { return fourb().get_fourb_param(&param(v)); }

  // A control of a slot bound to parameter index, its listener a rezi::ModParamCtrlListener.
  template <class M>
  void slot(M& sub, std::vector<SlotSet>& arr, int t, int index, direzi::CtrlGroupItem& g, bool is_switch = false) {
    if (int(arr.size()) <= t) arr.resize(std::size_t(t + 1));
    SlotSet& s = arr[std::size_t(t)];
    s.ctrl = is_switch ? CtrlPtr(new direzi::Switch) : CtrlPtr(new direzi::Knob);
    s.ctrl->set_box(direzi::Rect(0, 0, 10, 10));
    s.listener = make_listener ? make_listener(index) : new rezi::ModParamCtrlListener;
    sub.set_index(t, index);
    sub.set_ctrl_cgi_ptr(t, &g);
    sub.set_tb_name_cgi_ptr(t, &g);
    sub.set_tb_val_cgi_ptr(t, &g);
    sub.set_tb_unit_cgi_ptr(t, &g);
    sub.set_ctrl(t, s.ctrl);
    sub.set_tb_name(t, s.name);
    sub.set_tb_val(t, s.val);
    sub.set_tb_unit(t, s.unit);
    sub.set_ctrl_listener(t, ListenerPtr(s.listener));
    sub.set_tb_val_listener(t, ListenerPtr(new rezi::ModParamTbListener));
  }

  // The main editor of value v, in the set-up's order; modulatable binds the 14 modulation
  // parameters, the oscilloscope and the copy and paste buttons.
  void wire(MainSet& s, int v, bool modulatable) {
    s.index = v;
    FourbMainParamMgr& m = s.mgr;
    m.set_master_mgr_ptr(&master);
    m.set_index(v);
    m.set_ctrl_cgi_ptr(&main_cgi);
    m.set_tb_name_cgi_ptr(&edit_cgi);
    m.set_tb_val_cgi_ptr(&edit_cgi);
    m.set_tb_unit_cgi_ptr(&edit_cgi);
    m.set_tb_name(s.name);
    m.set_tb_val(s.val);
    m.set_tb_unit(s.unit);
    m.set_tb_val_listener(ListenerPtr(new rezi::MainParamTbListener));
    if (modulatable) {
      using L = rezi::LfoParamMgr;
      using A = rezi::AdsrParamMgr;
      using E = rezi::EfParamMgr;
      slot(m.use_lfo_mgr(), s.lfo, L::ParamType_PER, v + 1, lfo_cgi);
      slot(m.use_lfo_mgr(), s.lfo, L::ParamType_DEPTH, v + 2, lfo_cgi);
      slot(m.use_lfo_mgr(), s.lfo, L::ParamType_WF, v + 3, lfo_cgi, true);
      slot(m.use_lfo_mgr(), s.lfo, L::ParamType_SH, v + 4, lfo_cgi);
      slot(m.use_lfo_mgr(), s.lfo, L::ParamType_SMOOTH, v + 5, lfo_cgi);
      slot(m.use_adsr_mgr(), s.adsr, A::ParamType_AMT, v + 7, adsr_cgi);
      slot(m.use_adsr_mgr(), s.adsr, A::ParamType_EXTRA_1, v + 6, adsr_cgi, true);
      for (int t = A::ParamType_ATK; t <= A::ParamType_RLS; ++t) slot(m.use_adsr_mgr(), s.adsr, t, v + 6 + t, adsr_cgi);
      slot(m.use_ef_mgr(), s.ef, E::ParamType_AMT, v + 14, ef_cgi);
      slot(m.use_ef_mgr(), s.ef, E::ParamType_SRC, v + 13, ef_cgi, true);
      m.set_oscillo_mgr(&scope);
      m.set_fourb_param_ptr(fourb_param(v));
      m.set_copy_ctrl(&copy);
      m.set_paste_ctrl(&paste);
      m.set_copy_paste_ctrl_cgi(&edit_cgi);
    }
    s.listener.set_host(bridge);
    s.listener.set_meta_list(mcl);
    s.listener.associate_param(v, param(v));
    mcl[std::uint64_t(v)].connect(s.knob, s.listener);
    m.set_ctrl_listener(&s.listener);
    m.associate_param();
  }

  // The control listener of each slot, by parameter index (a rezi::ModParamCtrlListener when
  // not given).
  std::function<rezi::NumParamListenerBase*(int index)> make_listener;

  FourbRig rig;
  zolt_test::TestWindow win{direzi::Coord2D(560, 560)};
  direzi::CtrlGroupItem root, main_cgi, edit_cgi, lfo_cgi, ef_cgi, adsr_cgi, expert_cgi;
  rezi::MetaControlList mcl;
  zolt::test::Bridge bridge;
  rezi::MasterMgr2 master;
  rezi::MasterMgr2 block_master;
  ScopeLog scope;
  direzi::Knob copy;
  direzi::Knob paste;
};

// Band 0's gain and pan (modulatable, 15 indices each) and the master volume (a single one).
inline constexpr int GAIN_0 = 7;
inline constexpr int PAN_0 = 22;
inline constexpr int MASTER_VOL = 1;

}  // namespace fourbrine::test
