// The multi-band effect's render speed through its bundles (x real time of one stereo instance
// at 44.1 kHz, blocks of 64 and 512), through the Audio Unit and the VST 2 road: the default
// state and the two busiest factory programs, "Serial Crunch" (the four bands in series, each
// one's distortion driven and its gain raised) and "Band Pass Quartet" (four band-pass filters
// spread over the spectrum and the stereo field), beside 3BandEQ through the same VST 2 road in
// the same run; then every factory program on the VST 2 road. The second edition (Fourbrine AU 2
// and Fourbrine VST 2, the same engine under another editor) bears the first's name and
// identifier, so that a host process holds one edition: its roads run in a second process of
// the same run, this program again with FOURBRINE_BENCH_EDITION=2 and the same arguments.
#include <string>
#include <vector>

#include "../EditionBench.h"
#include "../EffectBench.h"

namespace {

constexpr int BAND_PASS_QUARTET = 1;
constexpr int SERIAL_CRUNCH = 3;
constexpr int NBR_PROGRAMS = 8;
constexpr char EDITION_ENV[] = "FOURBRINE_BENCH_EDITION";

// The default state (beside the peer when peer is true) and the two busiest programs.
void register_roads(const std::string& name, const char* au, const char* vst, bool peer) {
  zolt_bench::EffectBenchOptions options;
  if (!peer) options.peer_so.clear();
  zolt_bench::register_effect(name + "_default", au, vst, options);
  zolt_bench::register_program(name + "_SerialCrunch", au, vst, SERIAL_CRUNCH);
  zolt_bench::register_program(name + "_BandPassQuartet", au, vst, BAND_PASS_QUARTET);
}

}  // namespace

int main(int argc, char** argv) {
  if (zolt_bench::second_edition(EDITION_ENV)) {
    // The peer again, so that the second edition's figures stand beside it in their process.
    register_roads("Fourbrine2", FOURBRINE_AU_2_BUNDLE, FOURBRINE_VST_2_BUNDLE, true);
    return zolt_bench::run_in_temp_home(argc, argv, "bench_fourbrine_roads_2");
  }
  const std::vector<std::string> args(argv, argv + argc);
  register_roads("Fourbrine", FOURBRINE_AU_BUNDLE, FOURBRINE_VST_BUNDLE, true);
  for (int prog = 0; prog < NBR_PROGRAMS; ++prog) {
    zolt_bench::register_program("Fourbrine_program" + std::to_string(prog), "", FOURBRINE_VST_BUNDLE, prog);
  }
  const int first = zolt_bench::run_in_temp_home(argc, argv, "bench_fourbrine_roads");
  const int second = zolt_bench::run_second_edition(args, EDITION_ENV);
  return first != 0 ? first : second;
}
