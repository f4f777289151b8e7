/*
 * Keeps a layer for each MIDI-controlled parameter and reaches its source, sensitivity and curve
 * as three hidden parameters in a row. Reads go straight to the layer, while writes go through the
 * command interface under a bus index computed from the parameter index. That computation needs
 * init first and then one registration per parameter, in ascending order. Bulk changes pause the
 * preset manager's listening and afterwards put back the state they found.
 */
#include "rezi/MPCMgr.h"

#include <cmath>

#include "rezi/MPCMidiSrcType.h"
#include "rezi/MidiModParam.h"
#include "rezi/PresetDesc.h"

namespace rezi {

namespace {

// Source -1 means not connected, so the range starts one below the first real source.
bool is_valid_src(int src) { return src >= -1 && src < MPCMidiSrcType::SrcType_NBR_ELT; }
bool is_valid_curve(int curve) { return curve >= 0 && curve < MidiModParam::NBR_CURVES; }

}  // namespace

// A negative count becomes 0, which leaves the loops over the parameters with nothing to do. The
// layers' hidden parameters start one place after hp_index.
MPCMgr::MPCMgr(int nbr_params, int hp_index, HPDspMgrInterface& hp_mgr, HPDspCmdInterface& hp_cmd,
               ModChannelContainerInterface& chn_container)
    : _hp_mgr_ptr(&hp_mgr),
      _hp_cmd_ptr(&hp_cmd),
      _chn_container_ptr(&chn_container),
      _preset_mgr(hp_index, hp_mgr, hp_cmd, *this),
      _nbr_params(nbr_params < 0 ? 0 : nbr_params),
      _hp_first_layer(hp_index + 1) {}

void MPCMgr::init(const MPCPresetConf& conf) {
  _layer_arr.resize(0);
  _layer_arr.resize(std::uint64_t(_nbr_params));
  _preset_mgr.init(conf);
}

void MPCMgr::register_midi_param(MidiModParam& param, int index) {
  if (index < 0 || index >= _nbr_params) return;
  Layer* layer = new Layer;
  _layer_arr[std::uint64_t(index)] = basic::SharedPtr<MPCParamLayerInterface>(layer);
  layer->init(*_hp_mgr_ptr, param, *_chn_container_ptr, _preset_mgr);
  _preset_mgr.mark_stale();
}

// Three places are taken even without MIDI control, so that the step of 3 per parameter in
// send_setting still holds for the parameters that follow.
void MPCMgr::register_non_midi_param() {
  for (int i = 0; i < 3; ++i) _hp_mgr_ptr->register_param(basic::SharedPtr<NormalizedParamInterface>(new ParamReserved));
}

void MPCMgr::restore() {
  _layer_arr.resize(0);
  _preset_mgr.restore();
}

MPCParamLayerInterface* MPCMgr::use_mpc_layer(int index) {
  if (index < 0 || std::uint64_t(index) >= _layer_arr.size()) return nullptr;
  return _layer_arr[std::uint64_t(index)].get();
}

const MPCParamLayerInterface* MPCMgr::use_mpc_layer(int index) const {
  if (index < 0 || std::uint64_t(index) >= _layer_arr.size()) return nullptr;
  return _layer_arr[std::uint64_t(index)].get();
}

int MPCMgr::get_nbr_src() const { return MPCMidiSrcType::SrcType_NBR_ELT; }

int MPCMgr::get_nbr_curve() const { return MidiModParam::NBR_CURVES; }

int MPCMgr::get_nbr_midi_params() const {
  int n = 0;
  for (int i = 0; i < _nbr_params; ++i) n += is_param_midi(i) ? 1 : 0;
  return n;
}

int MPCMgr::get_nbr_connected_params() const {
  int n = 0;
  for (int i = 0; i < _nbr_params; ++i) n += is_param_connected(i) ? 1 : 0;
  return n;
}

// The search includes index itself, so a walk goes on with the last result plus 1 and ends at -1.
// A negative index starts at 0.
int MPCMgr::get_next_midi_param(int index) const {
  for (int i = (index < 0 ? 0 : index); i < _nbr_params; ++i) {
    if (is_param_midi(i)) return i;
  }
  return -1;
}

int MPCMgr::get_next_connected_param(int index) const {
  for (int i = (index < 0 ? 0 : index); i < _nbr_params; ++i) {
    if (is_param_connected(i)) return i;
  }
  return -1;
}

// A parameter without a layer reads as -1, which for the source is the same as not connected.
int MPCMgr::read_setting(int index, int setting) const {
  const MPCParamLayerInterface* layer = use_mpc_layer(index);
  return layer != nullptr ? basic::round_int(layer->use_mc_param(setting).get_val()) : -1;
}

bool MPCMgr::is_param_connected(int index) const { return is_param_midi(index) && read_setting(index, 0) >= 0; }

int MPCMgr::get_param_src(int index) const { return read_setting(index, Layer::MC_SRC); }

// The test keeps the -1 of a missing layer from coming out as a curve: such a parameter gives
// curve 0.
int MPCMgr::get_param_curve(int index) const {
  return is_param_midi(index) ? read_setting(index, Layer::MC_CURVE) : 0;
}

double MPCMgr::get_param_sens(int index) const {
  const MPCParamLayerInterface* layer = use_mpc_layer(index);
  return layer != nullptr ? layer->use_mc_param(Layer::MC_SENS).get_val() : 0.0;
}

void MPCMgr::send_setting(int index, int setting, double real) {
  MPCParamLayerInterface* layer = use_mpc_layer(index);
  if (layer == nullptr) return;
  NormalizedParamInterface& param = layer->use_mc_param(setting);
  // With hp_index 10 the first layer is at 11, so setting 1 of parameter 2 goes to 11 + 3 * 2 + 1
  // = 18.
  _hp_cmd_ptr->set_param(_hp_first_layer + 3 * index + setting, param.normalize_val(real));
  // The normalised form may not convert back to exactly the same number, so the real value is put
  // in place after the command.
  param.keep_val_exact(real);
}

void MPCMgr::set_param_src(int index, int src) {
  if (is_valid_src(src)) send_setting(index, Layer::MC_SRC, double(src));
}

void MPCMgr::set_param_sens(int index, double sens) {
  if (std::isfinite(sens)) send_setting(index, Layer::MC_SENS, sens);
}

void MPCMgr::set_param_curve(int index, int curve) {
  if (is_valid_curve(curve)) send_setting(index, Layer::MC_CURVE, double(curve));
}

void MPCMgr::disconnect_all_params() {
  const bool listening_flag = _preset_mgr.is_listening_for_modification();
  _preset_mgr.listen_for_modification(false);
  for (int i = get_next_midi_param(0); i >= 0; i = get_next_midi_param(i + 1)) set_param_src(i, -1);
  _preset_mgr.listen_for_modification(listening_flag);
}

void MPCMgr::apply_preset(const PresetDesc& desc) {
  // A parameter the preset does not name therefore ends up disconnected, but keeps its sensitivity
  // and curve.
  disconnect_all_params();
  // The call above has already put the listening state back, so this reads the state the caller
  // had.
  const bool listening_flag = _preset_mgr.is_listening_for_modification();
  _preset_mgr.listen_for_modification(false);
  int nbr = desc.get_nbr_midi_mod();
  if (nbr > desc.get_nbr_param()) nbr = int(desc.get_nbr_param());
  for (int i = 0; i < nbr; ++i) {
    const PresetDescMidiMod& mod = desc.get_midi_mod(i);
    const int index = mod.get_param();
    // An entry the program cannot mean is skipped whole.
    if (!is_param_midi(index) || mod.get_src() < 0 || !is_valid_src(mod.get_src()) ||
        !is_valid_curve(mod.get_curve()) || !std::isfinite(mod.get_lvl())) {
      continue;
    }
    // When two entries name the same parameter, the later one wins.
    set_param_src(index, mod.get_src());
    set_param_sens(index, mod.get_lvl());
    set_param_curve(index, mod.get_curve());
  }
  _preset_mgr.listen_for_modification(listening_flag);
  // One notice stands for the whole load, given after the listening state is back.
  _preset_mgr.notify_preset_modification();
}

}  // namespace rezi
