// Time per sample of the distortion algorithms, each run plain on 128-sample
// blocks of a driven sine, of the hip-hop pair and the low-pass waveshaper, of the soft clipper
// inside the "3x" tube wrapper and inside the "Odd" frequency-shift wrapper, and of the interpolating wrapper idle (block path) and ramping
// (a parameter change before every block, so each block is per-sample). Then every type 1..111
// as the factory builds it, at 44.1 kHz on 128-sample blocks and at 4 x 44.1 kHz on 512-sample
// blocks (names "Type/<rate>/<number> <name>"), and the band distortion stage in stereo, steady
// and crossfading on every block. The counter ns_per_spl gives the figure.

#include "grindace/BandDistoModule.h"
#include "grindace/DistType.h"
#include "grindace/DistoFactory.h"
#include "grindace/DistoDspAccum.h"
#include "grindace/DistoDspAttract.h"
#include "grindace/DistoDspBitCrush.h"
#include "grindace/DistoDspBounce.h"
#include "grindace/DistoDspBram.h"
#include "grindace/DistoDspChastityBelt.h"
#include "grindace/DistoDspCircleWshp.h"
#include "grindace/DistoDspClick.h"
#include "grindace/DistoDspDecim.h"
#include "grindace/DistoDspFractal.h"
#include "grindace/DistoDspFreezer.h"
#include "grindace/DistoDspHole.h"
#include "grindace/DistoDspJellyfish.h"
#include "grindace/DistoDspLimiter.h"
#include "grindace/DistoDspRandWalk.h"
#include "grindace/DistoDspSuspenderBelt.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspZippy.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspCube.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspHardClip.h"
#include "grindace/DistoDspHip.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspSlewRate.h"
#include "grindace/DistoDspSquare.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoDspWshpLp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/WshpTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace DistType;

constexpr long BLOCK = 128;

std::vector<float> drive() {
  std::vector<float> x(static_cast<size_t>(BLOCK * 64));
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = 0.8f * std::sin(0.0131f * float(i)) + 0.1f * std::sin(0.37f * float(i));
  }
  return x;
}

void count(benchmark::State& state, long spl_per_iter) {
  state.SetItemsProcessed(state.iterations() * spl_per_iter);
  state.counters["ns_per_spl"] = benchmark::Counter(double(state.iterations() * spl_per_iter) * 1e-9,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Blocks of len samples of the drive through d; before each block, prepare(d).
template <class D, class P>
void run_blocks(benchmark::State& state, D& d, long len, P prepare) {
  const auto x = drive();
  std::vector<float> y(static_cast<size_t>(len));
  size_t pos = 0;
  for (auto _ : state) {
    prepare(d);
    d.process_block(y.data(), x.data() + pos, len);
    pos = (pos + size_t(len)) % x.size();
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  count(state, len);
}

template <class D>
void BM_Algo(benchmark::State& state) {
  D d;
  d.set_sample_freq(44100);
  d.set_bias(0.1f);
  d.set_additional_parameter(0.3f);
  d.set_pre_gain(6);
  d.update();
  run_blocks(state, d, BLOCK, [](D&) {});
}

BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<32, FncTubeLog>>)->Name("SoftClip");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<128, FncTubeInv>>)->Name("Harder");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<64, FncTubeAtan>>)->Name("Stronger");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<12, FncTubeDizi>>)->Name("Crest");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<12, FncTubeAsym1>>)->Name("Hollowed");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<12, FncTubeAsym3>>)->Name("Lopsided");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<32, FncDizi1>>)->Name("Sastrugi");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<4, FncPunch>>)->Name("Puncher");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspHardClip<WshpTable<15, FncTubeAsym2>>)->Name("Antipole");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspHardClip<WshpTable<32, FuncLowDist>>)->Name("RottenLuck");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<32, FuncLowDist>>)->Name("Vacuum");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspCube<WshpTable<64, FncTubeAtan>>)->Name("Cubic");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshp<WshpTable<32, FuncAbs>>)->Name("Rectifier");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspSquare<WshpTable<64, FncTubeAtan>>)->Name("Squared");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspSlewRate<DistoDspSlewRateNoWshp>)->Name("Slew1");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspSlewRate<WshpTable<64, FncTubeAtan>>)->Name("Slew2");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspAccum)->Name("Accumulator");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspAttract)->Name("Attractor");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspBitCrush)->Name("Bitcrush");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspBounce)->Name("Bounce");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspBram)->Name("SmartE");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspChastityBelt)->Name("ChastityBelt");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspCircleWshp)->Name("NoizE");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspClick)->Name("Clicks");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspDecim)->Name("Decimator");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspFractal)->Name("Fractal");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspFreezer)->Name("Freezer");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspHole)->Name("Hole");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspJellyfish)->Name("Jellyfish");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspLimiter)->Name("Porridge");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspRandWalk)->Name("RandomWalk");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspSuspenderBelt)->Name("SuspenderBelt");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspValve)->Name("Valve");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspZippy)->Name("Zippy");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspHip<false>)->Name("Hip");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspHip<true>)->Name("Hop");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspWshpLp<WshpTable<12, FncTubeAsym3>>)->Name("AngryMouse");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspAmpTubeSim<DistoDspWshp<WshpTable<32, FncTubeLog>>>)->Name("3x/SoftClip");
BENCHMARK_TEMPLATE(BM_Algo, DistoDspFreqShift2<DistoDspWshp<WshpTable<32, FncTubeLog>>>)->Name("Odd/SoftClip");

using SoftClipType = DistoDspInterpolator<DistoDspWshp<WshpTable<32, FncTubeLog>>,
                                          DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>>;

void BM_InterpolatorIdle(benchmark::State& state) {
  SoftClipType d;
  d.set_pre_gain(6);
  d.update();
  std::vector<float> y(static_cast<size_t>(BLOCK));
  d.process_block(y.data(), BLOCK);  // the ramp is over
  run_blocks(state, d, BLOCK, [](SoftClipType&) {});
}
BENCHMARK(BM_InterpolatorIdle)->Name("Interpolator/idle");

// A new pre-gain before every 64-sample block: every sample takes the ramp path.
void BM_InterpolatorRamping(benchmark::State& state) {
  SoftClipType d;
  bool up = false;
  run_blocks(state, d, SoftClipType::RAMP_LEN, [&up](SoftClipType& t) {
    t.set_pre_gain(up ? 8.0f : 4.0f);
    up = !up;
    t.update();
  });
}
BENCHMARK(BM_InterpolatorRamping)->Name("Interpolator/ramping");

void BM_Type(benchmark::State& state, int type, float fs, long len) {
  DistoPair pair;
  DistoFactory::use_instance().create_gain_mapped_disto(pair, type);
  DistoDspInterface& d = *pair[0];
  d.set_sample_freq(fs);
  d.set_bias(0.1f);
  d.set_additional_parameter(0.3f);
  d.set_pre_gain(6);
  d.update();
  std::vector<float> y(static_cast<size_t>(len));
  d.process_block(y.data(), len);  // past the parameter ramp
  run_blocks(state, d, len, [](DistoDspInterface&) {});
}

// The stage at 44.1 kHz on stereo 128-sample blocks of type "Soft Clip"; fading: every block
// runs a crossfade between "Soft Clip" and "Harder" (two pairs and the mixing).
void BM_BandStage(benchmark::State& state, bool fading) {
  auto buf = std::make_unique<WorkBufArray>();
  BandDistoModule mod;
  mod.init(buf.get());
  mod.set_sample_freq(44100);
  mod.set_pre_gain(6);
  const auto x = drive();
  std::vector<float> l(static_cast<size_t>(BLOCK)), r(static_cast<size_t>(BLOCK));
  int type = 2;
  mod.set_dist_type(type);
  for (int i = 0; i < 64; ++i) {  // past the first fade and the glide
    mod.tick(BLOCK);
    mod.process_block_stereo(l.data(), r.data(), BLOCK);
  }
  size_t pos = 0;
  for (auto _ : state) {
    if (fading && mod.get_fade_count() == 0) {
      type = 5 - type;
      mod.set_dist_type(type);
    }
    mod.tick(BLOCK);
    std::copy(x.begin() + long(pos), x.begin() + long(pos) + BLOCK, l.begin());
    std::copy(x.begin() + long(pos), x.begin() + long(pos) + BLOCK, r.begin());
    mod.process_block_stereo(l.data(), r.data(), BLOCK);
    pos = (pos + size_t(BLOCK)) % x.size();
    benchmark::DoNotOptimize(l.data());
    benchmark::DoNotOptimize(r.data());
    benchmark::ClobberMemory();
  }
  count(state, BLOCK);
}

}  // namespace

int main(int argc, char** argv) {
  for (int t = 1; t < DistType::NBR_TYPES; ++t) {
    char num[8];
    std::snprintf(num, sizeof(num), "%03d ", t);
    const std::string name = std::string(num) + DistType::_type_name_0_arr[t];
    benchmark::RegisterBenchmark(("Type/44k/" + name).c_str(), BM_Type, t, 44100.0f, BLOCK);
    benchmark::RegisterBenchmark(("Type/4x44k/" + name).c_str(), BM_Type, t, 4 * 44100.0f, 4 * BLOCK);
  }
  benchmark::RegisterBenchmark("BandStage/steady", BM_BandStage, false);
  benchmark::RegisterBenchmark("BandStage/crossfading", BM_BandStage, true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
