// A full redraw of the four-band distortion's editor window in nanoseconds per window pixel
// beside a memcpy of the same bytes (../EditorBench.h), as the editor opens: the first
// edition through Clawmere AU (522 x 400) and the second through Clawmere VST 2 (609 x 282),
// open in one headless host (the two Audio Units share their view factory's class, so one
// process shows one edition through the Audio Unit road).
#include "../BenchInTempHome.h"
#include "../EditorBench.h"

namespace {

void BM_FirstEditionAU(benchmark::State& state) { zolt_bench::bench_au_redraw(state, CLAWMERE_AU_BUNDLE); }
BENCHMARK(BM_FirstEditionAU)->Unit(benchmark::kMillisecond);

void BM_SecondEditionVst2(benchmark::State& state) {
  zolt_bench::bench_vst2_redraw(state, CLAWMERE_VST_2_BUNDLE);
}
BENCHMARK(BM_SecondEditionVst2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return zolt_bench::run_in_temp_home(argc, argv, "bench_clawmere_redraw"); }
