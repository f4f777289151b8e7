// What both editions' render benchmarks set: splits at 160, 640 and 2560 Hz, each band's Dist
// Amnt at +10 dB, oversampling on, Fdbk Amnt 50 % at 256 Hz; SoulForce beside it.
#pragma once

#include "../EffectBench.h"

namespace clawmere_bench {

inline zolt_bench::EffectBenchOptions four_bands() {
  zolt_bench::EffectBenchOptions four;
  four.settings = {{"B1 Upper Freq", 0.3f}, {"B2 Upper Freq", 0.5f}, {"B3 Upper Freq", 0.7f},
                   {"B1 Dist Amnt", 0.5f},  {"B2 Dist Amnt", 0.5f},  {"B3 Dist Amnt", 0.5f},
                   {"B4 Dist Amnt", 0.5f},  {"Oversampling", 1.0f},  {"Fdbk Amnt", 0.5f},
                   {"Fdbk Freq", 2 / 3.0f}};
  four.peer_name = "SoulForce";
  four.peer_so = "/usr/lib/vst/SoulForce-vst.so";
  return four;
}

}  // namespace clawmere_bench
