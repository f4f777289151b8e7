// The effect page inside the editor object, over a real engine and a host that keeps the change
// priorities: what each parameter is bound to, where its controls went, the type spins' notches,
// the dimming that follows a type from the host, mirrored right-drags through the page's own
// managers, and the shared timer's ticks and redraws in an open window.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/MouseClick.h"
#include "direzi/Redraw.h"
#include "direzi/Spin.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "grindace/ParamBand.h"
#include "grindace/gui/GrindaceGui.h"
#include "grindace/info/DistoInfo.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "support/AllocCounter.h"
#include "support/TempHome.h"

namespace {

using grindace_test::set_clock;
using Mouse = direzi::MouseMessage;

constexpr double T0 = 1500 * 4.294967296 + 0.125;

using grindace_test::use_editor_bundle;

struct EditorRig {
  grtest::Rig engine;
  grindace_test::PriorityHost* host = new grindace_test::PriorityHost;  // the editor's
  std::unique_ptr<GrindaceGui> gui = std::make_unique<GrindaceGui>();
  double now = T0 + 1;

  EditorRig() {
    set_clock(T0);
    use_editor_bundle();
    host->dsp = engine.dsp.get();
    gui->set_dsp(*engine.dsp);
    gui->set_host(*host);
    EXPECT_EQ(gui->init(), 0);
    gui->set_default_state();
  }
  GuiEffect& page() { return gui->use_effect(); }
  direzi::ControlInterface& ctrl(int p) { return *gui->use_mcl()[std::uint64_t(p)].use_control(); }
  rezi::ListenerBase* listener(int p) { return gui->use_mcl()[std::uint64_t(p)].use_listener(); }
  double val(int p) { return ctrl(p).get_val(); }
  void click(int p, Mouse::MouseState state, int keys) {
    direzi::MouseClick msg(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(4, 4), state, Mouse::AltKeys(keys),
                           Mouse::MouseState_RELEASED);
    ctrl(p).send_message(msg);
  }
  void user(int p, double v) {
    set_clock(now += 0.01);
    ctrl(p).set_val_user(v, 200);
  }
  void from_host(int p, double v) {
    set_clock(now += 1);
    gui->set_param(p, float(v), 1);
  }
};

bool in_group(direzi::CtrlGroupItem& g, const direzi::ControlInterface& c) { return g.find_ctrl(c) >= 0; }

}  // namespace

// Every parameter but the tempo has a control bound to it; the type parameters are spins; the
// reserved ones stand off screen; knobs, spins and switches in the middle group, selectors in
// the top group but the band volumes' in the bottom group.
TEST(GuiEffect, BindsEveryParameterAndPlacesItsControls) {
  EditorRig r;
  const std::set<int> types = {35, 52, 69, 86};
  const std::set<int> reserved = {9, 10, 11, 12, 19, 23, 27, 31, 48, 65, 82, 99};
  for (int p = 1; p < 100; ++p) {
    ASSERT_NE(r.listener(p), nullptr) << p;
    EXPECT_EQ(r.listener(p)->get_param_index(), p);
    direzi::ControlInterface& c = r.ctrl(p);
    EXPECT_EQ(dynamic_cast<direzi::Spin*>(&c) != nullptr, types.count(p) == 1) << p;
    const direzi::Coord2D pos = c.get_rel_coord();
    const bool off = pos._x + 60 <= 0 || pos._y + 60 <= 0 || pos._x >= GuiConstants::W_TOTAL ||
                     pos._y >= GuiConstants::H_TOTAL;
    EXPECT_EQ(off, reserved.count(p) == 1) << p << " at " << pos._x << "," << pos._y;
    EXPECT_TRUE(in_group(r.gui->use_mid_cgi(), c)) << p;
  }
  EXPECT_EQ(r.gui->use_mcl()[0].use_control() == &r.ctrl(1), false);
  for (int b = 0; b < 4; ++b) {
    GuiEffect::BandMgr& band = r.page().use_band_mgr(b);
    EXPECT_EQ(band._spin_type._param_index, 35 + 17 * b);
    EXPECT_EQ(&r.ctrl(35 + 17 * b), &band._spin_type._ctrl);
    EXPECT_TRUE(in_group(r.gui->use_btm_cgi(), band._pot_volume._sel)) << b;
    EXPECT_FALSE(in_group(r.gui->use_top_cgi(), band._pot_volume._sel)) << b;
    for (int slot : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16}) {
      EXPECT_TRUE(in_group(r.gui->use_top_cgi(), band.use_knob(slot)->_sel)) << b << "/" << slot;
    }
  }
  EXPECT_TRUE(in_group(r.gui->use_top_cgi(), r.page().use_split(1)._sel));
  EXPECT_TRUE(in_group(r.gui->use_mid_cgi(), r.page().use_grindac_ctrl()));
}

// The mirror managers each control got: the block layouts, the bundle and manager that the
// last slot of each block pairs, and the splits' fixed pairs.
TEST(GuiEffect, MirrorManagersOfTheBlocksAndTheSplits) {
  EditorRig r;
  struct Case {
    RcMgr* rc;
    int param;
    int first;
    int stride;
  };
  const Case cases[] = {{&r.page().use_rc_band(67), 99, 32, 17}, {&r.page().use_rc_fdbk(15), 31, 16, 4},
                        {&r.page().use_rc_fdbk(9), 25, 16, 4},   {&r.page().use_rc_band(3), 35, 32, 17},
                        {&r.page().use_rc_band(20), 52, 32, 17}, {&r.page().use_rc_band(37), 69, 32, 17},
                        {&r.page().use_rc_band(54), 86, 32, 17}, {&r.page().use_rc_band(17 + 14), 63, 32, 17}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.rc->get_first(), c.first) << c.param;
    EXPECT_EQ(c.rc->get_stride(), c.stride) << c.param;
    EXPECT_EQ(c.rc->get_def_list_ptr(), static_cast<direzi::EventListenerInterface*>(r.listener(c.param)))
        << c.param;
  }
  EXPECT_EQ(r.page().use_band_mgr(3)._pot_reserved._param_index, 99);
  EXPECT_EQ(r.page().use_fdbk(3, 3)._param_index, 31);
  EXPECT_EQ(r.page().use_fdbk(2, 1)._param_index, 25);
  const int split_pairs[3][2] = {{14, 15}, {13, 15}, {13, 14}};
  for (int k = 0; k < 3; ++k) {
    int got[2] = {};
    r.page().use_rc_split(k).find_ind_mirror_arr(got);
    EXPECT_EQ(got[0], split_pairs[k][0]);
    EXPECT_EQ(got[1], split_pairs[k][1]);
    EXPECT_EQ(r.page().use_rc_split(k).get_def_list_ptr(),
              static_cast<direzi::EventListenerInterface*>(r.listener(13 + k)));
  }
}

TEST(GuiEffect, TypeNotchesSkipTheEmptySlots) {
  EditorRig r;
  const std::vector<double>& n = r.page().use_notch_list();
  ASSERT_EQ(n.size(), 112u);
  const struct {
    int type;
    int slot;
  } cases[] = {{0, 0}, {1, 1}, {37, 37}, {38, 51}, {74, 87}, {75, 101}, {111, 137}};
  for (const auto& c : cases) EXPECT_EQ(n[std::size_t(c.type)], double(float(c.slot) * (1.0f / 150))) << c.type;
  for (std::size_t t = 1; t < n.size(); ++t) EXPECT_GT(n[t], n[t - 1]) << t;
}

// A type from the host dims the bias and alteration knobs it does not use; the gain knob never.
TEST(GuiEffect, TypeFromTheHostDimsTheKnobsItDoesNotUse) {
  EditorRig r;
  const DistoInfo& info = DistoInfo::get_instance();
  // None uses neither.
  int bias_only = -1, neither = -1, both = -1;
  for (int t = 0; t < 112; ++t) {
    const bool b = info.dist_has_bias(t), a = info.dist_has_additional_parameter(t);
    if (b && !a && bias_only < 0) bias_only = t;
    if (!b && !a && neither < 0) neither = t;
    if (b && a && both < 0) both = t;
  }
  ASSERT_GT(bias_only, 0);
  ASSERT_GE(neither, 0);
  ASSERT_GT(both, 0);
  EXPECT_EQ(r.page().use_band_mgr(2).get_dist_type(), ParamBandDistoType::conv_n_to_type(float(r.val(69))));
  for (int t : {bias_only, neither, both, 111, 0}) {
    for (int b = 0; b < 4; ++b) {
      r.from_host(35 + 17 * b, double(ParamBandDistoType::conv_type_to_n(t)));
      GuiEffect::BandMgr& band = r.page().use_band_mgr(b);
      EXPECT_EQ(band.get_dist_type(), t);
      EXPECT_FALSE(band._alpha_mgr.is_ctrl_transparent(DistoAlphaMgr::CtrlOffset_GAIN)) << t;
      EXPECT_EQ(band._alpha_mgr.is_ctrl_transparent(DistoAlphaMgr::CtrlOffset_BIAS), !info.dist_has_bias(t)) << t;
      EXPECT_EQ(band._alpha_mgr.is_ctrl_transparent(DistoAlphaMgr::CtrlOffset_ALT),
                !info.dist_has_additional_parameter(t))
          << t;
    }
  }
  EXPECT_TRUE(r.page().use_band_mgr(0)._alpha_mgr.is_ctrl_transparent(DistoAlphaMgr::CtrlOffset_BIAS)) << "None";
}

// Through the page's own managers: a right-drag on 49 sets 32, 66 and 83 (Control: 1 - value;
// Shift: the same step, clamped); a right-drag on split 14 moves 13 and 15.
TEST(GuiEffect, RightDragsMirrorThroughThePage) {
  {
    EditorRig r;
    for (int p : {32, 49, 66, 83}) r.from_host(p, 0.5);
    r.click(49, Mouse::MouseState_SECONDARY, 0);
    r.user(49, 0.62);
    EXPECT_DOUBLE_EQ(r.val(32), 0.62);
    EXPECT_DOUBLE_EQ(r.val(66), 0.62);
    EXPECT_DOUBLE_EQ(r.val(83), 0.62);
    r.click(49, Mouse::MouseState_RELEASED, 0);
    r.click(49, Mouse::MouseState_SECONDARY, Mouse::AltKeys_CTRL);
    r.user(49, 0.25);
    EXPECT_DOUBLE_EQ(r.val(66), 0.75);
    r.click(49, Mouse::MouseState_RELEASED, 0);
    r.from_host(83, 0.95);
    r.click(49, Mouse::MouseState_SECONDARY, Mouse::AltKeys_SHIFT);
    r.user(49, 0.35);
    EXPECT_NEAR(r.val(32), 0.85, 1e-9);
    EXPECT_DOUBLE_EQ(r.val(83), 1.0);
    r.click(49, Mouse::MouseState_RELEASED, 0);
    r.user(49, 0.1);
    EXPECT_DOUBLE_EQ(r.val(83), 1.0) << "after the release";
    // The engine took every mirrored value.
    EXPECT_DOUBLE_EQ(double(r.engine.itf().get_param_ref(83).get_val_norm()), 1.0);
  }
  {
    EditorRig r;
    r.from_host(13, 0.2);
    r.from_host(14, 0.5);
    r.from_host(15, 0.8);
    r.click(14, Mouse::MouseState_SECONDARY, Mouse::AltKeys_CTRL);
    r.user(14, 0.55);
    EXPECT_DOUBLE_EQ(r.val(13), 0.55);
    EXPECT_DOUBLE_EQ(r.val(15), 0.55);
    r.click(14, Mouse::MouseState_RELEASED, 0);
  }
}

// Open: the shared timer's ticks refresh the sixteen meters and LEDs and the window redraws,
// allocating nothing once running.
TEST(GuiEffect, TicksAndRedrawsAllocateNothing) {
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  platform::cocoa::clear_stand_in();
  // The engine and bundle of a rig; the editor under test gets its window before it is built.
  EditorRig r;
  const int w = GuiConstants::W_TOTAL, h = GuiConstants::H_TOTAL;
  NSWindow* ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, w, h), 0, 2, NO);
  NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h));
  ns_win->contentView()->addSubview(view);
  view->release();
  auto* gui = new GrindaceGui;
  auto* host = new grindace_test::PriorityHost;
  host->dsp = r.engine.dsp.get();
  gui->set_dsp(*r.engine.dsp);
  gui->set_host(*host);
  gui->set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
  ASSERT_EQ(gui->init(), 0);
  gui->set_default_state();
  ASSERT_EQ(gui->open(view), 0);
  double now = T0 + 10;
  auto pump = [&](double dt) {
    const double end = now + dt;
    while (now + 0.01 <= end) {
      now += 0.01;
      set_clock(now);
      zolt_event_loop_pump(now);
    }
    ns_win->display();
  };
  std::vector<float> in(4096);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * float(std::sin(0.05 * double(i)));
  std::vector<float> l = in, rr = in;
  r.engine.render(l, rr);
  // The meters reach the levels and their knobs' blur animations end.
  pump(1.5);
  direzi::RedrawBegin all(direzi::Rect(0, 0, w, h));
  direzi::CtrlGroupItem* groups[3] = {&gui->use_btm_cgi(), &gui->use_mid_cgi(), &gui->use_top_cgi()};
  for (direzi::CtrlGroupItem* g : groups) g->send_message(all);
  {
    // Steady levels: every tick still reads the detectors and every redraw draws each widget.
    zolt::test::AllocCounter counter;
    for (int i = 0; i < 30; ++i) {
      now += 0.01;
      set_clock(now);
      zolt_event_loop_pump(now);
      for (direzi::CtrlGroupItem* g : groups) g->send_message(all);
    }
    EXPECT_EQ(counter.count(), 0);
  }
  // Falling levels move the meters on the ticks. (Their knobs' blur then asks the window for a
  // timer and marks dirty areas, which the platform's window layer may allocate for.)
  std::vector<double> out_vals;
  for (int round = 0; round < 3; ++round) {
    for (float& x : in) x *= 0.25f;
    l = in;
    rr = in;
    r.engine.render(l, rr);
    pump(0.3);
    out_vals.push_back(gui->use_effect().use_vu_out().get_val());
  }
  EXPECT_GT(out_vals[0], out_vals[1]);
  EXPECT_GT(out_vals[1], out_vals[2]);
  if (const char* png = std::getenv("GRINDACE_EDITOR_PNG")) {
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*ns_win, png, err)) << err;
  }
  EXPECT_GT(gui->use_effect().use_vu_out().get_val(), 0.0) << "the output meter moved";
  gui->close();
  delete gui;
  ns_win->release();
  pool->drain();
}

// Showing and hiding alternate freely, also twice in a row, and restore detaches the LED and
// spectrum listeners: the switches still change their hidden parameters, the display no longer.
TEST(GuiEffect, ShowHideAlternateAndRestoreDetaches) {
  EditorRig r;
  for (int k = 0; k < 3; ++k) {
    r.page().show();
    r.page().hide();
  }
  r.page().hide();
  r.page().show();
  r.page().show();
  r.page().hide();
  GrindacCtrl& gc = r.page().use_grindac_ctrl();
  direzi::FlipFlop& spec_in = r.page().use_spec(0)._ff;
  set_clock(r.now += 1);
  spec_in.set_val_user(1, 200);
  EXPECT_TRUE(gc.is_fft_in_enabled());
  set_clock(r.now += 1);
  spec_in.set_val_user(0, 200);
  EXPECT_FALSE(gc.is_fft_in_enabled());
  r.gui->restore();
  set_clock(r.now += 1);
  spec_in.set_val_user(1, 200);
  EXPECT_FALSE(gc.is_fft_in_enabled()) << "detached";
}
