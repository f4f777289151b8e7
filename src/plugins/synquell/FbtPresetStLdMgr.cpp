/*
 * Moves programs between the manager's own bank, the DSP and the caller's slots or banks. Single
 * loads and exchanges with the DSP take a program whole, name included, when the mask is 0; other
 * masked calls merge parts through transfer, which leaves the destination's name alone. Paths that
 * hand programs out finish by stamping the author, while those that store into the bank do not
 * stamp and end by updating the DSP's bank.
 */
#include "FbtPresetStLdMgr.h"

#include "rezi/DspInterface.h"

#include <algorithm>

const char FbtPresetStLdMgr::_default_author_0[] = "Zolt Werks";

int FbtPresetStLdMgr::get_nbr_common(const rezi::BankManager& bank) const {
  const rezi::BankManager* mine = use_bank_man();
  return (mine == nullptr) ? 0 : std::min(mine->get_nbr_prog(), bank.get_nbr_prog());
}

void FbtPresetStLdMgr::transfer(const rezi::ProgramSlot& src, rezi::ProgramSlot& dst, long mask) {
  // A source block that does not parse leaves dst as it was.
  _codec.merge_program_slot(dst, src, mask);
}

void FbtPresetStLdMgr::stamp_author(rezi::ProgramSlot& prog) {
  // The codec counts the terminator in the length, hence the + 1.
  _codec.set_author_name(prog, _author.c_str(), int(_author.size()) + 1);
}

void FbtPresetStLdMgr::store_part(const rezi::BankManager& bank, long mask) {
  rezi::BankManager& mine = *use_bank_man();
  for (int i = 0; i < get_nbr_common(bank); ++i) {
    transfer(bank[i], mine[i], mask);
  }
  // Runs once after the loop, not per program.
  update_dsp_bank();
}

void FbtPresetStLdMgr::store_part(int index, const rezi::ProgramSlot& prog, long mask, bool force) {
  rezi::BankManager& mine = *use_bank_man();
  if (index < 0 || index >= mine.get_nbr_prog()) {
    return;
  }
  transfer(prog, mine[index], mask);
  if (force) {
    force_bank_consistancy(mine, mine[index]);
  }
  update_dsp_bank();
}

void FbtPresetStLdMgr::do_load(rezi::BankManager& bank) {
  const rezi::BankManager& mine = *use_bank_man();
  for (int i = 0; i < get_nbr_common(bank); ++i) {
    mine.load(i, bank[i]);
    stamp_author(bank[i]);
  }
}

void FbtPresetStLdMgr::load_part(rezi::BankManager& bank, long mask) {
  const rezi::BankManager& mine = *use_bank_man();
  for (int i = 0; i < get_nbr_common(bank); ++i) {
    transfer(mine[i], bank[i], mask);
    stamp_author(bank[i]);
  }
}

void FbtPresetStLdMgr::load_part(int index, rezi::ProgramSlot& prog, long mask) {
  const rezi::BankManager& mine = *use_bank_man();
  if (index < 0 || index >= mine.get_nbr_prog()) {
    return;
  }
  if (mask == 0) {
    mine.load(index, prog);
  } else {
    transfer(mine[index], prog, mask);
  }
  stamp_author(prog);
}

void FbtPresetStLdMgr::get_cur_program_part(rezi::ProgramSlot& prog, long mask) {
  rezi::DspInterface& dsp = *use_dsp();
  if (mask == 0) {
    prog.set_name(dsp.get_program_name());
    dsp.do_get_program(prog);
  } else {
    // The DSP's program lands in a temporary slot first, as fetching it straight into prog would
    // overwrite the parts that mask protects.
    rezi::ProgramSlot cur;
    cur.set_name(dsp.get_program_name());
    dsp.do_get_program(cur);
    transfer(cur, prog, mask);
  }
  stamp_author(prog);
}

void FbtPresetStLdMgr::set_cur_program(const rezi::ProgramSlot& prog, long mask) {
  rezi::DspInterface& dsp = *use_dsp();
  if (mask == 0) {
    dsp.set_program_name(prog.get_name());
    dsp.do_set_program(prog);
    return;
  }
  rezi::ProgramSlot cur;
  cur.set_name(dsp.get_program_name());
  dsp.do_get_program(cur);
  // The allowed parts of prog are laid over the current program; the name set below is still the
  // DSP's own, since transfer moves no names.
  transfer(prog, cur, mask);
  dsp.set_program_name(cur.get_name());
  dsp.do_set_program(cur);
}
