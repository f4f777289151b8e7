// The phaser's render speed through the Audio Unit road with its default program (voice 1 alone)
// and with all four voices at voice 1's gain, beside MaPitchshift through the VST 2 road in the
// same run.
#include "../EffectBench.h"

int main(int argc, char** argv) {
  zolt_bench::EffectBenchOptions one;
  one.peer_name = "MaPitchshift";
  one.peer_so = "/usr/lib/vst/MaPitchshift-vst.so";
  zolt_bench::register_effect("Driftling/voices:1", DRIFTLING_AU_BUNDLE, "", one);
  zolt_bench::EffectBenchOptions four;
  four.peer_so = "";  // the peer runs once
  // V 2, V 3 and V 4 Gain take V 1 Gain's default.
  four.copies = {{39, 11}, {67, 11}, {95, 11}};
  zolt_bench::register_effect("Driftling/voices:4", DRIFTLING_AU_BUNDLE, "", four);
  return zolt_bench::run_in_temp_home(argc, argv, "bench_driftling");
}
