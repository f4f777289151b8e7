// The multi-band effect's first-edition editor through the product's Audio Unit
// (Fourbrine.component) in the headless host (../EditorBench.h): its open (the view made, every
// one of the 608 parameters re-read, shown once) and close, and a full redraw of its 560 x 560
// window in nanoseconds per window pixel beside a memcpy of the same bytes.
#include "../BenchInTempHome.h"
#include "../EditorBench.h"

namespace {

void BM_OpenAndClose(benchmark::State& state) { zolt_bench::bench_au_open(state, FOURBRINE_AU_BUNDLE); }
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) { zolt_bench::bench_au_redraw(state, FOURBRINE_AU_BUNDLE); }
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_fourbrine_editor"); }
