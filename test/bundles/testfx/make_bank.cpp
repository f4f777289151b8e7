// Writes the test effect's factory bank: "Init" (gain -6 dB, trim 0 dB, normal polarity) and
// "Inverted" (the same, polarity inverted).
#include <cstdio>

#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: testfx_make_bank <file>\n");
    return 2;
  }
  rezi::BankManager bank(2);
  const float values[2][3] = {{0.9f, 1.0f, 0.0f}, {0.9f, 1.0f, 1.0f}};
  const char* names[2] = {"Init", "Inverted"};
  for (int p = 0; p < 2; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(3);
    for (int i = 0; i < 3; ++i) slot.set_param(i, values[p][i]);
    slot.set_name(names[p]);
    bank.store(p, slot);
  }
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "testfx_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
