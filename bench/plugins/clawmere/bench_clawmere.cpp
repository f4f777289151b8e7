// The four-band distortion's render speed through the Audio Unit road with its four bands in use
// and driven, oversampling and the feedback line on, beside SoulForce through the VST 2 road in
// the same run.
#include "../EffectBench.h"

int main(int argc, char** argv) {
  zolt_bench::EffectBenchOptions four;
  // Splits at 160, 640 and 2560 Hz, each band's Dist Amnt at +10 dB, oversampling on, Fdbk Amnt
  // 50 % at 256 Hz.
  four.settings = {{"B1 Upper Freq", 0.3f}, {"B2 Upper Freq", 0.5f}, {"B3 Upper Freq", 0.7f},
                   {"B1 Dist Amnt", 0.5f},  {"B2 Dist Amnt", 0.5f},  {"B3 Dist Amnt", 0.5f},
                   {"B4 Dist Amnt", 0.5f},  {"Oversampling", 1.0f},  {"Fdbk Amnt", 0.5f},
                   {"Fdbk Freq", 2 / 3.0f}};
  four.peer_name = "SoulForce";
  four.peer_so = "/usr/lib/vst/SoulForce-vst.so";
  zolt_bench::register_effect("Clawmere/bands:4", CLAWMERE_AU_BUNDLE, "", four);
  return zolt_bench::run_in_temp_home(argc, argv, "bench_clawmere");
}
