#pragma once

#include "rezi/DspInterface.h"
#include "rezi/HPMgr.h"
#include "rezi/MPCMgr.h"
#include "rezi/MPCMidiModFilterContainer.h"
#include "rezi/PluginInternal.h"

namespace rezi {

// The mix-in of a product DSP that gives it per-parameter MIDI control: the container of the
// 21 MIDI sources and the manager of the parameters' MIDI settings.
class MPCDspPart : public virtual DspInterface, public virtual PluginInternal, public virtual HPDspPart {
public:
  MPCDspPart(int nbr_params, int hp_index);
  ~MPCDspPart() override = default;

  // After the bus is initialised and the product's own hidden parameters are registered.
  int init_mpc(const MPCPresetConf& conf);
  void restore_mpc();
  void notify_poly_mode_mpc(bool poly_flag) { _receiver_mpc.set_poly_mode(poly_flag); }
  MidiReceiverSyncInterface& use_midi_receiver_mpc() { return _receiver_mpc; }
  MPCMgrInterface& use_mpc_mgr() { return _mpc_mgr; }
  const MPCMgrInterface& use_mpc_mgr() const { return _mpc_mgr; }
  MPCMgr& use_mpc_mgr_impl() { return _mpc_mgr; }
  MPCMidiModFilterContainer& use_mpc_filter_container() { return _receiver_mpc; }

private:
  MPCMidiModFilterContainer _receiver_mpc;
  MPCMgr _mpc_mgr;
};

}  // namespace rezi
