// Writes the instrument's factory bank: twelve programs made from the instrument's defaults
// with a few deliberate variations (oscillator and sub settings, filter, effect), through the
// bank writer.
//
//   synquell_make_bank <file.zwpb>     the bank
//   synquell_make_bank --list          every parameter: index, name, default value
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "synquell/FBTessalyDsp.h"

namespace {

struct Change {
  const char* name;  // the parameter's full name
  double value;      // normalised
};

struct Program {
  const char* name;
  std::vector<Change> changes;
};

int find_param(FBTessalyDsp& dsp, const char* name) {
  char txt[256];
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    dsp.get_param_ref(i).get_name(txt, sizeof(txt));
    if (std::strcmp(txt, name) == 0) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: synquell_make_bank <file.zwpb> | --list\n");
    return 2;
  }
  FBTessalyDsp dsp;
  if (dsp.init_parameters(false) != 0) {
    std::fprintf(stderr, "synquell_make_bank: the parameters did not initialise\n");
    return 1;
  }
  dsp.set_sample_freq(44100);
  if (std::strcmp(argv[1], "--list") == 0) {
    char txt[256];
    for (int i = 0; i < dsp.get_nbr_param(); ++i) {
      rezi::NormalizedParamInterface& p = dsp.get_param_ref(i);
      p.get_name(txt, sizeof(txt));
      std::printf("%d\t%s\t%g\n", i, txt, p.get_val());
    }
    return 0;
  }
#include "programs.inc"
  rezi::BankManager bank(12);
  for (int p = 0; p < 12; ++p) {
    dsp.set_default_state();
    for (const Change& c : programs[p].changes) {
      const int index = find_param(dsp, c.name);
      if (index < 0) {
        std::fprintf(stderr, "synquell_make_bank: no parameter \"%s\"\n", c.name);
        return 1;
      }
      dsp.get_param_ref(index).set_val_norm(float(c.value));
    }
    dsp.set_program_name(programs[p].name);
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    bank.store(p, slot);
  }
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "synquell_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
