// The revision-3 test effect's demo editor through the effect test harness, in one format per
// executable (TESTFX3_FORM): the editor exactly as stored, its gain knob drawn highlighted, the
// delay knob's notches switched by the LED button, a preset recall heard as a fade of the
// rendered level to the slot's sound, and (VST 2) the foreign scanner reading Testfx3.vst.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/EditorShots.h"
#include "support/TempHome.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/ForeignScanner.h"
#include "test_effect/TestfxSkin.h"

using zolt::fxh::Form;

namespace {

constexpr Form FORM = Form::TESTFX3_FORM;
const char* const BUNDLE = FORM == Form::AU ? ZOLT_TESTFX3_BUNDLE : ZOLT_TESTFX3_VST_BUNDLE;

namespace S = testfx_skin;

// The sine's RMS level at 0 dB.
const double SINE_RMS = 0.5 / std::sqrt(2.0);

std::unique_ptr<zolt::fxh::World> open_world() {
  auto world = zolt::fxh::make_world(FORM);
  zolt::fxh::Setup s;
  s.bundle = BUNDLE;
  s.rate = 48000;
  std::string err;
  EXPECT_TRUE(world->open(s, err)) << err;
  world->use_input().set_sine(997, 0.5, 48000);
  return world;
}

std::string click(const S::Box& b) {
  return "click " + std::to_string(b.cx()) + " " + std::to_string(b.cy()) + "\n";
}

// The level in dB of a short render, after a block that lets a change settle.
double level_db(zolt::fxh::World& world) {
  world.render(480, 480);
  return zolt::fxh::db(zolt::fxh::rms(world.render(2400, 480)[0]) / SINE_RMS);
}

// The share of the pixels in the ring just outside a knob's cap (radius 14 to 16 around its
// centre) that are warm: the halo's amber over the panel's grey.
double warm_ring_share(const zolt::test::Shot& shot, const S::Box& knob) {
  const double cx = knob.x + knob.w / 2.0 - 0.5;
  const double cy = knob.y + knob.h / 2.0 - 0.5;
  long warm = 0;
  long all = 0;
  for (int y = knob.y; y < knob.y + knob.h; ++y) {
    for (int x = knob.x; x < knob.x + knob.w; ++x) {
      const double r = std::hypot(x - cx, y - cy);
      if (r < 14 || r >= 16) continue;
      const std::uint32_t c = shot.at(x, y);
      ++all;
      warm += int((c >> 16) & 0xFF) - int(c & 0xFF) > 15;
    }
  }
  return double(warm) / double(all);
}


// The pixels of a box that differ between two shots.
long changed_in(const zolt::test::Shot& a, const zolt::test::Shot& b, const S::Box& box) {
  long n = 0;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) n += a.at(x, y) != b.at(x, y);
  }
  return n;
}

// The green pixels of a box: a lit LED's glow.
long green_in(const zolt::test::Shot& shot, const S::Box& box) {
  long n = 0;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::uint32_t c = shot.at(x, y);
      n += int((c >> 8) & 0xFF) - int((c >> 16) & 0xFF) > 60;
    }
  }
  return n;
}

// A GUI script's shot, read back.
zolt::test::Shot shot_after(zolt::fxh::World& world, const std::string& script, const std::string& png) {
  std::string err;
  EXPECT_TRUE(world.run_gui_script(script + "shot " + png + "\n", err)) << err;
  return zolt::test::read_shot(png);
}

// A drag of two pixels up on the delay knob, released and settled.
std::string nudge_delay() {
  const int x = S::DELAY_KNOB.cx(), y = S::DELAY_KNOB.cy();
  const std::string at = std::to_string(x) + " ";
  return "move " + at + std::to_string(y) + "\ndown " + at + std::to_string(y) + "\ndrag " + at + std::to_string(y - 2) +
         "\nup " + at + std::to_string(y - 2) + "\nwait 600\n";
}

}  // namespace

// The editor as it opens, exactly as stored (both forms show the same pixels). The gain editor
// highlights its knob at level 1.0 on index 0: a halo rings it, while the delay knob beside it
// sits on the bare panel. After a deliberate change of the editor's look, run
// scripts/make-goldens.sh.
TEST(Testfx3Demo, EditorShowsAsStoredWithTheGainKnobHighlighted) {
  const std::string dir = zolt::test::make_temp_dir("fx3shots");
  std::vector<std::string> names;
  const std::string script = zolt::test::golden_script(TESTFX3_GOLDEN_DIR, dir, names);
  ASSERT_EQ(names.size(), 1u);
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(script, err)) << err;
  zolt::test::expect_same_as_stored(dir + "/" + names[0], std::string(TESTFX3_GOLDEN_DIR) + "/" + names[0]);
  const zolt::test::Shot shot = zolt::test::read_shot(dir + "/" + names[0]);
  EXPECT_GT(warm_ring_share(shot, S::GAIN_KNOB), 0.95) << "no halo around the gain knob";
  EXPECT_LT(warm_ring_share(shot, S::DELAY_KNOB), 0.02) << "the delay knob is not highlighted";
}

// While the LED button is lit (the delay's time unit in beats), a small drag of the delay knob
// leaves it on its notch, drawn exactly as before; a click puts the LED out (milliseconds), and
// the same drag then turns the knob.
TEST(Testfx3Demo, TheDelayKnobKeepsToItsNotchesWhileTheLedButtonIsLit) {
  auto world = open_world();
  const std::string dir = zolt::test::make_temp_dir("fx3notch");
  const zolt::test::Shot start = shot_after(*world, "wait 100\n", dir + "/start.png");
  const zolt::test::Shot beats = shot_after(*world, nudge_delay(), dir + "/beats.png");
  EXPECT_EQ(changed_in(start, beats, S::DELAY_KNOB), 0) << "the knob left its notch";
  const zolt::test::Shot unlit = shot_after(*world, click(S::BEATS_LED) + "wait 100\n", dir + "/unlit.png");
  EXPECT_GT(green_in(start, S::BEATS_LED), 10);
  EXPECT_EQ(green_in(unlit, S::BEATS_LED), 0) << "the LED is still lit";
  const zolt::test::Shot ms = shot_after(*world, nudge_delay(), dir + "/ms.png");
  EXPECT_GT(changed_in(unlit, ms, S::DELAY_KNOB), 20) << "the knob did not turn without notches";
}

// Slot 1 stored at the default gain (-6 dB), the gain then set to -24 dB by the host: a click
// on slot 1 fades the rendered level back over the default second, half-way at half time, and
// lands exactly on the slot's sound; the host hears the fade as a run of rising gain values.
TEST(Testfx3Demo, ARecallFadesTheRenderedLevelToTheSlot) {
  auto world = open_world();
  std::string err;
  ASSERT_TRUE(world->run_gui_script(click(S::STORE_FLIP) + click(S::slot(0)) + "wait 100\n", err)) << err;
  const std::vector<zolt::fxh::Param> params = world->params();
  ASSERT_EQ(params.size(), 3u);
  const zolt::fxh::Param& gain = params[0];
  const float stored = world->get_param(gain);
  ASSERT_TRUE(world->set_param(gain, gain.min_value + 0.6f * (gain.max_value - gain.min_value)));
  world->pump(0.1);
  const double low = level_db(*world);
  ASSERT_LT(low, -12.0);
  world->clear_heard();
  ASSERT_TRUE(world->run_gui_script(click(S::slot(0)) + "wait 500\n", err)) << err;
  const double mid = level_db(*world);
  ASSERT_TRUE(world->run_gui_script("wait 800\n", err)) << err;
  const double end = level_db(*world);
  EXPECT_NEAR(end, -6.0, 0.05);
  EXPECT_NEAR(world->get_param(gain), stored, 1e-4);
  // The gain's position is linear in dB: the level's way from the start to the slot is the
  // fade's progress, about half at half time (ticks of 0.1 s; on the VST 2 form, the real clock).
  EXPECT_NEAR((mid - low) / (end - low), 0.5, 0.2) << low << " " << mid << " " << end;
  std::vector<float> values;
  for (const zolt::host::HeardEvent& e : world->heard()) {
    if (e.type == kAudioUnitEvent_ParameterValueChange && e.id == gain.id) values.push_back(e.value);
  }
  ASSERT_GE(values.size(), 5u) << "the fade was not heard in steps";
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << i;
}

#ifdef ZOLT_SCAN_TESTFX3_BUNDLE
TEST(Testfx3Demo, TheForeignScannerReadsTestfx3FromTheScanTree) {
  ASSERT_EQ(::access(zolt::fxh::FOREIGN_SCANNER, X_OK), 0) << "scripts/setup.sh installs the scanner";
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(ZOLT_SCAN_TESTFX3_BUNDLE, "Testfx3");
  ASSERT_EQ(runs.size(), 2u) << "the bundle could not be copied";
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    for (const char* want : {"name=\"Testfx3\" creator=\"Zolt Werks\"", "n_inputs=\"2\" n_outputs=\"2\"",
                             "is_instrument=\"0\""}) {
      EXPECT_NE(r.run.output.find(want), std::string::npos) << want << "\n" << r.run.output;
    }
  }
}
#endif
