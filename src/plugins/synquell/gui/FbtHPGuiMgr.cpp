/*
 * Links the hidden-parameter hub to the window's controls: parameter references are forwarded to
 * the hub, while incoming values go to the meta-control list, directly or through pending slots.
 */
#include <FbtHPGuiMgr.h>

#include <typeinfo>

#include <FBTessalyGui.h>
#include <PendingParamSlots.h>
#include "synquell/FBTessalyDsp.h"

FbtHPGuiMgr::FbtHPGuiMgr() = default;

FbtHPGuiMgr::~FbtHPGuiMgr() = default;

int FbtHPGuiMgr::init(FBTessalyGui& gui) {
  auto* dsp = dynamic_cast<FBTessalyDsp*>(gui.get_dsp());
  // Thrown before any member is set, so a failed init leaves the object as it was.
  if (dsp == nullptr) throw std::bad_cast();
  _win_ptr = &gui;
  _hub_ptr = &dsp->use_hp_main_mgr();
  _meta_list.resize(NBR_PARAM);
  _pending = std::make_unique<PendingParamSlots>(NBR_PARAM);
  return 0;
}

void FbtHPGuiMgr::set_param(int index, float norm_value) {
  // Checked before posting, so drain_pending can use recorded indexes without another test.
  if (index < 0 || std::uint64_t(index) >= _meta_list.size()) return;
  if (_win_ptr != nullptr && !_win_ptr->on_main_thread()) {
    _pending->post(index, norm_value, 0);
    return;
  }
  _meta_list[std::uint64_t(index)].set_param(double(norm_value), 0);
}

rezi::NormalizedParamInterface& FbtHPGuiMgr::use_param_ref(int index) { return _hub_ptr->use_param_ref(index); }

const rezi::NormalizedParamInterface& FbtHPGuiMgr::use_param_ref(int index) const {
  return _hub_ptr->use_param_ref(index);
}

void FbtHPGuiMgr::drain_pending() {
  // Before init there are no slots, and the call does nothing.
  if (!_pending) return;
  _pending->drain([this](int index, float val, int) { _meta_list[std::uint64_t(index)].set_param(double(val), 0); });
}
