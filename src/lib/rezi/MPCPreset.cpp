/*
 * Stores MIDI set-ups as lists of connected parameters and keeps the preset number in step with
 * the live set-up, in both directions. A changed setting leads to notify_preset_modification,
 * which compares the set-up with the presets and sets the number; a changed number leads to
 * notify, which applies that preset through the manager. _busy_flag keeps the second path from
 * setting off the first. Among the numbers, -1 is the custom preset and -2 means no match.
 */
#include "rezi/MPCPreset.h"

#include <cmath>

#include "basic/fnc.h"
#include "rezi/MPCParam.h"

namespace rezi {

MPCPreset::MPCPreset(int nbr_params) : _nbr_params(nbr_params < 0 ? 0 : nbr_params) {
  _entry_arr.resize(std::uint64_t(_nbr_params));
}

MPCPreset::MPCPreset(const MPCMgrInterface& mgr) : MPCPreset(mgr.get_nbr_params()) { init(mgr); }

// Copies only what fits into its own room, which keeps its size: 5 entries assigned to a preset
// with room for 3 leave 3.
MPCPreset& MPCPreset::operator=(const MPCPreset& other) {
  if (&other == this) return *this;
  const int n = other._nbr_entries < _nbr_params ? other._nbr_entries : _nbr_params;
  for (int i = 0; i < n; ++i) _entry_arr[std::uint64_t(i)] = other._entry_arr[std::uint64_t(i)];
  _nbr_entries = n;
  return *this;
}

void MPCPreset::init(const MPCPresetConf::ConfData& data) {
  int n = 0;
  if (data._entry_arr != nullptr) {
    // The list ends at the first negative parameter number. The room is tested first, so no entry
    // beyond it is read.
    while (n < _nbr_params && data._entry_arr[n]._param >= 0) {
      _entry_arr[std::uint64_t(n)] = data._entry_arr[n];
      ++n;
    }
  }
  _nbr_entries = n;
}

void MPCPreset::init(const MPCMgrInterface& mgr) {
  // One pass over the parameters (every set of a hidden setting compares the set-up), up to the
  // room.
  int n = 0;
  for (int index = mgr.get_next_connected_param(0); n < _nbr_params && index >= 0;
       index = mgr.get_next_connected_param(index + 1)) {
    Entry& e = _entry_arr[std::uint64_t(n)];
    e._param = index;
    e._curve = mgr.get_param_curve(index);
    e._lvl = mgr.get_param_sens(index);
    e._src = mgr.get_param_src(index);
    ++n;
  }
  _nbr_entries = n;
}

void MPCPreset::apply(MPCMgrInterface& mgr) const {
  // Parameters the preset does not list must end up unconnected. Below, the source comes last, so
  // curve and sensibility are set before the connection is made.
  mgr.disconnect_all_params();
  for (int i = 0; i < _nbr_entries; ++i) {
    const Entry& e = _entry_arr[std::uint64_t(i)];
    mgr.set_param_curve(e._param, e._curve);
    mgr.set_param_sens(e._param, e._lvl);
    mgr.set_param_src(e._param, e._src);
  }
}

// Entries are compared by position, so the same connections in another order count as different.
// Levels may differ by 1e-6, so 0.5 matches 0.5000005; a NaN level matches nothing.
bool MPCPreset::operator==(const MPCPreset& other) const {
  if (_nbr_params != other._nbr_params || _nbr_entries != other._nbr_entries) return false;
  for (int i = 0; i < _nbr_entries; ++i) {
    const Entry& a = _entry_arr[std::uint64_t(i)];
    const Entry& b = other._entry_arr[std::uint64_t(i)];
    if (a._param != b._param || a._curve != b._curve || a._src != b._src || !(std::fabs(a._lvl - b._lvl) <= 1e-6)) {
      return false;
    }
  }
  return true;
}

MPCPresetMgr::MPCPresetMgr(int hp_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd,
                           MPCMgrInterface& mpc_mgr)
    : _hp_mgr_ptr(&hp_mgr), _hp_cmd_ptr(&hp_cmd), _mpc_mgr_ptr(&mpc_mgr), _hp_index(hp_index) {}

void MPCPresetMgr::init(const MPCPresetConf& conf) {
  const int n = conf.get_nbr_presets();
  const int nbr_params = _mpc_mgr_ptr->get_nbr_params();
  _stale_flag = true;
  _preset_arr.resize(std::uint64_t(n));
  for (int i = 0; i < n; ++i) {
    MPCPreset* p = new MPCPreset(nbr_params);
    _preset_arr[std::uint64_t(i)] = basic::SharedPtr<MPCPreset>(p);
    p->init(conf.use_conf_data(i));
  }
  _custom_preset = basic::SharedPtr<MPCPreset>(new MPCPreset(nbr_params));
  _snapshot = basic::SharedPtr<MPCPreset>(new MPCPreset(nbr_params));
  ParamMPCPresetNbr* param = new ParamMPCPresetNbr(conf);
  _preset_nbr_param = basic::SharedPtr<NormalizedParamInterface>(param);
  _hp_mgr_ptr->register_param(_preset_nbr_param);
  param->set_notified(this);
  param->init(0.0, 0);
}

void MPCPresetMgr::restore() {
  _stale_flag = true;
  // No preset has the number -2, so the first notification after a new init is not taken for a
  // repeat.
  _cur_preset_nbr = -2;
  _busy_flag = false;
  for (std::uint64_t i = 0; i < _preset_arr.size(); ++i) _preset_arr[i]->restore();
  if (!_custom_preset.is_null()) _custom_preset->restore();
  _preset_arr.resize(0);
  _custom_preset = basic::SharedPtr<MPCPreset>();
  _snapshot = basic::SharedPtr<MPCPreset>();
  _preset_nbr_param = basic::SharedPtr<NormalizedParamInterface>();
}

int MPCPresetMgr::get_cur_preset() {
  // The snapshot's room was made at init: a program made current on the audio thread (a bank
  // loaded by a program change) compares the set-up without allocating.
  if (_snapshot.is_null()) return -2;
  MPCPreset& snapshot = *_snapshot;
  snapshot.init(*_mpc_mgr_ptr);
  int found = -2;
  for (std::uint64_t i = 0; i < _preset_arr.size() && found == -2; ++i) {
    if (*_preset_arr[i] == snapshot) found = int(i);
  }
  // Custom wins over a factory preset with the same content; among factory presets the lowest
  // number wins.
  if (!_custom_preset.is_null() && *_custom_preset == snapshot) return -1;
  return found;
}

void MPCPresetMgr::notify_preset_modification() {
  if (_busy_flag || _custom_preset.is_null()) {
    _stale_flag = true;
    return;
  }
  int a = get_cur_preset();
  if (a == -2) {
    // A set-up that matches nothing becomes the custom preset. It is stored before the number is
    // set, so that notify, on seeing -1, finds it already current and applies nothing.
    _custom_preset->init(*_mpc_mgr_ptr);
    a = -1;
  }
  set_preset_param(a);
  _stale_flag = false;
}

void MPCPresetMgr::notify_preset_modification(bool changed_flag) {
  // A setting set again to its value needs no comparison, unless an earlier change was put off and
  // left the flag stale.
  if (!changed_flag && !_stale_flag) return;
  notify_preset_modification();
}

void MPCPresetMgr::set_preset_param(int preset_nbr) {
  if (_preset_nbr_param.is_null()) return;
  _hp_cmd_ptr->set_param(_hp_index, _preset_nbr_param->normalize_val(double(preset_nbr)));
}

void MPCPresetMgr::notify(NotifierInterface& /*source*/) {
  if (_busy_flag || _preset_nbr_param.is_null()) return;
  const int p = basic::round_int(_preset_nbr_param->get_val());
  if (p == _cur_preset_nbr) return;
  _cur_preset_nbr = p;
  // Changes reported while the preset is being applied only mark the set-up stale; otherwise a
  // half-applied preset could be stored as custom, even over the one being read.
  _busy_flag = true;
  apply_preset(p);
  _busy_flag = false;
}

void MPCPresetMgr::apply_preset(int preset_nbr) {
  if (preset_nbr < -1 || preset_nbr >= get_nbr_presets() || _custom_preset.is_null()) return;
  // Saves disconnecting and rebuilding a set-up that already matches.
  if (preset_nbr == get_cur_preset()) return;
  const MPCPreset& preset = (preset_nbr == -1) ? *_custom_preset : *_preset_arr[std::uint64_t(preset_nbr)];
  preset.apply(*_mpc_mgr_ptr);
}

}  // namespace rezi
