#pragma once
// The multi-band effect's harness checks shared by the tests of both editions' bundles: a world
// opened on a bundle, the golden renders of the factory programs through the host, the
// validation run's options, the render and the open editor's ticks without an allocation, and
// the scopes' screens that screenshots leave out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocCounter.h"
#include "support/EditorShots.h"
#include "support/GoldenFigures.h"
#include "support/effect/EffectWorld.h"
#include "support/effect/Validation.h"

namespace fb_bundle {

constexpr double RATE = 44100;
constexpr int NBR_PARAMS = 608;
constexpr int NBR_PROGRAMS = 8;

inline float in_units(const zolt::fxh::Param& p, float norm) { return p.min_value + norm * (p.max_value - p.min_value); }

inline std::unique_ptr<zolt::fxh::World> open_world(zolt::fxh::Form form, const std::string& bundle, double rate = RATE) {
  auto world = zolt::fxh::make_world(form);
  zolt::fxh::Setup s;
  s.bundle = bundle;
  s.rate = rate;
  std::string err;
  if (!world->open(s, err)) {
    ADD_FAILURE() << bundle << ": " << err;
    return nullptr;
  }
  return world;
}

using OpenWorld = std::function<std::unique_ptr<zolt::fxh::World>()>;

// Each factory program, picked through effSetProgram before the first block, turns a 440 Hz
// sine at 0.5 into figures (RMS over windows of 1200 frames per channel, then the peaks) that
// match the stored host_program_<n>.txt within 1e-4 relative + 1e-7. Program 0 is the default
// state, so the Audio Unit form (which lists no factory presets) gives the same figures from
// its defaults. write_switch names the variable that writes the files instead.
inline void expect_factory_programs_golden(const OpenWorld& open_vst, const OpenWorld& open_au, const std::string& golden_dir,
                                           const char* write_switch) {
  auto render = [](zolt::fxh::World& world) {
    world.use_input().set_sine(440, 0.5, RATE);
    return zolt::fxh::window_figures(world.render(12000, 256), 1200);
  };
  {
    auto vst = open_vst();
    ASSERT_NE(vst, nullptr);
    ASSERT_EQ(vst->get_nbr_programs(), NBR_PROGRAMS);
  }
  std::vector<std::vector<double>> all;
  for (int prog = 0; prog < NBR_PROGRAMS; ++prog) {
    SCOPED_TRACE(prog);
    auto world = open_vst();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->set_program(prog));
    const std::vector<double> figures = render(*world);
    for (double v : figures) ASSERT_TRUE(std::isfinite(v));
    zolt::test::expect_golden_figures(golden_dir + "/host_program_" + std::to_string(prog) + ".txt", figures, 1e-4, 1e-7,
                                      write_switch,
                                      "Fourbrine VST factory program " + std::to_string(prog) +
                                          " through the host, 440 Hz at 0.5, 44.1 kHz, blocks of 256");
    all.push_back(figures);
  }
  int distinct = 0;
  for (std::size_t k = 1; k < all.size(); ++k) distinct += all[k] != all[0];
  EXPECT_GE(distinct, 4) << "the programs should not all sound alike";
  auto au = open_au();
  ASSERT_NE(au, nullptr);
  const std::vector<double> au_figures = render(*au);
  ASSERT_EQ(au_figures.size(), all[0].size());
  for (std::size_t i = 0; i < au_figures.size(); ++i) EXPECT_NEAR(au_figures[i], all[0][i], 1e-6) << i;
}

// Every band gain, drive and resonance at its top raises the level by far more than +24 dBFS
// on purpose; the bound still catches a runaway.
inline zolt::fxh::ValidationOptions validation_options() {
  zolt::fxh::ValidationOptions o;
  o.bound = 256.0f;
  return o;
}

inline void expect_validation_run(zolt::fxh::Form form, const zolt::fxh::Setup& setup) {
  const zolt::fxh::ValidationOptions o = validation_options();
  const zolt::fxh::Report r = zolt::fxh::run_validation(form, setup, setup.rate, o);
  zolt::fxh::expect_valid(r, o);
  EXPECT_EQ(r.params, NBR_PARAMS);
  EXPECT_EQ(r.params_reaching_both_ends, NBR_PARAMS);
  EXPECT_GT(r.notes, 0);
  EXPECT_GT(r.saved_and_restored, 0);
}

// After the world's first block the render call allocates nothing, in blocks of 64 and 512
// with an automation of a band's cutoff, a drive and the output level before each.
inline void expect_render_allocates_nothing(zolt::fxh::World& world) {
  world.use_input().set_noise(5, 0.5);
  ASSERT_TRUE(world.block(512));
  const std::vector<zolt::fxh::Param> params = world.params();
  for (int b = 0; b < 24; ++b) {
    const float f = 0.3f + 0.02f * float(b);
    for (int i : {245, 275, 22}) ASSERT_TRUE(world.set_param(params[std::size_t(i)], in_units(params[std::size_t(i)], f), b % 7));
    zolt::test::AllocCounter count;
    ASSERT_TRUE(world.block(b % 2 == 0 ? 64 : 512));
    EXPECT_EQ(count.count(), 0) << "block " << b;
  }
  EXPECT_GT(zolt::fxh::rms(world.out(0), 64), 1e-4);
}

// The editor open through the host: once its timers have run for a while, the ticks of the
// host's event loop (meters, scopes, LEDs, the routing timer) allocate nothing, with a sine
// rendering in between.
inline void expect_editor_ticks_allocate_nothing(zolt::fxh::World& world) {
  std::string err;
  ASSERT_TRUE(world.open_editor(err)) << err;
  world.use_input().set_sine(200, 0.3, RATE);
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(world.block(512));
    world.pump(0.05);
  }
  for (int k = 0; k < 20; ++k) {
    ASSERT_TRUE(world.block(512));
    zolt::test::AllocCounter count;
    world.pump(0.05);
    EXPECT_EQ(count.count(), 0) << "tick " << k;
  }
  world.close_editor();
}

// The four scopes' screens in the window, from a skin's geometry (group, then the screen in
// it, for the parameter, LFO, follower and ADSR scopes): their traces run with the clock.
template <class Area>
std::vector<zolt::test::ShotBox> screens_of(const std::vector<std::pair<Area, Area>>& group_and_screen) {
  std::vector<zolt::test::ShotBox> boxes;
  for (const auto& [g, s] : group_and_screen) boxes.push_back({g.x + s.x, g.y + s.y, s.w, s.h});
  return boxes;
}

}  // namespace fb_bundle
