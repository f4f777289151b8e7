// Times real time ("x_real_time": seconds of audio per second of render) of VST 2 plug-ins
// through their entry, with n notes held, in blocks of b frames: the test product, the
// instrument and the system's Nekobi in one run of one host.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tools/zolt_host/Vst2Host.h"

namespace {

void run(benchmark::State& state, const char* path) {
  if (::access(path, R_OK) != 0) {
    state.SkipWithError("plug-in missing");
    return;
  }
  const int nbr_notes = int(state.range(0));
  const int block = int(state.range(1));
  const double rate = 48000;
  zolt::host::Vst2Host host;
  std::string err;
  if (!host.load(path, err) || !host.open(rate, block, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  // A first block without notes: an instrument takes in the program loaded at opening there.
  host.render(block, block, {}, 0, 0, [](const float* const*, int) { return true; });
  std::vector<zolt::host::MidiEvent> notes;
  for (int n = 0; n < nbr_notes; ++n) notes.push_back({0, 0x90, uint8_t(36 + n * 2 % 60), 100});
  const long frames = long(rate) / 4;
  bool first = true;
  for (auto _ : state) {
    host.render(frames, block, first ? notes : std::vector<zolt::host::MidiEvent>(), 0, 0,
                [](const float* const*, int) { return true; });
    first = false;
  }
  state.counters["x_real_time"] = benchmark::Counter(double(frames) / rate * double(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}

void Args(benchmark::internal::Benchmark* b) {
  for (int notes : {1, 8, 32}) {
    for (int block : {64, 512}) b->Args({notes, block});
  }
}

}  // namespace

BENCHMARK_CAPTURE(run, Testtone, ZOLT_TEST_VST_BUNDLE)->Apply(Args)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, Synquell, ZOLT_SYNQUELL_VST_BUNDLE)->Apply(Args)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, Nekobi, "/usr/lib/vst/Nekobi-vst.so")->Apply(Args)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
