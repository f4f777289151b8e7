// The tap delay's render speed through its bundles, two lines and every one of its 27 LFOs
// running, with taps 2 to 4 sounding, beside MaFreeverb through the same VST 2 road in the same
// run, through the Audio Unit and the VST 2 road; and a full redraw of both editions' editors
// (../EditorBench.h), the second edition's in a process of its own (../EditionBench.h).
#include <string>
#include <vector>

#include "../EditionBench.h"
#include "../EditorBench.h"
#include "../EffectBench.h"

namespace {

void BM_EditorRedraw(benchmark::State& state, const char* bundle) { zolt_bench::bench_au_redraw(state, bundle); }

}  // namespace

int main(int argc, char** argv) {
  if (zolt_bench::second_edition("TAPFELLOWS_BENCH_EDITION")) {
    benchmark::RegisterBenchmark("Tapfellows2/AU/editor_redraw", BM_EditorRedraw, TAPFELLOWS_AU_2_BUNDLE)
        ->Unit(benchmark::kMillisecond);
    return zolt_bench::run_in_temp_home(argc, argv, "bench_tapfellows_roads_2");
  }
  const std::vector<std::string> args(argv, argv + argc);
  zolt_bench::EffectBenchOptions options;
  // "Flags": times in beats and two lines.
  options.settings = {{"Flags", 96.0f / 256}};
  const std::string lfo_targets[] = {
      "Fdbk sep.",   "Tap 1 time", "Tap 1 level", "Tap 1 pan",      "Tap 2 time",   "Tap 2 level",
      "Tap 2 pan",   "Tap 3 time", "Tap 3 level", "Tap 3 pan",      "Tap 4 time",   "Tap 4 level",
      "Tap 4 pan",   "D1 pan",     "D1 time",     "D1 fdbk",        "D1 filt cutoff", "D1 filt reso",
      "D1 filt Q",   "D1 disto lvl", "D2 pan",    "D2 time",        "D2 fdbk",      "D2 filt cutoff",
      "D2 filt reso", "D2 filt Q", "D2 disto lvl"};
  for (const std::string& t : lfo_targets) options.settings.push_back({t + " LFO Amt", 0.3f});
  for (const char* n : {"Tap 2 level", "Tap 3 level", "Tap 4 level", "D1 disto lvl", "D2 disto lvl"}) {
    options.settings.push_back({n, 0.5f});
  }
  for (const char* n : {"Tap 2 time", "Tap 3 time", "Tap 4 time"}) options.settings.push_back({n, 0.3f});
  options.peer_name = "MaFreeverb";
  options.peer_so = "/usr/lib/vst/MaFreeverb-vst.so";
  zolt_bench::register_effect("Tapfellows", TAPFELLOWS_AU_BUNDLE, TAPFELLOWS_VST_BUNDLE, options);
  benchmark::RegisterBenchmark("Tapfellows/AU/editor_redraw", BM_EditorRedraw, TAPFELLOWS_AU_BUNDLE)
      ->Unit(benchmark::kMillisecond);
  const int first = zolt_bench::run_in_temp_home(argc, argv, "bench_tapfellows_roads");
  const int second = zolt_bench::run_second_edition(args, "TAPFELLOWS_BENCH_EDITION");
  return first != 0 ? first : second;
}
