// The second-edition bundles through the shared effect harness, each form: the same samples as
// the first edition's, a state saved by one edition restored in the other, the validation run,
// the stored screenshots with line 2 shown and hidden, a knob drag that is one host gesture, and
// both editions side by side in one process. Both editions' bundles have one name and identifier;
// the comparisons open the second edition here and the first edition's part in a child process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TapfellowsForms.h"
#include "support/BundleSymbols.h"
#include "support/EditorShots.h"
#include "support/InChild.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EditionChecks.h"
#include "support/effect/EditionsInOneProcess.h"
#include "support/effect/Validation.h"
#include "support/effect/Vst2Chunks.h"

using zolt::fxh::Form;

namespace {

// Line 1's Level knob and the parameter editor's name, value and unit boxes, in window pixels.
constexpr int LEVEL_X = 35, LEVEL_Y = 120 + 37;
constexpr int BOX_X1 = 37 + 7, BOX_X2 = 37 + 97, BOX_Y1 = 242 + 15, BOX_Y2 = 242 + 38;

void set_two_lines_and_lfos(zolt::fxh::World& world) {
  const std::vector<zolt::fxh::Param> params = world.params();
  for (const auto& [name, norm] : tfl_bundle::two_lines_and_lfos()) {
    const zolt::fxh::Param& p = tfl_bundle::param_named(params, name);
    ASSERT_TRUE(world.set_param(p, tfl_bundle::units_of(p, norm))) << name;
  }
}

// Every parameter but the tempo moved, "Flags" with both lines.
void move_every_param(zolt::fxh::World& world) {
  const std::vector<zolt::fxh::Param> params = world.params();
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].name == "Tempo") continue;
    const float norm = params[i].name == "Flags" ? 96.0f / 256 : 0.1f + 0.8f * float(i % 7) / 7;
    world.set_param(params[i], tfl_bundle::units_of(params[i], norm));
  }
}

class TapfellowsEd2 : public testing::TestWithParam<Form> {};

}  // namespace

// Both editions render the same samples from the same settings.
TEST_P(TapfellowsEd2, RendersTheSameSamplesAsTheFirstEdition) {
  const Form form = GetParam();
  zolt::fxh::expect_same_samples_across_editions([form] { return tfl_bundle::open_world(form, tfl_bundle::RATE, 1); },
                                                 [form] { return tfl_bundle::open_world(form, tfl_bundle::RATE, 2); },
                                                 set_two_lines_and_lfos);
}

// A state saved by either edition restores in the other, and saved again gives the same bytes.
TEST_P(TapfellowsEd2, AStateSavedByOneEditionRestoresInTheOther) {
  const Form form = GetParam();
  zolt::fxh::expect_states_cross_editions([form] { return tfl_bundle::open_world(form, tfl_bundle::RATE, 1); },
                                          [form] { return tfl_bundle::open_world(form, tfl_bundle::RATE, 2); },
                                          move_every_param);
}

TEST_P(TapfellowsEd2, ValidationRun) {
  zolt::fxh::ValidationOptions options;
  options.level_tolerance_db = -1;
  options.bound = 256.0f;
  const zolt::fxh::Report r =
      zolt::fxh::run_validation(GetParam(), tfl_bundle::setup_of(GetParam(), tfl_bundle::RATE, 2), tfl_bundle::RATE, options);
  zolt::fxh::expect_valid(r, options);
  EXPECT_EQ(r.params, 121);
  EXPECT_EQ(r.allocations, 0);
}

// Exactly as stored; after a deliberate change of the editor's look, run scripts/make-goldens.sh
// and look at the PNGs. The first shot shows one line, the last both: 500 x 422 each.
TEST_P(TapfellowsEd2, EditorLooksAsStored) {
  const std::string dir = zolt::test::make_temp_dir("tfl2shots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(TAPFELLOWS_ED2_GOLDEN_DIR, dir, names,
                                                       GetParam() == Form::VST2 ? "shots_vst.txt" : "shots.txt");
  ASSERT_EQ(names.size(), 3u);
  auto world = tfl_bundle::open_world(GetParam(), tfl_bundle::RATE, 2);
  ASSERT_NE(world, nullptr);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(TAPFELLOWS_ED2_GOLDEN_DIR) + "/" + n);
  }
  const zolt::test::Shot first = zolt::test::read_shot(dir + "/" + names[0]);
  const zolt::test::Shot last = zolt::test::read_shot(dir + "/" + names[2]);
  EXPECT_EQ(first.w, 500);
  EXPECT_EQ(first.h, 422);
  EXPECT_EQ(last.w, 500);
  EXPECT_EQ(last.h, 422);
  // Line 2's band changed; the bands above it kept the knobs they had.
  EXPECT_GT(zolt::test::changed_in(first, last, 0, 300, 500, 422), 1000);
}

// A drag of line 1's Level knob is one host gesture on its parameter (55); the parameter editor
// then shows its name, value and unit.
TEST_P(TapfellowsEd2, AKnobDragIsOneHostGestureAndShowsTheParameter) {
  auto world = tfl_bundle::open_world(GetParam(), tfl_bundle::RATE, 2);
  ASSERT_NE(world, nullptr);
  const std::string dir = zolt::test::make_temp_dir("tfl2drag");
  std::string err;
  ASSERT_TRUE(world->run_gui_script("wait 100\nshot " + dir + "/before.png\n", err)) << err;
  world->clear_heard();
  ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(LEVEL_X, LEVEL_Y, -40) + "shot " + dir + "/after.png\n",
                                    err))
      << err;
  zolt::fxh::expect_one_gesture(world->heard(), 55);
  const zolt::test::Shot before = zolt::test::read_shot(dir + "/before.png");
  const zolt::test::Shot after = zolt::test::read_shot(dir + "/after.png");
  EXPECT_GT(zolt::test::changed_in(after, before, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2), 0);
}

// Both editions of the form in one process, as a host loads them side by side: each opens its own
// editor and takes a right press on its line 1 Level knob.
TEST_P(TapfellowsEd2, BothEditionsOpenTheirOwnEditorsInOneProcess) {
  const bool au = GetParam() == Form::AU;
  zolt::fxh::expect_editions_side_by_side(
      {au ? TAPFELLOWS_AU_BUNDLE : TAPFELLOWS_VST_BUNDLE, 700, 700, 405, 150 + 95, GetParam()},
      {au ? TAPFELLOWS_ED2_AU_BUNDLE : TAPFELLOWS_ED2_VST_BUNDLE, 500, 422, LEVEL_X, LEVEL_Y, GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EachForm, TapfellowsEd2, testing::ValuesIn(tfl_bundle::forms()),
                         [](const testing::TestParamInfo<Form>& i) { return i.param == Form::AU ? "AU" : "VST2"; });

// The memories are the host's program list of the VST 2 form: memory 4 of a bank chunk the
// host restores recalls the sound stored there (line 1's feedback), the editor opened after the
// restore or open during it. In window pixels, the preset group at 266: the store switch's box
// 28 x 28 at (70, 16), memory k's 13 x 13 at (5 + 16 (k mod 4), 15 + 16 (k div 4)).
TEST(TapfellowsEd2Bundles, TheMemoriesOfARestoredBankAreTheEditors) {
  zolt::fxh::expect_memories_of_a_restored_bank(TAPFELLOWS_ED2_VST_BUNDLE, "D1 fdbk",
                                                {266 + 70 + 14, 16 + 14, 266 + 5 + 16 * 3 + 6, 15 + 6});
}

// Neither VST 2 bundle holds Audio Unit code, in its whole symbol table.
TEST(TapfellowsEd2Bundles, VstsHoldNoAudioUnitCode) {
  for (const char* bundle : {TAPFELLOWS_VST_BUNDLE, TAPFELLOWS_ED2_VST_BUNDLE}) {
    EXPECT_TRUE(zolt::test::holds_no_audio_unit_code(std::string(bundle) + "/Contents/MacOS/Tapfellows"));
  }
}
