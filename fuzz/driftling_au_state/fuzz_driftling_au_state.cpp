// The phaser's host state block, damaged, handed to an initialised instance through the Audio
// Unit state (class information): the first input byte says how (bit 0: cut the block short; bit
// 1: overwrite bytes), the next three give a position in the block, the rest are the bytes
// written there, over values, voice phases (the programs' extra bytes) and lengths alike. The
// instance must refuse what it cannot use and then pass a sine at a finite, bounded level.
#include <cstddef>
#include <cstdint>

#include "../EffectAUStateFuzz.h"
#include "driftling/DriftlingDsp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Eight programs of the effect's defaults, each with its voice phases.
  static EffectAUStateWorld world("Driftling.component", "com.Zolt Werks.Driftling.Macho.Bundle",
                                  EffectAUStateWorld::default_bank<DriftlingDsp>(8),
                                  {"static_presets", "default_preset_bank"}, DRIFTLING_SKIN_DIR, 0.5f);
  // Voice, colour and master gains reach +20 dB each and feedback recirculates: bounded, not unity.
  world.run(data, size, 1024.0f);
  return 0;
}
