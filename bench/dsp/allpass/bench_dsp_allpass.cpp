// Per-sample cost of the four-band all-pass split and combine, of the four-times interpolator
// followed by two two-times decimators, and of the 90-degree phase pair.

#include "dsp/AllPassS1p.h"
#include "dsp/AllPassS2p.h"
#include "dsp/BandSplitAllPassPair.h"
#include "dsp/Downsampler2x.h"
#include "dsp/FilterBankAllPassPair.h"
#include "dsp/FilterCascadeIdOdd.h"
#include "dsp/Phase90Iir.h"
#include "dsp/PolyphaseIir2Designer.h"
#include "dsp/Upsampler4x.h"

#include <benchmark/benchmark.h>

#include "../BenchNoise.h"

#include <cstdint>
#include <vector>

namespace {

typedef dsp::FilterCascadeIdOdd<dsp::AllPassS1p, dsp::AllPassS2p, 1> Path0;
typedef dsp::BandSplitAllPassPair<Path0, dsp::AllPassS2p> Split;
typedef dsp::FilterBankAllPassPair<Split> Bank;

using benchdsp::noise;

void design_path_0(Path0& p, float f0) {
  p.use_filter_2p(0).set_freq(f0);
  p.use_filter_2p(0).set_damping(0.61804f);
  p.use_filter_2p(0).transform_s_to_z();
  p.use_filter_1p().set_freq(f0);
  p.use_filter_1p().transform_s_to_z();
}

void BM_FourBandSplitCombine(benchmark::State& state) {
  const long n = state.range(0);
  Bank bank;
  const float freqs[3] = {200.0f, 1000.0f, 5000.0f};
  for (int k = 0; k < 3; ++k) {
    Split& s = bank.use_split(k);
    design_path_0(s.use_path_0(), freqs[k]);
    design_path_0(s.use_comp(), freqs[k]);
    s.use_path_1().set_freq(freqs[k]);
    s.use_path_1().set_damping(1.6180401f);
    s.use_path_1().transform_s_to_z();
  }
  bank.clear_buffers();
  bank.set_nbr_bands(4);
  std::vector<std::vector<float>> bands(4, std::vector<float>(size_t(n)));
  for (int b = 0; b < 4; ++b) {
    bank.set_band_ptr(b, bands[size_t(b)].data());
  }
  const auto x = noise(n);
  std::vector<float> y(static_cast<size_t>(n));
  for (auto _ : state) {
    bank.split_block(x.data(), n);
    bank.combine_block(y.data(), n);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);  // items = samples
}
BENCHMARK(BM_FourBandSplitCombine)->Arg(64)->Arg(256);

void BM_Up4xDown2xTwice(benchmark::State& state) {
  const long n = state.range(0);
  std::vector<double> wide, narrow;
  dsp::PolyphaseIir2Designer::compute_coefs(wide, 69.0, 0.2);
  dsp::PolyphaseIir2Designer::compute_coefs(narrow, 69.0, 0.01);
  dsp::Upsampler4x<3, 8> up;
  up.use_stage_2x_4x().set_coefs(wide);
  up.use_stage_1x_2x().set_coefs(narrow);
  dsp::Downsampler2x<3> down_4x_2x;
  dsp::Downsampler2x<8> down_2x_1x;
  down_4x_2x.set_coefs(wide);
  down_2x_1x.set_coefs(narrow);
  const auto x = noise(n);
  std::vector<float> y4(static_cast<size_t>(n * 4)), y2(static_cast<size_t>(n * 2)),
      y(static_cast<size_t>(n));
  for (auto _ : state) {
    up.process_block(y4.data(), x.data(), n);
    down_4x_2x.process_block(y2.data(), y4.data(), n * 2);
    down_2x_1x.process_block(y.data(), y2.data(), n);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);  // items = base-rate samples
}
BENCHMARK(BM_Up4xDown2xTwice)->Arg(64)->Arg(256);

void BM_Phase90Iir8(benchmark::State& state) {
  const long n = state.range(0);
  std::vector<double> c;
  dsp::PolyphaseIir2Designer::compute_coefs(c, 40.0, 0.001);
  dsp::Phase90Iir<8> ph;
  ph.set_coefs(c);
  const auto x = noise(n);
  std::vector<float> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
  for (auto _ : state) {
    for (long i = 0; i < n; ++i) {
      ph.process_sample(a[size_t(i)], b[size_t(i)], x[size_t(i)]);
    }
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);  // items = samples
}
BENCHMARK(BM_Phase90Iir8)->Arg(64)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
