// Plain against SSE block mixing kernels on 16-byte aligned blocks.
// Each kernel runs as a pair of benchmarks, Plain/<kernel>/<n> and Sse/<kernel>/<n>; the
// summary printed after the run gives the time ratio plain / SSE for every kernel and length.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/MixingCpuSelect.h"

namespace {

using BM = dsp::BasicMixing;
using SSE = dsp::BasicMixingSseGccAlign;

constexpr long kMax = 1024;
alignas(64) float g_d1[kMax];
alignas(64) float g_d2[kMax];
alignas(64) float g_s1[kMax];
alignas(64) float g_s2[kMax];
alignas(64) float g_p[2 * kMax];
alignas(64) float g_m[kMax];  // +-1 multipliers: repeated in-place products keep their size

void init_buffers() {
  for (long i = 0; i < kMax; ++i) {
    g_d1[i] = 0.001f * float(i % 97);
    g_d2[i] = -0.002f * float(i % 89);
    g_s1[i] = 0.5f - 0.01f * float(i % 53);
    g_s2[i] = 0.25f + 0.003f * float(i % 61);
  }
  for (long i = 0; i < kMax; ++i) {
    g_m[i] = (i & 1) != 0 ? -1.0f : 1.0f;
  }
  for (long i = 0; i < 2 * kMax; ++i) {
    g_p[i] = 0.1f * float(i % 7) - 0.3f;
  }
}

// Each kernel as a template on the class, so the same body benchmarks both forms.
template <class C>
struct Kernels {
  static void copy_1_1_v(long n) { C::copy_1_1_v(g_d1, g_s1, n, 0.7f); }
  static void copy_1_1_vlr(long n) { C::copy_1_1_vlr(g_d1, g_s1, n, 0.2f, 0.9f); }
  static void mix_1_1(long n) { C::mix_1_1(g_d1, g_s1, n); }
  static void mix_1_1_v(long n) { C::mix_1_1_v(g_d1, g_s1, n, 0.5f); }
  static void mix_1_1_vlr(long n) { C::mix_1_1_vlr(g_d1, g_s1, n, 0.9f, 0.2f); }
  static void mix_1_2_v(long n) { C::mix_1_2_v(g_d1, g_d2, g_s1, n, 0.5f); }
  static void mix_2_1_v(long n) { C::mix_2_1_v(g_d1, g_s1, g_s2, n, 0.5f); }
  static void mix_2_1_vlr(long n) { C::mix_2_1_vlr(g_d1, g_s1, g_s2, n, 0.1f, 0.6f); }
  static void mix_2_2(long n) { C::mix_2_2(g_d1, g_d2, g_s1, g_s2, n); }
  static void copy_2_2i(long n) { C::copy_2_2i(g_p, g_s1, g_s2, n); }
  static void copy_2i_2(long n) { C::copy_2i_2(g_d1, g_d2, g_p, n); }
  static void copy_mat_2_2_vlr(long n) {
    C::copy_mat_2_2_vlr(g_d1, g_d2, g_s1, g_s2, n, dsp::StereoLevel{1.0f, 0.1f, 0.2f, 0.9f},
                        dsp::StereoLevel{0.5f, 0.4f, 0.3f, 0.6f});
  }
  static void mix_mat_2_2_v(long n) {
    C::mix_mat_2_2_v(g_d1, g_d2, g_s1, g_s2, n, dsp::StereoLevel{1.0f, 0.1f, 0.2f, 0.9f});
  }
  // Gains at or just above 1, so repeated scaling in place never sinks into denormals.
  static void scale_1_vlr(long n) { C::scale_1_vlr(g_d2, n, 1.0f, 1.0001f); }
  static void mult_ip_1_2(long n) { C::mult_ip_1_2(g_d1, g_d2, g_m, n); }
  static void clear(long n) { C::clear(g_d1, n); }
  static void fill_lr(long n) { C::fill_lr(g_d1, n, 0.0f, 1.0f); }
};

template <void (*F)(long)>
void run(benchmark::State& state) {
  const long n = long(state.range(0));
  for (auto _ : state) {
    F(n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

#define DSPA_PAIR(name)                                                                    \
  BENCHMARK(run<&Kernels<BM>::name>)->Name("Plain/" #name)->Arg(64)->Arg(128)->Arg(1024); \
  BENCHMARK(run<&Kernels<SSE>::name>)->Name("Sse/" #name)->Arg(64)->Arg(128)->Arg(1024);

DSPA_PAIR(copy_1_1_v)
DSPA_PAIR(copy_1_1_vlr)
DSPA_PAIR(mix_1_1)
DSPA_PAIR(mix_1_1_v)
DSPA_PAIR(mix_1_1_vlr)
DSPA_PAIR(mix_1_2_v)
DSPA_PAIR(mix_2_1_v)
DSPA_PAIR(mix_2_1_vlr)
DSPA_PAIR(mix_2_2)
DSPA_PAIR(copy_2_2i)
DSPA_PAIR(copy_2i_2)
DSPA_PAIR(copy_mat_2_2_vlr)
DSPA_PAIR(mix_mat_2_2_v)
DSPA_PAIR(scale_1_vlr)
DSPA_PAIR(mult_ip_1_2)
DSPA_PAIR(clear)
DSPA_PAIR(fill_lr)

// Collects the real time per iteration of every run and prints plain / SSE ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      _times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nthe CPU query selects the %s kernels\n", dsp::mixing_use_sse() ? "SSE" : "plain");
    std::printf("plain / SSE time ratio (higher: SSE faster)\n");
    for (const auto& [name, t] : _times) {
      if (name.rfind("Plain/", 0) != 0) {
        continue;
      }
      const auto it = _times.find("Sse/" + name.substr(6));
      if (it != _times.end() && it->second > 0.0) {
        std::printf("  %-28s %6.2f\n", name.substr(6).c_str(), t / it->second);
      }
    }
  }

private:
  std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
  init_buffers();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
