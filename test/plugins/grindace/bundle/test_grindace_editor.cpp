// The distortion effect's editor in its deliverables, as hosts open it: exactly as stored through
// both forms, every band's knobs and the global controls drawn over the background, and a drag
// of band 1's gain knob heard as one host gesture on its parameter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EditorShots.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"

using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  EXPECT_TRUE(world->open({.bundle = form == Form::AU ? GRINDACE_AU_BUNDLE : GRINDACE_VST_BUNDLE}, err)) << err;
  return world;
}

// In window pixels: band 1's gain knob.
constexpr int GAIN_X = 171, GAIN_Y = 395;

}  // namespace

// Regenerate with scripts/make-goldens.sh after a deliberate change of the editor's look.
TEST(GrindaceEditor, LooksAsStoredThroughBothForms) {
  for (Form form : {Form::AU, Form::VST2}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    const std::string dir = zolt::test::make_temp_dir("grindshots");
    std::vector<std::string> names;
    const std::string script = zolt::test::golden_script(GRINDACE_GOLDEN_DIR, dir, names);
    ASSERT_EQ(names.size(), 1u);
    auto world = open_world(form);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(script, err)) << err;
    for (const std::string& n : names) {
      zolt::test::expect_same_as_stored(dir + "/" + n, std::string(GRINDACE_GOLDEN_DIR) + "/" + n);
    }
    const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
    ASSERT_EQ(shot.w, 736);
    ASSERT_EQ(shot.h, 617);
    const zolt::test::Shot bare = zolt::test::bare_window(GRINDACE_SKIN_DIR, {{"bkg", 0, 0}}, shot.w, shot.h);
    // Each band's gain knob and volume fader, the split knobs, the input trim, the output knob
    // and the main display are drawn over the background.
    const int at[][2] = {{171, 395}, {304, 395}, {437, 395}, {570, 395}, {167, 552}, {566, 552},
                         {237, 262}, {370, 262}, {503, 262}, {27, 124},  {709, 124}, {370, 120}};
    for (const auto& p : at) {
      EXPECT_GT(zolt::test::changed_in(shot, bare, p[0] - 4, p[1] - 4, p[0] + 4, p[1] + 4), 0) << p[0] << "," << p[1];
    }
  }
}

// A drag of band 1's gain knob is one host gesture on parameter 34: begin, values, end.
TEST(GrindaceEditor, GainKnobDragIsOneHostGesture) {
  for (Form form : {Form::AU, Form::VST2}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    world->clear_heard();
    std::string err;
    ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(GAIN_X, GAIN_Y, -40), err)) << err;
    zolt::fxh::expect_one_gesture(world->heard(), 34);
  }
}
