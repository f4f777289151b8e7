// Writes the test product's factory bank: two programs, "Init" (sine) and "Square".
#include <cstdio>

#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

// Exits with 2 on a wrong argument count, 1 when the save fails and 0 once the bank is written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: testtone_make_bank <file>\n");
    return 2;
  }
  rezi::BankManager bank(2);
  // One row per program, in the order of names; the rows differ in the first, second and last
  // values.
  const float values[2][4] = {{0.8f, 0.5f, 0.3f, 0.0f}, {0.7f, 0.4f, 0.3f, 1.0f}};
  const char* names[2] = {"Init", "Square"};
  for (int p = 0; p < 2; ++p) {
    rezi::ProgramSlot slot;
    slot.set_nbr_param(4);
    for (int i = 0; i < 4; ++i) slot.set_param(i, values[p][i]);
    slot.set_name(names[p]);
    bank.store(p, slot);
  }
  // Saved once, after both slots are stored.
  const int ret = rezi::ZwpbFileOp::save_bank(argv[1], bank);
  if (ret != 0) std::fprintf(stderr, "testtone_make_bank: save_bank failed with %d\n", ret);
  return ret == 0 ? 0 : 1;
}
