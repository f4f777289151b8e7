// The test bundle's bank: eight programs, each the multi-band effect's default state (the
// adapter refuses to start without a bank; the product's own factory bank comes with it).
//
//   fourbrine_make_test_bank <file.zwpb>
#include <cstdio>

#include "fourbrine/FourbrineDsp.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fourbrine_make_test_bank <file>\n");
    return 2;
  }
  fourbrine::FourbrineDsp dsp;
  if (dsp.init() != 0) {
    std::fprintf(stderr, "fourbrine_make_test_bank: the DSP object failed to initialise\n");
    return 1;
  }
  constexpr int NBR = 8;
  rezi::BankManager bank(NBR);
  for (int p = 0; p < NBR; ++p) {
    dsp.set_default_state();
    rezi::ProgramSlot slot;
    dsp.do_get_program(slot);
    char name[32];
    std::snprintf(name, sizeof name, "Fourbrine %d", p + 1);
    slot.set_name(name);
    bank.store(p, slot);
  }
  dsp.restore();
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "fourbrine_make_test_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
