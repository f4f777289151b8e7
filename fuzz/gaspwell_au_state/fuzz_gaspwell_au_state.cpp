// The comb resonator's host state block, damaged, handed to an initialised instance through the
// Audio Unit state (class information): the first input byte says how (bit 0: cut the block
// short; bit 1: overwrite bytes), the next three give a position in the block, the rest are the
// bytes written there, over values, names and lengths alike. The instance must refuse what it
// cannot use and then pass a sine at a finite, bounded level.
#include <cstddef>
#include <cstdint>

#include "../EffectAUStateFuzz.h"
#include "gaspwell/GaspwellDsp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static EffectAUStateWorld world("Gaspwell.component", "com.Zolt Werks.Gaspwell.Macho.Bundle",
                                  EffectAUStateWorld::default_bank<GaspwellDsp>(8),
                                  {"static_presets", "default_preset_bank"}, GASPWELL_SKIN_DIR, 0.5f);
  // The shaper keeps its output within 1; the output filter at full resonance and the master
  // volume's +12 dB lift it, to less than +42 dBFS.
  world.run(data, size, 128.0f);
  return 0;
}
