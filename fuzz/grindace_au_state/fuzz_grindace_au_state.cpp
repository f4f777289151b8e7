// The distortion effect's host state block, damaged, handed to an initialised instance through
// the Audio Unit state (class information): the first input byte says how (bit 0: cut the block
// short; bit 1: overwrite bytes), the next three give a position in the block, the rest are the
// bytes written there. The instance must refuse what it cannot use and then pass a sine at a
// finite, bounded level.
#include <cstddef>
#include <cstdint>

#include "../EffectAUStateFuzz.h"
#include "grindace/GrindaceDsp.h"

namespace {

// Twelve programs at the parameters' defaults: the engine's own start needs its bank first.
rezi::BankManager plain_bank() {
  rezi::BankManager bank(GrindaceDsp::NBR_PROG);
  for (int i = 0; i < GrindaceDsp::NBR_PROG; ++i) bank[i].set_nbr_param(GrindaceDsp::NBR_PARAM);
  return bank;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static EffectAUStateWorld world("Grindace.component", "com.Zolt Werks.Grindace.Macho.Bundle", plain_bank(),
                                  {"static_presets", "default_preset_bank"}, GRINDACE_SKIN_DIR, 0.5f);
  // A band's +60 dB drive under the master volume's +40 dB: far above full scale, but bounded.
  world.run(data, size, 1.0e6f);
  return 0;
}
