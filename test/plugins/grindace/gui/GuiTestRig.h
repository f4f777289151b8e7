#pragma once
// The editor's pieces on the generated skin: the process takes the skin bundle's resources once
// and one loaded GuiSetup serves every test.
#include <gtest/gtest.h>

#include "grindace/gui/GuiSetup.h"
#include "support/SkinBundle.h"

namespace grindace_test {

inline const GuiSetup& loaded_skin() {
  static const bool made = zolt::test::use_skin_bundle("Grindace.component", GRINDACE_SKIN_DIR);
  static GuiSetup* skin = [] {
    auto* s = new GuiSetup;
    EXPECT_EQ(s->load_rsc(), 0);
    return s;
  }();
  EXPECT_TRUE(made);
  return *skin;
}

}  // namespace grindace_test

#include <cstdint>
#include <map>
#include <memory>

#include "grindace/gui/GrindacCtrl.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Redraw.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "grindace/gui/GuiConstants.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "support/BankHost.h"
#include "support/TempHome.h"
#include "sys/sys_mac/fnc.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include <unistd.h>
#include <string>
#include <sys/stat.h>

namespace grindace_test {

// The test clock: UpTime frozen at t seconds, the run loop pumped on it.
inline void set_clock(double t) { zolt_test_clock_set(std::uint64_t(t * 1e9 + 0.5)); }

// The display with its 51 controls, plain controls standing for the editor's knobs and
// switches (values 0..1), sized by the skin and initialised.
struct Display {
  enum Group : int { SHAPE = 0, BODY, GAIN, GATE_THR, GATE_ATT, GATE_REL, GATE_AMT, SOLO, MUTE, VOL, PAN, FDBK };
  direzi::ControlInterface split[3];
  direzi::ControlInterface band[12][4];
  std::unique_ptr<GrindacCtrl> gc = std::make_unique<GrindacCtrl>();

  Display() {
    loaded_skin().setup_gc(*gc);
    for (int s = 0; s < 3; ++s) gc->set_freq_ctrl(s, split[s]);
    using Set = void (GrindacCtrl::*)(int, direzi::ControlInterface&);
    const Set set[12] = {&GrindacCtrl::set_shape_ctrl,          &GrindacCtrl::set_body_ctrl,
                         &GrindacCtrl::set_gain_ctrl,           &GrindacCtrl::set_gate_threshold_ctrl,
                         &GrindacCtrl::set_gate_attack_ctrl,    &GrindacCtrl::set_gate_release_ctrl,
                         &GrindacCtrl::set_gate_amount_ctrl,    &GrindacCtrl::set_solo_ctrl,
                         &GrindacCtrl::set_mute_ctrl,           &GrindacCtrl::set_volume_ctrl,
                         &GrindacCtrl::set_pan_ctrl,            &GrindacCtrl::set_feedback_ctrl};
    for (int g = 0; g < 12; ++g) {
      for (int b = 0; b < 4; ++b) (gc.get()->*set[g])(b, band[g][b]);
    }
    gc->init();
  }
  void set(int g, int b, double v) { band[g][b].set_val_auto(v, 0); }
  void set_splits(double a, double b, double c) {
    split[0].set_val_auto(a, 0);
    split[1].set_val_auto(b, 0);
    split[2].set_val_auto(c, 0);
  }
  // Plays the start-up screen to its end at clock t0 + 4.
  void end_startup(double t0) {
    set_clock(t0);
    gc->activate();
    set_clock(t0 + 4);
    gc->draw_startup();
  }
  // One paint's preparation.
  void paint() {
    direzi::RedrawBegin msg(direzi::Rect(0, 0, 386, 122));
    gc->redraw_begin(msg);
  }
  int w() const { return 386; }
  int h() const { return 122; }
};

// The editor's window size on the offscreen window server, with the skin's background and one
// control group at the origin; the clock moves only when the test moves it.
struct Window {
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSWindow* ns_win;
  NSView* host_view;
  direzi::WindowCocoa* win = new direzi::WindowCocoa(direzi::Coord2D(100, 100));
  direzi::BackgroundItem bkg;
  direzi::CtrlGroupItem ctrls;
  double now;

  explicit Window(double t0) : now(t0) {
    set_clock(now);
    platform::cocoa::clear_stand_in();
    const int w = GuiConstants::W_TOTAL, h = GuiConstants::H_TOTAL;
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, w, h), 0, 2, NO);
    host_view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h));
    ns_win->contentView()->addSubview(host_view);
    host_view->release();
    win->set_background_root(bkg);
    win->set_ctrl_group_root(ctrls);
    bkg.set_picture(loaded_skin().get_pic("bkg"));
    bkg.refresh_coord(direzi::Coord2D(0, 0));
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
    win->set_size(direzi::Coord2D(w, h));
  }
  ~Window() {
    win->close();
    delete win;
    ns_win->release();
    pool->drain();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  void add(direzi::ControlInterface& ctrl, const direzi::Coord2D& pos) {
    ctrl.set_rel_coord(pos);
    ctrls.push_back(ctrl);
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
  }
  void open() {
    ASSERT_EQ(win->open(host_view), 0);
    ns_win->display();
  }
  // Moves the clock by dt in steps of step, firing the timers due, then draws.
  void pump(double dt, double step = 0.03) {
    const double end = now + dt;
    while (now + step <= end + 1e-9) {
      now += step;
      set_clock(now);
      zolt_event_loop_pump(now);
    }
    ns_win->display();
  }
  std::uint32_t pixel(int x, int y) const { return ns_win->zw_pixel(x, y); }
};

// The GUI-side host: takes a change into the engine's parameter and records it; a change of
// lower priority than the parameter's last one within 0.5 s is refused.
struct PriorityHost : zolt::test::BankHost {
  struct Sent {
    int index;
    float value;
    int priority;
  };
  struct Last {
    int priority = -1;
    double time = -1e9;
  };
  rezi::DspInterface* dsp = nullptr;
  std::vector<Sent> sent;
  std::map<int, Last> last;
  bool is_param_free(int index, int priority) override {
    const Last& l = last[index];
    return !(priority < l.priority && sys::get_time_stamp() - l.time < 0.5);
  }
  bool set_param(int index, float value, int priority) override {
    if (!is_param_free(index, priority)) return false;
    sent.push_back({index, value, priority});
    last[index] = {priority, sys::get_time_stamp()};
    dsp->get_param_ref(index).set_val_norm(value);
    return true;
  }
};

// One bundle with the generated skin and the factory bank, as the component holds them.
inline void use_editor_bundle() {
  static const std::string bundle = [] {
    const std::string b = zolt::test::make_temp_dir("gredit") + "/Grindace.component";
    for (const std::string& d : {b, b + "/Contents", b + "/Contents/Resources"}) ::mkdir(d.c_str(), 0755);
    EXPECT_EQ(::symlink(GRINDACE_SKIN_DIR, (b + "/Contents/Resources/apic2").c_str()), 0);
    // The bank generator writes the bank beside the folders, where the resource reader looks last.
    const std::string zwpb = std::string(GRINDACE_BANK_FOLDER) + "/Contents/Resources/default_preset_bank.zwpb";
    EXPECT_EQ(::symlink(zwpb.c_str(), (b + "/Contents/Resources/default_preset_bank.zwpb").c_str()), 0);
    return b;
  }();
  sys::VarMac::use_instance().set_plugin_path(bundle);
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
}


}  // namespace grindace_test
