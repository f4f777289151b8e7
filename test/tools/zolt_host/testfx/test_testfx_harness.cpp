// The effect test harness on the test effect, as Audio Unit and as VST 2: the validation run,
// the golden render and screenshot, a knob drag heard as one gesture, state round trips, the
// framework's web jump reaching the opener, the foreign scanner; and the run failing on the
// effect's faulty variants.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FxSupport.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/GoldenFigures.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Validation.h"
#include "sys/sys_mac/fnc.h"
#include "test_product/TesttoneWidgets.h"

using zolt::fxh::Form;

namespace {

const char* bundle_of(Form form) { return form == Form::AU ? ZOLT_TESTFX_BUNDLE : ZOLT_TESTFX_VST_BUNDLE; }

zolt::fxh::Setup setup_of(Form form, double rate = 48000) {
  zolt::fxh::Setup s;
  s.bundle = bundle_of(form);
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world(Form form, double rate = 48000) {
  auto world = zolt::fxh::make_world(form);
  std::string err;
  EXPECT_TRUE(world->open(setup_of(form, rate), err)) << err;
  return world;
}

std::string form_param_name(const testing::TestParamInfo<Form>& info) { return zolt::fxh::form_name(info.param); }

// The messages of the failures that fn reports, kept from the test's own result.
std::vector<std::string> failures_of(const std::function<void()>& fn) {
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                       &results);
    fn();
  }
  std::vector<std::string> out;
  for (int i = 0; i < results.size(); ++i) {
    if (results.GetTestPartResult(i).failed()) out.push_back(results.GetTestPartResult(i).message());
  }
  return out;
}

bool any_contains(const std::vector<std::string>& messages, const std::string& text) {
  for (const std::string& m : messages) {
    if (m.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// ---- the validation run -------------------------------------------------------------------------

class TestfxValidation : public testing::TestWithParam<std::tuple<Form, double>> {};

TEST_P(TestfxValidation, StaysFiniteBoundedAllocationFreeAndSoundsAsItsState) {
  const auto [form, rate] = GetParam();
  const zolt::fxh::Report r = zolt::fxh::run_validation(form, setup_of(form), rate);
  zolt::fxh::expect_valid(r);
  EXPECT_EQ(r.params, 3);
  EXPECT_GT(r.notes, 0);
  EXPECT_GT(r.saved_and_restored, 0);
  // The first state's level is the input's (noise from -0.5 to 0.5) at -6 dB.
  EXPECT_NEAR(zolt::fxh::db(r.first_level / (0.5 / std::sqrt(3.0))), -6.0, 0.2);
}

INSTANTIATE_TEST_SUITE_P(EveryFormAndRate, TestfxValidation,
                         testing::Combine(testing::ValuesIn(zolt::fxh::FORMS), testing::ValuesIn(zolt::fxh::RATES)),
                         [](const testing::TestParamInfo<std::tuple<Form, double>>& info) {
                           return std::string(zolt::fxh::form_name(std::get<0>(info.param))) + "_" +
                                  std::to_string(long(std::get<1>(info.param)));
                         });

// The run catches the effect's faulty variants: one that allocates in its render, one that
// turns a set state into NaN.
class TestfxFaultyVariants : public testing::TestWithParam<Form> {};

TEST_P(TestfxFaultyVariants, FailTheValidationRun) {
  const struct {
    const char* env;
    const char* message;
  } cases[] = {{"TESTFX_ALLOC_IN_RENDER", "the audio thread allocated"},
               {"TESTFX_NAN_STATE", "the output holds NaN or infinity"}};
  zolt::fxh::ValidationOptions options;
  options.seconds = 0.1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    zolt::fxh::Report r;
    {
      zolt::test::ScopedEnv env(c.env, "1");
      r = zolt::fxh::run_validation(GetParam(), setup_of(GetParam()), 44100, options);
    }
    const std::vector<std::string> failures = failures_of([&] { zolt::fxh::expect_valid(r, options); });
    EXPECT_TRUE(any_contains(failures, c.message)) << failures.size() << " failures";
  }
  // The plain effect passes the same short run.
  const zolt::fxh::Report plain = zolt::fxh::run_validation(GetParam(), setup_of(GetParam()), 44100, options);
  EXPECT_TRUE(failures_of([&] { zolt::fxh::expect_valid(plain, options); }).empty());
}

INSTANTIATE_TEST_SUITE_P(BothForms, TestfxFaultyVariants, testing::ValuesIn(zolt::fxh::FORMS), form_param_name);

// ---- golden render, state ------------------------------------------------------------------------

class TestfxForms : public testing::TestWithParam<Form> {};

// A 997 Hz sine at 0.5 through the default state: each channel's RMS over windows of 1200
// frames and its peak, the same on both roads, within 1e-4 of the stored figures. After an
// intended change of sound, write them again with
//   TESTFX_GOLDEN_WRITE=1 build/test/tools/zolt_host/testfx/test_testfx_harness --gtest_filter=*Golden*/AU
TEST_P(TestfxForms, GoldenRender) {
  auto world = open_world(GetParam());
  world->use_input().set_sine(997, 0.5, 48000);
  const zolt::fxh::Channels out = world->render(12000, 256);
  ASSERT_EQ(out.size(), 2u);
  for (const auto& c : out) ASSERT_EQ(c.size(), 12000u);
  const std::vector<double> figures = zolt::fxh::window_figures(out, 1200);
  zolt::test::expect_golden_figures(std::string(TESTFX_GOLDEN_DIR) + "/render.txt", figures, 1e-4, 1e-7,
                                    "TESTFX_GOLDEN_WRITE", "Testfx, 997 Hz at 0.5, default state, 48 kHz");
}

// A state saved with every parameter away from its default, restored in a new instance: the
// new instance renders bit for bit what the first renders, and saves the same state.
TEST_P(TestfxForms, StateRoundTripIsBitIdentical) { zolt::fxh::expect_state_round_trip(GetParam(), setup_of(GetParam())); }

// Each input of the world, mono and stereo, leaves at the gain (-6 dB) within 0.01 dB.
TEST_P(TestfxForms, EveryInputLeavesAtTheGain) {
  const std::string wav = fxtest::input_wav();
  const std::function<bool(zolt::host::InputSource&, std::string&)> inputs[] = {
      [](zolt::host::InputSource& in, std::string&) { return in.set_sine(997, 0.5, 48000), true; },
      [](zolt::host::InputSource& in, std::string&) { return in.set_noise(7, 0.25), true; },
      [&wav](zolt::host::InputSource& in, std::string& err) { return in.open_wav(wav, 48000, err); }};
  for (int in_chn : {1, 2}) {
    for (std::size_t k = 0; k < std::size(inputs); ++k) {
      SCOPED_TRACE(testing::Message() << in_chn << " input channels, input " << k);
      std::vector<double> levels;
      for (bool unity : {false, true}) {
        zolt::fxh::Setup setup = setup_of(GetParam());
        setup.in_chn = in_chn;
        auto world = zolt::fxh::make_world(GetParam());
        std::string err;
        ASSERT_TRUE(world->open(setup, err)) << err;
        ASSERT_TRUE(inputs[k](world->use_input(), err)) << err;
        const zolt::fxh::Param gain = world->params().at(0);
        if (unity) { ASSERT_TRUE(world->set_param(gain, gain.max_value)); }
        const zolt::fxh::Channels out = world->render(24000, 512);
        ASSERT_EQ(out.size(), 2u);
        levels.push_back(zolt::fxh::rms(out[0]));
        if (in_chn == 1) { EXPECT_EQ(out[0], out[1]); }
      }
      ASSERT_GT(levels[1], 0.01);
      EXPECT_NEAR(zolt::fxh::db(levels[0] / levels[1]), -6.0, 0.01);
    }
  }
}

// ---- the editor ----------------------------------------------------------------------------------

// The editor as it opens, exactly as stored (both forms show the same pixels), with the knob
// drawn over the bare background and not as a flat fill, and a knob at its lowest value
// differing from one at its highest. After a deliberate change of the editor's look, run
// scripts/make-goldens.sh.
TEST_P(TestfxForms, EditorLooksAsStoredWithItsKnobDrawn) {
  const std::string dir = zolt::test::make_temp_dir("fxshots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(TESTFX_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 1u);
  auto world = open_world(GetParam());
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  zolt::test::expect_same_as_stored(dir + "/" + names[0], std::string(TESTFX_GOLDEN_DIR) + "/" + names[0]);
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
  const std::string skin = std::string(ZOLT_TESTFX_BUNDLE) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(skin, {{"testtone_bkg", 0, 0}}, shot.w, shot.h);
  const int x1 = TesttoneWidgets::KNOB_X, y1 = TesttoneWidgets::KNOB_Y;
  const int x2 = x1 + TesttoneWidgets::KNOB_SIZE, y2 = y1 + TesttoneWidgets::KNOB_SIZE;
  EXPECT_GT(zolt::test::changed_in(shot, bare, x1, y1, x2, y2), 0) << "the knob is not drawn";
  EXPECT_GT(zolt::test::colours_in(shot, x1, y1, x2, y2), 1) << "the knob is a flat fill";
  EXPECT_GT(zolt::test::colours_in(shot, 0, 0, shot.w, shot.h), 1) << "the window is a flat fill";

  const zolt::fxh::Param gain = world->params().at(0);
  std::vector<zolt::test::Shot> ends;
  for (float v : {gain.min_value, gain.max_value}) {
    ASSERT_TRUE(world->set_param(gain, v));
    world->render(512, 512);
    const std::string png = dir + "/end.png";
    ASSERT_TRUE(world->run_gui_script("wait 100\nshot " + png + "\n", err)) << err;
    ends.push_back(zolt::test::read_shot(png));
  }
  EXPECT_GT(zolt::test::changed_in(ends[0], ends[1], x1, y1, x2, y2), 0) << "the knob looks the same at 0 and 1";
}

// A drag of the knob in a GUI script is one host gesture on the gain: begin, values, end.
TEST_P(TestfxForms, KnobDragIsOneHostGesture) {
  auto world = open_world(GetParam());
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script("move 166 46\ndown 166 46\ndrag 166 86\nup 166 86\nwait 600\n", err)) << err;
  zolt::fxh::expect_one_gesture(world->heard(), 0);
  // The drag took the gain down.
  world->use_input().set_sine(997, 0.5, 48000);
  const zolt::fxh::Channels out = world->render(4800, 480);
  EXPECT_LT(zolt::fxh::db(zolt::fxh::rms(out[0]) / (0.5 / std::sqrt(2.0))), -12.0);
}

INSTANTIATE_TEST_SUITE_P(BothForms, TestfxForms, testing::ValuesIn(zolt::fxh::FORMS), form_param_name);

// ---- the web jump, the foreign scanner ----------------------------------------------------------

// The framework's web jump, which the setup menu's web entries use, starts the user's opener
// with the address and returns at once.
TEST(TestfxHarness, TheWebJumpReachesTheOpener) {
  zolt::test::FakeOpener opener;
  sys::open_url("https://www.zoltwerks.example/testfx?v=101");
  EXPECT_EQ(opener.wait_url(), "https://www.zoltwerks.example/testfx?v=101");
}

TEST(TestfxHarness, TheForeignScannerReadsTestfxFromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_TESTFX_BUNDLE, "Testfx");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Testfx\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
