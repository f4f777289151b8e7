// The four-band distortion's render speed through the Audio Unit road with its four bands in use
// and driven, oversampling and the feedback line on, beside SoulForce through the VST 2 road in
// the same run.
#include "../EffectBench.h"
#include "ClawmereBenchSettings.h"

int main(int argc, char** argv) {
  zolt_bench::register_effect("Clawmere/bands:4", CLAWMERE_AU_BUNDLE, "", clawmere_bench::four_bands());
  return zolt_bench::run_in_temp_home(argc, argv, "bench_clawmere");
}
