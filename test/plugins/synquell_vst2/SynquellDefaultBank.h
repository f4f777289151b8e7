// A bank of the instrument's programs, each its default state, named "P1" to "Pn": a factory
// bank for a test bundle, without the bank generator.
#pragma once

#include <string>

#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "support/Numbered.h"
#include "synquell/FBTessalyDsp.h"

namespace synqvst {

// False when the instrument's parameters do not initialise.
inline bool make_default_bank(int nbr_prog, rezi::BankManager& bank) {
  FBTessalyDsp dsp;
  if (dsp.init_parameters(false) != 0) return false;
  dsp.set_sample_freq(44100);
  bank = rezi::BankManager(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    dsp.set_default_state();
    dsp.set_program_name(zolt::test::numbered("P", p + 1));
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    bank.store(p, slot);
  }
  return true;
}

}  // namespace synqvst
