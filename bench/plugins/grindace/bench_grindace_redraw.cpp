// A full redraw of the multi-band distortion's editor window in nanoseconds per window pixel
// beside a memcpy of the same bytes (../EditorBench.h), as the editor opens through Grindace AU
// and through Grindace VST 2, one after the other in one headless host.
#include "../BenchInTempHome.h"
#include "../EditorBench.h"

namespace {

void BM_EditorAU(benchmark::State& state) { zolt_bench::bench_au_redraw(state, GRINDACE_AU_BUNDLE); }
BENCHMARK(BM_EditorAU)->Unit(benchmark::kMillisecond);

void BM_EditorVst2(benchmark::State& state) { zolt_bench::bench_vst2_redraw(state, GRINDACE_VST_BUNDLE); }
BENCHMARK(BM_EditorVst2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_grindace_redraw"); }
