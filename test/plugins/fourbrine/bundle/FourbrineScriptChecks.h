// Fourbrine's editor driven by GUI scripts in the headless host, the same checks for each
// edition's bundles: a knob drag heard as one host gesture, the right-press mirrors of a band
// gain onto the other bands, the routing buttons and their path display, the tempo spin with
// and without a host tempo, the setup menu's web and oscilloscope entries, copy and paste of a
// value's modulation, a memory stored and recalled with a fade, a memory bank saved to a file
// and loaded back, and the modulation blocks' selectors and knobs.
//
// The including file defines FOURBRINE_SCRIPT_SUITE (the test suite's name) and
// make_script_edition(): where its edition puts the controls, taken from its panes' constants and
// the sizes of its skin set-ups' hit boxes, and its bundles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/Vst2Chunks.h"

namespace fourbrine_script {

// Window pixels: the editor's control-group root sits at the window's origin.
struct Point {
  int x, y;
};
struct Box {
  int x1, y1, x2, y2;
};

inline Point at(int gx, int gy, int x, int y) { return {gx + x, gy + y}; }

struct ScriptEdition {
  const char* au_bundle;
  const char* vst_bundle;
  // Band 1's and band 2's cutoff knobs (parameters 245 and 291); band 3's gain (69), pressed
  // where its control takes a drag.
  Point cutoff_1, cutoff_2, gain_3;
  // The expert switch, and the routing flip-flops of the flags 2 ("Band 12-34"), 3 ("Band
  // 1-2") and 4 ("Band 3-4").
  Point expert;
  Point route[3];
  // The routing display, less the rows that differ from one instance to the next.
  int path_x1, path_x2;
  std::vector<std::pair<int, int>> path_rows;
  // The tempo spin's hit box; the backgrounds of the top strip as the editor opens, the expert
  // area off.
  Box spin;
  std::vector<zolt::test::Tile> top_strip;
  // The setup button, the four scope screens, the copy and paste buttons.
  Point setup;
  std::vector<zolt::test::ShotBox> scopes;
  Point copy, paste;
  // The presets pane: the store switch, memory key 4, the bank-load and bank-save buttons.
  Point store, key_4, bank_load, bank_save;
  // The modulation blocks: the selector of block k and the block's six knobs (source, envelope
  // follower attack, sustain, release, event-generator sensitivity, density).
  Point selector[6];
  Point block_knob[6];
};

// The edition's places, made once.
ScriptEdition make_script_edition();
inline const ScriptEdition& script_edition() {
  static const ScriptEdition ed = make_script_edition();
  return ed;
}

// The places both editions derive alike from their panes' constants: the tempo spin's hit box
// and the setup button's centre in the tempo group, the block selectors (16 x 16) and the block
// knobs (boxes about their places) in the expert group, and a scope's screen in its group.
template <class Tempo, class Info>
void place_tempo_group(ScriptEdition& ed, int gx, int gy) {
  const Point spin = at(gx, gy, Tempo::VAL_CTRL_X, Tempo::VAL_CTRL_Y);
  ed.spin = {spin.x + Tempo::VAL_CTRL_BB_LEFT, spin.y + Tempo::VAL_CTRL_BB_TOP, spin.x + Tempo::VAL_CTRL_BB_RIGHT,
             spin.y + Tempo::VAL_CTRL_BB_BOT};
  ed.setup = at(gx, gy, Info::SETUP_X + Info::SETUP_W / 2, Info::SETUP_Y + Info::SETUP_H / 2);
}

template <class ModBlock>
void place_blocks(ScriptEdition& ed, int gx, int gy) {
  for (int k = 0; k < 6; ++k) {
    const int x = k % 2 == 0 ? ModBlock::SEL_CTRL_X_COL_1 : ModBlock::SEL_CTRL_X_COL_2;
    const int y = (k % 2 == 0 ? ModBlock::SEL_CTRL_Y_COL_1 : ModBlock::SEL_CTRL_Y_COL_2) +
                  (k / 2) * ModBlock::EG_SEL_DIST_Y;
    ed.selector[k] = at(gx, gy, x + 8, y + 8);
  }
  ed.block_knob[0] = at(gx, gy, ModBlock::SRC_CTRL_X, ModBlock::SRC_CTRL_Y);
  ed.block_knob[1] = at(gx, gy, ModBlock::EF_ATK_CTRL_X, ModBlock::EF_ATK_CTRL_Y);
  ed.block_knob[2] = at(gx, gy, ModBlock::EF_SUS_CTRL_X, ModBlock::EF_SUS_CTRL_Y);
  ed.block_knob[3] = at(gx, gy, ModBlock::EF_RLS_CTRL_X, ModBlock::EF_RLS_CTRL_Y);
  ed.block_knob[4] = at(gx, gy, ModBlock::EG_SENS_CTRL_X, ModBlock::EG_SENS_CTRL_Y);
  ed.block_knob[5] = at(gx, gy, ModBlock::EG_DENS_CTRL_X, ModBlock::EG_DENS_CTRL_Y);
}

template <class Area>
zolt::test::ShotBox screen_in(const Area& group, const Area& s) {
  return {group.x + s.x, group.y + s.y, s.w, s.h};
}

inline std::string xy(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
inline std::string click(Point p) { return zolt::fxh::click_script(p.x, p.y); }

inline int path_changed(const zolt::test::Shot& a, const zolt::test::Shot& b) {
  const ScriptEdition& ed = script_edition();
  int n = 0;
  for (const auto& [y1, y2] : ed.path_rows) n += int(zolt::test::changed_in(a, b, ed.path_x1, y1, ed.path_x2, y2));
  return n;
}

inline std::unique_ptr<zolt::fxh::World> open_world(zolt::fxh::Form form) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  const ScriptEdition& ed = script_edition();
  EXPECT_TRUE(world->open({.bundle = form == zolt::fxh::Form::AU ? ed.au_bundle : ed.vst_bundle}, err)) << err;
  return world;
}

// A run of the headless host on a bundle with a GUI script ending in a shot.
inline void run_host(const char* bundle, const std::string& script, const std::string& png,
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

// The setup menu as a click on the setup button shows it, after the script before.
inline std::vector<platform::cocoa::MenuEntry> setup_menu(zolt::fxh::World& world, const std::string& before = "") {
  platform::cocoa::take_menu_runs();
  std::string err;
  EXPECT_TRUE(world.run_gui_script(before + "menu -\n" + click(script_edition().setup), err)) << err;
  const auto runs = platform::cocoa::take_menu_runs();
  return runs.empty() ? std::vector<platform::cocoa::MenuEntry>() : runs.back().items;
}

inline int entry_state(const std::vector<platform::cocoa::MenuEntry>& items, const std::string& title) {
  for (const auto& e : items) {
    if (e.title == title) return int(e.state);
  }
  return -1;
}

// A GUI script on the world after the host's claims (priority above the editor's lowest) have
// lapsed, half a second.
inline void run_late(zolt::fxh::World& world, const std::string& script) {
  std::string err;
  EXPECT_TRUE(world.run_gui_script("wait 550\n" + script, err)) << err;
}

}  // namespace fourbrine_script

using zolt::fxh::Form;

// A drag of band 1's cutoff knob is one host gesture on parameter 245 through both forms.
TEST(FOURBRINE_SCRIPT_SUITE, AKnobDragIsOneHostGesture) {
  using namespace fourbrine_script;
  const Point p = script_edition().cutoff_1;
  for (Form form : zolt::fxh::FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    world->clear_heard();
    std::string err;
    ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(p.x, p.y, -40), err)) << err;
    zolt::fxh::expect_one_gesture(world->heard(), 245);
  }
}

// A right-press on band 3's gain (69) mirrors it onto bands 1, 2 and 4 (7, 38, 100): with Control
// the press sets them to its complement, and a drag keeps them there; with Shift they keep their offsets
// through a move up and back (0.9 first pinned at 1, then back below it), with both the offsets upside down.
TEST(FOURBRINE_SCRIPT_SUITE, ARightPressOnABandGainMirrorsToTheOtherBands) {
  using namespace fourbrine_script;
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
    const Point p = script_edition().gain_3;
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
    // The drag moved the pressed fader: by about 0.01 for 30 pixels, a little more or less with
    // the build (0.0099 without the sanitizers), so the bound is half of that.
    if (c.up != 0) {
      ASSERT_GT(v, c.own + 0.005f);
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
TEST(FOURBRINE_SCRIPT_SUITE, TheRoutingButtonsSetThePathCodes) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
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
    std::string script = click(ed.expert) + "wait 200\n";
    for (int k : c.clicks) script += click(ed.route[k]) + "wait 150\n";
    script += "wait 300\nshot " + dir + "/clicked.png\n";
    std::string err;
    ASSERT_TRUE(world->run_gui_script(script, err)) << err;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(zolt::fxh::param_at(*world, 2 + k), c.want[k], 1e-6) << 2 + k;
    clicked.push_back(zolt::test::read_shot(dir + "/clicked.png"));
    auto again = open_world(Form::VST2);
    zolt::fxh::set_params(*again, {{2, c.want[0]}, {3, c.want[1]}, {4, c.want[2]}});
    ASSERT_TRUE(again->run_gui_script(click(ed.expert) + "wait 800\nshot " + dir + "/set.png\n", err)) << err;
    set.push_back(zolt::test::read_shot(dir + "/set.png"));
  }
  for (std::size_t i = 0; i < clicked.size(); ++i) {
    EXPECT_EQ(path_changed(clicked[i], set[i]), 0) << i;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GT(path_changed(clicked[i], clicked[j]), 0) << i << "," << j;
    }
  }
}

// A host answering 1 to "can_tempo" (the headless host's default) hides the tempo spin: its place
// shows the tempo group's background; without a host tempo (--no-tempo) the spin is drawn there.
TEST(FOURBRINE_SCRIPT_SUITE, AHostTempoHidesTheSpin) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  const std::string dir = zolt::test::make_temp_dir("fourbspin");
  run_host(ed.vst_bundle, "", dir + "/host.png", {});
  run_host(ed.vst_bundle, "", dir + "/own.png", {"--no-tempo"});
  const zolt::test::Shot host = zolt::test::read_shot(dir + "/host.png");
  const zolt::test::Shot own = zolt::test::read_shot(dir + "/own.png");
  const std::string skin = std::string(ed.vst_bundle) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(skin, ed.top_strip, host.w, host.h);
  const Box& s = ed.spin;
  EXPECT_EQ(zolt::test::changed_in(host, bare, s.x1, s.y1, s.x2, s.y2), 0);
  EXPECT_GT(zolt::test::changed_in(own, bare, s.x1, s.y1, s.x2, s.y2), 0);
}

// The web entries open https addresses on the maker's jump page for product 62, version 322,
// without a skin, through the user's opener (the fake one first on PATH here).
TEST(FOURBRINE_SCRIPT_SUITE, TheWebEntriesOpenTheProductsPages) {
  using namespace fourbrine_script;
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
    ASSERT_TRUE(world->run_gui_script(std::string("menu ") + c.entry + "\n" + click(script_edition().setup), err))
        << err;
    EXPECT_EQ(opener.wait_url(), page + c.tail);
  }
}

// "Oscilloscope display" in the setup menu switches the four scopes off (their screens stand
// still, the entry unchecked) and on again (the traces run, checked).
TEST(FOURBRINE_SCRIPT_SUITE, TheOscilloscopeEntryTogglesTheScopes) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  auto world = open_world(Form::VST2);
  const std::string dir = zolt::test::make_temp_dir("fourbosc");
  const std::string toggle = "menu Oscilloscope display\n" + click(ed.setup);
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    const std::vector<platform::cocoa::MenuEntry> items =
        setup_menu(*world, toggle + "wait 200\nshot " + dir + "/a.png\nwait 300\nshot " + dir + "/b.png\n");
    EXPECT_EQ(entry_state(items, "Oscilloscope display"), on ? 1 : 0);
    const zolt::test::Shot a = zolt::test::read_shot(dir + "/a.png");
    const zolt::test::Shot b = zolt::test::read_shot(dir + "/b.png");
    long moved = 0;
    for (const auto& s : ed.scopes) moved += zolt::test::changed_in(a, b, s.x, s.y, s.x + s.w, s.y + s.h);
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
TEST(FOURBRINE_SCRIPT_SUITE, CopyAndPasteTheModulationOfOneValueOntoAnother) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  constexpr int SRC = 245, DST = 291, NBR_MOD = 14;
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
  run_late(*world, click(ed.cutoff_1) + click(ed.copy) + click(ed.cutoff_2) + click(ed.paste) + "wait 100\n");
  for (int k = 1; k <= NBR_MOD; ++k) {
    EXPECT_NEAR(zolt::fxh::param_at(*world, DST + k), src[std::size_t(k - 1)], 1e-6) << DST + k;
    EXPECT_NEAR(zolt::fxh::param_at(*world, SRC + k), src[std::size_t(k - 1)], 1e-6) << SRC + k;
  }
}

// The store switch makes the next memory key pressed store the current sound; a press of that
// key later fades back to it over the transition time (1 s as the section opens): partway when
// the editor closes 0.25 s later (the fade stops with the editor), there after 1.3 s. A loaded
// machine stretches the script's steps: when the editor was open long enough for the fade to
// have ended, the reading need only have left the start.
TEST(FOURBRINE_SCRIPT_SUITE, AMemoryIsStoredAndRecalledWithAFade) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  constexpr int GAIN = 69;
  auto world = open_world(Form::VST2);
  zolt::fxh::set_params(*world, {{GAIN, 0.125f}});
  run_late(*world, click(ed.store) + click(ed.key_4));
  zolt::fxh::set_params(*world, {{GAIN, 0.75f}});
  world->pump(0.55);
  const auto start = std::chrono::steady_clock::now();
  std::string err;
  EXPECT_TRUE(world->run_gui_script(click(ed.key_4) + "wait 200\n", err)) << err;
  const std::chrono::duration<double> open_for = std::chrono::steady_clock::now() - start;
  const float partway = zolt::fxh::param_at(*world, GAIN);
  EXPECT_LT(partway, 0.7f);
  if (open_for.count() < 0.8) {
    EXPECT_GT(partway, 0.2f) << open_for.count() << " s";
  }
  run_late(*world, click(ed.key_4) + "wait 1300\n");
  EXPECT_NEAR(zolt::fxh::param_at(*world, GAIN), 0.125f, 1e-4);
}

// The memories are the host's program list of a VST 2 instance: memory 4 of a bank chunk the
// host restores recalls the sound stored there, the editor opened after the restore or open
// during it (band 3's gain, 69).
TEST(FOURBRINE_SCRIPT_SUITE, TheMemoriesOfARestoredBankAreTheEditors) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  zolt::fxh::expect_memories_of_a_restored_bank(ed.vst_bundle, 69, {ed.store.x, ed.store.y, ed.key_4.x, ed.key_4.y});
}

// The bank-save button writes the memories to the ".pbk" file the save panel names; memory 4
// changed afterwards, the bank-load button reads the file back, and a recall of memory 4 gives
// the saved sound, not the changed one.
TEST(FOURBRINE_SCRIPT_SUITE, AMemoryBankGoesToAFileAndComesBack) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  constexpr int GAIN = 69;
  const std::string file = zolt::test::make_temp_dir("fourbbank") + "/mine.pbk";
  auto world = open_world(Form::VST2);
  zolt::fxh::set_params(*world, {{GAIN, 0.125f}});
  run_late(*world, click(ed.store) + click(ed.key_4) + "file " + file + "\n" + click(ed.bank_save));
  std::ifstream saved(file, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(saved.good()) << file;
  EXPECT_GT(long(saved.tellg()), 0);
  zolt::fxh::set_params(*world, {{GAIN, 0.75f}});
  run_late(*world, click(ed.store) + click(ed.key_4) + "file " + file + "\n" + click(ed.bank_load));
  zolt::fxh::set_params(*world, {{GAIN, 0.5f}});
  run_late(*world, click(ed.key_4) + "wait 1300\n");
  EXPECT_NEAR(zolt::fxh::param_at(*world, GAIN), 0.125f, 1e-4);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
}

// With the expert area shown, a click on block k's selector brings that block's six knobs in:
// a drag of knob j is one host gesture on 130 + 6 k + j. Block 3 (all its knobs), then blocks 0
// and 5, in one opening of the editor: the host hears a gesture begin on each of those
// parameters in that order, and on no other, each with its values and its end after its begin
// (a gesture ends a moment after the release, so the next drag may begin before).
TEST(FOURBRINE_SCRIPT_SUITE, ABlockSelectorBringsInThatBlocksKnobs) {
  using namespace fourbrine_script;
  const ScriptEdition& ed = script_edition();
  const std::pair<int, int> cases[] = {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {0, 4}, {5, 1}};
  auto world = open_world(Form::VST2);
  std::string script = click(ed.expert) + "wait 200\n";
  std::vector<uint32_t> want;
  for (const auto& [k, j] : cases) {
    const std::string from = xy(ed.block_knob[j]) + "\n", to = xy({ed.block_knob[j].x, ed.block_knob[j].y - 40}) + "\n";
    script += click(ed.selector[k]) + "move " + from + "down " + from + "drag " + to + "up " + to + "wait 100\n";
    want.push_back(uint32_t(130 + 6 * k + j));
  }
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script + "wait 600\n", err)) << err;
  std::vector<uint32_t> begun;
  std::vector<int> state(want.size(), 0);  // 1 begun, 2 moved, 3 ended
  for (const zolt::host::HeardEvent& e : world->heard()) {
    const auto it = std::find(want.begin(), want.end(), e.id);
    ASSERT_TRUE(it != want.end()) << "an event on " << e.id;
    int& st = state[std::size_t(it - want.begin())];
    if (e.type == kAudioUnitEvent_BeginParameterChangeGesture) {
      EXPECT_EQ(st, 0) << e.id;
      begun.push_back(e.id);
      st = 1;
    } else if (e.type == kAudioUnitEvent_EndParameterChangeGesture) {
      EXPECT_EQ(st, 2) << e.id;
      st = 3;
    } else {
      EXPECT_TRUE(st == 1 || st == 2) << e.id;
      st = 2;
    }
  }
  EXPECT_EQ(begun, want);
  for (int st : state) EXPECT_EQ(st, 3);
}
