// Fourbrine through the effect test harness, further: a golden render of every factory program
// as a VST 2 host picks it, the render call of both forms allocating nothing after its first
// block (default state and a busy program, with automation), and the open editor's timers, run
// by the host's event loop, allocating nothing after they first ran.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FourbrineHarness.h"
#include "support/effect/EffectWorld.h"

using fb_bundle::in_units;
using fb_bundle::RATE;
using zolt::fxh::Form;

namespace {

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  return fb_bundle::open_world(form, form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE);
}

// The VST 2 world with factory program prog picked, or the default state (AU, or prog < 0).
std::unique_ptr<zolt::fxh::World> world_with_program(Form form, int prog) {
  auto world = open_world(form);
  if (prog >= 0) {
    EXPECT_TRUE(world->set_program(prog)) << prog;
  }
  return world;
}

}  // namespace

// Each factory program through the VST host, and the Audio Unit's defaults, against the stored
// figures (fb_bundle::expect_factory_programs_golden).
// After an intended change of sound, write them again with
//   FOURBRINE_GOLDEN_WRITE=1 build/test/plugins/fourbrine/bundle/test_fourbrine_bundle --gtest_filter='FourbrineHarness.*Golden*'
TEST(FourbrineHarness, EveryFactoryProgramThroughTheHostIsGolden) {
  fb_bundle::expect_factory_programs_golden([] { return open_world(Form::VST2); }, [] { return open_world(Form::AU); },
                                            FOURBRINE_GOLDEN_DIR, "FOURBRINE_GOLDEN_WRITE");
}

// After its first block the render call allocates nothing, in blocks of 64 and 512 with an
// automation of a band's cutoff, a drive and the output level before each: the default state
// on both forms, and each of a few factory programs on the VST.
TEST(FourbrineHarness, TheRenderAllocatesNothingAfterTheFirstBlock) {
  struct Case {
    Form form;
    int prog;
  };
  for (const Case c : {Case{Form::AU, -1}, Case{Form::VST2, -1}, Case{Form::VST2, 2}, Case{Form::VST2, 5}, Case{Form::VST2, 7}}) {
    SCOPED_TRACE(std::string(zolt::fxh::form_name(c.form)) + " program " + std::to_string(c.prog));
    auto world = world_with_program(c.form, c.prog);
    ASSERT_NE(world, nullptr);
    fb_bundle::expect_render_allocates_nothing(*world);
  }
}

// The editor open through the host: once its timers have run for a while, the ticks of the
// host's event loop allocate nothing, with the audio rendering in between.
TEST(FourbrineHarness, TheEditorsTicksAllocateNothingAfterOpening) {
  for (Form form : zolt::fxh::FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    ASSERT_NE(world, nullptr);
    fb_bundle::expect_editor_ticks_allocate_nothing(*world);
  }
}

// The default state's level at 200 Hz is the low-pass's gain compensation: its output gain is
// 100^(0.25 (fatness - 1) resonance), -1.25 dB at the default fatness 0.5 and resonance 0.25
// (the resonant section adds +0.014 dB so far below 4 kHz: -1.236 dB). Fatness 1 or resonance 0
// give the band's unity gain back (within that +0.014 dB).
TEST(FourbrineHarness, TheDefaultLevelIsTheLowPasssGainCompensation) {
  constexpr double LEVEL = 0.1;
  constexpr int FATNESS = 260, RESONANCE = 275;
  struct Case {
    int index;   // the band 1 filter parameter moved, or -1
    float norm;  // to this normalised value
    double want_db;
  };
  for (Form form : zolt::fxh::FORMS) {
    for (const Case c : {Case{-1, 0, -1.236}, Case{FATNESS, 1.0f, 0.014}, Case{RESONANCE, 0.0f, 0.0}}) {
      SCOPED_TRACE(std::string(zolt::fxh::form_name(form)) + " parameter " + std::to_string(c.index));
      auto world = open_world(form);
      if (c.index >= 0) {
        const zolt::fxh::Param p = world->params().at(std::size_t(c.index));
        ASSERT_TRUE(world->set_param(p, in_units(p, c.norm)));
      }
      world->use_input().set_sine(200, LEVEL, RATE);
      const zolt::fxh::Channels out = world->render(32768, 512);
      for (const std::vector<float>& chn : out) {
        EXPECT_NEAR(zolt::fxh::db(zolt::fxh::rms(chn, 16384) / (LEVEL / std::sqrt(2.0))), c.want_db, 0.02);
      }
    }
  }
}
