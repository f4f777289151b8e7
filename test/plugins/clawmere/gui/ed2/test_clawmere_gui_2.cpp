// The four-band distortion's second-edition editor on its generated skin, driven without a host:
// its picture table and window, the band backgrounds swapped in place, the numeric display,
// the 43 controls of the main area and the strips that follow the splits, the LEDs and the peak
// diode, the needles, the preset and setup sections, the host indices it takes and the meters'
// ticks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <ClawmereGui.h>

#include "LogCapture.h"
#include "clawmere/ClawmereDsp.h"
#include "direzi/MouseClick.h"
#include "direzi/PersistentMouseSettings.h"
#include "direzi/SetTimer.h"
#include "direzi/TextBox.h"
#include "platform/cocoa/WindowServer.h"
#include "rezi/NormalizedParamInterface.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"
#include "support/FakeOpener.h"
#include "support/TempHome.h"
#include "sys/sys_mac/fnc.h"

namespace {

const char* const PIC_NAMES[ClawmereGui::NBR_PIC] = {
#define ZW_PIC(name, x, y) name,
#include "clawmere/gui/ed2/ClawmereSkinPics2.h"
#undef ZW_PIC
};

struct Rig : zolt::test::EditorRig<ClawmereDsp, ClawmereGui> {
  Rig() : EditorRig("Clawmere.component", CLAWMERE_2_SKIN_DIR, 1.0) {}
  GuiMaster& master() { return gui->use_master(); }
  void set_norm(int index, float v) { dsp->get_param_ref(index).set_val_norm(v); }
  std::vector<bool> shown() {
    std::vector<bool> s;
    for (int b = 0; b < 4; ++b) s.push_back(master().is_shown(b));
    return s;
  }
  // Window point of a background item, and whether it is in the tree.
  direzi::Coord2D bkg_at(const char* name) { return gui->find_bkg(name)->get_coord(); }
  bool bkg_attached(const char* name) { return gui->find_bkg(name)->get_father() != nullptr; }
};

struct HostView : zolt::test::HostView {
  HostView() : zolt::test::HostView(609, 282) {}
};

void use_skin() { ASSERT_TRUE(zolt::test::use_skin_bundle("Clawmere.component", CLAWMERE_2_SKIN_DIR)); }

// A listener that records the changes a control passes on, with their kind and priority.
struct Recorder : direzi::DefaultEventListener {
  struct Change {
    double val;
    int priority;
    bool user;
  };
  std::vector<Change> changes;
  double change_num_val_user(double v, int p) override {
    changes.push_back({v, p, true});
    return v;
  }
  double change_num_val_auto(double v, int p) override {
    changes.push_back({v, p, false});
    return v;
  }
};

constexpr int SPLIT = 9;
constexpr int RESERVED[] = {8, 18, 25, 32, 39};

bool is_reserved(int i) {
  for (int r : RESERVED) {
    if (r == i) return true;
  }
  return false;
}

}  // namespace

TEST(ClawmereGui2, WindowIs609By282AndEveryPictureStandsAtItsRow) {
  {
    ClawmereGui bare;
    int w = 0, h = 0;
    bare.get_window_size(w, h);
    EXPECT_EQ(w * 1000 + h, 609282) << "before init";
  }
  Rig rig;
  for (int i = 0; i < ClawmereGui::NBR_PIC; ++i) {
    EXPECT_EQ(rig.gui->get_pic_index(PIC_NAMES[i]), i) << PIC_NAMES[i];
    EXPECT_NE(rig.gui->get_pic(long(i)).get_data(), nullptr) << PIC_NAMES[i];
  }
  EXPECT_EQ(rig.gui->get_pic_index("kn_08"), 0);
  EXPECT_EQ(rig.gui->get_pic_index("bkg_24_band1"), 189);
  EXPECT_EQ(rig.gui->get_pic_index("tl_01_1"), 191);
  EXPECT_NE(rig.gui->get_font(0), nullptr);
  EXPECT_NE(rig.gui->get_font(1), nullptr);
  EXPECT_EQ(rig.gui->get_font(2), nullptr);
  auto* window = static_cast<direzi::WindowCocoa*>(rig.gui->get_msg_mgr_ptr());
  EXPECT_EQ(window->get_size(), direzi::Coord2D(609, 282));
  EXPECT_EQ(window->get_max_size(), direzi::Coord2D(609, 282));
  // Lookups outside the table: logged, an empty picture.
  zolt::test::LogCapture log;
  EXPECT_EQ(rig.gui->get_pic(192L).get_data(), nullptr);
  EXPECT_EQ(rig.gui->get_pic(-1L).get_data(), nullptr);
  EXPECT_EQ(rig.gui->get_pic("bkg_22_main").get_data(), nullptr) << "a first-edition name";
  EXPECT_EQ(rig.gui->get_pic_index("bkg_22_main"), -1);
  EXPECT_EQ(log.count_containing("ClawmereGui: no picture"), 3);
}

TEST(ClawmereGui2, ABundleLackingBkg24Tip3LoadsRowsUpToItAndCannotInitialize) {
  const std::string dir = zolt::test::make_temp_dir("clawmere_2_partial");
  for (const char* name : PIC_NAMES) {
    if (std::string(name) == "bkg_24_tip3") continue;
    const std::string file = std::string(name) + ".apic";
    ASSERT_EQ(::symlink((std::string(CLAWMERE_2_SKIN_DIR) + "/" + file).c_str(), (dir + "/" + file).c_str()), 0);
  }
  for (const char* font : {"font_03.apic", "font_04.apic"}) {
    ASSERT_EQ(::symlink((std::string(CLAWMERE_2_SKIN_DIR) + "/" + font).c_str(), (dir + "/" + font).c_str()), 0);
  }
  ASSERT_TRUE(zolt::test::use_skin_bundle("Clawmere.component", dir.c_str()));
  {
    ClawmereGui gui;
    try {
      gui.init();
      ADD_FAILURE() << "init did not throw";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "ClawmereGui::init() : Cannot initialize GUI.");
    }
    EXPECT_NE(gui.get_pic(55L).get_data(), nullptr) << "bkg_24_tip2pc";
    EXPECT_EQ(gui.get_pic(56L).get_data(), nullptr);
    EXPECT_EQ(gui.get_pic(191L).get_data(), nullptr);
    EXPECT_EQ(gui.get_font(0), nullptr) << "no font after a missing picture";
  }
  use_skin();
}

// Band panels 1 to 3 swap their background for a replacement as wide as the band; band 0 and
// numbers outside 1..3 change nothing, nor does a request for the state a band is in.
TEST(ClawmereGui2, BandBackgroundsSwapInPlace) {
  Rig rig;
  EXPECT_TRUE(rig.bkg_attached("bkg_24_band1"));
  EXPECT_EQ(rig.bkg_at("bkg_24_band1"), direzi::Coord2D(147, 89));
  for (const char* tip : {"bkg_24_tip1", "bkg_24_tip2pc", "bkg_24_tip3"}) EXPECT_FALSE(rig.bkg_attached(tip)) << tip;
  rig.gui->erase_bkg_band(0);
  rig.gui->erase_bkg_band(4);
  rig.gui->show_bkg_band(0);
  rig.gui->show_bkg_band(2);  // band 2 is shown: nothing
  for (const char* b : {"bkg_24_band1", "bkg_24_band2", "bkg_24_band3", "bkg_24_band4"}) {
    EXPECT_TRUE(rig.bkg_attached(b)) << b;
  }
  struct Case {
    int band;
    const char* own;
    const char* tip;
    int x, w;
  };
  for (const Case& c : {Case{1, "bkg_24_band2", "bkg_24_tip1", 262, 114}, Case{2, "bkg_24_band3", "bkg_24_tip2pc", 376, 114},
                        Case{3, "bkg_24_band4", "bkg_24_tip3", 490, 119}}) {
    direzi::CtrlGroupItem& cgi = rig.gui->use_cgi_master();
    const int before = cgi.get_nbr_controls();
    rig.master().erase_band(c.band);
    EXPECT_EQ(cgi.get_nbr_controls(), before - 7) << c.band;
    EXPECT_FALSE(rig.master().is_shown(c.band));
    EXPECT_TRUE(rig.bkg_attached(c.tip)) << c.tip;
    EXPECT_FALSE(rig.bkg_attached(c.own)) << c.own;
    EXPECT_EQ(rig.bkg_at(c.tip), direzi::Coord2D(c.x, 89)) << c.tip;
    EXPECT_EQ(rig.gui->find_bkg(c.tip)->get_picture().get_src_clipper().get_w(), c.w) << c.tip;
    EXPECT_EQ(rig.gui->find_bkg(c.tip)->get_picture().get_src_clipper().get_h(), 193) << c.tip;
    rig.master().erase_band(c.band);
    rig.gui->erase_bkg_band(c.band);
    EXPECT_EQ(cgi.get_nbr_controls(), before - 7) << "a second erase does nothing";
    EXPECT_TRUE(rig.bkg_attached(c.tip));
    rig.master().show_band(c.band);
    EXPECT_EQ(cgi.get_nbr_controls(), before);
    EXPECT_TRUE(rig.bkg_attached(c.own)) << c.own;
    EXPECT_FALSE(rig.bkg_attached(c.tip)) << c.tip;
    EXPECT_EQ(rig.bkg_at(c.own), direzi::Coord2D(c.x, 89));
  }
  // Band 0: its seven controls go and come back; its background stays.
  direzi::CtrlGroupItem& cgi = rig.gui->use_cgi_master();
  rig.master().erase_band(0);
  EXPECT_EQ(cgi.get_nbr_controls(), 43 - 7);
  EXPECT_TRUE(rig.bkg_attached("bkg_24_band1"));
  rig.master().show_band(0);
  EXPECT_EQ(cgi.get_nbr_controls(), 43);
}

// The selected parameter's name, value and unit show in the edit group, and only its: the name
// centred at x 298, y 22, the value from x 253 to 325 and the unit from 325 to 349 at y 34.
TEST(ClawmereGui2, EditBoxesShowOnlyWhileTheirEditorIsSelected) {
  Rig rig;
  direzi::CtrlGroupItem& edit = rig.gui->use_cgi_edit();
  EXPECT_EQ(edit.get_nbr_controls(), 0);
  std::vector<direzi::ControlInterface*> first;
  for (int index : {20, 3}) {
    rig.master().use_mgr(index).select();
    ASSERT_EQ(edit.get_nbr_controls(), 3) << index;
    std::vector<direzi::ControlInterface*> now;
    for (int i = 0; i < 3; ++i) now.push_back(&edit.use_ctrl(i));
    if (first.empty()) {
      first = now;
    } else {
      for (direzi::ControlInterface* c : now) EXPECT_EQ(std::count(first.begin(), first.end(), c), 0);
    }
    // Window rectangles of the boxes' hit areas: value, unit, name, whatever their order.
    std::vector<std::vector<int>> rects;
    for (direzi::ControlInterface* c : now) {
      const direzi::Rect box = c->get_box();
      const direzi::Coord2D at = c->get_rel_coord();
      rects.push_back({239 + at._x + box._x1, at._y + box._y1, 239 + at._x + box._x2, at._y + box._y2});
    }
    std::sort(rects.begin(), rects.end());
    EXPECT_EQ(rects, (std::vector<std::vector<int>>{{253, 22, 343, 33}, {253, 34, 325, 43}, {325, 34, 349, 43}}))
        << index;
  }
  rig.master().use_mgr(3).deselect();
  EXPECT_EQ(edit.get_nbr_controls(), 0);
}

TEST(ClawmereGui2, MainAreaHolds43ControlsAndEveryParameterItsOwn) {
  Rig rig;
  direzi::CtrlGroupItem& cgi = rig.gui->use_cgi_master();
  EXPECT_EQ(cgi.get_nbr_controls(), 43);
  EXPECT_EQ(rig.shown(), (std::vector<bool>{true, true, true, true}));
  for (int i = 0; i < ClawmereDsp::NBR_PARAM; ++i) {
    direzi::ControlInterface* c = rig.ctrl(i);
    ASSERT_NE(c, nullptr) << i;
    EXPECT_EQ(c, &rig.master().use_ctrl(i)) << i;
    EXPECT_EQ(cgi.find_ctrl(*c) >= 0, !is_reserved(i)) << i;
    EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.dsp->get_param_ref(i)) << i;
  }
  // A reserved parameter moves its undrawn control.
  rig.gui->set_param(25, 0.75f, 0);
  EXPECT_DOUBLE_EQ(rig.ctrl(25)->get_val(), 0.75);
  // Host indices outside the parameters are ignored.
  for (int bad : {-1, 40, 41, 1000, -100000}) {
    rig.gui->set_param(bad, 0.5f, 0);
    rig.gui->set_control_top_layer_pic(bad, 1);
  }
  EXPECT_TRUE(rig.sent.empty());
  // The Dist Type knobs stick at the 13 types; no other knob has notches.
  for (int b = 0; b < 4; ++b) {
    const std::vector<double>& n = rig.master().use_notch_list(b);
    ASSERT_EQ(n.size(), 13u);
    EXPECT_EQ(n[6], 0.5);
    EXPECT_EQ(n[12], double(0.99999988f));
    EXPECT_NEAR(n[12], 0.9999998808, 1e-10);
    auto& type = dynamic_cast<direzi::Knob&>(rig.master().use_ctrl(15 + 7 * b));
    EXPECT_EQ(type.use_notch_list(), &n) << b;
    EXPECT_EQ(dynamic_cast<direzi::Knob&>(rig.master().use_ctrl(14 + 7 * b)).use_notch_list(), nullptr);
  }
  // A longer list is cut back to 13.
  rig.master().use_notch_list(1).assign(20, 0.25);
  rig.master().generate_notch_list();
  EXPECT_EQ(rig.master().use_notch_list(1).size(), 13u);
  EXPECT_EQ(rig.master().use_notch_list(1)[3], 0.25);
  EXPECT_EQ(rig.master().use_notch_list(1)[1], double(1.0f / 12));
}

// Dragging a Dist Type knob: the value it heads for is always one of the 13 types, k/12; it
// leaves a type for the next only once the pointer is past three quarters of the way (16 of the
// 21.3 pixels a type takes on the 256-pixel drag height), comes back only past a quarter, and
// stays at the first or last type however far the pointer goes past the end. Once settled, the
// knob shows and the host last got that type.
TEST(ClawmereGui2, DistTypeKnobsStickAtThe13Types) {
  Rig rig;
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  // All four bands in use, so every strip is on screen.
  for (int s = 0; s < 3; ++s) {
    rig.set_norm(SPLIT + s, 0.2f + 0.25f * float(s));
    rig.gui->set_param(SPLIT + s, 0.2f + 0.25f * float(s), 0);
  }
  ASSERT_EQ(rig.shown(), (std::vector<bool>{true, true, true, true}));
  using M = direzi::MouseMessage;
  direzi::PersistentMouseSettings& mouse = direzi::PersistentMouseSettings::get_instance();
  const direzi::PersistentMouseSettings::MouseBehaviour old_behaviour = mouse.get_mouse_behaviour();
  mouse.set_mouse_behaviour(direzi::PersistentMouseSettings::MouseBehaviour_PLAIN);
  struct Step {
    int dy;  // upward pixels moved since the previous step
    int type;
  };
  struct Case {
    int band, start;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {0, 0, {{10, 0}, {5, 0}, {2, 1}, {13, 1}, {8, 2}, {-8, 2}, {-4, 1}, {100, 6}}},
      {1, 3, {{-15, 3}, {-2, 2}, {-80, 0}, {10, 0}, {7, 1}}},
      {2, 6, {{-10, 6}, {-7, 5}, {300, 12}, {-10, 12}, {-7, 11}}},
      {3, 12, {{40, 12}, {-10, 12}, {-7, 11}, {-60, 8}}},
  };
  const auto type_val = [](int k) { return double(k) / 12; };
  for (const Case& c : cases) {
    const int index = 15 + 7 * c.band;
    auto& knob = dynamic_cast<direzi::Knob&>(rig.master().use_ctrl(index));
    rig.gui->set_param(index, float(type_val(c.start)), 0);
    ASSERT_NEAR(knob.get_val(), type_val(c.start), 1e-6);
    const direzi::Coord2D at = knob.get_coord();
    direzi::MouseClick down(direzi::Rect(0, 0, 609, 282), at, M::MouseState_MAIN, M::AltKeys_NONE,
                            M::MouseState_RELEASED);
    knob.send_message(down);
    ASSERT_EQ(knob.use_behaviour().get_mode(), direzi::PotBehaviour::Mode_DRAGGING) << c.band;
    rig.sent.clear();
    int y = at._y;
    direzi::MouseMove first(direzi::Rect(0, 0, 609, 282), direzi::Coord2D(at._x, y));
    knob.send_message(first);
    for (const Step& s : c.steps) {
      y -= s.dy;
      direzi::MouseMove move(direzi::Rect(0, 0, 609, 282), direzi::Coord2D(at._x, y));
      knob.send_message(move);
      EXPECT_NEAR(knob.use_behaviour().get_final_val(), type_val(s.type), 1e-6)
          << "band " << c.band << " start " << c.start << " at " << at._y - y;
    }
    direzi::MouseClick up(direzi::Rect(0, 0, 609, 282), direzi::Coord2D(at._x, y), M::MouseState_RELEASED,
                          M::AltKeys_NONE, M::MouseState_RELEASED);
    knob.send_message(up);
    // Let the value glide to its target, far past the follow time.
    const double t = sys::get_time_stamp();
    for (double later : {10.0, 20.0}) {
      direzi::Notify tick(knob.use_behaviour().get_timer_id(), t + later);
      knob.send_message(tick);
    }
    const int last = c.steps.back().type;
    EXPECT_NEAR(knob.get_val(), type_val(last), 1e-6) << c.band;
    std::vector<float> to_host;
    for (const zolt::test::RecordingGuiHost::Sent& s : rig.sent) {
      if (s.index == index) to_host.push_back(s.value);
    }
    ASSERT_FALSE(to_host.empty()) << c.band;
    EXPECT_NEAR(to_host.back(), type_val(last), 1e-6) << c.band;
    // On the way, nothing went outside the types it passed through.
    int lo = c.start, hi = c.start;
    for (const Step& s : c.steps) {
      lo = std::min(lo, s.type);
      hi = std::max(hi, s.type);
    }
    for (float v : to_host) {
      EXPECT_GE(v, type_val(lo) - 1e-6) << c.band;
      EXPECT_LE(v, type_val(hi) + 1e-6) << c.band;
    }
    EXPECT_EQ(knob.use_behaviour().get_mode(), direzi::PotBehaviour::Mode_IDLE) << c.band;
  }
  mouse.set_mouse_behaviour(old_behaviour);
  EXPECT_EQ(rig.gui->close(), 0);
}

// The strips follow the splits: a split at its maximum switches itself and the later ones off;
// a hidden band's control still follows the host.
TEST(ClawmereGui2, StripsFollowTheSplits) {
  Rig rig;
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  struct Case {
    float s0, s1, s2;
    std::vector<bool> shown;
  };
  const Case cases[] = {{0.2f, 0.5f, 0.8f, {true, true, true, true}},
                        {0.2f, 1.0f, 0.4f, {true, true, false, false}},
                        {1.0f, 0.5f, 0.8f, {true, false, false, false}},
                        {0.2f, 0.5f, 1.0f, {true, true, true, false}},
                        {0.2f, 0.5f, 0.8f, {true, true, true, true}}};
  for (const Case& c : cases) {
    const float v[3] = {c.s0, c.s1, c.s2};
    for (int s = 0; s < 3; ++s) rig.set_norm(SPLIT + s, v[s]);
    for (int s = 0; s < 3; ++s) rig.gui->set_param(SPLIT + s, v[s], 0);
    EXPECT_EQ(rig.shown(), c.shown) << c.s0 << " " << c.s1 << " " << c.s2;
    for (int b = 1; b < 4; ++b) {
      const std::string tips[] = {"bkg_24_tip1", "bkg_24_tip2pc", "bkg_24_tip3"};
      EXPECT_EQ(rig.bkg_attached(tips[b - 1].c_str()), !c.shown[std::size_t(b)]) << b;
    }
  }
  rig.set_norm(SPLIT, 1.0f);
  rig.gui->set_param(SPLIT, 1.0f, 0);
  ASSERT_FALSE(rig.master().is_shown(3));
  rig.gui->set_param(12 + 7 * 3 + 1, 0.125f, 0);
  EXPECT_DOUBLE_EQ(rig.ctrl(12 + 7 * 3 + 1)->get_val(), 0.125);
  EXPECT_EQ(rig.gui->close(), 0);
}

// An LED lights when its control rises above the float 0.001 and darkens when it falls below,
// passing the change on with its kind and priority; equal values and small moves change nothing.
TEST(ClawmereGui2, LedsFollowTheirControlsAboveTheThreshold) {
  Rig rig;
  struct Case {
    int param, led;
  };
  for (const Case& w : {Case{3, 0}, Case{0, 1}, Case{5, 2}}) {
    direzi::FlipFlop& led = rig.master().use_led(w.led);
    Recorder rec;
    led.set_listener(&rec);
    EXPECT_FALSE(led.is_enable()) << "an LED takes no click";
    rig.gui->set_param(w.param, 0.0f, 0);
    rec.changes.clear();
    struct Step {
      double to;
      bool user;
      int priority;
      double led;  // LED value after, -1: no change passed on
    };
    const Step steps[] = {{0.5, true, 7, 1.0},  {0.0, false, 3, 0.0},  {0.5, false, 4, 1.0}, {0.7, true, 5, -1},
                          {0.001, true, 6, 0.0}, {0.001, true, 6, -1}, {double(0.001f), true, 2, -1}};
    for (const Step& s : steps) {
      const std::size_t n = rec.changes.size();
      direzi::ControlInterface& c = rig.master().use_ctrl(w.param);
      if (s.user) {
        c.set_val_user(s.to, s.priority);
      } else {
        c.set_val_auto(s.to, s.priority);
      }
      if (s.led < 0) {
        EXPECT_EQ(rec.changes.size(), n) << w.param << " to " << s.to;
        continue;
      }
      ASSERT_EQ(rec.changes.size(), n + 1) << w.param << " to " << s.to;
      EXPECT_EQ(rec.changes.back().val, s.led);
      EXPECT_EQ(rec.changes.back().user, s.user);
      EXPECT_EQ(rec.changes.back().priority, s.priority);
      EXPECT_EQ(led.get_val(), s.led);
    }
    led.set_listener(nullptr);
  }
}

// The peak diode lights at once when the output clips and goes dark when it stops, setting its
// value only when the state changes.
TEST(ClawmereGui2, PeakDiodeFollowsTheClippingFlag) {
  Rig rig;
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  const int n = 512;
  std::vector<float> loud(n), quiet(n, 0.0f), l(n), r(n);
  for (int i = 0; i < n; ++i) loud[std::size_t(i)] = 4.0f * float(std::sin(0.05 * i));
  float* dst[2] = {l.data(), r.data()};
  auto render = [&](std::vector<float>& in) {
    const float* src[2] = {in.data(), in.data()};
    rig.dsp->do_process_replacing(dst, src, n, false);
  };
  // Band 0's volume at its top drives the output past full scale.
  rig.set_norm(16, 1.0f);
  direzi::Diode& diode = rig.master().use_peak();
  ASSERT_EQ(diode.get_listener(), &rig.master().use_peak_listener());
  Recorder rec;
  diode.push_back_listener(&rec);
  struct Step {
    bool loud;
    double val;  // -1: no change
  };
  for (const Step& s : {Step{false, -1}, Step{true, 1.0}, Step{true, -1}, Step{false, 0.0}, Step{false, -1}}) {
    render(s.loud ? loud : quiet);
    float peak = 0;
    for (float x : l) peak = std::max(peak, std::fabs(x));
    if (s.loud) {
      ASSERT_GE(peak, 1.0f) << "the output clips";
    } else {
      ASSERT_LT(peak, 1.0f);
    }
    const std::size_t before = rec.changes.size();
    diode.get_listener()->send_custom_event(2, nullptr);
    if (s.val < 0) {
      EXPECT_EQ(rec.changes.size(), before) << s.loud;
    } else {
      ASSERT_EQ(rec.changes.size(), before + 1) << s.loud;
      EXPECT_EQ(rec.changes.back().val, s.val);
      EXPECT_EQ(rec.changes.back().priority, 200);
      EXPECT_EQ(diode.get_val(), s.val);
      // On at once; off fading over 0.5 s.
      const double t0 = sys::get_time_stamp();
      diode.refresh_time_var(t0 + 0.3);
      EXPECT_EQ(diode.is_animating(), s.val == 0.0) << "0.3 s after switching to " << s.val;
      diode.refresh_time_var(t0 + 0.6);
      EXPECT_FALSE(diode.is_animating()) << "0.6 s after switching to " << s.val;
    }
  }
  EXPECT_EQ(rig.gui->close(), 0);
}

TEST(ClawmereGui2, NeedlesSpanMinus30ToPlus10Decibels) {
  struct Case {
    float rms;
    double pos;
  };
  for (const Case& c : {Case{1.0f, 0.75}, Case{0.0316227766f, 0.0}, Case{0.01f, 0.0}, Case{0.0f, 0.0},
                        Case{3.16227766f, 1.0}, Case{10.0f, 1.0}}) {
    EXPECT_NEAR(VuMeterListener::rail_of(c.rms), c.pos, 1e-6) << c.rms;
  }
  Rig rig;
  direzi::VuMeterNeedle& needle = rig.master().use_meter(2);
  for (const Case& c : {Case{0, 0.3175}, Case{0.75, 0.3175 - 0.135 * 0.75}, Case{1, 0.1825}}) {
    needle.set_val_user(c.rms, 2);
    EXPECT_NEAR(needle.get_angle() / (2 * M_PI), c.pos, 1e-6) << c.rms;
  }
}

TEST(ClawmereGui2, PresetAndSetupSections) {
  Rig rig;
  direzi::CtrlGroupItem& cgi = rig.gui->use_cgi_presets();
  ASSERT_EQ(cgi.get_nbr_controls(), 13);
  const int x[4] = {14, 30, 46, 62};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(cgi.use_ctrl(i).get_rel_coord(), direzi::Coord2D(x[i % 4], 16 + 16 * (i / 4))) << i;
  }
  // Button 5's twelve frames over "pb_16_0" ... "pb_16_4", lingering on the lit end.
  auto& b5 = dynamic_cast<direzi::PushButton&>(cgi.use_ctrl(5));
  const int pic_of[12] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
  for (int k = 0; k < 12; ++k) {
    const std::string name = "pb_16_" + std::to_string(pic_of[k]);
    EXPECT_EQ(b5.use_button_pic(k).get_data(), rig.gui->get_pic(name.c_str()).get_data()) << "frame " << k;
  }
  // Then load, save, store mode, the fade knob and its box.
  const struct {
    int x, y;
  } rest[] = {{184, 22}, {213, 22}, {93, 22}, {153, 31}, {135, 28}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(cgi.use_ctrl(8 + k).get_rel_coord(), direzi::Coord2D(rest[k].x, rest[k].y)) << 8 + k;
  }
  EXPECT_NE(dynamic_cast<direzi::FlipFlop*>(&cgi.use_ctrl(10)), nullptr);
  EXPECT_NE(dynamic_cast<direzi::Knob*>(&cgi.use_ctrl(11)), nullptr);
  EXPECT_NE(dynamic_cast<direzi::TextBox*>(&cgi.use_ctrl(12)), nullptr);
  // The setup group: its one button, opening the web page through the system's opener.
  ASSERT_EQ(rig.gui->use_cgi_web().get_nbr_controls(), 1);
  EXPECT_EQ(rig.gui->use_cgi_web().use_ctrl(0).get_rel_coord(), direzi::Coord2D(181, 40));
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  zolt::test::FakeOpener opener;
  platform::cocoa::push_menu_answer({{"Product info..."}, {}});
  rig.gui->use_setup_mgr().display_menu();
  const std::string url = opener.wait_url();
  const std::string tail = "productid=22&version=338&skin=0";
  ASSERT_GE(url.size(), tail.size()) << url;
  EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
  EXPECT_EQ(rig.gui->close(), 0);
}

// While the editor is open the needles and the peak diode poll the DSP on their ticks, which
// allocate nothing, nor does the window's display pass that draws what they marked.
TEST(ClawmereGui2, MeterTicksAllocateNothing) {
  Rig rig;
  for (int s = 0; s < 3; ++s) rig.set_norm(SPLIT + s, 0.2f + 0.25f * float(s));
  rig.set_norm(16, 1.0f);
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  const int n = 4096;
  std::vector<float> in(n), l(n), r(n);
  for (int i = 0; i < n; ++i) in[std::size_t(i)] = 1.5f * float(std::sin(0.01 * i));
  float* dst[2] = {l.data(), r.data()};
  const float* src[2] = {in.data(), in.data()};
  rig.dsp->do_process_replacing(dst, src, n, false);
  auto tick = [&] {
    for (int b = 0; b < 4; ++b) rig.master().use_meter(b).get_listener()->send_custom_event(0, nullptr);
    rig.master().use_peak().get_listener()->send_custom_event(2, nullptr);
  };
  // A drawn window and one round of ticks, then rounds of ticks each followed by the display pass.
  host.win->display();
  tick();
  host.win->display();
  for (int k = 0; k < 4; ++k) {
    for (float& x : in) x = -x;
    rig.dsp->do_process_replacing(dst, src, n, false);
    zolt::test::AllocCounter counter;
    tick();
    host.win->display();
    EXPECT_EQ(counter.count(), 0) << "round " << k;
  }
  EXPECT_NEAR(rig.master().use_meter(0).get_val(), VuMeterListener::rail_of(rig.dsp->get_rms_val(0)), 1e-6);
  EXPECT_GT(rig.master().use_meter(0).get_val(), 0.3);
  EXPECT_EQ(rig.master().use_peak().get_val(), 1.0);
  // A look at the window: ZOLT_SHOT_DIR names a folder for its picture.
  if (const char* shots = std::getenv("ZOLT_SHOT_DIR")) {
    host.win->display();
    std::string err;
    EXPECT_TRUE(platform::cocoa::write_png(*host.win, std::string(shots) + "/clawmere_2.png", err)) << err;
  }
  EXPECT_EQ(rig.gui->close(), 0);
}

// A host may delete the editor while its view is open: the needles' and the diode's timers go
// with the window, before the control groups they report to.
TEST(ClawmereGui2, AnEditorDeletedWhileOpenStopsItsTimersFirst) {
  HostView host;
  Rig rig;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  ASSERT_GE(rig.master().use_peak().get_timer_id(), 0);
  rig.gui.reset();
}

// A click toggles a switch between 0 and 1 and animates its frames over its transition time
// (Solo 0.3 s, Stereo Boost 0.2 s); an LED takes no click.
TEST(ClawmereGui2, SwitchesAnimateOverTheirTransitionTimes) {
  Rig rig;
  HostView host;
  ASSERT_EQ(rig.gui->open(host.view), 0);
  auto click = [](direzi::ControlInterface& c) {
    direzi::MouseClick m(direzi::Rect(0, 0, 609, 282), direzi::Coord2D(0, 0), direzi::MouseMessage::MouseState_MAIN,
                         direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
    return c.mouse_click(m);
  };
  struct Case {
    int param;
    double still, done;  // seconds after the click: animating, then finished
  };
  for (const Case& c : {Case{17, 0.25, 0.35}, Case{0, 0.15, 0.25}}) {
    auto& ff = dynamic_cast<direzi::FlipFlop&>(rig.master().use_ctrl(c.param));
    for (double to : {1.0, 0.0}) {
      const double t0 = sys::get_time_stamp();
      EXPECT_EQ(click(ff), 1);
      EXPECT_EQ(ff.get_val(), to) << c.param;
      ASSERT_GE(ff.get_timer_id(), 0) << c.param;
      direzi::Notify early(ff.get_timer_id(), t0 + c.still);
      ff.notify(early);
      EXPECT_GE(ff.get_timer_id(), 0) << c.param << " at " << c.still;
      direzi::Notify late(ff.get_timer_id(), t0 + c.done);
      ff.notify(late);
      EXPECT_LT(ff.get_timer_id(), 0) << c.param << " at " << c.done;
    }
  }
  for (int k = 0; k < 3; ++k) {
    direzi::FlipFlop& led = rig.master().use_led(k);
    const double before = led.get_val();
    EXPECT_EQ(click(led), 0);
    EXPECT_EQ(led.get_val(), before);
  }
  EXPECT_EQ(rig.gui->close(), 0);
}

// Every parameter's control carries the two overlay pictures, none shown; parameter 0's sit at
// (-3, 0) from their hot spot instead of the table's (5, 5).
TEST(ClawmereGui2, OverlayPicturesOfEveryControl) {
  Rig rig;
  const direzi::Picture& on = rig.gui->get_pic("tl_01_1");
  const direzi::Picture& off = rig.gui->get_pic("tl_01_0");
  for (int i = 0; i < ClawmereDsp::NBR_PARAM; ++i) {
    const direzi::ControlInterface& c = *rig.ctrl(i);
    ASSERT_EQ(c.get_top_layer_nbr_pic(), 3) << i;
    EXPECT_EQ(c.get_cur_top_layer_pic(), 0) << i;
    EXPECT_EQ(c.use_top_layer_pic(0), nullptr) << i;
    ASSERT_NE(c.use_top_layer_pic(1), nullptr) << i;
    ASSERT_NE(c.use_top_layer_pic(2), nullptr) << i;
    EXPECT_EQ(c.use_top_layer_pic(1)->get_data(), on.get_data()) << i;
    EXPECT_EQ(c.use_top_layer_pic(2)->get_data(), off.get_data()) << i;
    const direzi::Coord2D hot = i == 0 ? direzi::Coord2D(-3, 0) : direzi::Coord2D(5, 5);
    EXPECT_EQ(c.use_top_layer_pic(1)->get_hot(), hot) << i;
    EXPECT_EQ(c.use_top_layer_pic(2)->get_hot(), hot) << i;
  }
  rig.gui->set_control_top_layer_pic(20, 1);
  EXPECT_EQ(rig.ctrl(20)->get_cur_top_layer_pic(), 1);
}

TEST(ClawmereGui2, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
