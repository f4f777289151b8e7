// The frequency shifter's second-edition editor on its generated skin, driven without a host
// window: the 642 x 130 window, the whole table required, the controls' places in their groups,
// the preset buttons' flash, the display-only LEDs, the selectors and the waveform switch's
// pictures, the tempo section with a host tempo, the edit boxes' colours, restore before build.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>

#include <SanguelGui.h>

#include "direzi/Knob.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PresetManager.h"
#include "platform/carbon/events/DriverServices.h"
#include "platform/cocoa/NSView.h"
#include "platform/cocoa/WindowServer.h"
#include "direzi/SetTimer.h"
#include "sanguel/SanguelDsp.h"
#include "support/AllocCounter.h"
#include "support/EditorRig.h"
#include "support/SkinBundle.h"
#include "support/TempHome.h"

namespace {

struct Rig : zolt::test::EditorRig<SanguelDsp, SanguelGui> {
  explicit Rig(double can_tempo = 1.0, direzi::WindowCocoa* window = nullptr)
      : EditorRig("Sanguel.component", SANGUEL_SKIN_DIR, can_tempo, window) {}
};

// The whole table is required: a skin without "kn_05", which no control uses, fails init.
// (First in this file, before any picture of the full skin is read.)
TEST(SanguelGui2, ASkinWithoutAnUnusedPictureFailsInit) {
  const std::string dir = zolt::test::make_temp_dir("skin_part");
  DIR* d = ::opendir(SANGUEL_SKIN_DIR);
  ASSERT_NE(d, nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == ".." || n == "kn_05.apic") continue;
    ASSERT_EQ(::symlink((std::string(SANGUEL_SKIN_DIR) + "/" + n).c_str(), (dir + "/" + n).c_str()), 0) << n;
  }
  ::closedir(d);
  ASSERT_TRUE(zolt::test::use_skin_bundle("Sanguel.component", dir.c_str()));
  {
    SanguelGui gui;
    EXPECT_THROW(gui.init(), std::runtime_error);
  }
  ASSERT_TRUE(zolt::test::use_skin_bundle("Sanguel.component", SANGUEL_SKIN_DIR));
}

TEST(SanguelGui2, TheWindowIs642By130AndBuiltOnce) {
  Rig rig;
  int w = 0, h = 0;
  rig.gui->get_window_size(w, h);
  EXPECT_EQ(w, 642);
  EXPECT_EQ(h, 130);
  rig.gui->get_max_window_size(w, h);
  EXPECT_EQ(w, 642);
  EXPECT_EQ(h, 130);
  ASSERT_TRUE(rig.gui->is_built());
  const int nbr = rig.gui->use_dly_cgi().get_nbr_controls();
  rig.gui->set_default_state();
  EXPECT_EQ(rig.gui->use_dly_cgi().get_nbr_controls(), nbr);
  for (int i = 0; i < 12; ++i) {
    ASSERT_NE(rig.ctrl(i), nullptr) << i;
    EXPECT_EQ(rig.gui->use_mcl()[std::uint64_t(i)].use_listener()->use_param(), &rig.dsp->get_param_ref(i)) << i;
  }
}

// The controls at their window places: group origin plus the place in the group.
TEST(SanguelGui2, ControlsSitAtTheirWindowPlaces) {
  Rig rig(0.0);
  SanguelGui& g = *rig.gui;
  struct Case {
    const char* what;
    direzi::ControlInterface* c;
    int x, y;
  };
  const Case cases[] = {
      {"setup", &g.use_info().use_setup_button(), 82, 38},     {"spin", &g.use_tempo().use_spin(), 254 + 121, 29},
      {"tempo", &g.use_tempo().use_val_tb(), 254 + 38, 25},    {"unit", &g.use_tempo().use_unit_ff(), 254 + 24, 23},
      {"preset 0", &g.use_presets().use_button(0), 402 + 17, 22}, {"preset 3", &g.use_presets().use_button(3), 402 + 65, 22},
      {"preset 4", &g.use_presets().use_button(4), 402 + 17, 38}, {"preset 7", &g.use_presets().use_button(7), 402 + 65, 38},
      {"store", &g.use_presets().use_mem_switch(), 402 + 89, 24}, {"load", &g.use_presets().use_button(8), 402 + 180, 24},
      {"save", &g.use_presets().use_button(9), 402 + 209, 24},  {"fade", &g.use_presets().use_fade_fader(), 402 + 149, 31},
      {"mix", &g.use_effect().use_mix_fader(), 68, 54 + 45},    {"amount", &g.use_effect().use_amount_knob(), 113, 54 + 45},
      {"period", &g.use_lfo().use_per_ctrl(), 143 + 29, 99},    {"depth", &g.use_lfo().use_depth_ctrl(), 143 + 74, 99},
      {"waveform", &g.use_lfo().use_wf_ctrl(), 143 + 106, 83},  {"lfo led", &g.use_lfo().use_led(), 143 + 13, 62},
      {"env amnt", &g.use_env().use_amount_ctrl(), 344 + 28, 99}, {"env led", &g.use_env().use_led(), 344 + 13, 62},
      {"routing", &g.use_dly().use_routing_ctrl(), 494 + 117, 95}, {"time", &g.use_dly().use_time_ctrl(), 494 + 29, 99},
      {"fdbk", &g.use_dly().use_fdbk_ctrl(), 494 + 75, 99},     {"dly led", &g.use_dly().use_led(), 494 + 13, 62},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.c->get_coord()._x, c.x) << c.what;
    EXPECT_EQ(c.c->get_coord()._y, c.y) << c.what;
    EXPECT_NE(c.c->get_group(), nullptr) << c.what;
  }
  EXPECT_GE(g.use_info_cgi().find_ctrl(g.use_info().use_setup_button()), 0);
}

// A preset button's twelve frames climb through its five pictures and show the last from frame 7
// on; each button has its own series; the flash lasts 1 s.
TEST(SanguelGui2, PresetButtonsFlashThroughTheirOwnSeries) {
  Rig rig;
  SanguelGui& g = *rig.gui;
  const int expect[12] = {0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 4};
  for (int i = 0; i < 8; ++i) {
    direzi::PushButton& b = g.use_presets().use_button(i);
    ASSERT_EQ(b.get_nbr_button_frames(), 12) << i;
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(b.use_button_pic(k).get_data(), g.frame_pic("pb_11_0", 5 * i + expect[k]).get_data()) << i << " " << k;
    }
    EXPECT_EQ(b.use_button_pic(11).get_data(), g.pic(("pb_" + std::to_string(11 + i) + "_4").c_str()).get_data()) << i;
  }
  // Load and save through the five lamp frames.
  for (int i : {8, 9}) {
    direzi::PushButton& b = g.use_presets().use_button(i);
    ASSERT_EQ(b.get_nbr_button_frames(), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(b.use_button_pic(k).get_data(), g.frame_pic("ff_18_0", k).get_data());
  }
}

// The LEDs follow their parameter away from its centre and take no clicks.
TEST(SanguelGui2, LedsLightAwayFromTheCentreAndAreDisabled) {
  Rig rig;
  struct Case {
    int index;
    double val;
    double led;
  };
  const Case cases[] = {{4, 0.0, 0},  {4, 0.0009, 0}, {4, 0.002, 1},  {11, 0.0, 0},  {11, 0.0009, 0},
                        {11, 0.002, 1}, {6, 0.5, 0},  {6, 0.496, 0},  {6, 0.504, 0}, {6, 0.49, 1}, {6, 0.51, 1}};
  for (const Case& c : cases) {
    rig.gui->set_param(c.index, float(c.val), 1);
    direzi::FlipFlop& led = c.index == 4 ? rig.gui->use_lfo().use_led()
                            : c.index == 6 ? rig.gui->use_env().use_led()
                                           : rig.gui->use_dly().use_led();
    EXPECT_EQ(led.get_val(), c.led) << c.index << " at " << c.val;
    EXPECT_FALSE(led.is_enable()) << c.index;
    EXPECT_NE(led.get_group(), nullptr) << c.index;
  }
}

// Every parameter knob draws "kn_26_00" at 0, "kn_26_48" at 0.5 and "kn_26_96" at 1: the frame
// it shows at the value, and that frame's picture.
TEST(SanguelGui2, KnobsShowTheirFirstMiddleAndLastFrames) {
  Rig rig;
  struct Case {
    double val;
    int frame;
    const char* pic;
  };
  const Case cases[] = {{0.0, 0, "kn_26_00"}, {0.5, 48, "kn_26_48"}, {1.0, 96, "kn_26_96"}};
  for (int index : {1, 2, 3, 4, 6, 7, 8, 10, 11}) {
    const auto* knob = dynamic_cast<const direzi::Knob*>(rig.ctrl(index));
    ASSERT_NE(knob, nullptr) << index;
    ASSERT_EQ(knob->get_nbr_button_frames(), 97) << index;
    for (const Case& c : cases) {
      rig.gui->set_param(index, float(c.val), 1);
      ASSERT_NEAR(knob->get_val(), c.val, 1e-6) << index;
      EXPECT_EQ(knob->get_shown_frame(), c.frame) << index << " at " << c.val;
      EXPECT_EQ(knob->use_button_pic(knob->get_shown_frame()).get_data(), rig.gui->pic(c.pic).get_data())
          << index << " at " << c.val;
    }
  }
}

// The routing and tempo-unit selectors show "ff_04_4" at 0 (frame 0) and "ff_04_0" at 1 (frame 4),
// through the five pictures in between; the LEDs climb "ff_18_0" to "ff_18_4".
TEST(SanguelGui2, SelectorsRunTheirPicturesBackwardsAndLedsForwards) {
  Rig rig;
  SanguelGui& g = *rig.gui;
  for (direzi::FlipFlop* ff : {&g.use_dly().use_routing_ctrl(), &g.use_tempo().use_unit_ff()}) {
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(ff->use_button_pic(k).get_data(), g.frame_pic("ff_04_0", 4 - k).get_data()) << k;
    }
    EXPECT_EQ(ff->use_button_pic(0).get_data(), g.pic("ff_04_4").get_data());
    EXPECT_EQ(ff->use_button_pic(4).get_data(), g.pic("ff_04_0").get_data());
  }
  for (int k = 0; k < 5; ++k) EXPECT_EQ(g.use_lfo().use_led().use_button_pic(k).get_data(), g.frame_pic("ff_18_0", k).get_data());
}

// The waveform switch: picture i of "sw_04" on the button given by the frame order.
TEST(SanguelGui2, TheWaveformSwitchPutsEachPictureOnItsButton) {
  Rig rig;
  direzi::Switch& sw = rig.gui->use_lfo().use_wf_ctrl();
  ASSERT_EQ(sw.get_nbr_buttons(), 10);
  EXPECT_EQ(sw.use_button_pic(7).get_data(), rig.gui->pic("sw_04_3").get_data());
  EXPECT_EQ(sw.use_button_pic(3).get_data(), rig.gui->pic("sw_04_5").get_data());
  EXPECT_EQ(sw.use_button_pic(0).get_data(), rig.gui->pic("sw_04_0").get_data());
  EXPECT_EQ(sw.use_button_pic(8).get_data(), rig.gui->pic("sw_04_9").get_data());
}

// With a host tempo the group holds the display and the unit selector only, the display read-only;
// without one the spin joins and the display takes typing.
TEST(SanguelGui2, TheTempoIsEditableOnlyWithoutAHostTempo) {
  for (double can_tempo : {1.0, 0.0}) {
    Rig rig(can_tempo);
    GuiTempo& t = rig.gui->use_tempo();
    const bool manual = can_tempo == 0.0;
    EXPECT_EQ(rig.gui->use_tempo_cgi().get_nbr_controls(), manual ? 3 : 2) << can_tempo;
    EXPECT_EQ(rig.gui->use_tempo_cgi().find_ctrl(t.use_spin()) >= 0, manual) << can_tempo;
    EXPECT_EQ(t.use_val_tb().is_editable(), manual) << can_tempo;
    EXPECT_EQ(t.use_val_tb().get_font_color(), 0x00FFFF);
  }
}

// Every parameter editor's boxes as the edit section sets them up: name in green, value and unit
// dark, all centred at their places, only the value editable, none with a background.
TEST(SanguelGui2, EditBoxesTakeTheirColoursPlacesAndNoBackground) {
  Rig rig;
  GuiEdit& edit = rig.gui->use_edit();
  struct Case {
    void (GuiEdit::*setup)(direzi::TextBox&);
    long colour;
    int x, y;
    bool editable;
  };
  const Case cases[] = {{&GuiEdit::setup_param_name_tb, 0x88C830, 17, 21, false},
                        {&GuiEdit::setup_param_val_tb, 0x101808, 17, 34, true},
                        {&GuiEdit::setup_param_unit_tb, 0x101808, 99, 34, false}};
  for (const Case& c : cases) {
    direzi::TextBox tb;
    (edit.*c.setup)(tb);
    EXPECT_EQ(tb.get_font_color(), c.colour);
    EXPECT_EQ(tb.get_justification(), direzi::TextFrame::Justification_CENTER);
    EXPECT_EQ(tb.get_rel_coord()._x, c.x);
    EXPECT_EQ(tb.get_rel_coord()._y, c.y);
    EXPECT_EQ(tb.is_editable(), c.editable);
    EXPECT_FALSE(tb.has_background());
  }
}

// Restore before build leaves the editor unbuilt and its presets uninitialised.
TEST(SanguelGui2, RestoreBeforeBuildChangesNothing) {
  SanguelGui gui;
  gui.restore();
  EXPECT_FALSE(gui.is_built());
  EXPECT_EQ(gui.use_preset_cgi().get_nbr_controls(), 0);
}

// The open editor's ticks on the test clock, each timer of its window notified as the window
// server's event loop would: the tempo handed over at every tick, the routing selector's
// animation and a preset key's flash with its recall's fade, each after a click, allocate nothing
// once a first round has run: every tick counted whole, the areas it marks, the ticks that end an
// animation or the fade (their timer withdrawn from the window server) and the window's display
// pass after it, and the clicks made through the window server (the pointer's move, the press
// and the release, the events made and the view under the pointer found), which ask the window
// for timers.
TEST(SanguelGui2, OpenEditorTicksAllocateNothing) {
  double now = 1000;
  zolt_test_clock_set(std::uint64_t(now * 1e9));
  {
    zolt::test::HostView host(642, 130);
    auto* window = new direzi::WindowCocoa(direzi::Coord2D(100, 100));
    Rig rig(1.0, window);
    rig.sent.reserve(1 << 14);
    ASSERT_EQ(rig.gui->open(host.view), 0);
    host.win->display();
    // Every timer of the window notified once at each tick of 10 ms over the time given, the
    // window drawn after each; the allocations of the ticks, those that withdraw a timer counted
    // in ends.
    int ends = 0;
    const auto ticks = [&](double seconds) {
      std::int64_t allocs = 0;
      for (double t = 0; t < seconds; t += 0.01) {
        now += 0.01;
        zolt_test_clock_set(std::uint64_t(now * 1e9));
        zolt::test::AllocCounter c;
        std::array<std::pair<int, direzi::MessageHandlerInterface*>, 32> due{};
        std::size_t n = 0;
        for (const auto& [id, handler] : window->get_timer_list()) {
          if (n < due.size()) due[n++] = {id, handler};
        }
        for (std::size_t i = 0; i < n; ++i) {
          if (window->get_component_with_timer_id(due[i].first) != due[i].second) continue;
          direzi::Notify tick(due[i].first, now);
          due[i].second->send_message(tick);
        }
        if (window->get_timer_list().size() < n) ++ends;
        host.win->display();
        allocs += c.count();
      }
      return allocs;
    };
    direzi::FlipFlop& routing = rig.gui->use_dly().use_routing_ctrl();
    direzi::PushButton& key = rig.gui->use_presets().use_button(1);
    auto* recall = dynamic_cast<rezi::PresetSelectionListenerBase*>(key.get_listener());
    ASSERT_NE(recall, nullptr);
    // One round: the allocations of its ticks.
    const auto round = [&]() {
      std::int64_t allocs = 0;
      for (int k = 0; k < 10; ++k) {
        rig.gui->set_tempo(float(100 + k));
        allocs += ticks(0.05);
      }
      // A click made and delivered by the window server: the pointer moves there, then a press
      // and a release reach the editor's view, each followed by the display pass.
      const auto click = [&](int x, int y) {
        const NSPoint at{double(x), double(host.win->zw_height()) - y};
        ASSERT_EQ(host.win->contentView()->hitTest(at), window->ns_view());
        zolt::test::AllocCounter c;
        platform::cocoa::click_at(*host.win, x, y);
        allocs += c.count();
      };
      click(494 + 117, 54 + 44);
      EXPECT_GE(routing.get_timer_id(), 0) << "the selector does not animate";
      allocs += ticks(0.3);
      EXPECT_LT(routing.get_timer_id(), 0);
      click(402 + 33, 22);
      EXPECT_GE(key.get_timer_id(), 0) << "the key does not flash";
      EXPECT_TRUE(recall->is_fading()) << "the key recalls nothing";
      allocs += ticks(1.5);
      EXPECT_LT(key.get_timer_id(), 0);
      EXPECT_FALSE(recall->is_fading());
      return allocs;
    };
    const std::int64_t first = round();
    ends = 0;
    EXPECT_EQ(round(), 0) << "the first round made " << first;
    // The selector's end, the key's and the fade's.
    EXPECT_GE(ends, 2);
    EXPECT_LE(ends, 3);
    EXPECT_EQ(rig.gui->close(), 0);
  }
  zolt_test_clock_release();
}

}  // namespace

TEST(SanguelGui, AWindowThatFailsToOpenLeavesTheEditorClosed) {
  Rig rig;
  zolt::test::expect_a_failed_open_leaves_the_editor_closed(rig);
}
