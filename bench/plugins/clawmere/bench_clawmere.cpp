// The four-band distortion's render speed through the Audio Unit road with its four bands in use
// and driven, oversampling and the feedback line on, beside SoulForce through the VST 2 road in
// the same run.
#include "../EffectBench.h"

int main(int argc, char** argv) {
  zolt_bench::EffectBenchOptions four;
  // Oversampling on; Fdbk Amnt 50 % at 256 Hz; the splits at 160, 640 and 2560 Hz; each band's
  // Dist Amnt at +10 dB.
  four.settings = {{1, 1.0f},  {5, 0.5f},  {6, 2 / 3.0f}, {9, 0.3f},  {10, 0.5f},
                   {11, 0.7f}, {14, 0.5f}, {21, 0.5f},    {28, 0.5f}, {35, 0.5f}};
  four.peer_name = "SoulForce";
  four.peer_so = "/usr/lib/vst/SoulForce-vst.so";
  zolt_bench::register_effect("Clawmere/bands:4", CLAWMERE_AU_BUNDLE, "", four);
  return zolt_bench::run_in_temp_home(argc, argv, "bench_clawmere");
}
