// The phaser's Audio Unit through the shared effect harness: signals in and measured out, the
// validation run at every rate, the state round trip (the voices' oscillator phases with it),
// the editor exactly as stored, a knob drag heard as one host gesture, the setup menu and its
// web entry reaching the user's opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cocoa/CocoaStandIn.h"
#include "support/EditorShots.h"
#include "support/FakeOpener.h"
#include "support/GoldenFigures.h"
#include "support/Signals.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"
#include "support/effect/SignalFeed.h"
#include "support/effect/Validation.h"
#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"

using zolt::fxh::Form;

namespace {

zolt::fxh::Setup setup_at(double rate = 44100) { return {.bundle = DRIFTLING_AU_BUNDLE, .rate = rate}; }

std::unique_ptr<zolt::fxh::World> open_world() {
  return zolt::fxh::open_world_of(Form::AU, setup_at());
}

// The editor's setup button and the Master Vol knob, in window pixels.
constexpr int SETUP_X = 142 + 17, SETUP_Y = 60 + 6;
constexpr int MASTER_X = 40, MASTER_Y = 108 + 88;

}  // namespace

// The default program sounds voice 1 alone at -6 dB in the middle: a sine and noise come out on
// both channels alike (within 0.5 dB), finite, near their input level.
TEST(DriftlingHarness, SineAndNoiseComeOutOfTheDefaultProgramOnBothChannels) {
  for (int signal = 0; signal < 2; ++signal) {
    SCOPED_TRACE(signal == 0 ? "sine" : "noise");
    auto world = open_world();
    if (signal == 0) {
      world->use_input().set_sine(997, 0.5, 44100);
    } else {
      world->use_input().set_noise(5, 0.5);
    }
    const double in_rms = signal == 0 ? 0.5 / std::sqrt(2.0) : 0.5 / std::sqrt(3.0);
    world->render(4410, 512);
    const zolt::fxh::Channels out = world->render(22050, 512);
    ASSERT_EQ(out.size(), 2u);
    for (const auto& c : out) {
      for (float x : c) ASSERT_TRUE(std::isfinite(x));
    }
    const double l = zolt::fxh::db(zolt::fxh::rms(out[0]) / in_rms);
    const double r = zolt::fxh::db(zolt::fxh::rms(out[1]) / in_rms);
    EXPECT_NEAR(l, r, 0.5);
    EXPECT_GT(l, -15.0);
    EXPECT_LT(l, 6.0);
  }
}

// Noise that starts at the first frame comes out from the first frame: the host's first block,
// short or long, holds as much of it as the blocks after it, with no lead of silence.
TEST(DriftlingHarness, AnInputFromFrameZeroIsHeardFromFrameZero) {
  for (int block_len : {17, 512}) {
    SCOPED_TRACE(testing::Message() << "blocks of " << block_len);
    auto world = open_world();
    world->use_input().set_noise(4, 0.5);
    const zolt::fxh::Channels out = world->render(4096, block_len);
    ASSERT_EQ(out.size(), 2u);
    for (const auto& chn : out) {
      EXPECT_NE(chn[0], 0.0f);
      EXPECT_GT(zolt::fxh::db(zolt::fxh::rms(chn, 0, 16) / zolt::fxh::rms(chn, 1024)), -12.0);
    }
  }
}

// A 220 Hz sine at 0.5 through the default program and through the four voices with feedback:
// each channel's RMS over windows of 1200 frames and its peak, within 1e-4 of the stored
// figures. Settings are fractions of each parameter's range. After an intended change of sound,
// write them again with
//   DRIFTLING_GOLDEN_WRITE=1 build/test/plugins/driftling/bundle/test_driftling_bundle --gtest_filter=*Golden*
TEST(DriftlingHarness, GoldenRenders) {
  const struct {
    const char* name;
    std::vector<std::pair<const char*, float>> settings;
  } cases[] = {
      {"default", {}},
      {"voices", {{"V 1 Fdbk Lvl", 0.6f}, {"V 2 Gain", 0.7f}, {"V 3 Gain", 0.6f}, {"V 4 Gain", 0.5f},
                  {"V 2 Period", 0.3f}, {"V 3 Fdbk Lvl", 0.5f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = open_world();
    const std::vector<zolt::fxh::Param> params = world->params();
    for (const auto& [name, fraction] : c.settings) {
      const auto p = std::find_if(params.begin(), params.end(), [&](const zolt::fxh::Param& q) { return q.name == name; });
      ASSERT_NE(p, params.end()) << name;
      ASSERT_TRUE(world->set_param(*p, p->min_value + fraction * (p->max_value - p->min_value))) << name;
    }
    world->use_input().set_sine(220, 0.5, 44100);
    const zolt::fxh::Channels out = world->render(24000, 256);
    ASSERT_EQ(out.size(), 2u);
    const std::vector<double> figures = zolt::fxh::window_figures(out, 1200);
    zolt::test::expect_golden_figures(std::string(DRIFTLING_GOLDEN_DIR) + "/render_" + c.name + ".txt", figures, 1e-4,
                                      1e-7, "DRIFTLING_GOLDEN_WRITE",
                                      std::string("Driftling AU, 220 Hz at 0.5, ") + c.name + ", 44.1 kHz");
  }
}

class DriftlingValidation : public testing::TestWithParam<double> {};

// The voices' oscillators and LFOs run by themselves, so the level of a restored state moves; and
// a voice's gain, the colored volume and the master volume each reach +20 dB, so the automation's
// highest values take the noise to about +60 dB: the bound is that much higher.
zolt::fxh::ValidationOptions validation_options() {
  zolt::fxh::ValidationOptions o;
  o.level_tolerance_db = -1;
  o.bound = 1024.0f;
  return o;
}

TEST_P(DriftlingValidation, StaysFiniteBoundedAndAllocationFree) {
  const zolt::fxh::ValidationOptions options = validation_options();
  const zolt::fxh::Report r = zolt::fxh::run_validation(Form::AU, setup_at(GetParam()), GetParam(), options);
  zolt::fxh::expect_valid(r, options);
  EXPECT_EQ(r.params, 123);
  EXPECT_GT(r.saved_and_restored, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRate, DriftlingValidation, testing::ValuesIn(zolt::fxh::RATES),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(long(info.param)); });

// A state saved with every parameter moved (the LFOs, free-running and not part of a program, at
// depth 0), restored in a new instance, gives the same values and state and, once the first
// 4096 frames have passed, renders the same within 1e-3 of the peak: the voices' oscillator
// phases travel with it (as angles in single precision, so the samples are close, not equal).
TEST(DriftlingHarness, StateRoundTripKeepsTheVoicePhases) {
  std::string err;
  auto a = open_world();
  const std::vector<zolt::fxh::Param> params = a->params();
  for (const zolt::fxh::Param& p : params) {
    const auto ends_with = [&p](const char* tail) {
      const std::size_t n = std::strlen(tail);
      return p.name.size() > n && p.name.compare(p.name.size() - n, n, tail) == 0;
    };
    const bool still = ends_with(" LFO Amt") || ends_with(" Fdbk Lvl");
    ASSERT_TRUE(a->set_param(p, still ? p.min_value : p.min_value + 0.7f * (p.max_value - p.min_value))) << p.name;
  }
  // The oscillators turn for a while, so that their phases are no longer the defaults.
  a->render(22050, 512);
  std::string state;
  ASSERT_TRUE(a->save_state(state));
  auto b = open_world();
  ASSERT_TRUE(b->restore_state(state));
  for (const zolt::fxh::Param& p : params) EXPECT_EQ(b->get_param(p), a->get_param(p)) << p.name;
  std::string again;
  ASSERT_TRUE(b->save_state(again));
  EXPECT_EQ(again, state);
  for (auto* w : {a.get(), b.get()}) w->use_input().set_noise(3, 0.5);
  const zolt::fxh::Channels oa = a->render(8192, 333);
  const zolt::fxh::Channels ob = b->render(8192, 333);
  ASSERT_EQ(oa.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_GT(zolt::fxh::rms(oa[c]), 1e-3) << c;
    float peak = 0, diff = 0;
    for (std::size_t i = 0; i < oa[c].size(); ++i) {
      peak = std::max(peak, std::fabs(oa[c][i]));
      if (i >= 4096) diff = std::max(diff, std::fabs(oa[c][i] - ob[c][i]));
    }
    EXPECT_LE(diff, 1e-3f * peak) << "channel " << c << " peak " << peak;
  }
}

// The editor as it opens and with voice 1's Pan selected (the LFO area with its controls),
// exactly as stored; every control is drawn over the bare background. After a deliberate change
// of the editor's look, run scripts/make-goldens.sh and look at the PNGs.
TEST(DriftlingHarness, EditorLooksAsStored) {
  const std::string dir = zolt::test::make_temp_dir("driftshots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(DRIFTLING_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 2u);
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  for (const std::string& n : names) {
    zolt::test::expect_same_as_stored(dir + "/" + n, std::string(DRIFTLING_GOLDEN_DIR) + "/" + n);
  }
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
  ASSERT_EQ(shot.w, 595);
  ASSERT_EQ(shot.h, 405);
  const std::string skin = std::string(DRIFTLING_AU_BUNDLE) + "/Contents/Resources/apic2";
  const zolt::test::Shot bare = zolt::test::bare_window(skin,
                                                        {{"bkg_25_logo", 0, 0},
                                                         {"bkg_25_main", 158, 0},
                                                         {"bkg_25_presets", 333, 0},
                                                         {"bkg_25_lfo_sans", 333, 57},
                                                         {"bkg_25_cells", 0, 112}},
                                                        shot.w, shot.h);
  // Knobs of the master group and of each voice, the setup button, the tempo box, a memory.
  const int at[][2] = {{MASTER_X, MASTER_Y}, {108, 162}, {364, 307}, {SETUP_X, SETUP_Y}, {280, 34}, {371, 24}};
  for (const auto& p : at) {
    EXPECT_GT(zolt::test::changed_in(shot, bare, p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5), 0) << p[0] << "," << p[1];
    EXPECT_GT(zolt::test::colours_in(shot, p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5), 1) << p[0] << "," << p[1];
  }
}

// A host closes the editor and then releases the unit, or releases the unit while its view is
// still in a window and lets the view go later: either way the unit renders with the editor open
// and both go without touching what the other freed (the sanitizers watch).
TEST(DriftlingHarness, TheEditorAndTheUnitGoInEitherOrder) {
  for (const bool editor_first : {true, false}) {
    SCOPED_TRACE(editor_first ? "editor first" : "unit first");
    zolt::host::AUHost host;
    std::string err;
    ASSERT_TRUE(host.load(DRIFTLING_AU_BUNDLE, err)) << err;
    ASSERT_TRUE(host.open(err)) << err;
    ASSERT_EQ(host.set_format(44100, 2, 512), 0);
    ASSERT_EQ(host.initialize(), 0);
    zolt::host::InputSource input;
    input.set_noise(7, 0.5);
    host.set_input(&input);
    zolt::host::Editor editor;
    ASSERT_TRUE(editor.open(host.use_unit(), err)) << err;
    std::vector<std::vector<float>> out;
    ASSERT_EQ(host.render(4096, 512, {}, out), 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_GT(zolt::fxh::rms(out[0]), 1e-3);
    host.pump(0.1);
    if (editor_first) editor.close();
    host.close();
    editor.close();
    EXPECT_FALSE(editor.is_open());
  }
}

// A drag of the Master Vol knob is one host gesture on parameter 1: begin, values, end.
TEST(DriftlingHarness, KnobDragIsOneHostGesture) {
  auto world = open_world();
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(zolt::fxh::knob_drag_script(MASTER_X, MASTER_Y, 40), err)) << err;
  zolt::fxh::expect_one_gesture(world->heard(), 1);
}

// The setup button opens the setup menu with its entries; its product entry opens the maker's
// page for Driftling in the user's opener.
TEST(DriftlingHarness, TheSetupMenuAndItsWebEntry) {
  auto world = open_world();
  std::string err;
  platform::cocoa::take_menu_runs();
  const std::string click = zolt::fxh::click_script(SETUP_X, SETUP_Y);
  ASSERT_TRUE(world->run_gui_script("menu -\n" + click, err)) << err;
  const auto runs = platform::cocoa::take_menu_runs();
  ASSERT_FALSE(runs.empty()) << "no menu";
  std::vector<std::string> titles;
  for (const auto& e : runs.back().items) titles.push_back(e.title);
  for (const char* want : {"Product info...", "Updates..."}) {
    EXPECT_NE(std::find(titles.begin(), titles.end(), want), titles.end()) << want;
  }
  zolt::test::FakeOpener opener;
  ASSERT_TRUE(world->run_gui_script("menu Product info...\n" + click, err)) << err;
  const std::string url = opener.wait_url();
  EXPECT_NE(url.find("productid=42&version=306&skin=1"), std::string::npos) << url;
}

// A switch of voice 1's Depth (its phase network) between each mode and the next makes no step
// larger than the signal's own: the second difference of a 220 Hz sine through the default
// program stays within 4 times that of the steady output before and after.
TEST(DriftlingSwitches, ADepthSwitchMakesNoStep) {
  constexpr int V1_DEPTH = 11 + 5;
  const float modes[] = {0, 0.5f, 1, 0};  // Dirty Bird, Fat Cat, Mad Cow
  for (int k = 0; k + 1 < 4; ++k) {
    SCOPED_TRACE(k);
    auto world = open_world();
    const zolt::fxh::Param p = world->params().at(V1_DEPTH);
    const auto units = [&](float n) { return p.min_value + n * (p.max_value - p.min_value); };
    ASSERT_TRUE(world->set_param(p, units(modes[k])));
    zolt::fxh::feed(*world, zolt::sig::sine(220, 65536, 0.25), 44100);
    const double r = zolt::fxh::step_over_steady(*world, [&] { ASSERT_TRUE(world->set_param(p, units(modes[k + 1]))); });
    EXPECT_LT(r, 4.0);
  }
}

// A user's program change in the editor: from the default program, a click on each other
// program's preset key fades to it over the editor's fade time (1 s) while a 220 Hz sine plays.
// The fade and what follows it make no step larger than the signal's own: the second difference
// stays within 4 times the largest of the steady default program's and the steady target's.
TEST(DriftlingFades, AFadeFromTheDefaultProgramMakesNoStep) {
  constexpr int KEY_X = 372, KEY_DX = 17, KEY_Y = 23, KEY_DY = 17;  // the preset keys 1-4 over 5-8
  for (int p = 1; p < 8; ++p) {
    SCOPED_TRACE("program " + std::to_string(p));
    auto world = open_world();
    ASSERT_TRUE(world);
    world->use_input().set_sine(220, 0.25, 44100);
    const std::string click = "click " + std::to_string(KEY_X + KEY_DX * (p % 4)) + " " +
                              std::to_string(KEY_Y + KEY_DY * (p / 4)) + "\n";
    const std::vector<zolt::fxh::Param> params = world->params();
    std::vector<float> before;
    for (const zolt::fxh::Param& q : params) before.push_back(world->get_param(q));
    const zolt::fxh::FadeSteps r = zolt::fxh::fade_steps_over_steady(*world, click, 4 * 44100, 3 * 44100, 2 * 44100);
    EXPECT_LT(r.ratio, 4.0) << "at " << r.worst_ms << " ms";
    std::printf("program %d: %.1f times the steady signal's second difference (%.2g) at %.0f ms\n", p, r.ratio,
                r.steady, r.worst_ms);
    int changed = 0;
    for (std::size_t i = 0; i < params.size(); ++i) changed += world->get_param(params[i]) != before[i] ? 1 : 0;
    EXPECT_GT(changed, 0) << "the fade did not run";
  }
}
