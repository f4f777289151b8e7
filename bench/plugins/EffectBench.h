// The render speed of an effect, through the effect test harness's worlds: one stereo instance
// at 44.1 kHz fed with noise, host blocks of 64 and 512 frames, through the Audio Unit and the
// VST 2 road, beside a plug-in of the system through the same VST 2 road in the same run.
// Counter x_realtime: seconds of audio rendered per second of the core.
//
//   int main(int argc, char** argv) {
//     zolt_bench::register_effect("Myfx", MYFX_BUNDLE, MYFX_VST_BUNDLE);
//     return zolt_bench::run_in_temp_home(argc, argv, "bench_myfx");
//   }
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "BenchInTempHome.h"
#include "support/effect/EffectWorld.h"

namespace zolt_bench {

// The system's plug-in beside every effect (Debian's dpf-plugins-vst).
inline constexpr const char PEER_NAME[] = "3BandEQ";
inline constexpr const char PEER_SO[] = "/usr/lib/vst/3BandEQ-vst.so";

inline void bench_effect_world(benchmark::State& state, zolt::fxh::Form form, const std::string& bundle) {
  const int block = int(state.range(0));
  auto world = zolt::fxh::make_world(form);
  zolt::fxh::Setup setup;
  setup.bundle = bundle;
  setup.rate = 44100;
  setup.max_block = block;
  std::string err;
  if (!world->open(setup, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  world->use_input().set_noise(1, 0.5);
  world->render(44100 / 4, block);  // what the opening left to do is done
  for (auto _ : state) {
    world->block(block);
    benchmark::DoNotOptimize(world->out(0)[0]);
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()) * double(block) / 44100.0, benchmark::Counter::kIsRate);
}

// name/AU, name/VST2 and the peer, each at blocks of 64 and 512.
inline void register_effect(const std::string& name, const std::string& au_bundle, const std::string& vst_bundle) {
  const struct {
    std::string label;
    zolt::fxh::Form form;
    std::string bundle;
  } roads[] = {{name + "/AU", zolt::fxh::Form::AU, au_bundle},
               {name + "/VST2", zolt::fxh::Form::VST2, vst_bundle},
               {std::string(PEER_NAME) + "/VST2", zolt::fxh::Form::VST2, PEER_SO}};
  for (const auto& r : roads) {
    benchmark::RegisterBenchmark(r.label.c_str(), bench_effect_world, r.form, r.bundle)
        ->ArgName("block")
        ->Arg(64)
        ->Arg(512);
  }
}

}  // namespace zolt_bench
