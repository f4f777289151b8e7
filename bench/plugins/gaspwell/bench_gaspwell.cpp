// The comb resonator's render speed through the Audio Unit and the VST 2 road: Classic (one comb
// at a fixed pitch) and MIDI Poly with its ten voices sounding, beside MaFreeverb through the
// same VST 2 road in the same run; and a full redraw of its editor (../EditorBench.h).
#include "../EditorBench.h"
#include "../EffectBench.h"

namespace {

void BM_EditorRedraw(benchmark::State& state) { zolt_bench::bench_au_redraw(state, GASPWELL_AU_BUNDLE); }
BENCHMARK(BM_EditorRedraw)->Name("Gaspwell/AU/editor_redraw")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Comb Mode, Fdbk Amount; Poly with ten notes held, the voice pool full.
  zolt_bench::EffectBenchOptions classic;
  classic.settings = {{1, 0.0f}, {7, 0.8f}};
  classic.peer_name = "MaFreeverb";
  classic.peer_so = "/usr/lib/vst/MaFreeverb-vst.so";
  zolt_bench::register_effect("Gaspwell/classic", GASPWELL_AU_BUNDLE, GASPWELL_VST_BUNDLE, classic);
  zolt_bench::EffectBenchOptions poly;
  poly.settings = {{1, 1.0f}, {7, 0.8f}};
  poly.notes = {48, 52, 55, 59, 62, 64, 67, 71, 74, 76};
  poly.peer_so = "";  // the peer runs once
  zolt_bench::register_effect("Gaspwell/poly:10", GASPWELL_AU_BUNDLE, GASPWELL_VST_BUNDLE, poly);
  return zolt_bench::run_in_temp_home(argc, argv, "bench_gaspwell");
}
