// Grindace's editor driven by GUI scripts in the headless host: the right-drag mirrors of the band
// controls and the split knobs, the tempo box without a host tempo, the preset keys and their
// LEDs under a keyboard morph, the setup menu with its morph mapping and its web entries. The
// control positions come from the layout tables the editor places its controls from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "grindace/GrindaceSkinPos.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/RunProgram.h"
#include "support/SoundFiles.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/Vst2Chunks.h"

using zolt::fxh::Form;
using zolt::fxh::Param;

namespace {

// The editor's control groups sit 8 pixels left of and 9 above the layout tables' origin (the
// root group's coordinates in GrindaceGui).
constexpr int ORG_X = -8, ORG_Y = -9;

struct Point {
  int x, y;
};

// The middle of a control of that size placed at xy, in window pixels.
Point middle(const int (&xy)[2], int w, int h) { return {xy[0] + ORG_X + w / 2, xy[1] + ORG_Y + h / 2}; }

Point knob(int param, int kind) {
  const GrindaceSkinKnob& k = GRINDACE_SKIN_KNOBS[kind];
  return middle(GrindaceSkinPos::PARAM_CTRL_POS[param], k._w, k._h);
}

constexpr int KIND_BANDLIMIT = 8, KIND_SHAPE = 9;
constexpr int PRESET_0 = 19, NBR_KEYS = 12;

Point misc(int ctrl, int w, int h) { return middle(GrindaceSkinPos::MISC_CTRL_POS[ctrl], w, h); }
Point preset_key(int k) { return misc(PRESET_0 + k, 10, 11); }
// The memory switch (18 x 14), just before the "all" button and the keys.
const Point MEM_SWITCH = misc(PRESET_0 - 2, 18, 14);
const Point SETUP = misc(0, 18, 20);
const Point TEMPO_SPIN = misc(1, 9, 22);
const Point TEMPO_BOX = middle(GrindaceSkinPos::MISC_TB_POS[7], 40, 12);

std::string xy(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  EXPECT_TRUE(world->open({.bundle = form == Form::AU ? GRINDACE_AU_BUNDLE : GRINDACE_VST_BUNDLE}, err)) << err;
  return world;
}


// A press at p with the given button and modifier words, a drag by dy, a pause for the knob to
// glide there, the release where the press was.
std::string drag_script(Point p, int dy, const std::string& words) {
  const std::string to = std::to_string(p.x) + " " + std::to_string(p.y + dy);
  return "move " + xy(p) + "\ndown " + xy(p) + words + "\ndrag " + to + words + "\nwait 600\nup " + xy(p) + words +
         "\nwait 100\n";
}

// The setup menu as the last click on the setup button showed it.
std::vector<platform::cocoa::MenuEntry> setup_menu(zolt::fxh::World& world, const std::string& before = "") {
  platform::cocoa::take_menu_runs();
  std::string err;
  EXPECT_TRUE(world.run_gui_script(before + "menu -\n" + zolt::fxh::click_script(SETUP.x, SETUP.y), err)) << err;
  const auto runs = platform::cocoa::take_menu_runs();
  return runs.empty() ? std::vector<platform::cocoa::MenuEntry>() : runs.back().items;
}

const platform::cocoa::MenuEntry* find(const std::vector<platform::cocoa::MenuEntry>& items, const std::string& title) {
  for (const auto& e : items) {
    if (e.title == title) return &e;
  }
  return nullptr;
}

}  // namespace

// A right-drag of band 2's shape knob (parameter 49) takes bands 1, 3 and 4 along: the same
// value, with Control its complement, with Shift the same movement from each one's own value,
// clamped; a left drag moves its own parameter only.
TEST(GrindaceGuiScript, ARightDragOnAShapeKnobMirrorsToTheOtherBands) {
  enum Expect { SAME, COMPLEMENT, RELATIVE, UNMOVED };
  const struct {
    const char* words;
    Expect expect;
  } cases[] = {{" right", SAME}, {" right ctrl", COMPLEMENT}, {" right shift", RELATIVE}, {"", UNMOVED}};
  const int mirrors[] = {32, 66, 83};
  const float rest[] = {0.1f, 0.5f, 0.95f};
  const Point p = knob(49, KIND_SHAPE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    auto world = open_world(Form::VST2);
    zolt::fxh::set_params(*world, {{49, 0.5f}, {32, rest[0]}, {66, rest[1]}, {83, rest[2]}});
    std::string err;
    ASSERT_TRUE(world->run_gui_script(drag_script(p, -30, c.words), err)) << err;
    const float v = zolt::fxh::param_at(*world, 49);
    ASSERT_GT(v, 0.55f);
    ASSERT_LT(v, 0.9f);
    for (int k = 0; k < 3; ++k) {
      const float want = c.expect == SAME         ? v
                         : c.expect == COMPLEMENT ? 1 - v
                         : c.expect == RELATIVE   ? std::clamp(rest[k] + (v - 0.5f), 0.0f, 1.0f)
                                                  : rest[k];
      EXPECT_NEAR(zolt::fxh::param_at(*world, mirrors[k]), want, 1e-4) << mirrors[k];
    }
  }
}

// Split 2 (parameter 14) with the right button takes splits 1 and 3 to its value; a left drag
// past a neighbour pushes that one along and leaves the other.
TEST(GrindaceGuiScript, ADragOnTheMiddleSplitMovesTheOtherSplits) {
  const struct {
    const char* words;
    int dy;
    bool low_follows, high_follows;
  } cases[] = {{" right", -20, true, true}, {"", -150, false, true}, {"", 150, true, false}};
  const Point p = knob(14, KIND_BANDLIMIT);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.words) + " " + std::to_string(c.dy));
    auto world = open_world(Form::VST2);
    zolt::fxh::set_params(*world, {{13, 0.4f}, {14, 0.5f}, {15, 0.6f}});
    std::string err;
    ASSERT_TRUE(world->run_gui_script(drag_script(p, c.dy, c.words), err)) << err;
    const float v = zolt::fxh::param_at(*world, 14);
    ASSERT_NE(v, 0.5f);
    EXPECT_NEAR(zolt::fxh::param_at(*world, 13), c.low_follows ? v : 0.4f, 1e-4);
    EXPECT_NEAR(zolt::fxh::param_at(*world, 15), c.high_follows ? v : 0.6f, 1e-4);
  }
}

// The setup menu's entries in their order, and its morph mapping sub-menu from "All octaves"
// (-2) through "No MIDI control" (-1) to "Octave 10" (9): a choice there is checked next time.
TEST(GrindaceGuiScript, TheSetupMenuHoldsItsEntriesAndTheMappingMenu) {
  auto world = open_world(Form::VST2);
  const std::vector<platform::cocoa::MenuEntry> items = setup_menu(*world);
  std::vector<std::string> titles;
  for (const auto& e : items) titles.push_back(e.title);
  const std::vector<std::string> want = {"About...",
                                         "--- Zolt Werks on the web --------------",
                                         "Product info...",
                                         "Updates...",
                                         "Documentation...",
                                         "Presets...",
                                         "--- Settings ---------------------------",
                                         "Load...",
                                         "Save...",
                                         "Autoload [Undefined]",
                                         "Enhanced mouse mode",
                                         "--- MIDI -------------------------------",
                                         "Auto-bind",
                                         "Un-bind [no parameter selected]",
                                         "Input device",
                                         "Output device",
                                         "",
                                         "Program Change assignation",
                                         "High Quality",
                                         "Tessaly settings"};
  EXPECT_EQ(titles, want);
  const platform::cocoa::MenuEntry* tess = find(items, "Tessaly settings");
  ASSERT_NE(tess, nullptr);
  std::vector<std::string> subs;
  for (const auto& e : tess->submenu) subs.push_back(e.title);
  EXPECT_EQ(subs, (std::vector<std::string>{"Tessaly Mapping", "Tessaly Sensitivity", "Tessaly Density", "Tessaly Channel"}));
  const platform::cocoa::MenuEntry* mapping = find(tess->submenu, "Tessaly Mapping");
  ASSERT_NE(mapping, nullptr);
  ASSERT_EQ(mapping->submenu.size(), 12u);
  EXPECT_EQ(mapping->submenu[0].title, "All octaves");
  EXPECT_EQ(mapping->submenu[1].title, "No MIDI control");
  for (int o = 0; o < 10; ++o) EXPECT_EQ(mapping->submenu[std::size_t(o + 2)].title, "Octave " + std::to_string(o + 1));
  for (const char* choice : {"Octave 3", "All octaves", "Octave 10"}) {
    SCOPED_TRACE(choice);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(std::string("menu Tessaly settings/Tessaly Mapping/") + choice + "\n" +
                                          zolt::fxh::click_script(SETUP.x, SETUP.y),
                                      err))
        << err;
    const auto again = setup_menu(*world);
    const platform::cocoa::MenuEntry* t = find(again, "Tessaly settings");
    ASSERT_NE(t, nullptr);
    const platform::cocoa::MenuEntry* m = find(t->submenu, "Tessaly Mapping");
    ASSERT_NE(m, nullptr);
    for (const auto& e : m->submenu) EXPECT_EQ(e.state, e.title == choice ? 1 : 0) << e.title;
  }
}

// The four web entries open https addresses on the maker's jump page for product 142, version
// 306, without a skin, through the user's opener (the fake one first on PATH here, which only a
// program started by name reaches).
TEST(GrindaceGuiScript, TheWebEntriesOpenHttpsAddresses) {
  const std::string page = "https://www.zoltwerks.com/jump.php?type=product&productid=142&version=306";
  const struct {
    const char* entry;
    const char* tail;
  } cases[] = {{"Product info...", ""},
               {"Updates...", "&action=update"},
               {"Documentation...", "&action=documentation"},
               {"Presets...", "&action=preset"}};
  auto world = open_world(Form::AU);
  zolt::test::FakeOpener opener;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(std::string("menu ") + c.entry + "\n" + zolt::fxh::click_script(SETUP.x, SETUP.y), err))
        << err;
    EXPECT_EQ(opener.wait_url(), page + c.tail);
  }
}

// The keys' LEDs in a shot against one with none lit: which of them changed.
std::vector<int> lit_leds(const zolt::test::Shot& shot, const zolt::test::Shot& unlit) {
  std::vector<int> lit;
  for (int k = 0; k < NBR_KEYS; ++k) {
    const Point p = preset_key(k);
    if (zolt::test::changed_in(shot, unlit, p.x - 3, p.y - 3, p.x + 3, p.y + 3) > 0) lit.push_back(k);
  }
  return lit;
}

// A preset key recalls its program: the parameters move to it and come back when the key is
// pressed again, and that key's LED alone is lit, for each of the 12 keys.
TEST(GrindaceGuiScript, ThePresetKeysRecallPrograms) {
  auto world = open_world(Form::VST2);
  const std::vector<Param> params = world->params();
  const auto values = [&] {
    std::vector<float> v;
    for (const Param& p : params) v.push_back(world->get_param(p));
    return v;
  };
  const std::string dir = zolt::test::make_temp_dir("grindkeys");
  std::string err;
  ASSERT_TRUE(world->run_gui_script("wait 300\nshot " + dir + "/start.png\n", err)) << err;
  const zolt::test::Shot start = zolt::test::read_shot(dir + "/start.png");
  ASSERT_TRUE(lit_leds(start, start).empty());
  std::vector<std::vector<float>> seen;
  for (int k : {3, 8, 3}) {
    SCOPED_TRACE(k);
    const Point p = preset_key(k);
    const std::string png = dir + "/" + std::to_string(seen.size()) + ".png";
    ASSERT_TRUE(world->run_gui_script(zolt::fxh::click_script(p.x, p.y) + "render 4410\nwait 800\nshot " + png + "\n", err))
        << err;
    seen.push_back(values());
    EXPECT_EQ(lit_leds(zolt::test::read_shot(png), start), std::vector<int>{k});
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
  // Each of the 12 keys in turn, its LED alone lit.
  std::string script;
  for (int k = 0; k < NBR_KEYS; ++k) {
    const Point p = preset_key(k);
    script += zolt::fxh::click_script(p.x, p.y) + "render 512\nwait 100\nshot " + dir + "/key" + std::to_string(k) + ".png\n";
  }
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (int k = 0; k < NBR_KEYS; ++k) {
    EXPECT_EQ(lit_leds(zolt::test::read_shot(dir + "/key" + std::to_string(k) + ".png"), start), std::vector<int>{k}) << k;
  }
}

// The memories are the host's program list of the VST 2 form, whose bank chunk is the DSP's own
// state: key 4 of a bank chunk the host restores recalls the sound stored there (the dry/wet
// mix), the editor opened after the restore or open during it.
TEST(GrindaceGuiScript, TheMemoriesOfARestoredBankAreTheEditors) {
  const Point key = preset_key(3);
  zolt::fxh::expect_memories_of_a_restored_bank(GRINDACE_VST_BUNDLE, "Dry/Wet mix", {MEM_SWITCH.x, MEM_SWITCH.y, key.x, key.y});
}

// The Audio Unit's class information holds the same bank: saved right after a memory is stored,
// with no block rendered in between (a host that saves while stopped), it gives a fresh instance
// that memory, whose key recalls the sound stored (the dry/wet mix) and not the factory bank's.
TEST(GrindaceGuiScript, AnAudioUnitStateSavedRightAfterAStoreHoldsTheMemory) {
  const Point key = preset_key(3);
  const std::string store_key = zolt::fxh::click_script(MEM_SWITCH.x, MEM_SWITCH.y) + zolt::fxh::click_script(key.x, key.y);
  // The recall, its fade (a second) and its last step.
  const std::string recall = zolt::fxh::click_script(key.x, key.y) + "wait 1300\n";
  std::string state, err;
  Param mix;
  float stored = 0, moved = 0;
  {
    auto world = open_world(Form::AU);
    for (const Param& p : world->params()) {
      if (p.name == "Dry/Wet mix") mix = p;
    }
    ASSERT_EQ(mix.name, "Dry/Wet mix");
    stored = mix.min_value + 0.125f * (mix.max_value - mix.min_value);
    moved = mix.min_value + 0.75f * (mix.max_value - mix.min_value);
    ASSERT_TRUE(world->set_param(mix, stored));
    // The host's claim on the parameter (above the editor's) lapses first.
    ASSERT_TRUE(world->run_gui_script("wait 550\n" + store_key, err)) << err;
    ASSERT_TRUE(world->set_param(mix, moved));
    ASSERT_NEAR(world->get_param(mix), moved, 1e-4 * (mix.max_value - mix.min_value));
    ASSERT_TRUE(world->save_state(state));
  }
  auto fresh = open_world(Form::AU);
  ASSERT_TRUE(fresh->restore_state(state));
  const float tolerance = 1e-4f * (mix.max_value - mix.min_value);
  EXPECT_NEAR(fresh->get_param(mix), moved, tolerance) << "the restored current program";
  ASSERT_TRUE(fresh->run_gui_script("wait 550\n" + recall, err)) << err;
  EXPECT_NEAR(fresh->get_param(mix), stored, tolerance) << "the memory of the restored state";
}

// Under a keyboard mapping, a MIDI note morphs to the key of its pitch class and the LEDs follow:
// that key's alone is lit, in any octave. Without MIDI control (the default), a note lights none.
TEST(GrindaceGuiScript, ThePresetLedsFollowAKeyboardMorph) {
  const struct {
    const char* mapping;
    std::vector<int> notes;
    std::vector<int> keys;
  } cases[] = {{"All octaves", {62, 60, 47}, {2, 0, 11}}, {"No MIDI control", {64}, {-1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mapping);
    auto world = open_world(Form::VST2);
    const std::string dir = zolt::test::make_temp_dir("grindmorph");
    // The mapping reaches the effect with the next block, before the first note.
    std::string script = std::string("menu Tessaly settings/Tessaly Mapping/") + c.mapping + "\n" +
                         zolt::fxh::click_script(SETUP.x, SETUP.y) + "render 512\nwait 300\nshot " + dir + "/unlit.png\n";
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      const std::string n = std::to_string(c.notes[i]);
      script += "midi 0x90 " + n + " 100\nrender 44100\nwait 1500\nshot " + dir + "/" + std::to_string(i) + ".png\nmidi 0x80 " +
                n + " 0\nrender 512\n";
    }
    std::string err;
    ASSERT_TRUE(world->run_gui_script(script, err)) << err;
    const zolt::test::Shot unlit = zolt::test::read_shot(dir + "/unlit.png");
    ASSERT_TRUE(lit_leds(unlit, unlit).empty());
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      SCOPED_TRACE(c.notes[i]);
      const std::vector<int> lit = lit_leds(zolt::test::read_shot(dir + "/" + std::to_string(i) + ".png"), unlit);
      EXPECT_EQ(lit, c.keys[i] < 0 ? std::vector<int>() : std::vector<int>{c.keys[i]});
    }
  }
}

// A run of the headless host on a bundle with a GUI script ending in a shot; the parameter list
// it printed.
std::string run_host(const char* bundle, const std::string& script, const std::string& png,
                     const std::vector<std::string>& options) {
  const std::string dir = zolt::test::make_temp_dir("grindhost");
  zolt::test::write_all(dir + "/gui.txt", script + "wait 700\nshot " + png + "\n");
  std::vector<std::string> argv = {ZOLT_HOST_PROGRAM, bundle};
  argv.insert(argv.end(), options.begin(), options.end());
  for (const char* a : {"--gui-script", "", "--frames", "0", "--list"}) argv.emplace_back(a);
  argv[argv.size() - 4] = dir + "/gui.txt";
  const ProgramRun run = run_argv(argv);
  EXPECT_EQ(run.status, 0) << run.output;
  return run.output;
}

// Without a host tempo (the host's --no-tempo), Grindace VST takes a tempo typed into its box:
// 90 as it is, 300 at the top of the range, letters not at all; the box then reads as it does
// for that tempo set by the host ("90.00", "240.00", "120.00").
TEST(GrindaceGuiScript, ATempoTypedWithoutAHostTempo) {
  const struct {
    const char* typed;
    const char* listed;
    const char* set;  // parameter 0's value for that tempo
  } cases[] = {{"90", "0\tTempo\t0.166667\t90.00 BPM", "0=0.1666667"},
               {"300", "0\tTempo\t1\t240.00 BPM", "0=1"},
               {"abc", "0\tTempo\t0.333333\t120.00 BPM", "0=0.3333333"}};
  const std::string dir = zolt::test::make_temp_dir("grindtempo");
  const std::string click = "click " + xy(TEMPO_BOX) + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = run_host(GRINDACE_VST_BUNDLE, click + "type " + c.typed + "\nkey return\n",
                                       dir + "/typed.png", {"--no-tempo"});
    EXPECT_NE(typed.find(c.listed), std::string::npos) << typed.substr(0, 300);
    run_host(GRINDACE_VST_BUNDLE, "", dir + "/set.png", {"--no-tempo", "--set", c.set});
    const zolt::test::Shot a = zolt::test::read_shot(dir + "/typed.png");
    const zolt::test::Shot b = zolt::test::read_shot(dir + "/set.png");
    EXPECT_EQ(zolt::test::changed_in(a, b, TEMPO_BOX.x - 20, TEMPO_BOX.y - 6, TEMPO_BOX.x + 20, TEMPO_BOX.y + 6), 0);
  }
}

// The tempo spin steps the tempo under Grindace VST without a host tempo; under Grindace AU it
// is hidden: not drawn where the VST form draws it, and a click there changes nothing.
TEST(GrindaceGuiScript, TheTempoSpinIsHiddenUnderTheAudioUnit) {
  const std::string dir = zolt::test::make_temp_dir("grindspin");
  // The spin's upper half.
  const std::string click = "click " + std::to_string(TEMPO_SPIN.x) + " " + std::to_string(TEMPO_SPIN.y - 5) + "\n";
  const std::string vst = run_host(GRINDACE_VST_BUNDLE, click, dir + "/vst.png", {"--no-tempo"});
  EXPECT_EQ(vst.find("Tempo\t0.333333\t120.00 BPM"), std::string::npos) << vst.substr(0, 300);
  const std::string au = run_host(GRINDACE_AU_BUNDLE, click, dir + "/au.png", {});
  EXPECT_NE(au.find("120.00 BPM"), std::string::npos) << au.substr(0, 300);
  const zolt::test::Shot v = zolt::test::read_shot(dir + "/vst.png");
  const zolt::test::Shot a = zolt::test::read_shot(dir + "/au.png");
  const zolt::test::Shot bare = zolt::test::bare_window(GRINDACE_SKIN_DIR, {{"bkg", 0, 0}}, a.w, a.h);
  const int x1 = TEMPO_SPIN.x - 4, y1 = TEMPO_SPIN.y - 11, x2 = TEMPO_SPIN.x + 4, y2 = TEMPO_SPIN.y + 11;
  EXPECT_GT(zolt::test::changed_in(v, a, x1, y1, x2, y2), 0);
  EXPECT_GT(zolt::test::changed_in(v, bare, x1, y1, x2, y2), 0);
  // Where the hidden spin sits the Audio Unit's panel shows no arrows of its own: nothing there
  // is brighter than the plain panel beside the tempo box.
  const auto brightest = [&](const zolt::test::Shot& s, int bx1, int by1, int bx2, int by2) {
    int top = 0;
    for (int y = by1; y < by2; ++y) {
      for (int x = bx1; x < bx2; ++x) {
        const std::uint32_t c = s.px[std::size_t(y * s.w + x)];
        top = std::max(top, int(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3);
      }
    }
    return top;
  };
  EXPECT_LE(brightest(a, x1, y1, x2, y2), brightest(a, x1 - 12, y1, x2 - 12, y2) + 16);
}

// The crops of a box in the shots, told apart: how many different ones.
int distinct_crops(const std::vector<zolt::test::Shot>& shots, int x1, int y1, int x2, int y2) {
  std::vector<std::vector<std::uint32_t>> seen;
  for (const zolt::test::Shot& s : shots) {
    std::vector<std::uint32_t> crop;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) crop.push_back(s.px[std::size_t(y * s.w + x)] & 0xFFFFFF);
    }
    if (std::find(seen.begin(), seen.end(), crop) == seen.end()) seen.push_back(crop);
  }
  return int(seen.size());
}

// The morph mode knob stops at its 7 modes: after a drag well below its bottom, a drag up
// through its whole range in 3-pixel steps shows 7 different texts in the mode box, the first
// and the last at the two ends.
TEST(GrindaceGuiScript, TheMorphModeKnobStopsAtItsSevenModes) {
  auto world = open_world(Form::VST2);
  const Point p = middle(GrindaceSkinPos::HIDDEN_PARAM_CTRL_POS[0], 17, 17);
  const std::string dir = zolt::test::make_temp_dir("grindnotch");
  std::string script = "move " + xy(p) + "\ndown " + xy(p) + "\ndrag " + std::to_string(p.x) + " " +
                       std::to_string(p.y + 400) + "\nwait 100\n";
  int nbr_shots = 0;
  for (int dy = 0; dy <= 72; dy += 3, ++nbr_shots) {
    script += "drag " + std::to_string(p.x) + " " + std::to_string(p.y - dy) + "\nwait 10\nshot " + dir + "/" +
              std::to_string(nbr_shots) + ".png\n";
  }
  script += "up " + xy(p) + "\n";
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  std::vector<zolt::test::Shot> shots;
  for (int i = 0; i < nbr_shots; ++i) shots.push_back(zolt::test::read_shot(dir + "/" + std::to_string(i) + ".png"));
  const int (&pos)[2] = GrindaceSkinPos::MISC_TB_POS[4];
  const int (&size)[2] = GrindaceSkinPos::MISC_TB_SIZE[4];
  const int x = pos[0] + ORG_X, y = pos[1] + ORG_Y;
  const auto distinct = [&](std::vector<zolt::test::Shot> s) { return distinct_crops(s, x, y, x + size[0], y + size[1]); };
  EXPECT_EQ(distinct(shots), 7);
  EXPECT_EQ(distinct({shots[0], shots[1]}), 1);
  EXPECT_EQ(distinct({shots[std::size_t(nbr_shots - 2)], shots.back()}), 1);
}

// The memory switch makes the next key pressed store the current sound (then it is back to
// recalling); "all", disabled until then, stores it into every key after the question; the save button writes the keys to a bank file and the load button reads them.
TEST(GrindaceGuiScript, TheMemoryButtonsStoreSaveAndLoadABank) {
  auto world = open_world(Form::VST2);
  const std::string dir = zolt::test::make_temp_dir("grindbank");
  const std::string bank = dir + "/mine.pbk";
  const auto click = [](int ctrl, int w, int h) {
    const Point p = misc(ctrl, w, h);
    return zolt::fxh::click_script(p.x, p.y);
  };
  const std::string mem = click(17, 18, 14), all = click(18, 24, 14), load = click(14, 16, 13), save = click(16, 16, 13);
  const auto key = [](int k) {
    const Point p = preset_key(k);
    return zolt::fxh::click_script(p.x, p.y) + "render 4410\nwait 800\n";
  };
  const auto run = [&](const std::string& script) {
    std::string err;
    EXPECT_TRUE(world->run_gui_script(script, err)) << err;
  };
  const auto shape = [&] { return zolt::fxh::param_at(*world, 49); };
  // "all" starts disabled: a click asks nothing and stores nothing.
  platform::cocoa::take_alert_runs();
  run(all + key(9));
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  zolt::fxh::set_params(*world, {{49, 0.125f}});
  run(mem + key(4));
  run(key(0));
  const float program_0 = shape();
  ASSERT_GT(std::fabs(program_0 - 0.125f), 0.01f);
  run(key(4));
  EXPECT_NEAR(shape(), 0.125f, 1e-3);
  run("file " + bank + "\n" + save + "wait 100\n");
  ASSERT_GT(std::filesystem::file_size(bank), 0u);
  zolt::fxh::set_params(*world, {{49, 0.75f}});
  run("alert OK\n" + all);
  for (int k : {0, 9}) {
    run(key(k));
    EXPECT_NEAR(shape(), 0.75f, 1e-3) << k;
  }
  run("file " + bank + "\n" + load + "wait 100\n" + key(4));
  EXPECT_NEAR(shape(), 0.125f, 1e-3);
  run(key(0));
  EXPECT_NEAR(shape(), program_0, 1e-3);
}

namespace {

// The first channel the headless host rendered while it ran the GUI script on the bundle, with
// the input its options give.
std::vector<float> render_with_script(const char* bundle, const std::string& script, const std::vector<std::string>& input) {
  const std::string dir = zolt::test::make_temp_dir("grindjump");
  zolt::test::write_all(dir + "/gui.txt", script);
  std::vector<std::string> argv = {ZOLT_HOST_PROGRAM, bundle, "--gui-script", dir + "/gui.txt", "--frames", "0",
                                   "--out", dir + "/out.wav"};
  argv.insert(argv.end(), input.begin(), input.end());
  const ProgramRun run = run_argv(argv);
  EXPECT_EQ(run.status, 0) << run.output;
  return zolt::test::read_first_channel(dir + "/out.wav");
}

double peak_of(const std::vector<float>& x, std::size_t from, std::size_t to) {
  double p = 0;
  for (std::size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, double(std::fabs(x[i])));
  return p;
}

// A script of half a second of the program as it is, the user's gesture, and then the renders
// until the output has settled; the gesture starts at frame STEADY.
constexpr std::size_t STEADY = 22050;
const std::vector<std::vector<std::string>> INPUTS = {{"--sine", "500", "--level", "0.25"},
                                                      {"--noise", "3", "--level", "0.3"}};

// The peak over the frames from the gesture's start until 50 ms after its end against the louder
// of the steady peaks before and after: at most 6 dB above it.
void expect_no_jump(const std::vector<float>& out, std::size_t gesture_end) {
  ASSERT_GE(out.size(), gesture_end + STEADY);
  const double steady = std::max(peak_of(out, STEADY / 2, STEADY), peak_of(out, out.size() - STEADY / 2, out.size()));
  ASSERT_GT(steady, 1e-3);
  const double jump = peak_of(out, STEADY, gesture_end + 2205);
  EXPECT_LT(20 * std::log10(jump / steady), 6.0)
      << "peak " << 20 * std::log10(jump) << " dBFS against a steady " << 20 * std::log10(steady) << " dBFS";
}

}  // namespace

// The sixth preset key ("Fuzz Wall", "Pre Disto" from -20 to +10 dB) clicked over a sine and over
// noise, under both forms: the output moves to the program's level without a pop.
TEST(GrindaceGuiScript, APresetKeyRecallingPreDistoGivesNoPop) {
  const Point key = preset_key(5);
  const std::string script = "wait 300\nrender 22050\nclick " + xy(key) + "\nwait 400\nrender 22050\n";
  for (const char* bundle : {GRINDACE_AU_BUNDLE, GRINDACE_VST_BUNDLE}) {
    for (const auto& input : INPUTS) {
      SCOPED_TRACE(testing::Message() << bundle << " " << input[0]);
      expect_no_jump(render_with_script(bundle, script, input), STEADY);
    }
  }
}

// The "Pre Disto" knob dragged fast (60 pixels in 100 ms) up from -20 dB, and down from +10 dB:
// the output follows without a pop.
TEST(GrindaceGuiScript, AFastPreDistoDragGivesNoPop) {
  const Point p = knob(8, 0);
  const struct {
    const char* start;  // the parameter's value before the drag
    int step;           // pixels per 10 ms
  } cases[] = {{"8=0", -6}, {"8=0.35", 6}};
  for (const auto& c : cases) {
    std::string script = "wait 300\nrender 22050\nmove " + xy(p) + "\ndown " + xy(p) + "\n";
    for (int i = 1; i <= 10; ++i) script += "drag " + xy({p.x, p.y + c.step * i}) + "\nwait 10\nrender 441\n";
    script += "up " + xy({p.x, p.y + c.step * 10}) + "\nrender 22050\n";
    for (const auto& input : INPUTS) {
      SCOPED_TRACE(testing::Message() << c.start << " " << input[0]);
      std::vector<std::string> options = input;
      options.insert(options.end(), {"--set", c.start});
      expect_no_jump(render_with_script(GRINDACE_VST_BUNDLE, script, options), STEADY + 4410);
    }
  }
}

// A band's type spin: its upper button steps to the next type, its lower one back to the one
// before, across the gap between two families too ("Valve", the first family's last type, and
// "3x Porridge", the next family's first).
TEST(GrindaceGuiScript, TheTypeSpinStepsUpAndBack) {
  constexpr int B1_TYPE = 35;
  const Point spin = middle(GrindaceSkinPos::PARAM_CTRL_POS[B1_TYPE], 9, 22);
  const Point up = {spin.x, spin.y - 7}, down = {spin.x, spin.y + 7};
  const struct {
    float from;  // slot / 150
    Point button;
    float to;
  } cases[] = {{15 / 150.0f, up, 16 / 150.0f},
               {15 / 150.0f, down, 14 / 150.0f},
               {37 / 150.0f, up, 51 / 150.0f},
               {51 / 150.0f, down, 37 / 150.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from * 150 << (c.button.y < spin.y ? " up" : " down"));
    auto world = open_world(Form::VST2);
    zolt::fxh::set_params(*world, {{B1_TYPE, c.from}});
    std::string err;
    ASSERT_TRUE(world->run_gui_script("wait 300\n" + zolt::fxh::click_script(c.button.x, c.button.y) + "wait 300\n", err))
        << err;
    EXPECT_NEAR(zolt::fxh::param_at(*world, B1_TYPE) * 150, c.to * 150, 1e-3);
  }
}

namespace {

// The red text of the name, value and morph boxes: bright red well above green and blue.
bool is_red_ink(uint32_t px) {
  const int r = int(px >> 16 & 0xFF), g = int(px >> 8 & 0xFF), b = int(px & 0xFF);
  return r > 110 && r > 2 * g && r > 2 * b;
}

// Band b's type-name box in window pixels.
zolt::test::ShotBox type_name_box(int b) {
  return {GrindaceSkinPos::BAND_TYPE_NAME_POS[b][0] + ORG_X, GrindaceSkinPos::BAND_TYPE_NAME_POS[b][1] + ORG_Y,
          GrindaceSkinPos::BAND_TYPE_NAME_SIZE[0],
          GrindaceSkinPos::BAND_TYPE_NAME_SIZE[1]};
}

// The columns of the box, from its left edge, that hold red ink.
std::vector<int> ink_columns(const zolt::test::Shot& shot, const zolt::test::ShotBox& box) {
  std::vector<int> cols;
  for (int x = 0; x < box.w; ++x) {
    for (int y = 0; y < box.h; ++y) {
      if (is_red_ink(shot.at(box.x + x, box.y + y))) {
        cols.push_back(x);
        break;
      }
    }
  }
  return cols;
}

}  // namespace

// Each band names its distortion type in red in the box over its panel, the longest name whole,
// none with nothing to say ("None" too); a step of the type spin renames that band alone.
TEST(GrindaceGuiScript, EachBandShowsItsTypeName) {
  constexpr int TYPE_PARAM[4] = {35, 52, 69, 86};
  // "Odd Suspender Belt" (the longest name), "None", "Porridge", "3x Crest", as slots / 150.
  constexpr float SLOT[4] = {131, 0, 1, 55};
  auto world = open_world(Form::VST2);
  for (int b = 0; b < 4; ++b) zolt::fxh::set_params(*world, {{TYPE_PARAM[b], SLOT[b] / 150}});
  const std::string dir = zolt::test::make_temp_dir("grindnames");
  const Point spin = middle(GrindaceSkinPos::PARAM_CTRL_POS[TYPE_PARAM[2]], 9, 22);
  std::string err;
  ASSERT_TRUE(world->run_gui_script("wait 300\nshot " + dir + "/before.png\n" +
                                        zolt::fxh::click_script(spin.x, spin.y - 7) + "wait 300\nshot " + dir +
                                        "/after.png\n",
                                    err))
      << err;
  EXPECT_NEAR(zolt::fxh::param_at(*world, TYPE_PARAM[2]) * 150, 2, 1e-3) << "the spin stepped to Soft Clip";
  const zolt::test::Shot before = zolt::test::read_shot(dir + "/before.png");
  const zolt::test::Shot after = zolt::test::read_shot(dir + "/after.png");
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(testing::Message() << "band " << b + 1);
    const zolt::test::ShotBox box = type_name_box(b);
    const std::vector<int> cols = ink_columns(before, box);
    ASSERT_GE(cols.size(), 12u) << "no name in the box";
    // Centred and whole: clear of both edges by two columns at least.
    EXPECT_GE(cols.front(), 2);
    EXPECT_LE(cols.back(), box.w - 3);
    EXPECT_LE(std::abs(cols.front() + cols.back() - (box.w - 1)), 3) << cols.front() << " .. " << cols.back();
    const long changed = zolt::test::changed_in(before, after, box.x, box.y, box.x + box.w, box.y + box.h);
    if (b == 2) {
      EXPECT_GT(changed, 20) << "Porridge to Soft Clip";
    } else {
      EXPECT_EQ(changed, 0);
    }
  }
  if (!HasFailure()) std::filesystem::remove_all(dir);
}
