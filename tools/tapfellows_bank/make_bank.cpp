// Writes the tap delay's factory bank: eight programs (programs.inc) designed on the effect's
// defaults, each with its "Flags" bits and setting its parameters by name with the texts the editor shows, through the
// bank writer. Program 0 is the default state itself.
//
//   tapfellows_make_bank <file.zwpb>    the bank
//   tapfellows_make_bank --list         every parameter: index, name, default value (natural and
//                                       normalised), its texts at 0, at the default and at 1
#include <vector>

#include "bank_common/ProgramText.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "tapfellows/Algo.h"

namespace {

using bank_common::Setting;

struct Program {
  const char* name;
  int flags;  // the "Flags" bits, which take no typed text
  std::vector<Setting> settings;
};

}  // namespace

int main(int argc, char** argv) {
  Algo dsp;
  if (const int ret = bank_common::start_bank_tool(argc, argv, "tapfellows_make_bank", dsp); ret >= 0) return ret;
#include "programs.inc"
  const int nbr_prog = int(sizeof(programs) / sizeof(programs[0]));
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    rezi::ProgramSlot slot;
    if (!bank_common::make_program(dsp, "tapfellows_make_bank", programs[p].name, programs[p].settings, slot,
                                   {{Algo::PARAM_FLAGS, double(programs[p].flags)}})) {
      return 1;
    }
    bank.store(p, slot);
  }
  return bank_common::save_bank("tapfellows_make_bank", argv[1], bank) ? 0 : 1;
}
