/*
 * Decides from the version in a program's extra bytes whether to keep it, refuse it or bring it to
 * the current layout in place. Bytes and values are written only after the checks have passed, so
 * a refused program stays as it was.
 */
#include "grindace/GrindaceBankConverter.h"

#include <algorithm>
#include <cmath>

#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "rezi/ProgramSlot.h"

namespace {

constexpr int TYPE_INDEX[4] = {35, 52, 69, 86};

}  // namespace

bool GrindaceBankConverter::convert_bank(rezi::BankManager& bank) {
  if (bank.get_nbr_prog() != NBR_PROG) return false;
  bool any = false;
  // The call stands left of || so that it runs for each program, also after one was accepted.
  for (int p = 0; p < NBR_PROG; ++p) any = convert_prog(bank[p]) || any;
  return any;
}

bool GrindaceBankConverter::convert_prog(rezi::ProgramSlot& prog) {
  if (prog.get_nbr_param() != NBR_PARAM) return false;
  const long nbr_extra = prog.get_extra_byte_size();
  if (nbr_extra > 0) {
    const long len = std::min(nbr_extra, PresetChunk::get_max_size());
    const basic::IffChunk first(prog.use_extra_byte_buf(), len);
    // The parser is local: the main thread (programs) and the audio thread (banks) convert at once.
    PresetChunkPreformated parser;
    const int ret = parser.parse_chunk(&first, len);
    const std::uint8_t* vers = parser.use_version();
    const std::int32_t version = (ret == 0 && vers != nullptr) ? rezi::be::read_s32(vers) : 1;
    if (version == 0) return true;
    if (version != -1) return false;
  }
  prog.set_extra_byte_size(PresetChunk::get_max_size());
  write_chunk_v0(prog);
  for (int index : TYPE_INDEX) {
    // Values outside 0 .. 1 are held to the earlier scale's ends before the rounding.
    const double v = std::clamp(double(prog.get_param(index)) * 81, 0.0, 81.0);
    // A stored 0.5 gives 40.5, rounds to type 41, becomes slot 64 and is stored as 64 / 150.
    const int s = convert_dist_type_beta_v0(int(std::floor(std::isnan(v) ? 0.0 : v + 0.5)));
    prog.set_param(index, float(std::floor(s + 0.5) * 0.006666666666666667));
  }
  return true;
}

int GrindaceBankConverter::convert_dist_type_beta_v0(int t) const {
  if (t <= 0) return 0;
  // Type 27 stays 27, 28 opens the second family at 51, and 81 becomes 127.
  return (t - 1) % 27 + 50 * ((t - 1) / 27) + 1;
}
