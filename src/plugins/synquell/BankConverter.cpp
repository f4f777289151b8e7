/*
 * Accepts or refuses banks and programs without altering them: the convert calls only run the
 * matching check.
 */
#include "BankConverter.h"

#include "FbtPresetCodec.h"
#include "rezi/BankManager.h"

bool BankConverter::convert_bank(rezi::BankManager& bank) { return is_bank_valid(bank); }

bool BankConverter::convert_prog(rezi::ProgramSlot& prog) { return is_prog_valid(prog); }

bool BankConverter::is_bank_valid(const rezi::BankManager& bank) {
  if (bank.get_nbr_prog() != NBR_PROG) {
    return false;
  }
  // One bad program refuses the whole bank.
  for (int i = 0; i < bank.get_nbr_prog(); ++i) {
    if (!is_prog_valid(bank[i])) {
      return false;
    }
  }
  return true;
}

bool BankConverter::is_prog_valid(const rezi::ProgramSlot& prog) {
  // Parsed only for the result code; the content is dropped.
  PresetChunkPreformated parser;
  return FbtPresetCodec::parse_slot(prog, parser) == 0;
}
