// The tap delay's editor in its bundles, as a host opens it: the stored screenshots (as it opens,
// with an LFO parameter selected, with the second line turned over), every control drawn over
// the bare backgrounds, and a knob drag that is one host gesture and shows the parameter's name,
// value and unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TapfellowsForms.h"
#include "support/EditorShots.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"

using zolt::fxh::Form;

namespace {

// Line 1's Level knob and the parameter editor's boxes, in window pixels.
constexpr int LEVEL_X = 405, LEVEL_Y = 150 + 95;
constexpr int BOX_X1 = 112 + 20, BOX_X2 = 112 + 88;
constexpr int NAME_Y = 382 + 30, VALUE_Y = 382 + 46, UNIT_Y = 382 + 62;

std::vector<zolt::test::Tile> bare_tiles(bool line_2) {
  return {{"bkg_top", 0, 0}, {"bkg_delay1", 0, 150}, {"bkg_main", 0, 382}, {line_2 ? "bkg_delay2" : "bkg_nodelay2", 0, 468}};
}

}  // namespace

class TapfellowsEditor : public testing::TestWithParam<Form> {};

// Exactly as stored; after a deliberate change of the editor's look, run scripts/make-goldens.sh
// and look at the PNGs. The first shot shows both lines, the last one line: every control of the
// shown rows is drawn over the bare background.
TEST_P(TapfellowsEditor, LooksAsStored) {
  const std::string dir = zolt::test::make_temp_dir("tflshots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(TAPFELLOWS_GOLDEN_DIR, dir, names,
                                                       GetParam() == Form::VST2 ? "shots_vst.txt" : "shots.txt");
  ASSERT_EQ(names.size(), 3u);
  auto world = tfl_bundle::open_world(GetParam());
  ASSERT_NE(world, nullptr);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(TAPFELLOWS_GOLDEN_DIR) + "/" + n);
  }
  const std::string skin = std::string(TAPFELLOWS_AU_BUNDLE) + "/Contents/Resources/apic2";
  // Knobs and faders of every row, the setup button, the tempo box, a preset key.
  const int both[][2] = {{LEVEL_X, LEVEL_Y}, {132 + 142 * 2 + 78, 67 + 64}, {290, 150 + 184}, {618, 150 + 94},
                         {178 + 36, 34 + 16},  {344 + 67, 34},                    {488 + 15, 22},   {84, 382 + 52},
                         {405, 468 + 95},      {53, 468 + 72}};
  const zolt::test::Shot first = zolt::test::read_shot(dir + "/" + names[0]);
  ASSERT_EQ(first.w, 700);
  ASSERT_EQ(first.h, 700);
  const zolt::test::Shot last = zolt::test::read_shot(dir + "/" + names[2]);
  const zolt::test::Shot bare_2 = zolt::test::bare_window(skin, bare_tiles(true), 700, 700);
  const zolt::test::Shot bare_1 = zolt::test::bare_window(skin, bare_tiles(false), 700, 700);
  // The bottom row of a shot is the second line's or the empty panel, whichever it is nearer.
  auto shows_line_2 = [&](const zolt::test::Shot& s) {
    return zolt::test::changed_in(s, bare_2, 0, 468, 700, 700) < zolt::test::changed_in(s, bare_1, 0, 468, 700, 700);
  };
  EXPECT_NE(shows_line_2(first), shows_line_2(last));
  for (const zolt::test::Shot* shot : {&first, &last}) {
    const bool line_2 = shows_line_2(*shot);
    const zolt::test::Shot& bare = line_2 ? bare_2 : bare_1;
    for (const auto& p : both) {
      if (p[1] >= 468 && !line_2) {
        // The empty panel: nothing drawn over it.
        EXPECT_EQ(zolt::test::changed_in(*shot, bare, p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5), 0) << p[0] << "," << p[1];
        continue;
      }
      EXPECT_GT(zolt::test::changed_in(*shot, bare, p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5), 0) << p[0] << "," << p[1];
    }
  }
}

// A drag of line 1's Level knob is one host gesture on its parameter (55); the parameter editor
// then shows its name, value and unit.
TEST_P(TapfellowsEditor, AKnobDragIsOneHostGestureAndShowsTheParameter) {
  auto world = tfl_bundle::open_world(GetParam());
  ASSERT_NE(world, nullptr);
  const std::string dir = zolt::test::make_temp_dir("tfldrag");
  std::string err;
  ASSERT_TRUE(world->run_gui_script("wait 100\nshot " + dir + "/before.png\n", err)) << err;
  world->clear_heard();
  ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(LEVEL_X, LEVEL_Y, -40) + "shot " + dir + "/after.png\n",
                                    err))
      << err;
  zolt::fxh::expect_one_gesture(world->heard(), 55);
  const zolt::test::Shot before = zolt::test::read_shot(dir + "/before.png");
  const zolt::test::Shot after = zolt::test::read_shot(dir + "/after.png");
  for (int y : {NAME_Y, VALUE_Y, UNIT_Y}) {
    EXPECT_GT(zolt::test::changed_in(after, before, BOX_X1, y, BOX_X2, y + 12), 0) << y;
  }
}

INSTANTIATE_TEST_SUITE_P(EachForm, TapfellowsEditor, testing::ValuesIn(tfl_bundle::forms()),
                         [](const testing::TestParamInfo<Form>& i) { return i.param == Form::AU ? "AU" : "VST2"; });
