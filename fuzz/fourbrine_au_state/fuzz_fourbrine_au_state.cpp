// The multi-band effect's host state block, damaged, handed to an initialised instance through
// the Audio Unit state (class information): the first input byte says how (bit 0: cut the block
// short; bit 1: overwrite bytes), the next three give a position in the block, the rest are the
// bytes written there, over values, names and lengths alike. The instance must refuse what it
// cannot use and then pass a sine at a finite, bounded level. Built over each edition's Audio
// Unit (fuzz_fourbrine_au_state, fuzz_fourbrine_au_state_2).
#include <cstddef>
#include <cstdint>

#include "../EffectAUStateFuzz.h"
#include "fourbrine/FourbrineDsp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static EffectAUStateWorld world("Fourbrine.component", "com.Zolt Werks.Fourbrine.Macho.Bundle",
                                  EffectAUStateWorld::default_bank<fourbrine::FourbrineDsp>(8),
                                  {"static_presets", "default_preset_bank"}, FOURBRINE_SKIN_DIR, 0.5f);
  // The bands' gains and distortion, with the master volume, stay below +60 dBFS.
  world.run(data, size, 1024.0f);
  return 0;
}
