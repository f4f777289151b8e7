// Random bytes as a bank file read by the browser's tree (with the instrument's bank check),
// and as the preset block whose author and MIDI modulations a tree line summarises.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "rezi/BankManager.h"
#include "rezi/ZwpbFileOp.h"
#include "synquell/BankFileNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  BankFileTree tree;
  tree.set_ui_level_expert(true);
  tree.set_root_and_rescan("");
  BankFileNode& node = *tree.use_root();

  BankConverter converter;
  rezi::BankManager bank(0);
  if (rezi::ZwpbFileOp::load_bank_mem(data, int64_t(size), bank, &converter, false) == 0) {
    node.scan_bank(bank);
  }

  rezi::ProgramSlot prog;
  prog.set_extra_byte_size(long(size));
  if (size > 0) {
    std::memcpy(prog.use_extra_byte_buf(), data, size);
  }
  std::string author;
  std::string notes;
  node.get_prog_info(prog, author, notes);
  return 0;
}
