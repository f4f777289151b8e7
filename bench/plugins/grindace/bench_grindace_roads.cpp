// The distortion effect's render speed through its bundles (x real time of one stereo instance
// at 44.1 kHz, blocks of 64 and 512), through the Audio Unit and the VST 2 road: the default
// program, and four bands of "3x Valve" driven 20 dB, each beside a peer plug-in through the same
// VST 2 road in the same run (SoulForce, 3BandSplitter), the four bands again with "High
// Quality" on; then each factory program. The VST 2
// road picks the program as a host does; the Audio Unit lists no factory presets, so its road
// is given the program's parameter values, read from a VST 2 instance at the start of the run.
#include <string>

#include "../EffectBench.h"

int main(int argc, char** argv) {
  zolt_bench::EffectBenchOptions plain;
  plain.peer_name = "SoulForce";
  plain.peer_so = "/usr/lib/vst/SoulForce-vst.so";
  zolt_bench::register_effect("Grindace_default", GRINDACE_AU_BUNDLE, GRINDACE_VST_BUNDLE, plain);

  zolt_bench::EffectBenchOptions heavy;
  heavy.peer_name = "3BandSplitter";
  heavy.peer_so = "/usr/lib/vst/3BandSplitter-vst.so";
  // Splits at 200 Hz, 1.3 kHz and 5 kHz; every band on slot 90 of 150 with +20 dB of drive.
  heavy.settings = {{13, 0.336f}, {14, 0.606f}, {15, 0.796f}};
  for (int band = 0; band < 4; ++band) {
    heavy.settings.push_back({35 + 17 * band, 90.0f / 150});
    heavy.settings.push_back({34 + 17 * band, 0.5f});
  }
  zolt_bench::register_effect("Grindace_4x3xValve", GRINDACE_AU_BUNDLE, GRINDACE_VST_BUNDLE, heavy);
  // The same with "High Quality" on, from the editor's setup menu (its button at 146, 60).
  zolt_bench::EffectBenchOptions heavy_hq = heavy;
  heavy_hq.peer_so.clear();
  heavy_hq.gui_script = "menu High Quality\ndown 146 60\nup 146 60\nwait 50\n";
  zolt_bench::register_effect("Grindace_4x3xValve_HQ", GRINDACE_AU_BUNDLE, GRINDACE_VST_BUNDLE, heavy_hq);

  for (int prog = 0; prog < 12; ++prog) {
    zolt_bench::register_program("Grindace_program" + std::to_string(prog), GRINDACE_AU_BUNDLE, GRINDACE_VST_BUNDLE,
                                 prog);
  }
  return zolt_bench::run_in_temp_home(argc, argv, "bench_grindace_roads");
}
