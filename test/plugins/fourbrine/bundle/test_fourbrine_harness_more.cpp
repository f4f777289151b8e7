// Fourbrine through the effect test harness, further: a golden render of every factory program
// as a VST 2 host picks it, the render call of both forms allocating nothing after its first
// block (default state and a busy program, with automation), and the open editor's timers, run
// by the host's event loop, allocating nothing after they first ran.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/AllocCounter.h"
#include "support/GoldenFigures.h"
#include "support/effect/EffectWorld.h"

using zolt::fxh::Form;

namespace {

constexpr double RATE = 44100;
constexpr int NBR_PROGRAMS = 8;

std::unique_ptr<zolt::fxh::World> open_world(Form form) {
  auto world = zolt::fxh::make_world(form);
  zolt::fxh::Setup s;
  s.bundle = form == Form::AU ? FOURBRINE_AU_BUNDLE : FOURBRINE_VST_BUNDLE;
  s.rate = RATE;
  std::string err;
  EXPECT_TRUE(world->open(s, err)) << err;
  return world;
}

float in_units(const zolt::fxh::Param& p, float norm) { return p.min_value + norm * (p.max_value - p.min_value); }

// The VST 2 world with factory program prog picked, or the default state (AU, or prog < 0).
std::unique_ptr<zolt::fxh::World> world_with_program(Form form, int prog) {
  auto world = open_world(form);
  if (prog >= 0) {
    EXPECT_TRUE(world->set_program(prog)) << prog;
  }
  return world;
}

}  // namespace

// Each factory program, picked through effSetProgram before the first block, turns a 440 Hz
// sine at 0.5 into figures (RMS over windows of 1200 frames per channel, then the peaks) that
// match the stored ones within 1e-4 relative + 1e-7. Program 0 is the default state, so the
// Audio Unit form (which lists no factory presets) gives the same figures from its defaults.
// After an intended change of sound, write them again with
//   FOURBRINE_GOLDEN_WRITE=1 build/test/plugins/fourbrine/bundle/test_fourbrine_bundle --gtest_filter='FourbrineHarness.*Golden*'
TEST(FourbrineHarness, EveryFactoryProgramThroughTheHostIsGolden) {
  auto render = [](zolt::fxh::World& world) {
    world.use_input().set_sine(440, 0.5, RATE);
    return zolt::fxh::window_figures(world.render(12000, 256), 1200);
  };
  ASSERT_EQ(open_world(Form::VST2)->get_nbr_programs(), NBR_PROGRAMS);
  std::vector<std::vector<double>> all;
  for (int prog = 0; prog < NBR_PROGRAMS; ++prog) {
    SCOPED_TRACE(prog);
    auto world = world_with_program(Form::VST2, prog);
    const std::vector<double> figures = render(*world);
    for (double v : figures) ASSERT_TRUE(std::isfinite(v));
    zolt::test::expect_golden_figures(std::string(FOURBRINE_GOLDEN_DIR) + "/host_program_" + std::to_string(prog) + ".txt",
                                      figures, 1e-4, 1e-7, "FOURBRINE_GOLDEN_WRITE",
                                      "Fourbrine VST factory program " + std::to_string(prog) +
                                          " through the host, 440 Hz at 0.5, 44.1 kHz, blocks of 256");
    all.push_back(figures);
  }
  int distinct = 0;
  for (std::size_t k = 1; k < all.size(); ++k) distinct += all[k] != all[0];
  EXPECT_GE(distinct, 4) << "the programs should not all sound alike";
  auto au = open_world(Form::AU);
  const std::vector<double> au_figures = render(*au);
  ASSERT_EQ(au_figures.size(), all[0].size());
  for (std::size_t i = 0; i < au_figures.size(); ++i) EXPECT_NEAR(au_figures[i], all[0][i], 1e-6) << i;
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
    world->use_input().set_noise(5, 0.5);
    ASSERT_TRUE(world->block(512));
    const std::vector<zolt::fxh::Param> params = world->params();
    for (int b = 0; b < 24; ++b) {
      const float f = 0.3f + 0.02f * float(b);
      for (int i : {245, 275, 22}) ASSERT_TRUE(world->set_param(params[std::size_t(i)], in_units(params[std::size_t(i)], f), b % 7));
      zolt::test::AllocCounter count;
      ASSERT_TRUE(world->block(b % 2 == 0 ? 64 : 512));
      EXPECT_EQ(count.count(), 0) << "block " << b;
    }
    EXPECT_GT(zolt::fxh::rms(world->out(0), 64), 1e-4);
  }
}

// The editor open through the host: once its timers have run for a while, the ticks of the
// host's event loop (meters, scopes, LEDs, the routing timer) allocate nothing, with the audio
// rendering in between.
TEST(FourbrineHarness, TheEditorsTicksAllocateNothingAfterOpening) {
  for (Form form : zolt::fxh::FORMS) {
    SCOPED_TRACE(zolt::fxh::form_name(form));
    auto world = open_world(form);
    std::string err;
    ASSERT_TRUE(world->open_editor(err)) << err;
    world->use_input().set_sine(200, 0.3, RATE);
    for (int k = 0; k < 20; ++k) {
      ASSERT_TRUE(world->block(512));
      world->pump(0.05);
    }
    for (int k = 0; k < 20; ++k) {
      ASSERT_TRUE(world->block(512));
      zolt::test::AllocCounter count;
      world->pump(0.05);
      EXPECT_EQ(count.count(), 0) << "tick " << k;
    }
    world->close_editor();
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
