// The four-band distortion's second-edition deliverables, Clawmere AU 2 and Clawmere VST 2: the
// render speed through both roads with the four bands in use and driven, oversampling and the
// feedback line on, beside SoulForce through the VST 2 road in the same run. A program of its
// own: the editions carry one name and identifier, so a process opens one of them.
#include "../EffectBench.h"
#include "ClawmereBenchSettings.h"

int main(int argc, char** argv) {
  zolt_bench::register_effect("Clawmere2/bands:4", CLAWMERE_AU_2_BUNDLE, CLAWMERE_VST_2_BUNDLE,
                              clawmere_bench::four_bands());
  return zolt_bench::run_in_temp_home(argc, argv, "bench_clawmere_2");
}
