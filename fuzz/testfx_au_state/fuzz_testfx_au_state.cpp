// The test effect's host state block, damaged, handed to an initialised instance through the
// Audio Unit state: the first input byte says how (bit 0: cut the block short; bit 1: overwrite
// bytes), the next three give a position in the block, the rest are the bytes written there.
// The instance must refuse what it cannot use and then pass a sine at a finite level no higher
// than the input's (the gain and the trim go up to 0 dB).
#include <cstddef>
#include <cstdint>

#include "../EffectAUStateFuzz.h"

namespace {

constexpr float LEVEL = 0.5f;

rezi::BankManager bank_of_two() {
  rezi::BankManager bank(2);
  for (int p = 0; p < 2; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(3);
    bank.store(p, slot);
  }
  return bank;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static EffectAUStateWorld world("Testfx.component", "com.Zolt Werks.Testfx.Macho.Bundle", bank_of_two(),
                                  {"static_presets"}, nullptr, LEVEL);
  world.run(data, size, LEVEL * 1.0002f);
  return 0;
}
