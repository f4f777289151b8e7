#pragma once
// The effect's bank converter: every program and bank that reaches the DSP object passes it.
// Programs of the current layout (version 0) pass unchanged; programs of the earlier layout
// (version -1, or no extra bytes at all) get the version-0 block and their band distortion
// types renumbered; anything else is refused. A bank must hold exactly 12 programs.

#include "grindace/PresetChunk.h"
#include "rezi/BankConverterInterface.h"

namespace rezi {
class BankManager;
class ProgramSlot;
}  // namespace rezi

class GrindaceBankConverter : public rezi::BankConverterInterface {
public:
  static constexpr int NBR_PROG = 12;
  static constexpr int NBR_PARAM = 100;

  // False when the bank does not hold 12 programs (nothing changes); otherwise every program
  // goes through convert_prog, and the result is true when at least one was accepted.
  bool convert_bank(rezi::BankManager& bank) override;
  // False, leaving the program unchanged, when it does not hold 100 values, its extra block
  // cannot be parsed (only its first min(48, extra-byte count) bytes are read) or carries no
  // version or another version than 0 and -1.
  bool convert_prog(rezi::ProgramSlot& prog) override;
  bool write_chunk_v0(rezi::ProgramSlot& prog) const { return PresetChunk::write_v0(prog); }
  // Earlier type number 0 .. 81 (three families of 27) to the current slot 0 .. 150 (three
  // families of 50).
  int convert_dist_type_beta_v0(int t) const;
};
