#pragma once
// The instrument's check of banks read from bank files and host state: 12 programs, every one
// of them carrying a preset block of this instrument.

#include "rezi/BankConverterInterface.h"

class BankConverter : public rezi::BankConverterInterface {
public:
  static constexpr int NBR_PROG = 12;

  bool convert_bank(rezi::BankManager& bank) override;
  bool convert_prog(rezi::ProgramSlot& prog) override;
  static bool is_bank_valid(const rezi::BankManager& bank);
  static bool is_prog_valid(const rezi::ProgramSlot& prog);
};
