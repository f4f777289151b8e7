// The tap delay's DSP object in-process at 44.1 kHz, host blocks of 512 frames of noise, with
// one line and with two lines, every one of its LFOs running. Counter x_realtime: seconds of
// audio rendered per second of the core.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "tapfellows/Algo.h"

namespace {

constexpr long BLOCK = 512;

void bench_algo(benchmark::State& state) {
  const bool dual = state.range(0) != 0;
  Algo dsp;
  dsp.init();
  dsp.set_default_state();
  dsp.set_sample_freq(44100);
  dsp.get_param_ref(0).set_val(dual ? 96 : 64);
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    char name[129];
    dsp.get_param_ref(i).get_name(name, 128);
    const std::string n = name;
    if (n.size() > 8 && n.compare(n.size() - 8, 8, " LFO Amt") == 0) dsp.get_param_ref(i).set_val(0.3);
  }
  for (const int i : {19, 23, 31, 35, 43, 47}) dsp.get_param_ref(i).set_val(0.5);  // taps 2 to 4
  for (const int line : {55, 88}) {
    dsp.get_param_ref(line + 13).set_val(0);    // low-pass
    dsp.get_param_ref(line + 27).set_val(0.4);  // distortion
    dsp.get_param_ref(line + 32).set_val(0.5);  // shelf
  }
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> d(-0.5f, 0.5f);
  std::vector<float> in_l(BLOCK), in_r(BLOCK), out_l(BLOCK), out_r(BLOCK);
  for (long i = 0; i < BLOCK; ++i) {
    in_l[std::size_t(i)] = d(gen);
    in_r[std::size_t(i)] = d(gen);
  }
  float* out[2] = {out_l.data(), out_r.data()};
  const float* src[2] = {in_l.data(), in_r.data()};
  for (int k = 0; k < 100; ++k) dsp.do_process_replacing(out, src, BLOCK, false);
  for (auto _ : state) {
    dsp.do_process_replacing(out, src, BLOCK, false);
    benchmark::DoNotOptimize(out_l[0]);
  }
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()) * double(BLOCK) / 44100.0, benchmark::Counter::kIsRate);
  dsp.restore();
}

}  // namespace

BENCHMARK(bench_algo)->ArgName("dual")->Arg(0)->Arg(1);
BENCHMARK_MAIN();
