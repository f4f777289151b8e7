// The test effect's render speed through both roads beside 3BandEQ: with nearly nothing to do
// in its own DSP, its figures are those of the format adapters.
#include "../EffectBench.h"

int main(int argc, char** argv) {
  zolt_bench::register_effect("Testfx", TESTFX_BUNDLE, TESTFX_VST_BUNDLE);
  return zolt_bench::run_in_temp_home(argc, argv, "bench_testfx");
}
