// More of Fourbrine's editor by GUI scripts in the headless host: the modulation-block pane (its
// selectors, their activity LEDs, the event LED, the knobs a MIDI source leaves unused, a
// source chosen in the modulation pages bringing its block into view), a preset renamed and
// its bank saved to a ".pbk" file and loaded back, the scopes' stored choice, the Audio Unit
// adapter's entry in the setup menu and the first mystical text of a process. Places come from
// where the panes put their controls and the sizes their skin set-ups give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fourbrine/gui/FourbrineSkinPos.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "support/EditorShots.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "sys/sys_mac/PersistentKeyList.h"

namespace {

namespace S = fourbrine_skin;
using zolt::fxh::Form;

// A place in window pixels: the control groups' root sits at the window's origin.
struct At {
  int x, y;
};
At on(const S::Area& group, int x, int y) { return {group.x + x, group.y + y}; }
std::string click(At p) { return zolt::fxh::click_script(p.x, p.y); }
std::string drag(At p, int dy) { return zolt::fxh::knob_drag_script(p.x, p.y, dy); }

// A box of the window: left, top, width and height.
struct Box {
  int x, y, w, h;
};
long changed(const zolt::test::Shot& a, const zolt::test::Shot& b, const Box& r) {
  return zolt::test::changed_in(a, b, r.x, r.y, r.x + r.w, r.y + r.h);
}

// The expert switch (27 x 9 at 142, 76 of the expert group).
const At EXPERT_SWITCH = on(S::EXPERT, 155, 80);
// The modulation-block pane, in the expert group: the shown block's source knob (21 x 21
// centred at 82, 26) and the knobs of its other slots (y 65), its event LED (7 x 7 centred at
// 210, 73) and the six 17 x 17 selectors in two staggered columns, taken 2 pixels inside their
// edges (the columns touch).
const At BLOCK_SRC = on(S::EXPERT, 82, 26);
const int SLOT_X[6] = {82, 82, 106, 130, 171, 195};
Box slot_box(int slot) {
  const At c = on(S::EXPERT, SLOT_X[slot], slot == 0 ? 26 : 65);
  return {c.x - 10, c.y - 10, 21, 21};
}
const Box EVENT_LED = {S::EXPERT.x + 207, S::EXPERT.y + 70, 7, 7};
Box selector_box(int block) {
  const At c = block % 2 == 0 ? on(S::EXPERT, 17, 11 + (block / 2) * 19) : on(S::EXPERT, 33, 19 + (block / 2) * 19);
  return {c.x + 2, c.y + 2, 13, 13};
}
At selector(int block) {
  const Box b = selector_box(block);
  return {b.x + 6, b.y + 6};
}
// The mystical text (107 x 14 at 144, 36 of the expert group).
const Box MYSTICAL = {S::EXPERT.x + 144, S::EXPERT.y + 36, 107, 14};
// The setup button (15 x 17 at 73, 38 of the tempo group).
const At SETUP = on(S::TEMPO, 80, 46);

// Parameters: block k's source, and the modulation sources and ADSR amount of band 1's cutoff.
constexpr int BLOCK_SRC_PARAM = 130;
int block_src(int k) { return BLOCK_SRC_PARAM + 6 * k; }
constexpr int CUTOFF_1 = 245;
constexpr int CUTOFF_1_ADSR_SRC = CUTOFF_1 + 6, CUTOFF_1_ADSR_AMT = CUTOFF_1 + 7;
constexpr int CUTOFF_1_EF_SRC = CUTOFF_1 + 13;
const At CUTOFF_1_KNOB = on(S::band(0), S::BAND_CUTOFF.x, S::BAND_CUTOFF.y);

const char* bundle_of(Form form) { return form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE; }

// One instance of a form, its editor driven by scripts, the shots in a folder of its own.
struct Editor {
  explicit Editor(Form form = Form::VST2) : world(zolt::fxh::make_world(form)), dir(zolt::test::make_temp_dir("fourbmore")) {
    std::string err;
    EXPECT_TRUE(world->open({.bundle = bundle_of(form)}, err)) << err;
  }
  void run(const std::string& script) {
    std::string err;
    EXPECT_TRUE(world->run_gui_script(script, err)) << err;
  }
  // The window at the end of the script, then the script after.
  zolt::test::Shot shot(const std::string& script = "", const std::string& after = "") {
    const std::string png = dir + "/" + std::to_string(nbr_shots++) + ".png";
    run(script + "shot " + png + "\n" + after);
    return zolt::test::read_shot(png);
  }
  float param(int index) { return zolt::fxh::param_at(*world, index); }
  std::vector<float> block_sources() {
    std::vector<float> v;
    for (int k = 0; k < 6; ++k) v.push_back(param(block_src(k)));
    return v;
  }
  // The setup menu as a press of its button shows it (dismissed).
  std::vector<platform::cocoa::MenuEntry> setup_menu() {
    platform::cocoa::take_menu_runs();
    run("menu -\n" + click(SETUP));
    const std::vector<platform::cocoa::MenuRun> runs = platform::cocoa::take_menu_runs();
    return runs.empty() ? std::vector<platform::cocoa::MenuEntry>() : runs.back().items;
  }

  std::unique_ptr<zolt::fxh::World> world;
  std::string dir;
  int nbr_shots = 0;
};

// The check state of a menu's entry: 0 or 1, -1 when the menu has no such entry.
int state_of(const std::vector<platform::cocoa::MenuEntry>& items, const std::string& title) {
  const auto e = std::find_if(items.begin(), items.end(), [&title](const auto& i) { return i.title == title; });
  return e != items.end() ? int(e->state) : -1;
}

// The key store of the plug-in, as every instance of the process reads and writes it.
const std::string KEY_PATH = "Zolt Werks/Fourbrine";
std::string stored_key(const char* name) {
  std::string v;
  return sys::PersistentKeyList(KEY_PATH, true).get_key(name, v) == 0 ? v : "<none>";
}
void store_key(const char* name, const char* value) { sys::PersistentKeyList(KEY_PATH, true).set_key(name, value); }

// A key put back as the other tests of the process expect it, however the test ends.
struct KeyBack {
  const char* name;
  const char* value;
  ~KeyBack() { store_key(name, value); }
};

}  // namespace

// The pane shows block 0 as it opens: its source knob edits block 0's source. A click on a
// selector shows that block, a second click on it keeps it, and the expert area hidden and shown
// again brings back the same block.
TEST(FourbrineGuiScript, TheBlockSelectorsChooseTheBlockTheKnobsEdit) {
  Editor ed;
  const struct {
    std::string before;
    int block;
  } steps[] = {{click(EXPERT_SWITCH) + "wait 200\n", 0},
               {click(selector(3)), 3},
               {click(selector(3)), 3},
               {click(EXPERT_SWITCH) + "wait 200\n" + click(EXPERT_SWITCH) + "wait 200\n", 3},
               {click(selector(5)), 5}};
  std::vector<zolt::test::Shot> shots;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.block);
    const std::vector<float> before = ed.block_sources();
    // Up from the lower half, down from the upper.
    shots.push_back(ed.shot(s.before + "wait 100\n", drag(BLOCK_SRC, before[std::size_t(s.block)] < 0.5f ? -30 : 30)));
    const std::vector<float> after = ed.block_sources();
    for (int k = 0; k < 6; ++k) {
      if (k == s.block) {
        EXPECT_GT(std::fabs(after[std::size_t(k)] - before[std::size_t(k)]), 0.1f) << k;
      } else {
        EXPECT_EQ(after[std::size_t(k)], before[std::size_t(k)]) << k;
      }
    }
  }
  // Block 3's selector lights up as block 0's goes out, and stays through the second click.
  EXPECT_GT(changed(shots[0], shots[1], selector_box(0)), 0);
  EXPECT_GT(changed(shots[0], shots[1], selector_box(3)), 0);
  EXPECT_EQ(changed(shots[1], shots[2], selector_box(3)), 0);
  EXPECT_EQ(changed(shots[2], shots[3], selector_box(3)), 0);
  EXPECT_EQ(changed(shots[2], shots[3], selector_box(0)), 0);
}

// Band 1's cutoff takes block 0 as its ADSR source with a full amount: the block's selector
// lights while the editor is open, at the next poll after the render that brings the route;
// the amount back to none puts it out. Block 0's event LED flashes at a tone's onset and is dark
// again once the tone has stopped.
TEST(FourbrineGuiScript, TheBlockLedsFollowTheChannelsAndTheEvents) {
  Editor ed;
  zolt::fxh::set_params(*ed.world, {{CUTOFF_1_ADSR_SRC, 0.0f}, {CUTOFF_1_ADSR_AMT, 1.0f}});
  const zolt::test::Shot idle = ed.shot(click(EXPERT_SWITCH) + "wait 200\n");
  const zolt::test::Shot routed = ed.shot("render 2048\nwait 100\n");
  for (int k = 0; k < 6; ++k) {
    if (k == 0) {
      EXPECT_GT(changed(idle, routed, selector_box(k)), 0);
    } else {
      EXPECT_EQ(changed(idle, routed, selector_box(k)), 0) << k;
    }
  }
  EXPECT_EQ(changed(idle, routed, EVENT_LED), 0) << "no event in silence";
  ed.world->use_input().set_sine(1000, 0.5, 44100);
  const zolt::test::Shot onset = ed.shot("render 1024\nwait 30\n");
  EXPECT_GT(changed(routed, onset, EVENT_LED), 0);
  ed.world->use_input().set_sine(1000, 0.0, 44100);
  const zolt::test::Shot after = ed.shot("render 8192\nwait 800\n");
  EXPECT_EQ(changed(routed, after, EVENT_LED), 0);
  zolt::fxh::set_params(*ed.world, {{CUTOFF_1_ADSR_AMT, 0.5f}});
  const zolt::test::Shot unrouted = ed.shot("render 2048\nwait 100\n");
  EXPECT_EQ(changed(idle, unrouted, selector_box(0)), 0);
}

// The bands' input labels read as the routing stands from the first processed block on, not
// only after the periodic refresh; at silence the band and output meters show their faces.
TEST(FourbrineGuiScript, TheBandsShowTheirInputAtOnceAndTheirMetersAtSilence) {
  Editor ed;
  const zolt::test::Shot before = ed.shot("wait 100\n");
  const zolt::test::Shot first = ed.shot("render 512\nwait 200\n");
  const zolt::test::Shot late = ed.shot("wait 2500\n");
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    const S::Area a = S::band(b);
    const Box label = {a.x + S::BAND_INPUT_TB.x, a.y + S::BAND_INPUT_TB.y, 50, 14};
    EXPECT_GT(changed(before, late, label), 0) << "the label was not written";
    EXPECT_EQ(changed(first, late, label), 0) << "the label waited for the refresh";
    // The meters' 6 x 54 boxes at 84 and 94, 243 of the band: mostly dark at silence.
    for (int x : {84, 94}) {
      long dark = 0;
      for (int y = a.y + 243; y < a.y + 297; ++y) {
        for (int i = a.x + x; i < a.x + x + 6; ++i) {
          const uint32_t c = late.at(i, y);
          dark += ((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF)) < 3 * 40;
        }
      }
      EXPECT_GT(dark, 6 * 54 / 2) << x;
    }
  }
}

// With a MIDI source (M-pitch, M-vel) block 0's event LED flashes at a note-on as it does at an
// audio onset.
TEST(FourbrineGuiScript, TheEventLedFlashesAtANoteWithAMidiSource) {
  for (float src : {6.0f / 7, 1.0f}) {
    SCOPED_TRACE(src);
    Editor ed;
    zolt::fxh::set_params(*ed.world, {{CUTOFF_1_ADSR_SRC, 0.0f}, {CUTOFF_1_ADSR_AMT, 1.0f}, {block_src(0), src}});
    ed.run(click(EXPERT_SWITCH) + "wait 200\n");
    const zolt::test::Shot idle = ed.shot("render 2048\nwait 100\n");
    const zolt::test::Shot note = ed.shot("midi 144 64 100\nrender 1024\nwait 30\n");
    EXPECT_GT(changed(idle, note, EVENT_LED), 0);
  }
}

// A MIDI source (M-pitch, M-vel) fades the hold, release, sensitivity and density knobs of its
// block, the source set by the host; the source and attack knobs stay as they are, and the audio
// sources fade nothing.
TEST(FourbrineGuiScript, AMidiSourceFadesTheKnobsItLeavesUnused) {
  Editor ed;
  ed.run(click(EXPERT_SWITCH) + "wait 200\n");
  const float sources[] = {0.0f, 5.0f / 7, 6.0f / 7, 1.0f};
  std::vector<zolt::test::Shot> shots;
  for (float v : sources) {
    zolt::fxh::set_params(*ed.world, {{block_src(0), v}});
    shots.push_back(ed.shot("wait 100\n"));
  }
  const auto faded = [](const zolt::test::Shot& a, const zolt::test::Shot& b) {
    long n = 0;
    for (int slot = 2; slot < 6; ++slot) n += changed(a, b, slot_box(slot)) > 0;
    return n;
  };
  EXPECT_EQ(faded(shots[0], shots[1]), 0) << "Input to Output";
  EXPECT_EQ(faded(shots[1], shots[2]), 4) << "Output to M-pitch";
  EXPECT_EQ(faded(shots[2], shots[3]), 0) << "M-pitch to M-vel";
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(changed(shots[0], shots[i], slot_box(1)), 0) << i;
  EXPECT_GT(changed(shots[1], shots[2], slot_box(0)), 0) << "the source knob turns";
}

// Block 5 (index 4) chosen as the envelope-follower source of band 1's cutoff, and block 2 as
// its ADSR source, each come into the pane: the source knob then edits that block. The host
// setting the source leaves the pane as it is.
TEST(FourbrineGuiScript, ChoosingAModulationSourceBringsItsBlockIntoView) {
  // The source switches' positions (15 x 16 each, in two staggered columns at 2, 20 of the
  // envelope-follower and ADSR groups): position 4 at 2 + 2, 20 + 39, position 1 at 2 + 18, 20 + 10.
  const At ef_5 = on(S::PARAM_EF, 2 + 2 + 7, 20 + 39 + 8);
  const At adsr_2 = on(S::PARAM_ADSR, 2 + 18 + 7, 20 + 10 + 8);
  Editor ed;
  ed.run("wait 550\n" + click(EXPERT_SWITCH) + click(CUTOFF_1_KNOB) + click(ef_5) + "wait 100\n");
  EXPECT_NEAR(ed.param(CUTOFF_1_EF_SRC), 0.8f, 1e-6);
  std::vector<float> before = ed.block_sources();
  ed.run(drag(BLOCK_SRC, -30));
  EXPECT_GT(ed.param(block_src(4)), before[4] + 0.1f);
  EXPECT_EQ(ed.param(block_src(0)), before[0]);

  zolt::fxh::set_params(*ed.world, {{CUTOFF_1_EF_SRC, 0.2f}});
  before = ed.block_sources();
  ed.run(drag(BLOCK_SRC, -30));
  EXPECT_GT(ed.param(block_src(4)), before[4] + 0.1f) << "automation keeps block 5 in view";
  EXPECT_EQ(ed.param(block_src(1)), before[1]);

  ed.run("wait 550\n" + click(adsr_2) + "wait 100\n");
  EXPECT_NEAR(ed.param(CUTOFF_1_ADSR_SRC), 0.2f, 1e-6);
  before = ed.block_sources();
  ed.run(drag(BLOCK_SRC, -30));
  EXPECT_GT(ed.param(block_src(1)), before[1] + 0.1f);
  EXPECT_EQ(ed.param(block_src(4)), before[4]);
}

// Memory 4 stores band 3's gain and is renamed in the name box; the bank saved to a ".pbk" file
// holds both. With memory 4 stored again the bank saves differently; the first file loaded back
// saves the same bytes as it, and memory 4 recalls its gain again.
TEST(FourbrineGuiScript, APresetRenamedAndItsBankSavedAndLoaded) {
  constexpr int GAIN = 69;
  // The store switch (18 x 17 at 3, 39), memory key 4 (18 x 18 at 57, 20), the load and save
  // buttons (32 x 19 at 87, 39 and 32 x 17 at 118, 39) and the name box (126 x 13 at 19, 63) of
  // the presets group.
  const At store = on(S::PRESETS, 12, 47), key_4 = on(S::PRESETS, 66, 29);
  const At load = on(S::PRESETS, 103, 48), save = on(S::PRESETS, 134, 47), name = on(S::PRESETS, 82, 69);
  Editor ed;
  const std::string a = ed.dir + "/a.pbk", b = ed.dir + "/b.pbk", c = ed.dir + "/c.pbk";
  zolt::fxh::set_params(*ed.world, {{GAIN, 0.25f}});
  ed.run("wait 550\n" + click(store) + click(key_4) + click(name) + "type Wide bands\nkey return\nwait 100\n" +
         "file " + a + "\n" + click(save) + "wait 100\n");
  rezi::BankManager bank(0);
  ASSERT_EQ(rezi::ZwpbFileOp::load_bank(a.c_str(), bank, nullptr, false), 0);
  ASSERT_EQ(bank.get_nbr_prog(), 8);
  EXPECT_STREQ(bank[3].get_name(), "Wide bands");
  EXPECT_FLOAT_EQ(bank[3].get_param(GAIN), 0.25f);

  zolt::fxh::set_params(*ed.world, {{GAIN, 0.75f}});
  ed.run("wait 550\n" + click(store) + click(key_4) + "file " + b + "\n" + click(save) + "wait 100\n");
  EXPECT_NE(zolt::test::read_all(b), zolt::test::read_all(a));
  ed.run("file " + a + "\n" + click(load) + "wait 100\nfile " + c + "\n" + click(save) + "wait 100\n");
  EXPECT_EQ(zolt::test::read_all(c), zolt::test::read_all(a));
  ed.run("wait 550\n" + click(key_4) + "wait 1300\n");
  EXPECT_NEAR(ed.param(GAIN), 0.25f, 1e-4);
}

// The scopes' choice is the key "scope_display" of the plug-in's key store: "Oscilloscope
// display" switched off blanks the running scopes at once and stores "0", switched on stores
// "1"; an instance made while it holds "0" opens with its scopes blank and the entry unchecked,
// and one made while it holds "1" with them running.
TEST(FourbrineGuiScript, TheOscilloscopeEntryStoresTheChoiceTheNextEditorsFollow) {
  const KeyBack back{"scope_display", "1"};
  // The four screens: the parameter scope in the edit group, the others in their pages' groups.
  const std::pair<S::Area, S::Area> places[] = {
      {S::EDIT, S::PARAM_SCOPE}, {S::LFO, S::LFO_SCOPE}, {S::PARAM_EF, S::EF_SCOPE}, {S::PARAM_ADSR, S::ADSR_SCOPE}};
  // The scopes' screens in two shots 300 ms apart after the script, and the pixels of them
  // that differ (none while the traces stand still).
  struct Two {
    zolt::test::Shot a, b;
  };
  const auto two_shots = [](Editor& ed, const std::string& before) {
    return Two{ed.shot(before + "wait 200\n"), ed.shot("wait 300\n")};
  };
  const auto screens_changed = [&places](const zolt::test::Shot& a, const zolt::test::Shot& b) {
    long n = 0;
    for (const auto& [group, s] : places) n += changed(a, b, {group.x + s.x, group.y + s.y, s.w, s.h});
    return n;
  };
  const auto running = [&](Editor& ed, const std::string& before) {
    const Two t = two_shots(ed, before);
    return screens_changed(t.a, t.b) > 0;
  };
  const auto checked = [](Editor& ed) { return state_of(ed.setup_menu(), "Oscilloscope display") == 1; };
  const std::string toggle = "menu Oscilloscope display\n" + click(SETUP);
  store_key("scope_display", "1");
  zolt::test::Shot blanked;
  {
    Editor on;
    EXPECT_TRUE(checked(on));
    EXPECT_TRUE(running(on, ""));
    const Two off_now = two_shots(on, toggle);
    EXPECT_EQ(screens_changed(off_now.a, off_now.b), 0);
    blanked = off_now.a;
    EXPECT_EQ(stored_key("scope_display"), "0");
    EXPECT_FALSE(checked(on));
  }
  // (An instance going away stores its own choice once more.)
  for (Form form : {Form::VST2, Form::AU}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    store_key("scope_display", "0");
    Editor off(form);
    EXPECT_FALSE(checked(off));
    const Two still = two_shots(off, "");
    EXPECT_EQ(screens_changed(still.a, still.b), 0);
    // Switched off, the screens are as blank as those of an editor whose scopes never ran.
    if (form == Form::VST2) { EXPECT_EQ(screens_changed(still.a, blanked), 0); }
    EXPECT_TRUE(running(off, toggle));
    EXPECT_EQ(stored_key("scope_display"), "1");
  }
  store_key("scope_display", "1");
  Editor again;
  EXPECT_TRUE(checked(again));
  EXPECT_TRUE(running(again, ""));
}

// The Audio Unit adapter reaches the editor's setup menu through its setup interface and shows
// the "Old erroneous AU automation" entry there; the VST 2 editor has none. Choosing it stores
// "Old" under "AU Auto Compatibility", and the next Audio Unit instance exposes the parameters
// in their own units (the tempo from 60 to 240 BPM) instead of 0 to 1; chosen again it stores
// "New" and the instance after that is back to 0 to 1.
TEST(FourbrineGuiScript, TheAudioUnitAdapterShowsItsAutomationEntryInTheSetupMenu) {
  const char* const AU_ENTRY = "Old erroneous AU automation";
  const KeyBack back{"AU Auto Compatibility", "New"};
  store_key("AU Auto Compatibility", "New");
  {
    Editor vst(Form::VST2);
    const std::vector<platform::cocoa::MenuEntry> items = vst.setup_menu();
    EXPECT_NE(state_of(items, "Oscilloscope display"), -1);
    EXPECT_EQ(state_of(items, AU_ENTRY), -1);
  }
  const auto tempo_range = [](Editor& ed) {
    const std::vector<zolt::fxh::Param> params = ed.world->params();
    return params.empty() ? std::pair<float, float>(-1, -1) : std::pair(params[0].min_value, params[0].max_value);
  };
  const struct {
    const char* stored;
    int state;
    std::pair<float, float> range;
  } steps[] = {{"Old", 0, {0.0f, 1.0f}}, {"New", 1, {60.0f, 240.0f}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.stored);
    Editor au(Form::AU);
    EXPECT_EQ(tempo_range(au), s.range);
    EXPECT_EQ(state_of(au.setup_menu(), AU_ENTRY), s.state);
    au.run(std::string("menu ") + AU_ENTRY + "\n" + click(SETUP));
    EXPECT_EQ(stored_key("AU Auto Compatibility"), s.stored);
    EXPECT_EQ(state_of(au.setup_menu(), AU_ENTRY), 1 - s.state);
    EXPECT_EQ(tempo_range(au), s.range) << "read as the instance starts";
  }
  Editor au(Form::AU);
  EXPECT_EQ(tempo_range(au), std::pair(0.0f, 1.0f));
}

// The mystical text comes from one generator of the process from a fixed start: the first
// editor of every run of the host shows the same one, through either form, while a second
// instance in one process shows the next text.
TEST(FourbrineGuiScript, AProcesssFirstMysticalTextIsAlwaysTheSame) {
  const std::string dir = zolt::test::make_temp_dir("fourbmystic");
  zolt::test::write_all(dir + "/gui.txt", "wait 100\nshot " + dir + "/first.png\n");
  const auto first_of_a_run = [&dir](Form form) {
    const ProgramRun run = run_argv({ZOLT_HOST_PROGRAM, bundle_of(form), "--gui-script", dir + "/gui.txt", "--frames", "0"});
    EXPECT_EQ(run.status, 0) << run.output;
    return zolt::test::read_shot(dir + "/first.png");
  };
  const zolt::test::Shot first = first_of_a_run(Form::VST2);
  EXPECT_GT(zolt::test::colours_in(first, MYSTICAL.x, MYSTICAL.y, MYSTICAL.x + MYSTICAL.w, MYSTICAL.y + MYSTICAL.h), 2)
      << "a text is drawn";
  for (Form form : {Form::VST2, Form::AU}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    EXPECT_EQ(changed(first, first_of_a_run(form), MYSTICAL), 0);
  }
  Editor one, two;
  EXPECT_GT(changed(one.shot(), two.shot(), MYSTICAL), 0);
}
