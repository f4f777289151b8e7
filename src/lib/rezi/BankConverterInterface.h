#pragma once

namespace rezi {

class BankManager;
class ProgramSlot;

// A product's hook that adapts or refuses banks read from files.
class BankConverterInterface {
public:
  virtual ~BankConverterInterface() = default;
  // true accepts the bank, possibly changed in place; false refuses it.
  virtual bool convert_bank(BankManager& bank) = 0;
  virtual bool convert_prog(ProgramSlot& prog) = 0;
};

}  // namespace rezi
