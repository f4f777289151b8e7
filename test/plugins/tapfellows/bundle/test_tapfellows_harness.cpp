// The tap delay's deliverables through the shared effect harness, each form as a host drives it
// at 120 BPM: a burst and its echo, golden renders, the state round trip into a new instance, a
// damaged state refused, and the validation run at every rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TapfellowsForms.h"
#include "support/GoldenFigures.h"
#include "support/Signals.h"
#include "support/effect/SignalFeed.h"
#include "support/effect/Validation.h"

using tfl_bundle::RATE;
using zolt::fxh::Form;

namespace {

// -20 dBFS.
constexpr double LEVEL = 0.1;

class TapfellowsHarness : public testing::TestWithParam<Form> {};

}  // namespace

// A 20 ms burst of 1 kHz at -20 dBFS into the default program at 120 BPM: it comes out at once
// at its own level, and line 1 repeats it 3/4 of a beat (0.375 s) later at half its level.
TEST_P(TapfellowsHarness, ABurstComesOutAtOnceAndAgainHalfAsLoud375msLater) {
  auto world = tfl_bundle::open_world(GetParam());
  ASSERT_TRUE(world);
  constexpr long BURST = 882, ECHO = 16538;  // 0.375 s at 44.1 kHz
  world->use_input().set_sine(1000, LEVEL, RATE);
  const zolt::fxh::Channels burst = world->render(BURST, 441);
  world->use_input().set_sine(1000, 0.0, RATE);
  const zolt::fxh::Channels rest = world->render(ECHO + 2 * BURST, 441);
  ASSERT_EQ(burst.size(), 2u);
  const double in_rms = LEVEL / std::sqrt(2.0);
  for (std::size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    // Heard from the first frame: the first 64 frames already hold the burst at its level.
    EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(burst[c], 16, 64) / in_rms), 0.0, 1.0);
    EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(burst[c]) / in_rms), 0.0, 0.3);
    // Silence between the burst and its echo.
    EXPECT_LT(zolt::fxh::rms(rest[c], 441, ECHO - BURST - 441), 1e-4 * LEVEL);
    const std::size_t echo_at = std::size_t(ECHO - BURST);
    EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(rest[c], echo_at + 64, echo_at + BURST - 64) / in_rms), -6.02, 0.5);
    // The echo starts on time, within a millisecond.
    EXPECT_LT(zolt::fxh::rms(rest[c], echo_at - 88, echo_at - 44), 0.05 * in_rms);
    EXPECT_GT(zolt::fxh::rms(rest[c], echo_at + 44, echo_at + 88), 0.3 * in_rms);
  }
}

// Seeded noise at 0.3 through two lines with every LFO running: each channel's RMS over windows
// of 2205 frames and its peak, within 1e-4 of the stored figures. After an intended change of
// sound, write them again with
//   TAPFELLOWS_GOLDEN_WRITE=1 build/test/plugins/tapfellows/bundle/test_tapfellows_bundle --gtest_filter=*Golden*
TEST_P(TapfellowsHarness, GoldenRenders) {
  auto world = tfl_bundle::open_world(GetParam());
  ASSERT_TRUE(world);
  const std::vector<zolt::fxh::Param> params = world->params();
  for (const auto& [name, norm] : tfl_bundle::two_lines_and_lfos()) {
    const zolt::fxh::Param& p = tfl_bundle::param_named(params, name);
    ASSERT_TRUE(world->set_param(p, tfl_bundle::units_of(p, norm))) << name;
  }
  world->use_input().set_noise(11, 0.3);
  const zolt::fxh::Channels out = world->render(44100, 256);
  ASSERT_EQ(out.size(), 2u);
  for (const auto& c : out) {
    for (float x : c) ASSERT_TRUE(std::isfinite(x));
  }
  const std::vector<double> figures = zolt::fxh::window_figures(out, 2205);
  const std::string form = GetParam() == Form::AU ? "au" : "vst2";
  zolt::test::expect_golden_figures(std::string(TAPFELLOWS_GOLDEN_DIR) + "/render_" + form + "_two_lines_lfos.txt",
                                    figures, 1e-4, 1e-7, "TAPFELLOWS_GOLDEN_WRITE",
                                    "Tapfellows " + form + ", seeded noise at 0.3, two lines and LFOs, 44.1 kHz, 120 BPM");
}

// A state saved with every parameter moved, restored in a new instance: the same values and
// state, and the same samples. (The harness's expect_state_round_trip moves every parameter to
// 70 %, which sets both lines' mute bits in "Flags" and leaves too little to compare.)
TEST_P(TapfellowsHarness, StateRoundTripGivesTheSameParametersAndSamples) {
  auto a = tfl_bundle::open_world(GetParam());
  ASSERT_TRUE(a);
  const std::vector<zolt::fxh::Param> params = a->params();
  ASSERT_EQ(params.size(), 121u);
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].name == "Tempo") continue;  // the host's: an Audio Unit does not take it
    const float norm = params[i].name == "Flags" ? 96.0f / 256 : 0.15f + 0.7f * float(i % 10) / 10;
    ASSERT_TRUE(a->set_param(params[i], tfl_bundle::units_of(params[i], norm))) << params[i].name;
  }
  std::string state;
  ASSERT_TRUE(a->save_state(state));
  auto b = tfl_bundle::open_world(GetParam());
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->restore_state(state));
  for (const zolt::fxh::Param& p : params) EXPECT_EQ(b->get_param(p), a->get_param(p)) << p.name;
  std::string again;
  ASSERT_TRUE(b->save_state(again));
  EXPECT_EQ(again, state);
  for (auto* w : {a.get(), b.get()}) w->use_input().set_noise(3, 0.3);
  const zolt::fxh::Channels oa = a->render(8192, 333);
  const zolt::fxh::Channels ob = b->render(8192, 333);
  EXPECT_GT(zolt::fxh::rms(oa[0]), 1e-3);
  EXPECT_EQ(oa, ob);
}

// The Audio Unit's class information cut short is refused and changes nothing; the instance
// keeps rendering and still takes the whole state. (The VST 2 form's host keeps parameter text;
// its chunks are refused in TapfellowsVst.DamagedChunksAreRefusedAndTheInstanceIsUnchanged.)
TEST(TapfellowsAu, ADamagedStateIsRefusedAndTheInstanceIsUnchanged) {
  auto world = tfl_bundle::open_world(Form::AU);
  ASSERT_TRUE(world);
  const std::vector<zolt::fxh::Param> params = world->params();
  const zolt::fxh::Param& fdbk = tfl_bundle::param_named(params, "D1 fdbk");
  ASSERT_TRUE(world->set_param(fdbk, tfl_bundle::units_of(fdbk, 0.8f)));
  std::string state;
  ASSERT_TRUE(world->save_state(state));
  ASSERT_TRUE(world->set_param(fdbk, tfl_bundle::units_of(fdbk, 0.3f)));
  std::vector<float> before;
  for (const zolt::fxh::Param& p : params) before.push_back(world->get_param(p));
  for (int sixteenths : {1, 8, 15}) {
    EXPECT_FALSE(world->restore_state(world->truncated(state, sixteenths))) << sixteenths;
    for (std::size_t i = 0; i < params.size(); ++i) EXPECT_EQ(world->get_param(params[i]), before[i]) << params[i].name;
  }
  world->use_input().set_noise(2, 0.3);
  const zolt::fxh::Channels out = world->render(4096, 512);
  EXPECT_GT(zolt::fxh::rms(out[0]), 0.01);
  EXPECT_TRUE(world->restore_state(state));
  EXPECT_FLOAT_EQ(world->get_param(fdbk), tfl_bundle::units_of(fdbk, 0.8f));
}

// Every rate: finite, bounded, nothing allocated on the audio-thread calls. The LFOs and the
// loop move the level by themselves; and the pre-delay, tap and line levels each reach +12 dB,
// the filters' resonance +24 dB and the feedback 100 %, so the automation's highest values take
// the noise well above 0 dBFS: the bound is +48 dBFS.
TEST_P(TapfellowsHarness, ValidationRun) {
  zolt::fxh::ValidationOptions options;
  options.level_tolerance_db = -1;
  options.bound = 256.0f;
  for (double rate : zolt::fxh::RATES) {
    const zolt::fxh::Report r = zolt::fxh::run_validation(GetParam(), tfl_bundle::setup_of(GetParam(), rate), rate, options);
    zolt::fxh::expect_valid(r, options);
    EXPECT_EQ(r.params, 121);
    EXPECT_EQ(r.allocations, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EachForm, TapfellowsHarness, testing::ValuesIn(tfl_bundle::forms()),
                         [](const testing::TestParamInfo<Form>& info) { return info.param == Form::AU ? "AU" : "VST2"; });

// Switching line 1's filter type, from the Resonator at 0 dB (which passes the line untouched)
// to each other type and between the others, makes no step larger than the signal's own: the
// second difference of a 220 Hz sine through the delay stays within 4 times that of the steady
// output before and after.
TEST(TapfellowsSwitches, AFilterTypeSwitchMakesNoStep) {
  const struct {
    float from, to;  // normalised: 0 low-pass, 1/3 high-pass, 2/3 resonator, 1 band-pass
  } cases[] = {{2.0f / 3, 0}, {2.0f / 3, 1.0f / 3}, {2.0f / 3, 1}, {0, 1.0f / 3}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    auto world = tfl_bundle::open_world(Form::VST2);
    const std::vector<zolt::fxh::Param> params = world->params();
    const zolt::fxh::Param& type = tfl_bundle::param_named(params, "D1 filt type");
    ASSERT_TRUE(world->set_param(type, tfl_bundle::units_of(type, c.from)));
    zolt::fxh::feed(*world, zolt::sig::sine(220, 131072, 0.25), RATE);
    // The line's first echo comes after 0.375 s and its feedback settles within a second.
    const double r = zolt::fxh::step_over_steady(
        *world, [&] { ASSERT_TRUE(world->set_param(type, tfl_bundle::units_of(type, c.to))); }, 65536, 32768);
    EXPECT_LT(r, 4.0);
  }
}

// A user's program change in the editor: from the default program, a click on each other
// program's preset key fades to it over the editor's fade time (1 s) while a 220 Hz sine plays.
// The fade and its echoes make no step larger than the signal's own: the second difference
// stays within 4 times the largest of the steady default program's and the steady target's.
// (The Audio Unit form: its host keeps the clock, so the fade runs at the pace of the audio.)
TEST(TapfellowsFades, AFadeFromTheDefaultProgramMakesNoStep) {
  constexpr int KEY_X = 503, KEY_DX = 19, KEY_Y = 22;  // the preset keys 1 to 8, in window pixels
  for (int p = 1; p < 8; ++p) {
    SCOPED_TRACE("program " + std::to_string(p));
    auto world = tfl_bundle::open_world(Form::AU);
    ASSERT_TRUE(world);
    world->use_input().set_sine(220, 0.25, RATE);
    const std::string click = "click " + std::to_string(KEY_X + KEY_DX * p) + " " + std::to_string(KEY_Y) + "\n";
    const std::vector<zolt::fxh::Param> params = world->params();
    const zolt::fxh::Param& fdbk = tfl_bundle::param_named(params, "D1 fdbk");
    const float fdbk_before = world->get_param(fdbk);
    const zolt::fxh::FadeSteps r = zolt::fxh::fade_steps_over_steady(*world, click, 4 * 44100, 3 * 44100, 2 * 44100);
    EXPECT_LT(r.ratio, 4.0) << "at " << r.worst_ms << " ms";
    std::printf("program %d: %.1f times the steady signal's second difference (%.2g) at %.0f ms\n", p, r.ratio,
                r.steady, r.worst_ms);
    EXPECT_NE(world->get_param(fdbk), fdbk_before) << "the fade did not run";
  }
}
