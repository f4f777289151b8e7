#pragma once

#include "basic/DynArray.h"
#include "basic/SharedPtr.h"
#include "rezi/HPInterfaces.h"
#include "rezi/MPCMgrInterface.h"
#include "rezi/MPCPresetConf.h"
#include "rezi/NotificationFlag.h"

namespace rezi {

// One complete MIDI modulation set-up: the connected parameters with source, curve and level.
class MPCPreset {
public:
  using Entry = MPCPresetConf::Entry;

  explicit MPCPreset(int nbr_params);
  explicit MPCPreset(const MPCMgrInterface& mgr);
  MPCPreset(const MPCPreset& other) = default;
  // Copies the entries into the existing room; entries beyond it are dropped.
  MPCPreset& operator=(const MPCPreset& other);
  virtual ~MPCPreset() = default;

  // The table's entries up to its terminator, as many as the room holds.
  void init(const MPCPresetConf::ConfData& data);
  // A snapshot of the current set-up, in ascending parameter order.
  void init(const MPCMgrInterface& mgr);
  void apply(MPCMgrInterface& mgr) const;
  // Same room, same entries in the same order, levels within 1e-6.
  bool operator==(const MPCPreset& other) const;
  bool operator!=(const MPCPreset& other) const { return !(*this == other); }
  void restore() { _nbr_entries = 0; }

  int get_nbr_entries() const { return _nbr_entries; }
  const Entry& use_entry(int index) const { return _entry_arr[std::uint64_t(index)]; }

private:
  basic::DynArray<Entry> _entry_arr;
  int _nbr_params;
  int _nbr_entries = 0;
};

class ParamMPCPresetNbr;

// The factory presets, the custom preset and the preset-number hidden parameter. The preset
// number always names the preset the set-up equals, or "Custom" (-1), the custom preset then
// holding the set-up. Used by the thread that makes a program current: the main thread, or the
// audio thread for a bank loaded by a program change.
class MPCPresetMgr : public NotifiedInterface, public MPCPresetMgrInterface {
public:
  MPCPresetMgr(int hp_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd, MPCMgrInterface& mpc_mgr);
  ~MPCPresetMgr() override = default;

  void init(const MPCPresetConf& conf);
  void restore();
  void notify(NotifierInterface& source) override;
  void notify_preset_modification() override;
  // Settings set again to their values leave the set-up as it was last compared (the editor
  // sets every hidden setting once while it is built): nothing to compare again, unless the
  // set-up changed while the manager was not listening.
  void notify_preset_modification(bool changed_flag) override;
  // The set-up changed without a comparison (a parameter registered).
  void mark_stale() { _stale_flag = true; }

  // A number outside -1 .. n - 1 is ignored.
  void apply_preset(int preset_nbr);
  // The factory preset the set-up equals, -1 when it equals the custom preset, -2 for none.
  int get_cur_preset();
  void set_preset_param(int preset_nbr);
  int get_nbr_presets() const { return int(_preset_arr.size()); }
  int get_cur_preset_nbr() const { return _cur_preset_nbr; }
  void listen_for_modification(bool flag) { _busy_flag = !flag; }
  bool is_listening_for_modification() const { return !_busy_flag; }

private:
  int _cur_preset_nbr = -2;
  basic::SharedPtr<NormalizedParamInterface> _preset_nbr_param;
  HPDspMgrInterface* _hp_mgr_ptr;
  HPDspCmdInterface* _hp_cmd_ptr;
  MPCMgrInterface* _mpc_mgr_ptr;
  basic::DynArray<basic::SharedPtr<MPCPreset>> _preset_arr;
  basic::SharedPtr<MPCPreset> _custom_preset;
  basic::SharedPtr<MPCPreset> _snapshot;  // room for the set-up that get_cur_preset compares
  int _hp_index;
  bool _busy_flag = false;
  bool _stale_flag = true;  // the set-up may differ from the one last compared
};

}  // namespace rezi
