// Fourbrine's editor driven by GUI scripts in the headless host: a knob drag heard as one host
// gesture, the right-press mirrors of a band gain fader onto the other bands, the routing
// buttons, and the tempo spin with and without a host tempo. The control positions come from the
// places the panes set their controls at and the sizes their skin set-ups give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fourbrine/gui/FourbrineSkinPos.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"

using zolt::fxh::Form;
namespace S = fourbrine_skin;

namespace {

// The editor's control-group root sits at the window's origin: a group's area is in window
// pixels.
struct Point {
  int x, y;
};

Point in(const S::Area& group, int x, int y) { return {group.x + x, group.y + y}; }
std::string xy(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Band 1's cutoff knob (parameter 245, a knob whose box is centred on its place); band 3's gain
// fader (parameter 69, box -12..15 x -10..55 about its place), pressed on its track.
const Point CUTOFF_1 = in(S::band(0), S::BAND_CUTOFF.x, S::BAND_CUTOFF.y);
const Point GAIN_3 = in(S::band(2), S::BAND_GAIN.x, S::BAND_GAIN.y + 20);
// The expert switch (27 x 9 at 142, 76 of the expert group) and the three routing flip-flops
// (15 x 12 at 286 and 37, 25, 49: the global, "Band 1-2" and "Band 3-4" flags, parameters 2 to 4).
const Point EXPERT = in(S::EXPERT, 142 + 13, 76 + 4);
const Point ROUTE[3] = {in(S::EXPERT, 286 + 7, 37 + 6), in(S::EXPERT, 286 + 7, 25 + 6),
                        in(S::EXPERT, 286 + 7, 49 + 6)};
// The routing display's box (-23..25 x -20..21 about 245, 42), less the rows of the mystical text
// (144..251 x 36..50), which differs from one instance to the next.
constexpr int PATH_X1 = 245 - 23, PATH_X2 = 245 + 25;
constexpr int PATH_ROWS[2][2] = {{42 - 20, 36}, {50, 42 + 21}};

int path_changed(const zolt::test::Shot& a, const zolt::test::Shot& b) {
  int n = 0;
  for (const auto& r : PATH_ROWS) n += zolt::test::changed_in(a, b, PATH_X1, r[0], PATH_X2, r[1]);
  return n;
}
// The tempo spin's box (-13..3 x -7..8 about 67, 46 of the tempo group).
const Point SPIN = in(S::TEMPO, 67, 46);

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  EXPECT_TRUE(world->open({.bundle = form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE}, err))
      << err;
  return world;
}

}  // namespace

// A drag of band 1's cutoff knob is one host gesture on parameter 245 through both forms.
TEST(FourbrineGuiScript, AKnobDragIsOneHostGesture) {
  for (Form form : zolt::fxh::FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    world->clear_heard();
    std::string err;
    ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(CUTOFF_1.x, CUTOFF_1.y, -40), err)) << err;
    zolt::fxh::expect_one_gesture(world->heard(), 245);
  }
}

// A right-press on band 3's gain (69) mirrors it onto bands 1, 2 and 4 (7, 38, 100): with Control
// the press sets them to its complement, and a drag keeps them there; with Shift they keep their offsets
// through a move up and back (0.9 first pinned at 1, then back below it), with both the offsets upside down.
TEST(FourbrineGuiScript, ARightPressOnABandGainMirrorsToTheOtherBands) {
  const int mirrors[] = {7, 38, 100};
  const struct {
    const char* words;
    float own, rest[3];
    int up, down;  // drag, in pixels, then back
    int sign;      // 0: the complement at the press
  } cases[] = {{" right ctrl", 0.2f, {0.1f, 0.1f, 0.1f}, 0, 0, 0},
               {" right ctrl", 0.2f, {0.1f, 0.1f, 0.1f}, 30, 0, 0},
               {" right shift", 0.5f, {0.9f, 0.5f, 0.5f}, 40, 28, 1},
               {" right shift ctrl", 0.3f, {0.4f, 0.4f, 0.4f}, 30, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    auto world = open_world(Form::VST2);
    zolt::fxh::set_params(*world, {{69, c.own}, {7, c.rest[0]}, {38, c.rest[1]}, {100, c.rest[2]}});
    const Point p = GAIN_3;
    // The press copies at the lowest priority, which the host's claims above hold off for half a
    // second.
    std::string script = "wait 550\nmove " + xy(p) + "\ndown " + xy(p) + c.words + "\n";
    if (c.up != 0) {
      script += "drag " + xy({p.x, p.y - c.up}) + c.words + "\nwait 300\n";
      script += "drag " + xy({p.x, p.y - c.up + c.down}) + c.words + "\nwait 300\n";
    }
    script += "up " + xy(p) + c.words + "\nwait 100\n";
    std::string err;
    ASSERT_TRUE(world->run_gui_script(script, err)) << err;
    const float v = zolt::fxh::param_at(*world, 69);
    if (c.up != 0) {
      ASSERT_GT(v, c.own + 0.01f);
    }
    for (int k = 0; k < 3; ++k) {
      const float want = c.sign == 0 ? 1 - v : std::clamp(c.rest[k] + c.sign * (v - c.own), 0.0f, 1.0f);
      EXPECT_NEAR(zolt::fxh::param_at(*world, mirrors[k]), want, 1e-3) << mirrors[k] << " own " << v;
    }
  }
}

// The routing buttons in the expert area set the flags (1 serial): all serial, all parallel, only
// "Band 1-2" parallel; the display shows a different path for each and the same as for the flags
// set by the host.
TEST(FourbrineGuiScript, TheRoutingButtonsSetThePathCodes) {
  const struct {
    float from[3];
    std::vector<int> clicks;
    float want[3];
  } cases[] = {
      {{0, 0, 0}, {0, 1, 2}, {1, 1, 1}}, {{1, 1, 1}, {0, 1, 2}, {0, 0, 0}}, {{1, 1, 1}, {1}, {1, 0, 1}}};
  const std::string dir = zolt::test::make_temp_dir("fourbpath");
  std::vector<zolt::test::Shot> clicked, set;
  for (const auto& c : cases) {
    auto world = open_world(Form::VST2);
    zolt::fxh::set_params(*world, {{2, c.from[0]}, {3, c.from[1]}, {4, c.from[2]}});
    std::string script = zolt::fxh::click_script(EXPERT.x, EXPERT.y) + "wait 200\n";
    for (int k : c.clicks) script += zolt::fxh::click_script(ROUTE[k].x, ROUTE[k].y) + "wait 150\n";
    script += "wait 300\nshot " + dir + "/clicked.png\n";
    std::string err;
    ASSERT_TRUE(world->run_gui_script(script, err)) << err;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(zolt::fxh::param_at(*world, 2 + k), c.want[k], 1e-6) << 2 + k;
    clicked.push_back(zolt::test::read_shot(dir + "/clicked.png"));
    auto again = open_world(Form::VST2);
    zolt::fxh::set_params(*again, {{2, c.want[0]}, {3, c.want[1]}, {4, c.want[2]}});
    ASSERT_TRUE(again->run_gui_script(
        zolt::fxh::click_script(EXPERT.x, EXPERT.y) + "wait 800\nshot " + dir + "/set.png\n", err))
        << err;
    set.push_back(zolt::test::read_shot(dir + "/set.png"));
  }
  for (std::size_t i = 0; i < clicked.size(); ++i) {
    EXPECT_EQ(path_changed(clicked[i], set[i]), 0) << i;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GT(path_changed(clicked[i], clicked[j]), 0) << i << "," << j;
    }
  }
}

// A run of the headless host on a bundle with a GUI script ending in a shot.
void run_host(const char* bundle, const std::string& script, const std::string& png,
              const std::vector<std::string>& options) {
  const std::string dir = zolt::test::make_temp_dir("fourbhost");
  zolt::test::write_all(dir + "/gui.txt", script + "wait 300\nshot " + png + "\n");
  std::vector<std::string> argv = {ZOLT_HOST_PROGRAM, bundle};
  argv.insert(argv.end(), options.begin(), options.end());
  for (const std::string& a :
       {std::string("--gui-script"), dir + "/gui.txt", std::string("--frames"), std::string("0")}) {
    argv.push_back(a);
  }
  const ProgramRun run = run_argv(argv);
  EXPECT_EQ(run.status, 0) << run.output;
}

// A host answering 1 to "can_tempo" (the headless host's default) hides the tempo spin: its place
// shows the tempo group's background; without a host tempo (--no-tempo) the spin is drawn there.
TEST(FourbrineGuiScript, AHostTempoHidesTheSpin) {
  const std::string dir = zolt::test::make_temp_dir("fourbspin");
  run_host(FOURBRINE_VST_BUNDLE, "", dir + "/host.png", {});
  run_host(FOURBRINE_VST_BUNDLE, "", dir + "/own.png", {"--no-tempo"});
  const zolt::test::Shot host = zolt::test::read_shot(dir + "/host.png");
  const zolt::test::Shot own = zolt::test::read_shot(dir + "/own.png");
  const std::string skin = std::string(FOURBRINE_VST_BUNDLE) + "/Contents/Resources/apic2";
  // The top strip as it opens, the expert area off.
  const zolt::test::Shot bare =
      zolt::test::bare_window(skin, {{"bkg_35_1", 0, 0}, {"bkg_36", S::BKG_TOP_RIGHT.x, 0}}, host.w, host.h);
  const int x1 = SPIN.x - 13, y1 = SPIN.y - 7, x2 = SPIN.x + 3, y2 = SPIN.y + 8;
  EXPECT_EQ(zolt::test::changed_in(host, bare, x1, y1, x2, y2), 0);
  EXPECT_GT(zolt::test::changed_in(own, bare, x1, y1, x2, y2), 0);
}

namespace {

// The setup button (15 x 17 at 73, 38 of the tempo group).
const Point SETUP = in(S::TEMPO, 73 + 7, 38 + 8);

// The setup menu as a click on the setup button shows it, after the script before.
std::vector<platform::cocoa::MenuEntry> setup_menu(zolt::fxh::World& world, const std::string& before = "") {
  platform::cocoa::take_menu_runs();
  std::string err;
  EXPECT_TRUE(world.run_gui_script(before + "menu -\n" + zolt::fxh::click_script(SETUP.x, SETUP.y), err))
      << err;
  const auto runs = platform::cocoa::take_menu_runs();
  return runs.empty() ? std::vector<platform::cocoa::MenuEntry>() : runs.back().items;
}

int entry_state(const std::vector<platform::cocoa::MenuEntry>& items, const std::string& title) {
  for (const auto& e : items) {
    if (e.title == title) return int(e.state);
  }
  return -1;
}

}  // namespace

// The web entries open https addresses on the maker's jump page for product 62, version 322,
// without a skin, through the user's opener (the fake one first on PATH here).
TEST(FourbrineGuiScript, TheWebEntriesOpenTheProductsPages) {
  const std::string page = "https://www.zoltwerks.com/jump.php?type=product&productid=62&version=322";
  const struct {
    const char* entry;
    const char* tail;
  } cases[] = {{"Product info...", ""},
               {"Updates...", "&action=update"},
               {"Documentation...", "&action=documentation"}};
  auto world = open_world(Form::AU);
  zolt::test::FakeOpener opener;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(
        std::string("menu ") + c.entry + "\n" + zolt::fxh::click_script(SETUP.x, SETUP.y), err))
        << err;
    EXPECT_EQ(opener.wait_url(), page + c.tail);
  }
}

// "Oscilloscope display" in the setup menu switches the four scopes off (their screens stand
// still, the entry unchecked) and on again (the traces run, checked).
TEST(FourbrineGuiScript, TheOscilloscopeEntryTogglesTheScopes) {
  const std::vector<zolt::test::ShotBox> scopes = {
      {S::EDIT.x + S::PARAM_SCOPE.x, S::EDIT.y + S::PARAM_SCOPE.y, S::PARAM_SCOPE.w, S::PARAM_SCOPE.h},
      {S::LFO.x + S::LFO_SCOPE.x, S::LFO.y + S::LFO_SCOPE.y, S::LFO_SCOPE.w, S::LFO_SCOPE.h},
      {S::PARAM_EF.x + S::EF_SCOPE.x, S::PARAM_EF.y + S::EF_SCOPE.y, S::EF_SCOPE.w, S::EF_SCOPE.h},
      {S::PARAM_ADSR.x + S::ADSR_SCOPE.x, S::PARAM_ADSR.y + S::ADSR_SCOPE.y, S::ADSR_SCOPE.w,
       S::ADSR_SCOPE.h}};
  auto world = open_world(Form::VST2);
  const std::string dir = zolt::test::make_temp_dir("fourbosc");
  const std::string toggle = "menu Oscilloscope display\n" + zolt::fxh::click_script(SETUP.x, SETUP.y);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    const std::vector<platform::cocoa::MenuEntry> items =
        setup_menu(*world, toggle + "wait 200\nshot " + dir + "/a.png\nwait 300\nshot " + dir + "/b.png\n");
    EXPECT_EQ(entry_state(items, "Oscilloscope display"), on ? 1 : 0);
    const zolt::test::Shot a = zolt::test::read_shot(dir + "/a.png");
    const zolt::test::Shot b = zolt::test::read_shot(dir + "/b.png");
    long moved = 0;
    for (const auto& s : scopes) moved += zolt::test::changed_in(a, b, s.x, s.y, s.x + s.w, s.y + s.h);
    if (on) {
      EXPECT_GT(moved, 0);
    } else {
      EXPECT_EQ(moved, 0);
    }
  }
}

// Copy on band 1's cutoff (245, selected by a click on its knob) and paste on band 2's (291):
// its modulation parameters (v + 1 to v + 14) take band 1's, and band 1 keeps them. The paste's
// edits are of priority 2, below the host's claims, so the script first lets those lapse.
TEST(FourbrineGuiScript, CopyAndPasteTheModulationOfOneValueOntoAnother) {
  constexpr int SRC = 245, DST = 291, NBR_MOD = 14;
  // The copy and paste buttons (11 x 33 at 138, 116 and 138, 82 of the edit group), band 2's
  // cutoff knob (one pixel left of the others).
  const Point copy = in(S::EDIT, 138 + 5, 116 + 16), paste = in(S::EDIT, 138 + 5, 82 + 16);
  const Point cutoff_2 = in(S::band(1), S::BAND_CUTOFF.x - 1, S::BAND_CUTOFF.y);
  auto world = open_world(Form::VST2);
  std::vector<std::pair<int, float>> values;
  for (int k = 1; k <= NBR_MOD; ++k) {
    values.push_back({SRC + k, 0.05f + 0.06f * float(k)});
    values.push_back({DST + k, 0.0f});
  }
  zolt::fxh::set_params(*world, values);
  std::vector<float> src, before;
  for (int k = 1; k <= NBR_MOD; ++k) {
    src.push_back(zolt::fxh::param_at(*world, SRC + k));
    before.push_back(zolt::fxh::param_at(*world, DST + k));
  }
  ASSERT_NE(src, before);
  const auto click = [](Point p) { return zolt::fxh::click_script(p.x, p.y); };
  std::string err;
  ASSERT_TRUE(world->run_gui_script(
      "wait 550\n" + click(CUTOFF_1) + click(copy) + click(cutoff_2) + click(paste) + "wait 100\n", err))
      << err;
  for (int k = 1; k <= NBR_MOD; ++k) {
    EXPECT_NEAR(zolt::fxh::param_at(*world, DST + k), src[std::size_t(k - 1)], 1e-6) << DST + k;
    EXPECT_NEAR(zolt::fxh::param_at(*world, SRC + k), src[std::size_t(k - 1)], 1e-6) << SRC + k;
  }
}

// The store switch makes the next memory key pressed store the current sound; a press of that
// key later fades back to it over the transition time (1 s as the section opens): partway after
// 0.4 s (the fade stops with the editor), there after 1.3 s.
TEST(FourbrineGuiScript, AMemoryIsStoredAndRecalledWithAFade) {
  constexpr int GAIN = 69;
  // The store switch (18 x 17 at 3, 39) and memory key 4 (18 x 18 at 3 + 18 k, 20) of the presets
  // group.
  const Point store = in(S::PRESETS, 3 + 9, 39 + 8), key = in(S::PRESETS, 3 + 18 * 3 + 9, 20 + 9);
  const auto click = [](Point p) { return zolt::fxh::click_script(p.x, p.y); };
  auto world = open_world(Form::VST2);
  const auto run = [&](const std::string& script) {
    std::string err;
    EXPECT_TRUE(world->run_gui_script("wait 550\n" + script, err)) << err;
  };
  zolt::fxh::set_params(*world, {{GAIN, 0.125f}});
  run(click(store) + click(key));
  zolt::fxh::set_params(*world, {{GAIN, 0.75f}});
  run(click(key) + "wait 400\n");
  const float partway = zolt::fxh::param_at(*world, GAIN);
  EXPECT_GT(partway, 0.2f);
  EXPECT_LT(partway, 0.7f);
  run(click(key) + "wait 1300\n");
  EXPECT_NEAR(zolt::fxh::param_at(*world, GAIN), 0.125f, 1e-4);
}
