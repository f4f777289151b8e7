// The test effect over the toolkit's second revision (Testfx2) through the effect test harness,
// in one format per executable (TESTFX2_FORM): the validation run, the state round trip, a
// knob drag heard as one gesture that changes the level, a preset sequence played from a MIDI
// key, and the editor with its interpolating knob drawn between two frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "support/AllocCounter.h"
#include "support/EditorShots.h"
#include "support/RunProgram.h"
#include "support/SoundFiles.h"
#include "support/TextFile.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/ForeignScanner.h"
#include "support/effect/Validation.h"
#include "test_effect/TestfxSkin.h"

using zolt::fxh::Form;

namespace {

constexpr Form FORM = Form::TESTFX2_FORM;
const char* const BUNDLE = FORM == Form::AU ? ZOLT_TESTFX2_BUNDLE : ZOLT_TESTFX2_VST_BUNDLE;

namespace S = testfx_skin;

zolt::fxh::Setup setup_of(double rate = 48000) {
  zolt::fxh::Setup s;
  s.bundle = BUNDLE;
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world() {
  auto world = zolt::fxh::make_world(FORM);
  std::string err;
  EXPECT_TRUE(world->open(setup_of(), err)) << err;
  return world;
}

// The pixels of the knob that are neither of its frames' two colours: a blend of two frames.
long blended_in_knob(const zolt::test::Shot& shot) {
  long n = 0;
  for (int y = S::KNOB_Y; y < S::KNOB_Y + S::KNOB_SIZE; ++y) {
    for (int x = S::KNOB_X; x < S::KNOB_X + S::KNOB_SIZE; ++x) {
      const std::uint32_t c = shot.at(x, y);
      if (c != std::uint32_t(S::KNOB_COLOUR) && c != std::uint32_t(S::DOT_COLOUR)) ++n;
    }
  }
  return n;
}

}  // namespace

class Testfx2Validation : public testing::TestWithParam<double> {};

TEST_P(Testfx2Validation, StaysFiniteBoundedAllocationFreeAndSoundsAsItsState) {
  // Held keys play preset sequences, which go on moving the gain after the first state is
  // restored: the run releases its notes before each check of the level.
  zolt::fxh::ValidationOptions options;
  options.release_notes_before_checks = true;
  const zolt::fxh::Report r = zolt::fxh::run_validation(FORM, setup_of(), GetParam(), options);
  zolt::fxh::expect_valid(r, options);
  EXPECT_EQ(r.params, 3);
  EXPECT_GT(r.notes, 0);
  EXPECT_GT(r.saved_and_restored, 0);
  // The first state's level is the input's (noise from -0.5 to 0.5) at -6 dB.
  EXPECT_NEAR(zolt::fxh::db(r.first_level / (0.5 / std::sqrt(3.0))), -6.0, 0.2);
}

INSTANTIATE_TEST_SUITE_P(EveryRate, Testfx2Validation, testing::ValuesIn(zolt::fxh::RATES),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(long(info.param)); });

// A state saved with every parameter away from its default, restored in a new instance: the
// new instance renders bit for bit what the first renders, and saves the same state.
TEST(Testfx2, StateRoundTripIsBitIdentical) { zolt::fxh::expect_state_round_trip(FORM, setup_of()); }

// A drag of the interpolating knob in a GUI script is one host gesture on the gain, from the
// press to the release, and the rendered level follows it down.
TEST(Testfx2, KnobDragIsOneHostGestureAndLowersTheLevel) {
  auto world = open_world();
  world->use_input().set_sine(997, 0.5, 48000);
  const double before = zolt::fxh::rms(world->render(4800, 480)[0]);
  EXPECT_NEAR(zolt::fxh::db(before / (0.5 / std::sqrt(2.0))), -6.0, 0.1);
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script("move 166 46\ndown 166 46\ndrag 166 86\nup 166 86\nwait 600\n", err)) << err;
  std::vector<zolt::host::HeardEvent> drag = world->heard();
  const auto end = std::find_if(drag.begin(), drag.end(), [](const zolt::host::HeardEvent& e) {
    return e.type == kAudioUnitEvent_EndParameterChangeGesture;
  });
  ASSERT_NE(end, drag.end()) << "the gesture was not ended at the release";
  drag.erase(end + 1, drag.end());
  zolt::fxh::expect_one_gesture(drag, 0);
  world->render(4800, 480);
  const double after = zolt::fxh::rms(world->render(4800, 480)[0]);
  EXPECT_LT(zolt::fxh::db(after / before), -6.0);
}

// The trim's spin: each click of its down button is one step of the trim, a dB each, and the
// rendered level follows; its up button at the top of the range changes nothing.
TEST(Testfx2, SpinStepsTheTrimOneDecibelPerClick) {
  const int x = S::SPIN_X + S::SPIN_W / 2;
  const std::string up = "click " + std::to_string(x) + " " + std::to_string(S::SPIN_Y + S::SPIN_BTN_H / 2) + "\nwait 100\n";
  const std::string down = "click " + std::to_string(x) + " " +
                           std::to_string(S::SPIN_Y + S::SPIN_H - S::SPIN_BTN_H / 2) + "\nwait 100\n";
  struct Case {
    std::string clicks;
    double trim_db;
  };
  const Case cases[] = {{up + up, 0.0}, {down, -1.0}, {down + down + down + down + down + down, -6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trim_db);
    auto world = open_world();
    world->use_input().set_sine(997, 0.5, 48000);
    const double before = zolt::fxh::rms(world->render(4800, 480)[0]);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(c.clicks + "wait 300\n", err)) << err;
    world->render(4800, 480);
    const double after = zolt::fxh::rms(world->render(4800, 480)[0]);
    EXPECT_NEAR(zolt::fxh::db(after / before), c.trim_db, 0.05);
  }
}

// A value typed into the gain's box (then return) moves the knob there and the host hears it:
// the rendered level is the typed gain, clamped to the range; a text that reads as no number
// leaves the gain where it was.
TEST(Testfx2, TypedGainMovesTheKnobAndTheRenderedLevel) {
  const std::string box = "click " + std::to_string(S::VAL_X + S::VAL_W / 2) + " " + std::to_string(S::VAL_Y + S::VAL_H / 2) + "\nwait 100\n";
  struct Case {
    const char* typed;
    double gain_db;
  };
  const Case cases[] = {{"-20", -20.0}, {"-3.5", -3.5}, {"-90", -60.0}, {"abc", -6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto world = open_world();
    world->use_input().set_sine(997, 0.5, 48000);
    std::string err;
    ASSERT_TRUE(world->run_gui_script(box + "type " + c.typed + "\nkey return\nwait 300\n", err)) << err;
    world->render(4800, 480);
    const double level = zolt::fxh::rms(world->render(4800, 480)[0]);
    EXPECT_NEAR(zolt::fxh::db(level / (0.5 / std::sqrt(2.0))), c.gain_db, 0.05);
  }
}

// The gain's events heard over a GUI script in a fresh instance, and the gain afterwards.
static std::vector<zolt::host::HeardEvent> heard_over(const std::string& script, float& gain_after) {
  auto world = open_world();
  world->clear_heard();
  std::string err;
  EXPECT_TRUE(world->run_gui_script(script, err)) << err;
  gain_after = world->get_param(world->params()[0]);
  return world->heard();
}

// A drag released at once, or in steps with pauses, is one gesture held from the press
// (priority 200) to the end: one begin, the values, one end after the value has settled, and
// nothing after it; the last value sent is where the last move put the knob, the same for both.
TEST(Testfx2, QuickDragReleasedAtOnceIsOneGestureEndingOnTheLastMove) {
  const char* const quick = "move 166 46\ndown 166 46\ndrag 166 56\ndrag 166 86\nup 166 86\nwait 1500\n";
  const char* const steps =
      "move 166 46\ndown 166 46\ndrag 166 56\nwait 300\ndrag 166 86\nwait 1000\nup 166 86\nwait 300\n";
  float slow_gain = 0;
  heard_over(steps, slow_gain);
  for (const char* script : {quick, steps}) {
    SCOPED_TRACE(script);
    float gain = 0;
    const std::vector<zolt::host::HeardEvent> heard = heard_over(script, gain);
    zolt::fxh::expect_one_gesture(heard, 0);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_NEAR(heard[heard.size() - 2].value, gain, 1e-6);
    EXPECT_NEAR(gain, slow_gain, 1e-3);
    EXPECT_LT(gain, 0.85f);
  }
}

// Runs a GUI script in the headless host program on a 997 Hz sine at 0.5, in a fresh home: the
// first channel of what the script rendered.
std::vector<float> script_render(const std::string& script) {
  const std::string dir = zolt::test::make_temp_dir("fx2script");
  zolt::test::write_all(dir + "/gui.txt", script);
  const std::string wav = dir + "/out.wav";
  const ProgramRun run = run_argv({ZOLT_HOST_PROGRAM, BUNDLE, "--rate", "48000", "--sine", "997", "--level", "0.5",
                                   "--gui-script", dir + "/gui.txt", "--frames", "0", "--out", wav},
                                  {"HOME=" + dir, "XDG_CONFIG_HOME=" + dir + "/config", "XDG_STATE_HOME=" + dir + "/state",
                                   "XDG_DATA_HOME=" + dir + "/data"});
  EXPECT_EQ(run.status, 0) << run.output;
  return zolt::test::read_first_channel(wav);
}

// The level of a 0.5 sine in dB, over a stretch of the render.
double sine_db(const std::vector<float>& x, std::size_t from, std::size_t to) {
  return zolt::fxh::db(zolt::fxh::rms(x, from, to) / (0.5 / std::sqrt(2.0)));
}

// Clicks the middle of a control at (x, y) of size (w, h).
std::string click(int x, int y, int w, int h, const char* extra = "") {
  return "click " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2) + extra + "\nwait 100\n";
}

// The preset row: the sound (gain -6 dB) stored into memory 3 with the store flip-flop, the
// knob reset to neutral by a double click (-12 dB), then memory 3 recalled: the rendered level
// glides back up to -6 dB over 0.3 s, in steps, not at once.
TEST(Testfx2, RecallCrossFadesTheRenderedLevelOverATransition) {
  constexpr int SEG = 2400;  // 50 ms
  const std::string mem_3 = click(S::mem_x(2), S::MEM_Y, S::MEM_W, S::MEM_H);
  std::string script = "wait 100\n" + click(S::BTN_X[0], S::BTN_Y, S::BTN_W, S::BTN_H) + mem_3 +
                       click(S::KNOB_X, S::KNOB_Y, S::KNOB_SIZE, S::KNOB_SIZE, " count=2") + "wait 400\nrender " +
                       std::to_string(SEG) + "\n" + mem_3.substr(0, mem_3.find('\n') + 1);
  for (int i = 0; i < 12; ++i) script += "render " + std::to_string(SEG) + "\nwait 50\n";
  const std::vector<float> x = script_render(script);
  ASSERT_EQ(x.size(), std::size_t(13 * SEG));
  std::vector<double> seg_db;
  for (int i = 0; i < 13; ++i) seg_db.push_back(sine_db(x, std::size_t(i * SEG + SEG / 2), std::size_t((i + 1) * SEG)));
  EXPECT_NEAR(seg_db[0], -12.0, 0.3) << "the double click did not reset the knob to neutral";
  EXPECT_NEAR(seg_db.back(), -6.0, 0.2) << "the recall did not bring memory 3's gain";
  for (int i = 1; i < 13; ++i) EXPECT_GE(seg_db[std::size_t(i)], seg_db[std::size_t(i - 1)] - 0.2) << i;
  if (FORM == Form::AU) {
    // On the test clock a render and its wait take 0.1 s: the level is still where it was as
    // the recall starts, on its way 0.1 and 0.2 s later, arrived from 0.4 s.
    EXPECT_NEAR(seg_db[1], -12.0, 0.3);
    for (int i : {2, 3}) {
      EXPECT_GT(seg_db[std::size_t(i)], -11.5) << i;
      EXPECT_LT(seg_db[std::size_t(i)], -6.5) << i;
    }
    for (int i = 5; i < 13; ++i) EXPECT_NEAR(seg_db[std::size_t(i)], -6.0, 0.2) << i;
  }
}

// MIDI key 3 (note 63, twelve keys from middle C) held: the rendered level walks through
// sequence 3, programs 0, 2, 4, 5, 7, 9 and 0 again, one step each 0.25 s from the press, each
// morphed to in part of its step; released, the level stays where the sequence was. The
// programs are the editor's memories, stored there each with its own typed gain. The MIDI and
// the blocks allocate nothing.
TEST(Testfx2, HeldKey3WalksTheRenderedLevelThroughSequence3AtItsSteps) {
  constexpr int RATE = 48000;
  constexpr int BLOCK = 480;
  constexpr double STEP = 0.25;  // seconds, the demo's maximum morph time
  const int progs[] = {0, 2, 4, 5, 7, 9, 0};
  const double gain_db[] = {-6, -12, -18, -24, -30, -36};  // of programs 0, 2, 4, 5, 7, 9
  const auto db_of = [&](int prog) {
    for (int k = 0; k < 6; ++k) {
      if (progs[k] == prog) return gain_db[k];
    }
    return 0.0;
  };
  const std::string box = click(S::VAL_X, S::VAL_Y, S::VAL_W, S::VAL_H);
  std::string script;
  for (int k = 0; k < 6; ++k) {
    script += box + "type " + std::to_string(int(gain_db[k])) + "\nkey return\nwait 100\nrender 480\n" +
              click(S::BTN_X[0], S::BTN_Y, S::BTN_W, S::BTN_H) + click(S::mem_x(progs[k]), S::MEM_Y, S::MEM_W, S::MEM_H);
  }
  // The typed gain holds the parameter against lower-priority changes (the morphs) for a
  // moment: the key is played once that has passed.
  script += "wait 1000\n";
  auto world = open_world();
  world->use_input().set_sine(997, 0.5, RATE);
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  world->render(4800, BLOCK);  // the last typed gain, -36 dB, sounds

  std::vector<float> x;
  std::int64_t allocs = 0;
  const auto play = [&](double seconds) {
    for (int b = 0; b < int(seconds * RATE) / BLOCK; ++b) {
      const zolt::test::AllocCounter in_block;
      ASSERT_TRUE(world->block(BLOCK));
      allocs += in_block.count();
      x.insert(x.end(), world->out(0), world->out(0) + BLOCK);
      if (b % 10 == 9) world->pump();
    }
  };
  {
    const zolt::test::AllocCounter in_midi;
    ASSERT_TRUE(world->midi(0x90, 63, 64));
    allocs += in_midi.count();
  }
  play(7 * STEP - 0.05);
  const auto level = [&](double from, double to) {
    return sine_db(x, std::size_t(from * RATE), std::size_t(to * RATE));
  };
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const double t = k * STEP;
    const double target = db_of(progs[k]);
    EXPECT_NEAR(level(t + 0.15, t + 0.2), target, 0.2) << "step " << k << " does not sound program " << progs[k];
    // On its way there early in the step, from the last step's level (the typed -36 dB first).
    const double from = k == 0 ? -36.0 : db_of(progs[k - 1]);
    const double mid = level(t + 0.04, t + 0.06);
    EXPECT_GT(mid, std::min(from, target) + 0.5) << "the step did not start at " << t << " s or jumped";
    EXPECT_LT(mid, std::max(from, target) - 0.5) << "the step did not start at " << t << " s or jumped";
  }
  {
    const zolt::test::AllocCounter in_midi;
    ASSERT_TRUE(world->midi(0x80, 63, 0));
    allocs += in_midi.count();
  }
  const std::size_t released = x.size();
  play(3 * STEP);
  for (int w = 0; w < 6; ++w) {
    const double t = double(released) / RATE + 0.02 + w * 0.12;
    EXPECT_NEAR(level(t, t + 0.1), -6.0, 0.05) << "the sequence went on after the release, at " << t << " s";
  }
  EXPECT_EQ(allocs, 0);
}

// The gain's side-click zones fade in once the knob is clicked; held on "-" the gain glides
// down and, once it has come to rest after the release, the glide has been one gesture; the
// rendered level follows.
TEST(Testfx2, SideClickZoneGlidesTheGainDownAsOneGesture) {
  const int x = S::SIDE_X + S::SIDE_W / 2;
  const int y = S::KNOB_Y + S::KNOB_SIZE / 2;
  const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
  const std::string knob = "click " + std::to_string(S::KNOB_X + S::KNOB_SIZE / 2) + " " + std::to_string(y) + "\nwait 300\n";
  auto world = open_world();
  world->use_input().set_sine(997, 0.5, 48000);
  const float start = world->get_param(world->params()[0]);
  world->clear_heard();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(knob + "down" + at + "wait 300\nup" + at + "wait 2500\n", err)) << err;
  zolt::fxh::expect_one_gesture(world->heard(), 0);
  EXPECT_LT(world->get_param(world->params()[0]), start - 0.005f);
  world->render(4800, 480);
  EXPECT_LT(zolt::fxh::db(zolt::fxh::rms(world->render(4800, 480)[0]) / (0.5 / std::sqrt(2.0))), -6.3);
}

// A recall lights its memory's key LED, and only that one, at the editor's next ticks.
TEST(Testfx2, RecallLightsTheMemorysKeyLed) {
  const std::string dir = zolt::test::make_temp_dir("fx2leds");
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(click(S::mem_x(4), S::MEM_Y, S::MEM_W, S::MEM_H) + "wait 200\nshot " + dir + "/leds.png\n", err))
      << err;
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/leds.png");
  const auto red = [&shot](int mem) { return (shot.at(S::led_x(mem) + S::LED_SIZE / 2, S::LED_Y + S::LED_SIZE / 2) >> 16) & 0xFF; };
  for (int m = 0; m < S::NBR_MEM; ++m) {
    if (m == 4) {
      EXPECT_GT(red(m), red(3) + 64) << "memory 5's LED is not lit";
    } else {
      EXPECT_EQ(red(m), red(m == 0 ? 1 : 0)) << "the LED of memory " << m + 1 << " is lit";
    }
  }
}

// The editor as it opens, exactly as stored (both forms show the same pixels), its knob blended
// between two frames at the default gain, the preset panel shaded by its layer; dragged up to its end, the knob shows its last frame
// sharp. After a deliberate change of the editor's look, run scripts/make-goldens.sh.
TEST(Testfx2, EditorShowsTheKnobBlendedBetweenFramesAsStored) {
  const std::string dir = zolt::test::make_temp_dir("fx2shots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(TESTFX2_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 1u);
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  zolt::test::expect_same_as_stored(dir + "/" + names[0], std::string(TESTFX2_GOLDEN_DIR) + "/" + names[0]);
  EXPECT_GT(blended_in_knob(zolt::test::read_shot(dir + "/" + names[0])), 0) << "no blended knob frame";

  // The preset row's panel is the background multiplied by the shade's grey; around it the
  // background is as painted.
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
  const auto shaded = [](std::uint32_t c) {
    std::uint32_t out = 0;
    for (int sh : {0, 8, 16}) out |= ((((c >> sh) & 0xFF) * ((std::uint32_t(S::SHADE_GREY) >> sh) & 0xFF)) >> 8) << sh;
    return out;
  };
  const int in_x = S::SHADE_X + S::SHADE_W - 6;
  EXPECT_EQ(shot.at(in_x, S::MEM_Y - 8) & 0xFFFFFF, shaded(std::uint32_t(S::BKG_COLOUR)));
  EXPECT_EQ(shot.at(in_x, S::SHADE_Y + S::SHADE_H + 2) & 0xFFFFFF, std::uint32_t(S::BKG_COLOUR));

  const std::string png = dir + "/top.png";
  ASSERT_TRUE(world->run_gui_script("move 166 46\ndown 166 46\ndrag 166 -300\nup 166 -300\nwait 1000\nshot " + png + "\n", err))
      << err;
  EXPECT_EQ(blended_in_knob(zolt::test::read_shot(png)), 0) << "the last frame is not drawn sharp";
}

// With the editor open, the host moving the gain to and fro by less than the knob's blur step:
// the passes of the main event loop (the key LEDs' meter-wrapper tick, the knob's timers, the
// host's changes reaching the knob, which invalidates itself) allocate nothing once the editor
// has shown itself, and neither does the drawing of the window between the passes, the knob
// sharp (no motion blur, so no shot timer, which the window makes as a platform timer).
TEST(Testfx2, EditorTicksAndRedrawsAllocateNothing) {
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->open_editor(err)) << err;
  const zolt::fxh::Param gain = world->params()[0];
  const auto at = [&gain](double x) { return float(gain.min_value + (gain.max_value - gain.min_value) * x); };
  ASSERT_TRUE(world->set_param(gain, at(0.5)));
  for (int i = 0; i < 10; ++i) world->pump_and_display(0.06);
  std::int64_t allocs = 0;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(world->set_param(gain, at(i % 2 == 0 ? 0.497 : 0.503)));
    const zolt::test::AllocCounter in_pass;
    world->pump(0.06);
    world->pump_and_display(0);
    allocs += in_pass.count();
  }
  EXPECT_EQ(allocs, 0);
  world->close_editor();
}

#ifdef ZOLT_SCAN_TESTFX2_BUNDLE
TEST(Testfx2, TheForeignScannerReadsTestfx2FromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_TESTFX2_BUNDLE, "Testfx2");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Testfx2\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
#endif
