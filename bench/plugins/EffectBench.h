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

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "BenchInTempHome.h"
#include "support/effect/EffectWorld.h"

namespace zolt_bench {

// The system's plug-in beside every effect (Debian's dpf-plugins-vst).
inline constexpr const char PEER_NAME[] = "3BandEQ";
inline constexpr const char PEER_SO[] = "/usr/lib/vst/3BandEQ-vst.so";

// A parameter, by index or by name, and its position as a fraction of its range in the form's
// units (on the VST 2 road, the value itself): the same sound on both roads whatever units the
// form gives its parameters, and by name whatever order.
struct EffectBenchSetting {
  EffectBenchSetting(int index_, float fraction_) : index(index_), fraction(fraction_) {}
  EffectBenchSetting(std::string name_, float fraction_) : name(std::move(name_)), fraction(fraction_) {}
  int index = -1;
  std::string name;  // when not empty, the parameter of that name
  float fraction = 0;
};

// What an effect's run sets before it is timed, and the plug-in of the system beside it.
struct EffectBenchOptions {
  // The factory program picked first, as a host picks one (-1: none); on a road whose world has
  // no programs the run stops with an error.
  int program = -1;
  // Set in their order.
  std::vector<EffectBenchSetting> settings;
  // Parameter index that takes the default value of another index, after the settings.
  std::vector<std::pair<int, int>> copies;
  // MIDI notes started (channel 1, velocity 100) before the timing, held through it.
  std::vector<int> notes;
  // A GUI script run in the editor after the settings (an editor setting such as a menu entry).
  std::string gui_script;
  std::string peer_name = PEER_NAME;
  std::string peer_so = PEER_SO;
};

inline void bench_effect_world(benchmark::State& state, zolt::fxh::Form form, const std::string& bundle,
                               const std::vector<EffectBenchSetting>& settings = {},
                               const std::vector<std::pair<int, int>>& copies = {},
                               const std::vector<int>& notes = {}, int program = -1,
                               const std::string& gui_script = {}) {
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
  if (program >= 0 && !world->set_program(program)) {
    state.SkipWithError("the program was refused");
    return;
  }
  if (!settings.empty() || !copies.empty()) {
    const std::vector<zolt::fxh::Param> params = world->params();
    const auto valid = [&](int index) { return index >= 0 && index < int(params.size()); };
    for (const EffectBenchSetting& s : settings) {
      const auto named = std::find_if(params.begin(), params.end(), [&](const zolt::fxh::Param& q) { return q.name == s.name; });
      const zolt::fxh::Param* p = s.name.empty() ? (valid(s.index) ? &params[std::size_t(s.index)] : nullptr)
                                                 : (named != params.end() ? &*named : nullptr);
      if (p == nullptr || !world->set_param(*p, p->min_value + s.fraction * (p->max_value - p->min_value))) {
        state.SkipWithError(s.name.empty() ? "a setting was refused" : ("the setting of " + s.name + " was refused").c_str());
        return;
      }
    }
    for (const auto& [dst, src] : copies) {
      if (!valid(dst) || !valid(src) ||
          !world->set_param(params[std::size_t(dst)], params[std::size_t(src)].default_value)) {
        state.SkipWithError("a setting was refused");
        return;
      }
    }
  }
  if (!gui_script.empty() && !world->run_gui_script(gui_script, err)) {
    state.SkipWithError(("the GUI script failed: " + err).c_str());
    return;
  }
  for (int note : notes) {
    if (!world->midi(0x90, uint8_t(note), 100)) {
      state.SkipWithError("a note was refused");
      return;
    }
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

// name/AU, name/VST2 and the peer, each at blocks of 64 and 512; an empty bundle leaves its
// road out. The settings and notes go to the effect, not to the peer.
inline void register_effect(const std::string& name, const std::string& au_bundle, const std::string& vst_bundle,
                            const EffectBenchOptions& options = {}) {
  const struct {
    std::string label;
    zolt::fxh::Form form;
    std::string bundle;
    std::vector<EffectBenchSetting> settings;
    std::vector<std::pair<int, int>> copies;
    std::vector<int> notes;
    int program;
    std::string gui_script;
  } roads[] = {{name + "/AU", zolt::fxh::Form::AU, au_bundle, options.settings, options.copies, options.notes, options.program,
                options.gui_script},
               {name + "/VST2", zolt::fxh::Form::VST2, vst_bundle, options.settings, options.copies, options.notes,
                options.program, options.gui_script},
               {options.peer_name + "/VST2", zolt::fxh::Form::VST2, options.peer_so, {}, {}, {}, -1, {}}};
  for (const auto& r : roads) {
    if (r.bundle.empty()) continue;
    benchmark::RegisterBenchmark(r.label.c_str(), bench_effect_world, r.form, r.bundle, r.settings, r.copies,
                                 r.notes, r.program, r.gui_script)
        ->ArgName("block")
        ->Arg(64)
        ->Arg(512);
  }
}

// A factory program on both roads (name/AU, name/VST2, blocks of 64 and 512): the VST 2 road
// picks it as a host does; an Audio Unit that lists no factory presets is given the program's
// parameter values, read from a VST 2 instance when the run starts.
inline void register_program(const std::string& name, const std::string& au_bundle, const std::string& vst_bundle,
                             int program) {
  EffectBenchOptions vst;
  vst.program = program;
  vst.peer_so.clear();
  register_effect(name, "", vst_bundle, vst);
  if (au_bundle.empty()) return;
  benchmark::RegisterBenchmark((name + "/AU").c_str(), [=](benchmark::State& state) {
    auto v = zolt::fxh::make_world(zolt::fxh::Form::VST2);
    std::string err;
    if (!v->open({.bundle = vst_bundle}, err) || !v->set_program(program)) {
      state.SkipWithError(("the program cannot be read: " + err).c_str());
      return;
    }
    std::vector<EffectBenchSetting> settings;
    const std::vector<zolt::fxh::Param> params = v->params();
    for (std::size_t i = 0; i < params.size(); ++i) settings.emplace_back(int(i), v->get_param(params[i]));
    v.reset();
    bench_effect_world(state, zolt::fxh::Form::AU, au_bundle, settings);
  })->ArgName("block")->Arg(64)->Arg(512);
}

}  // namespace zolt_bench
