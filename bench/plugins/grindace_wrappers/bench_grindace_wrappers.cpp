// Cost of the two family wrappers of the distortion types at 44.1 kHz, blocks of 64 samples of
// a 1 kHz sine: "3x" (three tube stages) and "Odd" (two frequency shifters) around the soft
// clipper, and the clipper alone for reference. The counter ns_per_spl is the time per sample.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "grindace/DistType.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/WshpTable.h"

namespace {

constexpr float FS = 44100;
constexpr long BLOCK = 64;

using SoftClip = DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>;

template <class D>
void BM_Disto(benchmark::State& state) {
  D disto;
  DistoDspInterface& d = disto;
  d.set_additional_parameter(0.5f);
  d.set_bias(0.5f);
  d.set_pre_gain(4);
  d.set_sample_freq(FS);
  d.update();
  std::vector<float> in(BLOCK * 64);
  for (size_t i = 0; i < in.size(); ++i) {
    in[i] = float(0.5 * std::sin(2 * std::numbers::pi * 1000 * double(i) / FS));
  }
  std::vector<float> out(BLOCK);
  size_t pos = 0;
  for (auto _ : state) {
    d.process_block(out.data(), in.data() + pos, BLOCK);
    pos = (pos + BLOCK) % in.size();
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  const double nbr_spl = double(state.iterations()) * BLOCK;
  state.counters["ns_per_spl"] =
      benchmark::Counter(nbr_spl * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(BM_Disto, SoftClip)->Name("SoftClip");
BENCHMARK_TEMPLATE(BM_Disto, DistoDspAmpTubeSim<SoftClip>)->Name("3x_SoftClip");
BENCHMARK_TEMPLATE(BM_Disto, DistoDspFreqShift2<SoftClip>)->Name("Odd_SoftClip");

}  // namespace

BENCHMARK_MAIN();
