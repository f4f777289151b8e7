// The frequency shifter's render speed with its Amount LFO, envelope follower and feedback loop
// all running, through the Audio Unit and the VST 2 roads, beside MaPitchshift in the same run.
#include "../EffectBench.h"

int main(int argc, char** argv) {
  zolt_bench::EffectBenchOptions options;
  // Amount LFO depth, Env amnt, Delay Fdbk.
  options.settings = {{4, 0.4f}, {6, 0.7f}, {11, 0.5f}};
  options.peer_name = "MaPitchshift";
  options.peer_so = "/usr/lib/vst/MaPitchshift-vst.so";
  zolt_bench::register_effect("Sanguel", SANGUEL_AU_BUNDLE, SANGUEL_VST_BUNDLE, options);
  return zolt_bench::run_in_temp_home(argc, argv, "bench_sanguel");
}
