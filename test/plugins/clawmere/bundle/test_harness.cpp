// The four-band distortion's Audio Unit through the shared effect harness: a sine through the
// default state, golden renders, the state round trip and cut or foreign states refused, the
// validation run at every rate, and the render without an allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/AllocCounter.h"
#include "support/GoldenFigures.h"
#include "support/Signals.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/Validation.h"

using zolt::fxh::Form;

namespace {

constexpr double RATE = 44100;

zolt::fxh::Setup setup_of(double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = CLAWMERE_AU_BUNDLE;
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world() {
  auto world = zolt::fxh::make_world(Form::AU);
  std::string err;
  EXPECT_TRUE(world->open(setup_of(), err)) << err;
  return world;
}

zolt::fxh::Param param_named(zolt::fxh::World& w, const std::string& name) {
  for (const zolt::fxh::Param& p : w.params()) {
    if (p.name == name) return p;
  }
  ADD_FAILURE() << "no parameter " << name;
  return {};
}

// A parameter's normalised position, as a fraction of its range in the Audio Unit's units.
bool set_fraction(zolt::fxh::World& w, const std::string& name, float fraction, int frame = 0) {
  const zolt::fxh::Param p = param_named(w, name);
  return w.set_param(p, p.min_value + fraction * (p.max_value - p.min_value), frame);
}

using Settings = std::vector<std::pair<std::string, float>>;

void apply(zolt::fxh::World& w, const Settings& settings) {
  for (const auto& [name, fraction] : settings) ASSERT_TRUE(set_fraction(w, name, fraction)) << name;
}

// Splits at 160, 640 and 2560 Hz (an octave per tenth of the range from 20 Hz), each band
// driven by +10 dB through a curve of its own, oversampling and the feedback line at 256 Hz on.
const Settings FOUR_BANDS_DRIVEN = {
    {"B1 Upper Freq", 0.3f}, {"B2 Upper Freq", 0.5f}, {"B3 Upper Freq", 0.7f}, {"B1 Dist Amnt", 0.5f},
    {"B2 Dist Amnt", 0.5f},  {"B3 Dist Amnt", 0.5f},  {"B4 Dist Amnt", 0.5f},  {"B2 Dist Type", 4 / 12.0f},
    {"B3 Dist Type", 7 / 12.0f}, {"B4 Dist Type", 10 / 12.0f}, {"Oversampling", 1},     {"Fdbk Amnt", 0.5f},
    {"Fdbk Freq", 2 / 3.0f}};

void expect_finite(const zolt::fxh::Channels& out) {
  for (const auto& c : out) {
    for (float x : c) ASSERT_TRUE(std::isfinite(x));
  }
}

}  // namespace

// The default state (one band, Tube Sym 1 at 0 dB, master at 0 dB) passes a -20 dBFS sine at
// 1 kHz near its level on both channels, and mostly as that sine.
TEST(ClawmereHarness, ADefaultInstancePassesASineNearItsLevel) {
  auto world = open_world();
  world->use_input().set_sine(1000, 0.1, RATE);
  const zolt::fxh::Channels out = world->render(8192, 512);
  ASSERT_EQ(out.size(), 2u);
  expect_finite(out);
  for (const auto& c : out) {
    const double amp = zolt::sig::tone_amp(c.data() + 4096, 4096, 1000, RATE);
    EXPECT_NEAR(zolt::fxh::db(amp / 0.1), 0, 1.0);
    EXPECT_GT(amp / std::sqrt(2.0), 0.95 * zolt::fxh::rms(c, 4096));
  }
}

// Noise at 0.25 through four driven bands with oversampling and feedback, one band driven hard,
// and the feedback line alone: each channel's RMS over windows of 1200 frames and its peak,
// within 1e-4 of the stored figures. After an intended change of sound, write them again with
//   CLAWMERE_GOLDEN_WRITE=1 build/test/plugins/clawmere/bundle/test_clawmere_bundle --gtest_filter=*Golden*
TEST(ClawmereHarness, GoldenRenders) {
  const struct {
    const char* name;
    Settings settings;
  } cases[] = {
      {"four_bands", FOUR_BANDS_DRIVEN},
      {"drive", {{"B1 Dist Amnt", 0.8f}, {"B1 Dist Type", 1 / 12.0f}, {"Master Vol", 0.5f}}},
      {"feedback", {{"Fdbk Amnt", 0.8f}, {"Fdbk Freq", 2 / 3.0f}, {"B1 Dist Amnt", 0.5f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto world = open_world();
    apply(*world, c.settings);
    world->use_input().set_noise(9, 0.25);
    const zolt::fxh::Channels out = world->render(12000, 256);
    ASSERT_EQ(out.size(), 2u);
    expect_finite(out);
    zolt::test::expect_golden_figures(std::string(CLAWMERE_GOLDEN_DIR) + "/render_" + c.name + ".txt",
                                      zolt::fxh::window_figures(out, 1200), 1e-4, 1e-7, "CLAWMERE_GOLDEN_WRITE",
                                      std::string("Clawmere AU, noise at 0.25, ") + c.name + ", 44.1 kHz");
  }
}

// A state saved with every parameter at 70 % of its range, restored in a new instance, gives the
// same values and state, then the same samples.
TEST(ClawmereHarness, StateRoundTripGivesTheSameParametersAndSamples) {
  zolt::fxh::RoundTripOptions options;
  options.settle_restored = true;
  zolt::fxh::expect_state_round_trip(Form::AU, setup_of(), options);
}

// A state cut short or of another plug-in is refused; the instance keeps its values and
// renders, and still takes its own state.
TEST(ClawmereHarness, ACutOrForeignStateIsRefusedAndTheInstanceKeepsWorking) {
  auto world = open_world();
  const zolt::fxh::Param drive = param_named(*world, "B1 Dist Amnt");
  ASSERT_TRUE(set_fraction(*world, "B1 Dist Amnt", 0.8f));
  std::string state;
  ASSERT_TRUE(world->save_state(state));
  ASSERT_TRUE(set_fraction(*world, "B1 Dist Amnt", 0.2f));
  const float before = world->get_param(drive);
  for (const std::string& bad : {world->truncated(state, 0), world->truncated(state, 8), std::string("not a state")}) {
    EXPECT_FALSE(world->restore_state(bad));
    EXPECT_EQ(world->get_param(drive), before);
  }
  world->use_input().set_noise(2, 0.5);
  const zolt::fxh::Channels out = world->render(4096, 512);
  EXPECT_GT(zolt::fxh::rms(out[0]), 0.01);
  EXPECT_TRUE(world->restore_state(state));
  EXPECT_NE(world->get_param(drive), before);
}

// Four driven bands with oversampling and feedback, the editor open with its band meters and
// clipping light running (its timers between the blocks), an automation in each block at a block
// size that changes: the render call allocates nothing.
TEST(ClawmereHarness, FourBandsWithOversamplingFeedbackAndMetersRenderWithoutAnAllocation) {
  auto world = open_world();
  apply(*world, FOUR_BANDS_DRIVEN);
  std::string err;
  ASSERT_TRUE(world->open_editor(err)) << err;
  world->pump(0.1);
  world->use_input().set_noise(3, 0.5);
  ASSERT_TRUE(world->block(512));
  const zolt::fxh::Param split = param_named(*world, "B2 Upper Freq");
  const zolt::fxh::Param fdbk = param_named(*world, "Fdbk Freq");
  for (int b = 0; b < 16; ++b) {
    const float f = 0.4f + 0.02f * float(b);
    ASSERT_TRUE(world->set_param(split, split.min_value + f * (split.max_value - split.min_value), 7));
    ASSERT_TRUE(world->set_param(fdbk, fdbk.min_value + f * (fdbk.max_value - fdbk.min_value), 3));
    zolt::test::AllocCounter count;
    ASSERT_TRUE(world->block(b % 2 == 0 ? 64 : 512));
    EXPECT_EQ(count.count(), 0) << "block " << b;
    world->pump(0.05);
  }
  world->close_editor();
  EXPECT_GT(zolt::fxh::rms(world->out(0), 64), 1e-3);
}

class ClawmereValidation : public testing::TestWithParam<double> {};

// Each band's volume reaches +20 dB and the master volume +6 dB over curves whose ends pass 1,
// and the feedback line at 100 % brings the output back in: the four bands at their highest
// reach some hundred times full scale. The bound is +60 dBFS.
// The asymmetric curves driven hard at those volumes leave offsets of tens of full scale, which
// the 10 Hz DC blocker takes away; when the first state comes back the offset goes, and the
// blocker's tail (time constant 16 ms, at every rate) sounds over the restored level until it has
// died away: 2048 frames (11 ms at 192 kHz, 46 ms at 44.1 kHz) leave it up to 25 dB loud.
// A quarter of a second is some sixteen time constants.
zolt::fxh::ValidationOptions validation_options() {
  zolt::fxh::ValidationOptions o;
  o.bound = 1024.0f;
  o.settle_seconds = 0.25;
  return o;
}

TEST_P(ClawmereValidation, StaysFiniteBoundedAndAllocationFree) {
  const double rate = GetParam();
  const zolt::fxh::ValidationOptions options = validation_options();
  const zolt::fxh::Report r = zolt::fxh::run_validation(Form::AU, setup_of(rate), rate, options);
  zolt::fxh::expect_valid(r, options);
  EXPECT_EQ(r.params, 40);
  EXPECT_GT(r.saved_and_restored, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRate, ClawmereValidation, testing::ValuesIn(zolt::fxh::RATES),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(long(info.param)); });
