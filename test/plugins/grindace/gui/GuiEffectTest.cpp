// The effect page inside the editor object, over a real engine and a host that keeps the change
// priorities: what each parameter is bound to, where its controls went, the type spins' notches,
// the dimming that follows a type from the host, mirrored right-drags through the page's own
// managers, and the shared timer's ticks and redraws in an open window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/MouseClick.h"
#include "direzi/Redraw.h"
#include "direzi/Spin.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "grindace/DistType.h"
#include "grindace/ParamBand.h"
#include "grindace/gui/GrindaceGui.h"
#include "grindace/info/DistoInfo.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "support/AllocCounter.h"

namespace {

using grindace_test::set_clock;
using grindace_test::use_editor_bundle;
using Mouse = direzi::MouseMessage;

constexpr double T0 = 1500 * 4.294967296 + 0.125;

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
    EXPECT_EQ(gui->ensure_built(), 0);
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

// Each band's name box reads the type its spin holds: from the default state, from the host,
// and after the spin's upper button stepped it across the gap between two families.
TEST(GuiEffect, TheTypeNameBoxReadsTheBandsType) {
  EditorRig r;
  for (int b = 0; b < 4; ++b) {
    const int t = ParamBandDistoType::conv_n_to_type(float(r.val(35 + 17 * b)));
    EXPECT_STREQ(r.page().use_band_mgr(b)._tb_type_name.get_text(), DistType::_type_name_0_arr[t]) << b;
  }
  const struct {
    int band, type;
    const char* name;
  } cases[] = {{0, 105, "Odd Suspender Belt"}, {1, 0, "None"}, {2, 37, "Valve"}, {3, 42, "3x Crest"}};
  for (const auto& c : cases) {
    r.from_host(35 + 17 * c.band, double(ParamBandDistoType::conv_type_to_n(c.type)));
    EXPECT_STREQ(r.page().use_band_mgr(c.band)._tb_type_name.get_text(), c.name);
  }
  // The upper button of band 3's spin: "Valve" steps to "3x Porridge".
  set_clock(r.now += 1);
  for (const auto state : {Mouse::MouseState_MAIN, Mouse::MouseState_RELEASED}) {
    set_clock(r.now += 0.05);
    direzi::MouseClick msg(direzi::Rect(0, 0, 1, 1), r.ctrl(69).get_coord() + direzi::Coord2D(4, 3), state,
                           Mouse::AltKeys_NONE, Mouse::MouseState_RELEASED);
    r.ctrl(69).send_message(msg);
  }
  EXPECT_EQ(ParamBandDistoType::conv_n_to_type(float(r.val(69))), 38);
  EXPECT_STREQ(r.page().use_band_mgr(2)._tb_type_name.get_text(), "3x Porridge");
  EXPECT_STREQ(r.page().use_band_mgr(1)._tb_type_name.get_text(), "None");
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

// The editor in an open window of the offscreen window server, over the engine of a rig (the
// editor gets its window before it is built); the clock moves only when the test moves it.
struct OpenEditor {
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  EditorRig r;
  NSWindow* ns_win = nullptr;
  GrindaceGui* gui = new GrindaceGui;
  double now = T0 + 10;

  // setups 2: set up as an adapter does that retries a failed start: restore, init and
  // set_default_state once more before the opening.
  explicit OpenEditor(int setups = 1) {
    platform::cocoa::clear_stand_in();
    platform::cocoa::reset_mouse_buttons();
    const int w = GuiConstants::W_TOTAL, h = GuiConstants::H_TOTAL;
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 100, w, h), 0, 2, NO);
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, w, h));
    ns_win->contentView()->addSubview(view);
    view->release();
    auto* host = new grindace_test::PriorityHost;
    host->dsp = r.engine.dsp.get();
    gui->set_dsp(*r.engine.dsp);
    gui->set_host(*host);
    gui->set_msg_mgr_ptr(new direzi::WindowCocoa(direzi::Coord2D(100, 100)));
    for (int k = 0; k < setups; ++k) {
      if (k > 0) gui->restore();
      EXPECT_EQ(gui->init(), 0);
      gui->set_default_state();
    }
    set_clock(now);
    EXPECT_EQ(gui->open(view), 0);
  }
  ~OpenEditor() {
    gui->close();
    delete gui;
    ns_win->release();
    pool->drain();
  }
  OpenEditor(const OpenEditor&) = delete;
  OpenEditor& operator=(const OpenEditor&) = delete;
  void pump(double dt) {
    const double end = now + dt;
    while (now + 0.01 <= end) {
      now += 0.01;
      set_clock(now);
      zolt_event_loop_pump(now);
    }
    ns_win->display();
  }
  direzi::ControlInterface& ctrl(int p) { return *gui->use_mcl()[std::uint64_t(p)].use_control(); }
  double val(int p) { return ctrl(p).get_val(); }
  // The middle of a control's box, in window coordinates.
  void move_to_ctrl(int p) {
    const direzi::ControlInterface& c = ctrl(p);
    const direzi::Rect& box = c.get_box();
    platform::cocoa::move_mouse_to(*ns_win, c.get_coord()._x + (box._x1 + box._x2) / 2,
                                   c.get_coord()._y + (box._y1 + box._y2) / 2);
  }
  // A drag of dy pixels (negative: up) in steps, the clock moving with it.
  void drag(platform::cocoa::MouseButton button, double dy, NSUInteger mods = 0) {
    platform::cocoa::press_mouse(*ns_win, button, mods);
    for (int k = 0; k < 8; ++k) {
      pump(0.02);
      platform::cocoa::move_mouse_by(*ns_win, 0, dy / 8, mods);
    }
    platform::cocoa::release_mouse(*ns_win, button, mods);
    pump(0.1);
  }
};

// Open: the shared timer's ticks refresh the sixteen meters and LEDs and the window redraws,
// allocating nothing once running.
TEST(GuiEffect, TicksAndRedrawsAllocateNothing) {
  OpenEditor e;
  GrindaceGui* gui = e.gui;
  EditorRig& r = e.r;
  const int w = GuiConstants::W_TOTAL, h = GuiConstants::H_TOTAL;
  std::vector<float> in(4096);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * float(std::sin(0.05 * double(i)));
  std::vector<float> l = in, rr = in;
  r.engine.render(l, rr);
  // The main display's start-up screen ends, the meters reach the levels and their knobs' blur
  // animations end.
  e.pump(4.5);
  direzi::RedrawBegin all(direzi::Rect(0, 0, w, h));
  direzi::CtrlGroupItem* groups[3] = {&gui->use_btm_cgi(), &gui->use_mid_cgi(), &gui->use_top_cgi()};
  for (direzi::CtrlGroupItem* g : groups) g->send_message(all);
  {
    // Steady levels: every tick still reads the detectors and every redraw draws each widget.
    zolt::test::AllocCounter counter;
    for (int i = 0; i < 30; ++i) {
      e.now += 0.01;
      set_clock(e.now);
      zolt_event_loop_pump(e.now);
      for (direzi::CtrlGroupItem* g : groups) g->send_message(all);
    }
    EXPECT_EQ(counter.count(), 0);
  }
  // Falling levels move the meters on the ticks; their knobs' blur asks the window for timers,
  // animates and gives them back. The same fall twice from the same levels: the first sets the
  // most timers running at once, the second is counted whole, ticks and display passes.
  const std::vector<float> loud = in;
  const int base_timers = zolt_event_loop_nbr_timers();
  std::vector<double> out_vals;
  out_vals.reserve(3);
  const auto fall = [&]() {
    in = loud;
    l = in;
    rr = in;
    r.engine.render(l, rr);
    e.pump(4.5);
    out_vals.clear();
    std::int64_t allocs = 0;
    int most_timers = 0;
    for (int round = 0; round < 3; ++round) {
      for (float& x : in) x *= 0.25f;
      l = in;
      rr = in;
      r.engine.render(l, rr);
      zolt::test::AllocCounter counter;
      for (int k = 0; k < 30; ++k) {
        e.pump(0.01);
        most_timers = std::max(most_timers, zolt_event_loop_nbr_timers());
      }
      allocs += counter.count();
      out_vals.push_back(gui->use_effect().use_vu_out().get_val());
    }
    EXPECT_GT(most_timers, base_timers) << "no knob blurs";
    EXPECT_GT(out_vals[0], out_vals[1]);
    EXPECT_GT(out_vals[1], out_vals[2]);
    return allocs;
  };
  const std::int64_t first = fall();
  EXPECT_EQ(fall(), 0) << "the first fall made " << first;
  if (const char* png = std::getenv("GRINDACE_EDITOR_PNG")) {
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*e.ns_win, png, err)) << err;
  }
}

// A second set-up of the built editor (restore, init, set_default_state) keeps the skin its
// controls draw from, gives the setup menu back its own entries and rebinds the trim LEDs.
TEST(GuiEffect, ASecondSetUpDrawsAndBehavesAsTheFirst) {
  std::vector<float> in(4096);
  for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.9f * float(std::sin(0.05 * double(i)));
  struct Seen {
    int menu_size = 0;
    std::vector<double> leds;
  };
  const auto run = [&in](int setups) {
    OpenEditor e(setups);
    std::vector<float> l = in, rr = in;
    e.r.engine.render(l, rr);
    e.pump(4.5);
    const int w = GuiConstants::W_TOTAL, h = GuiConstants::H_TOTAL;
    direzi::RedrawBegin all(direzi::Rect(0, 0, w, h));
    for (direzi::CtrlGroupItem* g : {&e.gui->use_btm_cgi(), &e.gui->use_mid_cgi(), &e.gui->use_top_cgi()}) {
      g->send_message(all);
    }
    e.ns_win->display();
    Seen seen;
    seen.menu_size = e.gui->use_info().use_setup_mgr().use_root_menu().get_size();
    for (int k = 0; k < 3; ++k) seen.leds.push_back(e.gui->use_effect().use_trim_led(k).get_val());
    return seen;
  };
  const Seen once = run(1);
  const Seen twice = run(2);
  EXPECT_EQ(twice.menu_size, once.menu_size);
  EXPECT_EQ(twice.leds, once.leds);
  EXPECT_GT(once.leds[0], 0.0) << "the loud input lights no trim LED";
}

// With the mouse in the window: a right-button drag on band 1's shape knob (parameter 49) moves
// 32, 66 and 83 with it, with Shift by the same step; a left-button drag then moves 49 alone.
TEST(GuiEffect, MouseRightDragOnABandKnobMovesTheOtherBands) {
  using platform::cocoa::MouseButton;
  OpenEditor e;
  e.pump(4.5);  // past the main display's start-up screen
  const double start = e.val(49);
  e.move_to_ctrl(49);
  e.drag(MouseButton::RIGHT, -40);
  const double dragged = e.val(49);
  EXPECT_GT(dragged, start + 0.05);
  for (int p : {32, 66, 83}) EXPECT_DOUBLE_EQ(e.val(p), dragged) << p;
  e.move_to_ctrl(49);
  e.drag(MouseButton::LEFT, 30);
  EXPECT_LT(e.val(49), dragged - 0.05);
  for (int p : {32, 66, 83}) EXPECT_DOUBLE_EQ(e.val(p), dragged) << p << " after a left drag";
  const double before_66 = e.val(66), before_49 = e.val(49);
  e.move_to_ctrl(49);
  e.drag(MouseButton::RIGHT, -20, NSShiftKeyMask);
  EXPECT_NEAR(e.val(66) - before_66, e.val(49) - before_49, 1e-6);
  EXPECT_GT(e.val(49), before_49);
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

namespace {

// Another effect's DSP as the page would see it: every call goes to a real engine, but it is
// not a GrindaceDsp.
class OtherDsp : public rezi::DspInterface {
public:
  explicit OtherDsp(rezi::DspInterface& d) : _d(d) {}
  int init() override { return _d.init(); }
  void set_default_state() override { _d.set_default_state(); }
  void restore() override { _d.restore(); }
  rezi::HostDspInterface* get_host() const override { return _d.get_host(); }
  void set_host(rezi::HostDspInterface& host) override { _d.set_host(host); }
  rezi::GuiInterface* get_gui() const override { return _d.get_gui(); }
  void set_gui(rezi::GuiInterface& gui) override { _d.set_gui(gui); }
  rezi::SettingMgr& use_settings() override { return _d.use_settings(); }
  const rezi::SettingMgr& use_settings() const override { return _d.use_settings(); }
  int get_nbr_in_pin() const override { return _d.get_nbr_in_pin(); }
  const rezi::PinProperty& get_input_pin_prop(int pin) const override { return _d.get_input_pin_prop(pin); }
  int get_nbr_out_pin() const override { return _d.get_nbr_out_pin(); }
  const rezi::PinProperty& get_output_pin_prop(int pin) const override { return _d.get_output_pin_prop(pin); }
  int get_min_sample_freq() const override { return _d.get_min_sample_freq(); }
  int get_max_sample_freq() const override { return _d.get_max_sample_freq(); }
  void set_sample_freq(float hz) override { _d.set_sample_freq(hz); }
  int get_nbr_param() const override { return _d.get_nbr_param(); }
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return _d.get_param_ref(index); }
  void set_program_name(const std::string& name) override { _d.set_program_name(name); }
  std::string get_program_name() const override { return _d.get_program_name(); }
  void send_scalar_msg(int index, float value) override { _d.send_scalar_msg(index, value); }
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) override { _d.update_bank(buffer); }
  double get_property(const char* name) const override { return _d.get_property(name); }
  std::string get_string_property(const char* name) const override { return _d.get_string_property(name); }
  void clear_buffers() override { _d.clear_buffers(); }
  void set_tempo(float bpm) override { _d.set_tempo(bpm); }
  void do_set_bkg(rezi::BkgInterface& bkg) override { _d.do_set_bkg(bkg); }
  rezi::BkgInterface* do_get_bkg() const override { return _d.do_get_bkg(); }
  basic::SerializableInterface* do_get_serializer() const override { return _d.do_get_serializer(); }
  rezi::BankConverterInterface* do_get_converter() const override { return _d.do_get_converter(); }
  void do_set_program(const rezi::ProgramSlot& prog) override { _d.do_set_program(prog); }
  void do_get_program(rezi::ProgramSlot& prog) override { _d.do_get_program(prog); }
  void do_get_program_parameters(rezi::ProgramSlot& prog) override { _d.do_get_program_parameters(prog); }
  void do_process_replacing(float** out, const float** in, long n, bool flag) override {
    _d.do_process_replacing(out, in, n, flag);
  }
  void do_process_mix(float** out, const float** in, long n, bool flag) override { _d.do_process_mix(out, in, n, flag); }

private:
  rezi::DspInterface& _d;
};

}  // namespace

// The page on another effect's DSP throws std::bad_cast before it binds anything.
TEST(GuiEffect, InitOnAnotherDspThrowsBeforeBinding) {
  grtest::Rig engine;
  OtherDsp other(*engine.dsp);
  auto gui = std::make_unique<GrindaceGui>();
  gui->set_dsp(other);
  EXPECT_THROW(gui->use_effect().init(*gui), std::bad_cast);
  EXPECT_EQ(gui->use_effect().use_reserved(0)._param_index, -1);
  EXPECT_EQ(gui->use_effect().use_band_mgr(0)._pot_shape._param_index, -1);
  EXPECT_EQ(gui->use_effect().use_split(0)._param_index, -1);
}
