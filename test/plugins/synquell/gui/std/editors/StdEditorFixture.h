// The standard edition's editor built over the instrument's DSP object as the adapter builds it,
// open in an offscreen window of the editor's size on the test clock, with two modulated
// parameters of effect band 0 and a plain one bound to editors of the test's own (knobs outside
// the layout, selected as a click on them would select them).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../StdEditorRig.h"
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtMainParamMgr.h>
#include "direzi/Knob.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "rezi/MainParamMgrBase.h"

namespace stdtest {

constexpr int CUTOFF_0 = 652 + 15;  // band 0's cutoff: modulated
constexpr int OTHER = 652 + 29;     // another modulated parameter of band 0
constexpr int PLAIN = 652 + 14;     // band 0's filter type: plain

// One parameter's editor with its own knob.
struct ParamEditor {
  ParamEditor(FBTessalyGui& gui, int index, bool modulated) {
    gui.use_ctrl_setup().setup_kn_49(knob);
    knob.set_listener(&listener);
    if (modulated) {
      gui.set_main_mgr_mod(mgr, listener, index);
    } else {
      gui.set_main_mgr(mgr, listener, index);
    }
    gui.use_mcl()[std::uint64_t(index)].connect(knob, listener);
  }
  direzi::Knob knob;
  rezi::MainParamCtrlListener listener;
  FbtMainParamMgr mgr;
};

class StdEditorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(1000) * 1000000000ull);
    rig = std::make_unique<guitest::GuiRig>();
    ASSERT_TRUE(rig->ok);
    FBTessalyGui& g = gui();
    a = std::make_unique<ParamEditor>(g, CUTOFF_0, true);
    b = std::make_unique<ParamEditor>(g, OTHER, true);
    plain = std::make_unique<ParamEditor>(g, PLAIN, false);
    g.get_window_size(w, h);
    pool = NSAutoreleasePool::alloc()->init();
    platform::cocoa::reset_mouse_buttons();
    ASSERT_EQ(w, WIN_W);
    ASSERT_EQ(h, WIN_H);
    win.emplace();
    ns_win = win->ns_win;
    host_view = win->host_view;
    ASSERT_EQ(g.open(host_view), 0);
    ns_win->display();
  }
  void TearDown() override {
    if (rig) gui().close();
    win.reset();
    if (pool != nullptr) pool->drain();
    plain.reset();
    b.reset();
    a.reset();
    rig.reset();
    zolt_test_clock_release();
  }

  FBTessalyGui& gui() { return rig->gui; }
  FBTessalyDsp& dsp() { return rig->dsp; }
  // A change the host makes, as the adapters pass it on: the DSP's parameter, then the editor.
  void host_set(int index, float v) {
    dsp().get_param_ref(index).set_val_norm(v);
    gui().set_param(index, v, 99);
  }
  // Time passes on the test clock and the main event loop runs its timers.
  void advance(double s) {
    zolt_test_clock_advance(uint64_t(s * 1e9));
    loop_clock += s;
    zolt_event_loop_pump(loop_clock);
    ns_win->display();
  }
  float param(int index) { return dsp().get_param_ref(index).get_val_norm(); }
  direzi::CtrlGroupItem& cgi(int index) { return gui().use_gui_layout().use_cgi(index); }
  bool in_group(int index, const direzi::ControlInterface* c) { return c != nullptr && cgi(index).find_ctrl(*c) >= 0; }
  void click(int x, int y) {
    platform::cocoa::click_at(*ns_win, x, y);
    ns_win->display();
  }
  // The window as drawn, 0x00RRGGBB by rows; also written as name.png beside the test executable.
  std::vector<uint32_t> shot(const std::string& name = "shot") {
    return win->shot(std::string(STD_EDITORS_OUT_DIR) + "/" + name + ".png");
  }

  std::unique_ptr<guitest::GuiRig> rig;
  std::unique_ptr<ParamEditor> a;
  std::unique_ptr<ParamEditor> b;
  std::unique_ptr<ParamEditor> plain;
  int w = 0;
  int h = 0;
  double loop_clock = 0;
  NSAutoreleasePool* pool = nullptr;
  std::optional<StdWindow> win;
  NSWindow* ns_win = nullptr;
  NSView* host_view = nullptr;
};

}  // namespace stdtest
