// A full redraw of an editor's window in nanoseconds per window pixel beside a memcpy of the
// window's bytes (../EditorBench.h). Both editions: Synquell AU's first-edition editor and
// Synquell VST 2's standard-edition editor, open in one headless host.
#include <benchmark/benchmark.h>

#include "../BenchInTempHome.h"
#include "../EditorBench.h"

namespace {

void BM_FirstEditionAU(benchmark::State& state) { zolt_bench::bench_au_redraw(state, SYNQUELL_AU_BUNDLE); }
BENCHMARK(BM_FirstEditionAU)->Unit(benchmark::kMillisecond);

void BM_StandardEditionVst2(benchmark::State& state) { zolt_bench::bench_vst2_redraw(state, SYNQUELL_VST_BUNDLE); }
BENCHMARK(BM_StandardEditionVst2)->Unit(benchmark::kMillisecond);

}  // namespace

// The editors write their settings into the key store: a temporary home keeps them there.
int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_synquell_redraw"); }
