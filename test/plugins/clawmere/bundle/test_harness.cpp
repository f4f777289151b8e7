// The four-band distortion's Audio Unit through the shared effect harness: a sine through the
// default state, golden renders, the state round trip and cut or foreign states refused, the
// validation run at every rate, and the render without an allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ClawmereSettings.h"
#include "support/AllocCounter.h"
#include "support/GoldenFigures.h"
#include "support/Signals.h"
#include "support/effect/Checks.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/OpenWorld.h"
#include "support/effect/Validation.h"

using zolt::fxh::Form;

namespace {

using clm_bundle::RATE;
using clm_bundle::apply;
using clm_bundle::param_named;
using clm_bundle::FOUR_BANDS_DRIVEN;

zolt::fxh::Setup setup_of(double rate = RATE) {
  zolt::fxh::Setup s;
  s.bundle = CLAWMERE_AU_BUNDLE;
  s.rate = rate;
  return s;
}

std::unique_ptr<zolt::fxh::World> open_world() {
  return zolt::fxh::open_world_of(Form::AU, setup_of());
}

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
  for (const clm_bundle::GoldenCase& c : clm_bundle::golden_cases()) {
    SCOPED_TRACE(c.name);
    auto world = open_world();
    const zolt::fxh::Channels out = clm_bundle::render_golden(*world, c);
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
  clm_bundle::expect_bad_states_refused(*world);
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

TEST_P(ClawmereValidation, StaysFiniteBoundedAndAllocationFree) {
  const double rate = GetParam();
  const zolt::fxh::ValidationOptions options = clm_bundle::validation_options();
  const zolt::fxh::Report r = zolt::fxh::run_validation(Form::AU, setup_of(rate), rate, options);
  zolt::fxh::expect_valid(r, options);
  EXPECT_EQ(r.params, 40);
  EXPECT_GT(r.saved_and_restored, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryRate, ClawmereValidation, testing::ValuesIn(zolt::fxh::RATES),
                         [](const testing::TestParamInfo<double>& info) { return std::to_string(long(info.param)); });
