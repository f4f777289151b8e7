// The comb resonator's editor in its deliverables: exactly as stored (as it opens and with the
// Comb knob selected), every control drawn over the bare backgrounds; a knob drag heard as one
// host gesture in both forms; the setup menu's web entry reaching the user's opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"
#include "support/effect/Vst2Chunks.h"

using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_editor_world(Form form) {
  return zolt::fxh::open_world_of(form, GASPWELL_AU_BUNDLE, GASPWELL_VST_BUNDLE);
}

// In window pixels: the setup button's middle and the Comb knob.
constexpr int SETUP_X = 137 + 17, SETUP_Y = 60 + 7;
constexpr int COMB_X = 187, COMB_Y = 161 + 44;

}  // namespace

// After a deliberate change of the editor's look, run scripts/make-goldens.sh and look at the PNGs.
TEST(GaspwellEditor, LooksAsStored) {
  const std::string dir = zolt::test::make_temp_dir("gaspshots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(GASPWELL_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 2u);
  auto world = open_editor_world(Form::AU);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(GASPWELL_GOLDEN_DIR) + "/" + n);
  }
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
  ASSERT_EQ(shot.w, 465);
  ASSERT_EQ(shot.h, 322);
  const std::string skin = std::string(GASPWELL_AU_BUNDLE) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(
      skin, {{"bkg_38", 0, 0}, {"bkg_39", 223, 0}, {"bkg_40_1", 223, 76}, {"bkg_41", 0, 161}}, shot.w, shot.h);
  // Every knob, the polarity, filter type, fader, comb mode, setup, tempo box, a memory, store,
  // the bank buttons and the fade knob.
  const int at[][2] = {{COMB_X, COMB_Y}, {247, 205}, {127, 284}, {187, 284}, {247, 284}, {319, 217}, {319, 286},
                       {378, 286},       {122, 205}, {418, 278}, {27, 213},  {34, 114},  {SETUP_X, SETUP_Y},
                       {180, 95},        {242, 28},  {317, 36},  {431, 28},  {431, 43},  {397, 35}};
  for (const auto& p : at) {
    EXPECT_GT(zolt::test::changed_in(shot, bare, p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5), 0) << p[0] << "," << p[1];
    EXPECT_GT(zolt::test::colours_in(shot, p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5), 1) << p[0] << "," << p[1];
  }
}

// A drag of the Comb knob is one host gesture on parameter 2: begin, values, end.
TEST(GaspwellEditor, KnobDragIsOneHostGesture) {
  for (Form form : {Form::AU, Form::VST2}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_editor_world(form);
    world->clear_heard();
    std::string err;
    ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(COMB_X, COMB_Y, 40), err)) << err;
    zolt::fxh::expect_one_gesture(world->heard(), 2);
  }
}

// The setup button opens the setup menu; its product entry opens the maker's page for Gaspwell
// in the user's opener, the address ending with the version.
TEST(GaspwellEditor, TheSetupMenuAndItsWebEntry) {
  auto world = open_editor_world(Form::AU);
  std::string err;
  platform::cocoa::take_menu_runs();
  const std::string click = zolt::fxh::click_script(SETUP_X, SETUP_Y);
  ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
  const auto runs = platform::cocoa::take_menu_runs();
  ASSERT_FALSE(runs.empty()) << "no menu";
  zolt::test::FakeOpener opener;
  ASSERT_TRUE(world->run_gui_script("menu Product info...\n" + click, err)) << err;
  const std::string url = opener.wait_url();
  const std::string tail = "productid=71&version=290";
  ASSERT_GE(url.size(), tail.size()) << url;
  EXPECT_EQ(url.substr(url.size() - tail.size()), tail) << url;
}

// The memories are the host's program list of the VST 2 form: memory 4 of a bank chunk the
// host restores recalls the sound stored there (the comb's feedback amount), the editor opened
// after the restore or open during it. In window pixels, the preset group at 223: the store
// switch's box 36 x 29 at (76, 22), memory k's 17 x 15 at (11 + 16 (k mod 4), 20 + 16 (k div 4)).
TEST(GaspwellEditor, TheMemoriesOfARestoredBankAreTheEditors) {
  zolt::fxh::expect_memories_of_a_restored_bank(GASPWELL_VST_BUNDLE, "Fdbk Amount",
                                                {223 + 76 + 18, 22 + 14, 223 + 11 + 16 * 3 + 8, 20 + 7});
}
