// Formatting doubles with PrintNa next to snprintf("%.17g"); the last line gives the ratio
// of the times per value.

#include "zolt/txt/PrintNa.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Built once and shared by all the benchmarks here, so they format the same 1024 numbers; the
// fixed seed repeats them from run to run. Magnitudes go from 1e-30 to below 1e31, with every odd
// entry negative.
const std::vector<double>& values() {
  static const std::vector<double> vals = [] {
    std::vector<double> v;
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> ex(-30, 30);
    for (int i = 0; i < 1024; ++i) {
      v.push_back(mant(rng) * std::pow(10.0, ex(rng)) * ((i & 1) ? -1.0 : 1.0));
    }
    return v;
  }();
  return vals;
}

void BM_PrintNa(benchmark::State& state, const char* format) {
  const auto& vals = values();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    zolt::txt::out::PrintNa pr(buf, sizeof(buf) - 1);
    // The mask wraps the index at the table size: 1024 gives entry 0 again. It works only while
    // the size is a power of two.
    pr.print(format).arg(vals[i++ & 1023]);
    benchmark::DoNotOptimize(buf);
  }
}
// The second argument becomes part of the name, "BM_PrintNa/default", which print_ratios looks up;
// rename both together.
BENCHMARK_CAPTURE(BM_PrintNa, default, "%1%");
BENCHMARK_CAPTURE(BM_PrintNa, ep16, "%1ep16%");

void BM_snprintf_17g(benchmark::State& state) {
  const auto& vals = values();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    std::snprintf(buf, sizeof(buf), "%.17g", vals[i++ & 1023]);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_snprintf_17g);

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const auto& r : reports) {
      // A later run of the same name replaces the earlier time.
      _time[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(reports);
  }
  void print_ratios() const {
    const auto ref = _time.find("BM_snprintf_17g");
    // Without the reference, for instance when a filter left it out, no ratio is printed.
    // Otherwise 50 ns against 200 ns prints 0.25, a quarter of the time.
    if (ref == _time.end() || ref->second <= 0) {
      return;
    }
    for (const char* name : {"BM_PrintNa/default", "BM_PrintNa/ep16"}) {
      const auto it = _time.find(name);
      if (it != _time.end()) {
        std::printf("ratio %s / BM_snprintf_17g: %.2f\n", name, it->second / ref->second);
      }
    }
  }

private:
  std::map<std::string, double> _time;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Must follow the run, which fills the reporter's times.
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
