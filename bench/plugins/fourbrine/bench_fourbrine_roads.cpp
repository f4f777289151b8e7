// The multi-band effect's render speed through its bundles (x real time of one stereo instance
// at 44.1 kHz, blocks of 64 and 512), through the Audio Unit and the VST 2 road: the default
// state and the two busiest factory programs, "Serial Crunch" (the four bands in series, each
// one's distortion driven and its gain raised) and "Band Pass Quartet" (four band-pass filters
// spread over the spectrum and the stereo field), beside 3BandEQ through the same VST 2 road in
// the same run; then every factory program on the VST 2 road.
#include <string>

#include "../EffectBench.h"

namespace {

constexpr int BAND_PASS_QUARTET = 1;
constexpr int SERIAL_CRUNCH = 3;
constexpr int NBR_PROGRAMS = 8;

}  // namespace

int main(int argc, char** argv) {
  zolt_bench::register_effect("Fourbrine_default", FOURBRINE_AU_BUNDLE, FOURBRINE_VST_BUNDLE);
  zolt_bench::register_program("Fourbrine_SerialCrunch", FOURBRINE_AU_BUNDLE, FOURBRINE_VST_BUNDLE, SERIAL_CRUNCH);
  zolt_bench::register_program("Fourbrine_BandPassQuartet", FOURBRINE_AU_BUNDLE, FOURBRINE_VST_BUNDLE,
                               BAND_PASS_QUARTET);
  for (int prog = 0; prog < NBR_PROGRAMS; ++prog) {
    zolt_bench::register_program("Fourbrine_program" + std::to_string(prog), "", FOURBRINE_VST_BUNDLE, prog);
  }
  return zolt_bench::run_in_temp_home(argc, argv, "bench_fourbrine_roads");
}
