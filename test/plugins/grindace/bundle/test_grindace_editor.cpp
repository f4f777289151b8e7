// The distortion effect's editor in its deliverables, as hosts open it: exactly as stored through
// both forms, every band's knobs and the global controls drawn over the background, and a drag
// of band 1's gain knob heard as one host gesture on its parameter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "lib/dsp/SignalMeasure.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"

using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  return zolt::fxh::open_world_of(form, GRINDACE_AU_BUNDLE, GRINDACE_VST_BUNDLE);
}

// In window pixels: band 1's gain knob, the tempo box.
constexpr int GAIN_X = 171, GAIN_Y = 395;
constexpr int TEMPO_X = 135, TEMPO_Y = 72;
constexpr int SETUP_X = 146, SETUP_Y = 60;

// The state of the setup menu's entry of that title in the last menu run; -1 when absent.
int menu_state(const char* title) {
  const auto runs = platform::cocoa::take_menu_runs();
  if (runs.empty()) return -1;
  for (const auto& e : runs.back().items) {
    if (e.title == title) return int(e.state);
  }
  return -1;
}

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
    // A real face: many colours, no flat fill.
    std::set<std::uint32_t> colours;
    for (std::uint32_t px : shot.px) colours.insert(px & 0xFFFFFF);
    EXPECT_GT(colours.size(), 2000u);
  }
}

// Band 1's gain knob drawn at 0 and at 1 differs where the knob is, and nowhere else far off.
TEST(GrindaceEditor, AKnobAtZeroAndAtOneLooksDifferent) {
  auto world = open_world(Form::VST2);
  const zolt::fxh::Param gain = world->params().at(34);
  const std::string dir = zolt::test::make_temp_dir("grindknob");
  std::string err;
  ASSERT_TRUE(world->set_param(gain, gain.min_value));
  ASSERT_TRUE(world->run_gui_script("wait 4500\nshot " + dir + "/lo.png\n", err)) << err;
  ASSERT_TRUE(world->set_param(gain, gain.max_value));
  ASSERT_TRUE(world->run_gui_script("wait 200\nshot " + dir + "/hi.png\n", err)) << err;
  const zolt::test::Shot lo = zolt::test::read_shot(dir + "/lo.png");
  const zolt::test::Shot hi = zolt::test::read_shot(dir + "/hi.png");
  EXPECT_GT(zolt::test::changed_in(hi, lo, GAIN_X - 20, GAIN_Y - 20, GAIN_X + 20, GAIN_Y + 20), 20);
  EXPECT_EQ(zolt::test::changed_in(hi, lo, 600, 20, 730, 40), 0);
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

// Without a host tempo, Grindace VST takes a typed tempo: 90 as it is, 300 at the top of the
// range, letters not at all.
TEST(GrindaceEditor, TypingATempoWithoutAHostTempoSetsIt) {
  const struct {
    const char* typed;
    const char* listed;
  } cases[] = {{"90", "Tempo\t0.166667\t90.00 BPM"}, {"300", "Tempo\t1\t240.00 BPM"}, {"abc", "Tempo\t0.333333\t120.00 BPM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string dir = zolt::test::make_temp_dir("grindtempo");
    const std::string script = dir + "/gui.txt";
    zolt::test::write_all(script, "wait 100\nclick " + std::to_string(TEMPO_X) + " " + std::to_string(TEMPO_Y) +
                                      "\ntype " + c.typed + "\nkey return\nwait 700\n");
    const ProgramRun run = run_argv(
        {ZOLT_HOST_PROGRAM, GRINDACE_VST_BUNDLE, "--no-tempo", "--gui-script", script, "--frames", "0", "--list"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.listed), std::string::npos) << run.output.substr(0, 400);
  }
}

// "High Quality" from the setup menu while the effect renders four driven bands: the entry's
// check follows, and the sound stays finite and at its level through each switch.
TEST(GrindaceEditor, HighQualitySwitchedFromTheSetupMenuWhileRendering) {
  for (Form form : {Form::AU, Form::VST2}) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    const std::vector<zolt::fxh::Param> params = world->params();
    for (int band = 0; band < 4; ++band) {
      const zolt::fxh::Param& type = params[std::size_t(35 + 17 * band)];
      ASSERT_TRUE(world->set_param(type, type.min_value + (90.0f / 150) * (type.max_value - type.min_value)));
    }
    ASSERT_TRUE(world->set_param(params[13], 0.336f * (params[13].max_value - params[13].min_value) + params[13].min_value));
    world->use_input().set_sine(441, 0.1, 44100);
    const double before = zolt::fxh::rms(world->render(8192, 256)[0], 4096);
    ASSERT_GT(before, 1e-3);
    std::string err;
    platform::cocoa::take_menu_runs();
    const std::string click = zolt::fxh::click_script(SETUP_X, SETUP_Y);
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
      EXPECT_EQ(menu_state("High Quality"), pass == 0 ? 0 : 1) << pass;
      ASSERT_TRUE(world->run_gui_script("menu High Quality\n" + click, err)) << err;
      const zolt::fxh::Channels out = world->render(8192, 256);
      for (float v : out[0]) ASSERT_TRUE(std::isfinite(v));
      EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(out[0], 4096) / before), 0, 1.5) << pass;
    }
    ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
    EXPECT_EQ(menu_state("High Quality"), 0);
  }
}

// A 9 kHz sine through band 1 on "Cubic": its 27 kHz product folds to 17.1 kHz at the base
// rate. "High Quality" from the setup menu takes that fold down by at least 40 dB through the
// whole effect, the pre-distortion included, at -12 and -6 dBFS.
TEST(GrindaceEditor, HighQualityKeepsTheCubicProductFromFoldingThroughTheEffect) {
  constexpr int CUBIC_SLOT = 16;
  for (double level : {0.25, 0.5}) {
    SCOPED_TRACE(testing::Message() << zolt::fxh::db(level) << " dBFS");
    auto world = open_world(Form::VST2);
    const zolt::fxh::Param type = world->params()[35];
    ASSERT_TRUE(world->set_param(type, type.min_value + (float(CUBIC_SLOT) / 150) * (type.max_value - type.min_value)));
    world->use_input().set_sine(9000, level, 44100);
    double folded[2] = {};
    std::string err;
    platform::cocoa::take_menu_runs();
    for (int hq = 0; hq < 2; ++hq) {
      if (hq == 1) {
        ASSERT_TRUE(world->run_gui_script("menu High Quality\n" + zolt::fxh::click_script(SETUP_X, SETUP_Y), err)) << err;
        ASSERT_TRUE(world->run_gui_script("menu -\n" + zolt::fxh::click_script(SETUP_X, SETUP_Y), err)) << err;
        ASSERT_EQ(menu_state("High Quality"), 1);
      }
      const zolt::fxh::Channels out = world->render(16384, 256);
      EXPECT_GT(dsptest::tone_amp(out[0].data() + 8192, 8192, 9000, 44100), 0.05) << hq;
      folded[hq] = dsptest::tone_amp(out[0].data() + 8192, 8192, 17100, 44100);
    }
    EXPECT_GT(folded[0], 1e-4);
    EXPECT_LE(zolt::fxh::db(folded[1] / folded[0]), -40.0) << "from " << zolt::fxh::db(folded[0]) << " dB";
  }
}

// With the host's tempo (Grindace AU in the headless host), the tempo box takes no typing: the
// tempo stays the parameter's.
TEST(GrindaceEditor, WithAHostTempoTheTempoBoxTakesNoTyping) {
  const std::string dir = zolt::test::make_temp_dir("grindtempoau");
  const std::string script = dir + "/gui.txt";
  zolt::test::write_all(script, "wait 100\nclick " + std::to_string(TEMPO_X) + " " + std::to_string(TEMPO_Y) +
                                    "\ntype 90\nkey return\nwait 700\n");
  const ProgramRun run = run_argv({ZOLT_HOST_PROGRAM, GRINDACE_AU_BUNDLE, "--gui-script", script, "--frames", "0", "--list"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("120.00 BPM"), std::string::npos) << run.output.substr(0, 400);
  EXPECT_EQ(run.output.find("90.00 BPM"), std::string::npos) << run.output.substr(0, 400);
}
