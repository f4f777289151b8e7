/*
 * Stores and recalls slots through the bank, and builds the in-between programs of a fade. Each
 * interpolate call resets one reused slot, lets the strategy's do_interpolate fill it, then sends
 * it to the host.
 */
#include "rezi/ProgStLd.h"

#include <algorithm>

#include "rezi/BankManager.h"
#include "rezi/DspInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PresetGuiInterpolator.h"
#include "rezi/PresetStLdMgr.h"
#include "rezi/ProgramSlot.h"

namespace rezi {

void ProgStLdInterface::store(int index, const ProgramSlot& slot) {
  _bank->store(index, slot);
  _host->update_dsp_bank(*_bank);
}

void ProgStLdInterface::load(int index, ProgramSlot& slot) const { _bank->load(index, slot); }

void ProgStLdInterface::get_cur_program(ProgramSlot& slot) const { read_dsp_program(*_dsp, slot); }

void ProgStLdInterface::set_cur_program(const ProgramSlot& slot) { write_dsp_program(*_dsp, slot); }

void ProgStLdInterface::interpolate(const ProgramSlot& from, const ProgramSlot& to, double position) {
  // Emptied as a fresh slot is, its storage kept.
  _mix.set_nbr_param(0);
  // Without these resets, data from the previous call would reach do_interpolate in the reused
  // slot.
  _mix.set_extra_byte_size(0);
  _mix.set_flags(0);
  _mix.set_name(to.get_name());
  do_interpolate(_mix, from, to, position);
  _host->set_program(_mix, PRIORITY);
}

void ProgStLdDefault::do_interpolate(ProgramSlot& out, const ProgramSlot& from, const ProgramSlot& to,
                                     double position) {
  const int nbr = to.get_nbr_param();
  out.set_nbr_param(nbr);
  const DspInterface& dsp = *use_dsp();
  // With 10 target values, 8 in the start program and 9 in the DSP, indices 0 to 7 may mix; 8 and
  // 9 take the target's value.
  const int nbr_mixed = std::min({nbr, from.get_nbr_param(), dsp.get_nbr_param()});
  for (int i = 0; i < nbr; ++i) {
    const ParamMorph how = i < nbr_mixed ? get_param_morph(dsp.get_param_ref(i)) : ParamMorph::JUMP;
    if (how == ParamMorph::JUMP) {
      // A jumping parameter takes its target value at every position, even 0.
      out.set_param(i, to.get_param(i));
    } else if (how == ParamMorph::MIX) {
      const double a = from.get_param(i);
      // From 0.2 to 0.6 at position 0.25 gives 0.3.
      out.set_param(i, float(a + (double(to.get_param(i)) - a) * position));
    }
  }
  PresetGuiInterpolator::copy_preset_data(out, to);
}

}  // namespace rezi
