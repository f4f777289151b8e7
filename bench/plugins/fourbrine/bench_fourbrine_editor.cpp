// The multi-band effect's editors through the product's Audio Units in the headless host
// (../EditorBench.h): the open (the view made, every one of the 608 parameters re-read, shown
// once) and close, and a full redraw of the window in nanoseconds per window pixel beside a
// memcpy of the same bytes; first the first edition (Fourbrine.component, 560 x 560), then the
// second (ed2/Fourbrine.component, 751 x 504) in a second process of the same run (this program
// again with FOURBRINE_BENCH_EDITION=2: the two bear one name and identifier).
#include <string>
#include <vector>

#include "../BenchInTempHome.h"
#include "../EditionBench.h"
#include "../EditorBench.h"

namespace {

constexpr char EDITION_ENV[] = "FOURBRINE_BENCH_EDITION";

void BM_OpenAndClose(benchmark::State& state, const char* bundle) { zolt_bench::bench_au_open(state, bundle); }
void BM_FullRedraw(benchmark::State& state, const char* bundle) { zolt_bench::bench_au_redraw(state, bundle); }

void register_editor(const std::string& name, const char* bundle) {
  benchmark::RegisterBenchmark((name + "/OpenAndClose").c_str(), BM_OpenAndClose, bundle)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/FullRedraw").c_str(), BM_FullRedraw, bundle)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (zolt_bench::second_edition(EDITION_ENV)) {
    register_editor("Fourbrine2", FOURBRINE_AU_2_BUNDLE);
    return zolt_bench::run_in_temp_home(argc, argv, "bench_fourbrine_editor_2");
  }
  const std::vector<std::string> args(argv, argv + argc);
  register_editor("Fourbrine", FOURBRINE_AU_BUNDLE);
  const int first = zolt_bench::run_in_temp_home(argc, argv, "bench_fourbrine_editor");
  const int second = zolt_bench::run_second_edition(args, EDITION_ENV);
  return first != 0 ? first : second;
}
