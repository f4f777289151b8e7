// The frequency shifter's editor in its deliverables, as hosts open it: exactly as stored
// through both forms with its knobs and controls drawn, a knob drag heard as one host gesture,
// the setup menu's web entry reaching the user's opener, and the tempo typed into the editor of
// Sanguel VST in a host without a tempo.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"
#include "support/effect/Vst2Chunks.h"

using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  return zolt::fxh::open_world_of(form, ZOLT_SANGUEL_AU_BUNDLE, ZOLT_SANGUEL_VST_BUNDLE);
}

// In window pixels: the setup button's middle, the Amount knob, the tempo box.
constexpr int SETUP_X = 301 + 25, SETUP_Y = 3 + 10;
constexpr int AMOUNT_X = 189, AMOUNT_Y = 175;
constexpr int TEMPO_X = 36 + 25, TEMPO_Y = 168 + 6;

std::string run_command(const std::string& cmd) {
  std::string out;
  FILE* f = ::popen(cmd.c_str(), "r");
  if (f == nullptr) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  ::pclose(f);
  return out;
}

}  // namespace

// The Audio Unit exports its entry and view factory; both bundles carry the skin (the 107
// pictures and the font) with the factory bank.
TEST(SanguelEditor, BundlesCarryTheSkinAndTheAudioUnitItsViewFactory) {
  namespace fs = std::filesystem;
  const std::string exports =
      run_command("nm -D --defined-only '" + std::string(ZOLT_SANGUEL_AU_BUNDLE) + "/Contents/MacOS/Sanguel'");
  EXPECT_NE(exports.find(" AUPlugInEntry\n"), std::string::npos) << exports;
  EXPECT_NE(exports.find(" CocoaViewFactory_Sanguel_1_4_2\n"), std::string::npos) << exports;
  for (const char* bundle : {ZOLT_SANGUEL_AU_BUNDLE, ZOLT_SANGUEL_VST_BUNDLE}) {
    const fs::path res = fs::path(bundle) / "Contents/Resources";
    int apic = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(res / "apic2")) apic += e.path().extension() == ".apic";
    EXPECT_EQ(apic, 108) << bundle;
    for (const char* name : {"apic2/bkg_26.apic", "apic2/font_02.apic", "apic2/tb_02_10.apic"}) {
      EXPECT_TRUE(fs::is_regular_file(res / name)) << bundle << " " << name;
    }
  }
}

// Regenerate with scripts/make-goldens.sh after a deliberate change of the editor's look.
TEST(SanguelEditor, LooksAsStoredThroughBothForms) {
  for (Form form : {Form::AU, Form::VST2}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    const std::string dir = zolt::test::make_temp_dir("sangshots");
    std::vector<std::string> names;
    const std::string script = zolt::test::golden_script(SANGUEL_GOLDEN_DIR, dir, names);
    ASSERT_EQ(names.size(), 2u);
    auto world = open_world(form);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(script, err)) << err;
    for (const std::string& n : names) {
      zolt::test::expect_same_as_stored(dir + "/" + n, std::string(SANGUEL_GOLDEN_DIR) + "/" + n);
    }
    const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
    ASSERT_EQ(shot.w, 380);
    ASSERT_EQ(shot.h, 450);
    const zolt::test::Shot bare = zolt::test::bare_window(SANGUEL_SKIN_DIR, {{"bkg_26", 0, 0}}, shot.w, shot.h);
    // Every knob, the dry/wet fader's handle, the routing lever, the waveform switch, the unit
    // switch, a preset key, the setup button and the tempo box are drawn over the background.
    const int at[][2] = {{AMOUNT_X, AMOUNT_Y}, {137, 257}, {239, 257}, {137, 324}, {189, 324}, {239, 324},
                         {109, 408},           {267, 408}, {243, 102}, {188, 240}, {150, 400}, {88, 129},
                         {271, 32},            {SETUP_X, SETUP_Y},     {TEMPO_X + 15, TEMPO_Y}};
    for (const auto& p : at) {
      EXPECT_GT(zolt::test::changed_in(shot, bare, p[0] - 4, p[1] - 4, p[0] + 4, p[1] + 4), 0) << p[0] << "," << p[1];
    }
  }
}

// A drag of the Amount knob is one host gesture on parameter 2: begin, values, end.
TEST(SanguelEditor, KnobDragIsOneHostGesture) {
  auto world = open_world(Form::AU);
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(AMOUNT_X, AMOUNT_Y, -40), err)) << err;
  zolt::fxh::expect_one_gesture(world->heard(), 2);
}

// The setup button opens the setup menu; its product entry opens the maker's page for Sanguel.
TEST(SanguelEditor, TheSetupMenuOpensTheProductPage) {
  auto world = open_world(Form::AU);
  std::string err;
  platform::cocoa::take_menu_runs();
  const std::string click = zolt::fxh::click_script(SETUP_X, SETUP_Y);
  ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
  const auto runs = platform::cocoa::take_menu_runs();
  ASSERT_FALSE(runs.empty()) << "no menu";
  std::vector<std::string> titles;
  for (const auto& e : runs.back().items) titles.push_back(e.title);
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Product info..."), titles.end());
  zolt::test::FakeOpener opener;
  ASSERT_TRUE(world->run_gui_script("menu Product info...\n" + click, err)) << err;
  const std::string url = opener.wait_url();
  const std::string suffix = "/jump.php?type=product&productid=32&version=322&skin=0";
  ASSERT_GE(url.size(), suffix.size()) << url;
  EXPECT_EQ(url.substr(url.size() - suffix.size()), suffix) << url;
}

// Without a host tempo the editor shows the spin and takes a typed tempo.
TEST(SanguelEditor, TypingATempoWithoutAHostTempoSetsIt) {
  const std::string dir = zolt::test::make_temp_dir("sangtempo");
  const std::string script = dir + "/gui.txt";
  zolt::test::write_all(script, "click " + std::to_string(TEMPO_X) + " " + std::to_string(TEMPO_Y) +
                                    "\ntype 130\nkey return\nwait 700\n");
  const ProgramRun run = run_argv(
      {ZOLT_HOST_PROGRAM, ZOLT_SANGUEL_VST_BUNDLE, "--no-tempo", "--gui-script", script, "--frames", "0", "--list"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Tempo\t0.388889\t130.000 BPM"), std::string::npos) << run.output;
}

// The memories are the host's program list of the VST 2 form: memory 4 of a bank chunk the
// host restores recalls the sound stored there (the dry/wet mix), the editor opened after the
// restore or open during it. In window pixels, the presets group at 190: the store switch at
// (20, 56), memory k at (15 + 22 k, 32).
TEST(SanguelEditor, TheMemoriesOfARestoredBankAreTheEditors) {
  zolt::fxh::expect_memories_of_a_restored_bank(ZOLT_SANGUEL_VST_BUNDLE, "Dry/Wet mix",
                                                {190 + 20, 56, 190 + 15 + 22 * 3, 32});
}
