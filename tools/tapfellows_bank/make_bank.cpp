// Writes the tap delay's factory bank: eight programs (programs.inc) designed on the effect's
// defaults, each with its "Flags" bits and setting its parameters by name with the texts the editor shows, through the
// bank writer. Program 0 is the default state itself.
//
//   tapfellows_make_bank <file.zwpb>    the bank
//   tapfellows_make_bank --list         every parameter: index, name, default value (natural and
//                                       normalised), its texts at 0, at the default and at 1
#include <cstdio>
#include <cstring>
#include <vector>

#include "bank_common/ProgramText.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "tapfellows/TapfellowsDsp.h"

namespace {

using bank_common::Setting;

struct Program {
  const char* name;
  int flags;  // the "Flags" bits, which take no typed text
  std::vector<Setting> settings;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tapfellows_make_bank <file.zwpb> | --list\n");
    return 2;
  }
  TapfellowsDsp dsp;
  if (dsp.init() != 0) {
    std::fprintf(stderr, "tapfellows_make_bank: the parameters did not initialise\n");
    return 1;
  }
  dsp.set_sample_freq(44100);
  dsp.set_default_state();
  if (std::strcmp(argv[1], "--list") == 0) {
    bank_common::print_param_list(dsp);
    dsp.restore();
    return 0;
  }
#include "programs.inc"
  const int nbr_prog = int(sizeof(programs) / sizeof(programs[0]));
  rezi::BankManager bank(nbr_prog);
  for (int p = 0; p < nbr_prog; ++p) {
    dsp.set_default_state();
    dsp.get_param_ref(TapfellowsDsp::PARAM_FLAGS).set_val(programs[p].flags);
    rezi::ProgramSlot slot;
    if (!bank_common::make_program(dsp, "tapfellows_make_bank", programs[p].name, programs[p].settings, slot)) {
      dsp.restore();
      return 1;
    }
    bank.store(p, slot);
  }
  dsp.restore();
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "tapfellows_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
