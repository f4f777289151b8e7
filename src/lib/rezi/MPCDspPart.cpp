/*
 * Gives each parameter index, in ascending order, either a MIDI layer or reserved places on the
 * bus, then sizes the receiver by the number of MIDI parameters found.
 */
#include "rezi/MPCDspPart.h"

#include "rezi/MidiModParam.h"

namespace rezi {

namespace {

// The bus is a virtual base, built before this part by the product's constructor.
HPDspPart& use_bus(HPDspPart& part) { return part; }

}  // namespace

// The receiver is declared before the manager, so it is already built when the manager takes its
// reference.
MPCDspPart::MPCDspPart(int nbr_params, int hp_index)
    : _mpc_mgr(nbr_params, hp_index, use_bus(*this).use_hp_dsp_mgr(), use_bus(*this).use_hp_dsp_cmd(),
               _receiver_mpc) {}

int MPCDspPart::init_mpc(const MPCPresetConf& conf) {
  _receiver_mpc.init();
  _mpc_mgr.init(conf);
  const int nbr_registered = get_next_param_id();
  int nbr_midi = 0;
  for (int i = 0; i < _mpc_mgr.get_nbr_params(); ++i) {
    MidiModParam* param = (i < nbr_registered) ? use_midi_mod_param(i) : nullptr;
    if (param != nullptr) {
      _mpc_mgr.register_midi_param(*param, i);
      ++nbr_midi;
    } else {
      _mpc_mgr.register_non_midi_param();
    }
  }
  _receiver_mpc.reserve_nbr_dest(nbr_midi);
  return 0;
}

// The manager drops its layers, which were given the receiver, first.
void MPCDspPart::restore_mpc() {
  _mpc_mgr.restore();
  _receiver_mpc.restore();
}

}  // namespace rezi
