/*
 * Carries a hidden-parameter change from the main manager to the DSP registry and on to the GUI
 * manager, if one is attached. Without a DSP manager, set_param does nothing and the count is 0,
 * but use_param_ref throws std::logic_error, so the DSP side has to be attached first.
 */
#include "rezi/HPMgr.h"

#include <stdexcept>

#include "rezi/NormalizedParamInterface.h"

namespace rezi {

// A null param still takes a position, so later indices do not shift; set_param skips it and
// use_param_ref throws for it.
void HPDspMgr::register_param(basic::SharedPtr<NormalizedParamInterface> param) {
  _param_list.push_back(param);
  ++_nbr_param;
}

NormalizedParamInterface& HPDspMgr::use_param_ref(int index) {
  // The const overload does the checking; the cast only removes the const added here.
  return const_cast<NormalizedParamInterface&>(static_cast<const HPDspMgr*>(this)->use_param_ref(index));
}

const NormalizedParamInterface& HPDspMgr::use_param_ref(int index) const {
  if (index < 0 || index >= _nbr_param || _param_list[std::size_t(index)].is_null()) {
    throw std::out_of_range("rezi::HPDspMgr::use_param_ref(): index out of range.");
  }
  return *_param_list[std::size_t(index)];
}

void HPDspMgr::set_param(int index, float norm_value) {
  if (index < 0 || index >= _nbr_param) return;
  NormalizedParamInterface* p = _param_list[std::size_t(index)].get();
  if (p != nullptr) p->set_val_norm(norm_value);
}

void HPDspMgr::restore() {
  _param_list.clear();
  _nbr_param = 0;
}

HPDspMgrInterface& HPMainMgr::use_dsp_mgr() const {
  if (_dsp_mgr == nullptr) throw std::logic_error("rezi::HPMainMgr : no DSP manager attached.");
  return *_dsp_mgr;
}

void HPMainMgr::set_param(int index, float norm_value) {
  if (_dsp_mgr == nullptr || index < 0 || index >= _dsp_mgr->get_nbr_param()) return;
  // Both sides take the same value: clamped to 0..1, and a NaN goes to neither.
  if (!NormalizedParamInterface::sanitize_norm(norm_value)) return;
  // The DSP side goes first, so a GUI manager that reads the parameter back finds the new value.
  _dsp_mgr->set_param(index, norm_value);
  if (_gui_mgr != nullptr) _gui_mgr->set_param(index, norm_value);
}

int HPMainMgr::get_nbr_param() const { return _dsp_mgr != nullptr ? _dsp_mgr->get_nbr_param() : 0; }

NormalizedParamInterface& HPMainMgr::use_param_ref(int index) { return use_dsp_mgr().use_param_ref(index); }

const NormalizedParamInterface& HPMainMgr::use_param_ref(int index) const {
  return use_dsp_mgr().use_param_ref(index);
}

}  // namespace rezi
