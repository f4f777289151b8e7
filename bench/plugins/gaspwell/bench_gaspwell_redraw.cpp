// A full redraw of the comb resonator's editor window in nanoseconds per window pixel
// beside a memcpy of the same bytes (../EditorBench.h), as the editor opens through Gaspwell AU
// in the headless host.
#include "../BenchInTempHome.h"
#include "../EditorBench.h"

namespace {

void BM_EditorAU(benchmark::State& state) { zolt_bench::bench_au_redraw(state, GASPWELL_AU_BUNDLE); }
BENCHMARK(BM_EditorAU)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_gaspwell_redraw"); }
