// Per sample: the RMS follower, the gate (opening and closing on bursts) and the band-limited
// sample-and-hold.

#include "dsp/EnvFollowerRms.h"
#include "dsp/Gate.h"
#include "dsp/Interpolator.h"
#include "dsp/SampleAndHold.h"
#include "dsp/WavetablePolyphaseData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

typedef dsp::SampleAndHold<dsp::Interpolator::Linear, dsp::WavetablePolyphaseData<16, 8, float> >
    Hold;

// Noise in bursts: loud and quiet stretches of 2000 samples.
std::vector<float> bursts(long n) {
  std::vector<float> v(static_cast<size_t>(n));
  std::uint32_t s = 1;
  for (long i = 0; i < n; ++i) {
    s = s * 1664525u + 1013904223u;
    const float amp = ((i / 2000) % 2 == 0) ? 0.8f : 0.01f;
    v[size_t(i)] = amp * (float(s >> 8) / float(1 << 24) - 0.5f);
  }
  return v;
}

void BM_EnvFollowerRms(benchmark::State& state) {
  const long n = state.range(0);
  dsp::EnvFollowerRms env;
  const auto x = bursts(n * 16);
  std::vector<float> y(static_cast<size_t>(n));
  long pos = 0;
  for (auto _ : state) {
    env.process_block(y.data(), x.data() + pos, n);
    pos = (pos + n) % (n * 16);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);  // items = samples
}
BENCHMARK(BM_EnvFollowerRms)->Arg(64)->Arg(512);

void BM_GateMul(benchmark::State& state) {
  const long n = state.range(0);
  dsp::Gate gate;
  gate.set_threshold_open(0.1f);
  gate.set_threshold_close(0.03f);
  gate.set_attack_time(0.002f);
  gate.set_release_time(0.01f);
  gate.update();
  gate.clear_buffers();
  const long len = 40000;
  const auto x = bursts(len + n);
  std::vector<float> y(static_cast<size_t>(n));
  long pos = 0;
  for (auto _ : state) {
    std::copy(x.begin() + pos, x.begin() + pos + n, y.begin());
    gate.process_block_mul(y.data(), n);
    pos = (pos + n) % len;
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GateMul)->Arg(64)->Arg(512);

void BM_SampleAndHold(benchmark::State& state) {
  const long n = 512;
  Hold h;
  h.period = float(state.range(0)) / 10.0f;
  const auto x = bursts(n);
  std::vector<float> y(static_cast<size_t>(n));
  for (auto _ : state) {
    std::copy(x.begin(), x.end(), y.begin());
    h.process_block(y.data(), n);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// Periods of 1, 2.1 and 5.3 samples.
BENCHMARK(BM_SampleAndHold)->Arg(10)->Arg(21)->Arg(53);

}  // namespace

BENCHMARK_MAIN();
