// The effect's whole DSP object at 44.1 kHz in stereo on one core, as the host drives it, on the
// built factory bank: the default program; four bands (splits 200, 1000, 5000 Hz) of plain
// types; four bands of "3x" and "Odd" types with High Quality (4x oversampling). Host blocks
// of 64 and 512 frames. The counter x_realtime gives the seconds of audio rendered per second
// of the core; the case's name says program:0|1|2 and block:64|512.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../../test/plugins/grindace/GrindaceDspRig.h"

namespace {

// Band parameter offsets: distortion gain and type.
constexpr int B_AMOUNT = 2;
constexpr int B_TYPE = 3;

void setup_program(grtest::Rig& rig, int program) {
  if (program == 0) return;
  const double splits[3] = {200, 1000, 5000};
  for (int i = 0; i < 3; ++i) rig.set(GrindaceDsp::Param_SPLIT_0 + i, splits[i]);
  // Slots: plain Stronger, Cubic, Porridge, SmartE; then the same in the "3x" and "Odd" families.
  const int plain[4] = {4, 16, 1, 9};
  const int fancy[4] = {50 + 4, 50 + 16, 100 + 1, 100 + 9};
  for (int b = 0; b < 4; ++b) {
    const int base = GrindaceDsp::Param_BAND_BASE + GrindaceDsp::Param_BAND_STRIDE * b;
    rig.set(base + B_TYPE, program == 1 ? plain[b] : fancy[b]);
    rig.set(base + B_AMOUNT, 10);
  }
  rig.dsp->notify_oversampling(program == 2);
}

void BM_GrindaceDsp(benchmark::State& state) {
  const int program = int(state.range(0));
  const long block = long(state.range(1));
  grtest::Rig rig(grtest::FS);
  if (rig.init_result != 0) {
    state.SkipWithError(("init failed with " + std::to_string(rig.init_result)).c_str());
    return;
  }
  setup_program(rig, program);
  const size_t n = size_t(block);
  std::vector<float> l(n), r(n), ol(n), orr(n);
  for (long i = 0; i < block; ++i) {
    l[size_t(i)] = float(0.3 * std::sin(0.0627 * double(i)) + 0.1 * std::sin(0.391 * double(i)));
    r[size_t(i)] = float(0.3 * std::sin(0.0531 * double(i)));
  }
  float* out[2] = {ol.data(), orr.data()};
  const float* in[2] = {l.data(), r.data()};
  for (int k = 0; k < 64; ++k) rig.itf().do_process_replacing(out, in, block, false);  // settle
  for (auto _ : state) {
    rig.itf().do_process_replacing(out, in, block, false);
    benchmark::DoNotOptimize(ol.data());
  }
  const double audio_s = double(state.iterations()) * double(block) / grtest::FS;
  state.counters["x_realtime"] = benchmark::Counter(audio_s, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_GrindaceDsp)->ArgNames({"program", "block"})->ArgsProduct({{0, 1, 2}, {64, 512}});

}  // namespace

BENCHMARK_MAIN();
