/*
 * Moves programs between the GUI's bank, the caller and the DSP. Stores and renames change the
 * bank first and then pass the whole of it to the host, while loads only copy out. The bank, host
 * and DSP pointers start null and are used unchecked, so the setters must run before the calls
 * that need them.
 */
#include "rezi/PresetStLdMgr.h"

#include <algorithm>
#include <cstring>

#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"

namespace rezi {

void read_dsp_program(DspInterface& dsp, ProgramSlot& prog) {
  prog.set_name(dsp.get_program_name());
  dsp.do_get_program(prog);
}

void write_dsp_program(DspInterface& dsp, const ProgramSlot& prog) {
  dsp.set_program_name(prog.get_name());
  dsp.do_set_program(prog);
}

void PresetStLdMgr::set_preset_name(int index, const char* name) {
  (*_bank)[index].set_name(name);
  update_dsp_bank();
}

void PresetStLdMgr::update_dsp_bank() { _host->update_dsp_bank(*_bank); }

void PresetStLdMgr::do_store(const BankManager& bank) {
  // With banks of 16 and 10 programs, the first 10 are copied and the rest of the destination
  // stays as it was.
  const int n = std::min(_bank->get_nbr_prog(), bank.get_nbr_prog());
  for (int i = 0; i < n; ++i) (*_bank)[i] = bank[i];
  update_dsp_bank();
}

void PresetStLdMgr::do_store(int index, const ProgramSlot& prog, bool force) {
  (*_bank)[index] = prog;
  // This runs before the update, so the DSP receives the new slot and the matching extra bytes
  // together.
  if (force) do_force_bank_consistancy(*_bank, prog);
  update_dsp_bank();
}

void PresetStLdMgr::do_load(int index, ProgramSlot& prog) { prog = (*_bank)[index]; }

void PresetStLdMgr::do_load(BankManager& bank) {
  const int n = std::min(_bank->get_nbr_prog(), bank.get_nbr_prog());
  for (int i = 0; i < n; ++i) bank[i] = (*_bank)[i];
}

void PresetStLdMgr::do_set_cur_program(const ProgramSlot& prog) { write_dsp_program(*_dsp, prog); }

void PresetStLdMgr::do_get_cur_program(ProgramSlot& prog) { read_dsp_program(*_dsp, prog); }

void PresetStLdMgr::do_force_bank_consistancy(BankManager& bank, const ProgramSlot& prog) {
  const long n = prog.get_extra_byte_size();
  for (int i = 0; i < bank.get_nbr_prog(); ++i) {
    ProgramSlot& p = bank[i];
    if (p.get_extra_byte_size() != n) p.set_extra_byte_size(n);
    // When n is 0 the programs have just been sized to no extra bytes, leaving nothing to copy.
    if (n != 0) std::memcpy(p.use_extra_byte_buf(), prog.use_extra_byte_buf(), std::size_t(n));
  }
}

}  // namespace rezi
