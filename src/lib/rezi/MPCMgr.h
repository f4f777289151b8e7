#pragma once

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "rezi/HPInterfaces.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/MPCParamLayer.h"
#include "rezi/MPCPreset.h"

namespace rezi {

class MidiModParam;

// Owns one layer per MIDI-modulatable parameter and the preset manager. Hidden-index layout:
// the preset number at h, then for parameter i the source at h + 1 + 3 i, the sensibility and
// the curve right after it; parameters that are not MIDI-modulatable keep their three indices
// with placeholders.
//
// Values from programs and presets are checked here: a parameter without layer or beyond the
// count, a source outside -1..20 or a curve outside 0..25 is skipped.
class MPCMgr : public virtual MPCMgrInterface {
public:
  MPCMgr(int nbr_params, int hp_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd,
         ModChannelContainerInterface& chn_container);
  ~MPCMgr() override = default;

  void init(const MPCPresetConf& conf);
  void register_midi_param(MidiModParam& param, int index);
  void register_non_midi_param();
  void restore();
  MPCParamLayerInterface* use_mpc_layer(int index);
  const MPCParamLayerInterface* use_mpc_layer(int index) const;
  MPCPresetMgr& use_preset_mgr() { return _preset_mgr; }

  int get_nbr_params() const override { return _nbr_params; }
  int get_nbr_midi_params() const override;
  int get_nbr_connected_params() const override;
  int get_nbr_src() const override;
  int get_nbr_curve() const override;
  bool is_param_midi(int index) const override { return use_mpc_layer(index) != nullptr; }
  int get_next_midi_param(int index) const override;
  int get_next_connected_param(int index) const override;
  void disconnect_all_params() override;
  bool is_param_connected(int index) const override;
  int get_param_src(int index) const override;
  void set_param_src(int index, int src) override;
  double get_param_sens(int index) const override;
  void set_param_sens(int index, double sens) override;
  int get_param_curve(int index) const override;
  void set_param_curve(int index, int curve) override;
  void apply_preset(const PresetDesc& desc) override;

private:
  using Layer = MPCParamLayer<ParamMPCMidiSrc, ParamMPCCurve>;

  int read_setting(int index, int setting) const;
  void send_setting(int index, int setting, double real);

  HPDspMgrInterface* _hp_mgr_ptr;
  HPDspCmdInterface* _hp_cmd_ptr;
  ModChannelContainerInterface* _chn_container_ptr;
  basic::DynArray<basic::SharedPtr<MPCParamLayerInterface>> _layer_arr;
  MPCPresetMgr _preset_mgr;
  int _nbr_params;
  int _hp_first_layer;
};

}  // namespace rezi
