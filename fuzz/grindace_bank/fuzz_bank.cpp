// Random bytes as a bank image and as a program's extra block, through the distortion effect's
// bank converter.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "grindace/GrindaceBankConverter.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const int64_t n = int64_t(size);
  GrindaceBankConverter conv;

  rezi::BankManager bank;
  if (bank.read_from_memory(data, n) == 0) conv.convert_bank(bank);

  rezi::BankManager target(12);
  rezi::ZwpbFileOp::load_bank_mem(data, n, target, &conv, size % 2 == 0);

  // The bytes as the extra block of a program of 100 values.
  rezi::ProgramSlot prog;
  prog.set_nbr_param(100);
  prog.set_extra_byte_size(long(size));
  if (size > 0) std::memcpy(prog.use_extra_byte_buf(), data, size);
  conv.convert_prog(prog);
  return 0;
}
