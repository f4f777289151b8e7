// The frequency shifter's render speed with its Amount LFO, envelope follower and feedback loop
// all running, through the Audio Unit and the VST 2 roads, beside MaPitchshift in the same run;
// and its editor's open and full redraw (../EditorBench.h). Sanguel AU 2 bears the first
// edition's name and identifier, so that a host process holds one edition: its Audio Unit road
// and its editor run in a second process of the same run, this program again with
// SANGUEL_BENCH_EDITION=2 and the same arguments, once the first edition's have run.
#include <string>
#include <vector>

#include "../EditionBench.h"
#include "../EditorBench.h"
#include "../EffectBench.h"

namespace {

void BM_EditorOpen(benchmark::State& state, const char* bundle) { zolt_bench::bench_au_open(state, bundle); }
void BM_EditorRedraw(benchmark::State& state, const char* bundle) { zolt_bench::bench_au_redraw(state, bundle); }

void register_editor(const std::string& name, const char* bundle) {
  benchmark::RegisterBenchmark((name + "/AU/editor_open").c_str(), BM_EditorOpen, bundle)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "/AU/editor_redraw").c_str(), BM_EditorRedraw, bundle)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  zolt_bench::EffectBenchOptions options;
  // Amount LFO depth, Env amnt, Delay Fdbk.
  options.settings = {{4, 0.4f}, {6, 0.7f}, {11, 0.5f}};
  if (zolt_bench::second_edition("SANGUEL_BENCH_EDITION")) {
    options.peer_so.clear();  // the peer ran beside the first edition
    zolt_bench::register_effect("Sanguel2", SANGUEL_AU_2_BUNDLE, "", options);
    register_editor("Sanguel2", SANGUEL_AU_2_BUNDLE);
    return zolt_bench::run_in_temp_home(argc, argv, "bench_sanguel_2");
  }
  const std::vector<std::string> args(argv, argv + argc);
  options.peer_name = "MaPitchshift";
  options.peer_so = "/usr/lib/vst/MaPitchshift-vst.so";
  zolt_bench::register_effect("Sanguel", SANGUEL_AU_BUNDLE, SANGUEL_VST_BUNDLE, options);
  register_editor("Sanguel", SANGUEL_AU_BUNDLE);
  const int first = zolt_bench::run_in_temp_home(argc, argv, "bench_sanguel");
  const int second = zolt_bench::run_second_edition(args, "SANGUEL_BENCH_EDITION");
  return first != 0 ? first : second;
}
