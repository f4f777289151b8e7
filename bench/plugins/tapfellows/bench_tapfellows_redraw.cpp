// A full redraw of the tap delay's editor window, each edition, in nanoseconds per window pixel
// beside a memcpy of the same bytes (../EditorBench.h), as the editor opens through Tapfellows
// AU in the headless host.
#include "../BenchInTempHome.h"
#include "../EditorBench.h"

namespace {

void BM_FirstEditionAU(benchmark::State& state) { zolt_bench::bench_au_redraw(state, TAPFELLOWS_AU_BUNDLE); }
BENCHMARK(BM_FirstEditionAU)->Unit(benchmark::kMillisecond);

void BM_SecondEditionAU(benchmark::State& state) { zolt_bench::bench_au_redraw(state, TAPFELLOWS_AU_2_BUNDLE); }
BENCHMARK(BM_SecondEditionAU)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_tapfellows_redraw"); }
