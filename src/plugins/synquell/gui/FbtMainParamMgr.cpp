#include <FbtMainParamMgr.h>

#include <cmath>

#include <FBTessalyGui.h>
#include <GuiEdit.h>
#include <OscilloMgrInterface.h>
#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/NormalizedParamInterface.h"

FbtMainParamMgr::FbtMainParamMgr() {
  _lfo_mgr.set_parent_mgr(this);
  _adsr_mgr.set_parent_mgr(this);
}

void FbtMainParamMgr::set_optional_mgr(basic::SharedPtr<rezi::NumParamMgrInterface2>& mgr) {
  if (mgr.get() == _optional_mgr_sptr.get()) return;
  _optional_mgr_sptr = mgr;
}

namespace {

template <class M>
direzi::ControlInterface* slot_ctrl(const M& mgr, int slot) {
  const rezi::NumParamListenerBase* l = mgr.use_ctrl_listener(slot);
  return l != nullptr ? l->use_ci() : nullptr;
}

}  // namespace

direzi::ControlInterface* FbtMainParamMgr::use_lfo_slot_ctrl(int slot) const { return slot_ctrl(_lfo_mgr, slot); }

direzi::ControlInterface* FbtMainParamMgr::use_adsr_slot_ctrl(int slot) const { return slot_ctrl(_adsr_mgr, slot); }

void FbtMainParamMgr::do_set_master_mgr_ptr(rezi::MasterMgr2* ptr) {
  for (rezi::MasterMgr2* sub : {&_lfo_master_mgr, &_adsr_master_mgr}) {
    if (ptr != nullptr && ptr->use_dsp() != nullptr) sub->set_dsp(*ptr->use_dsp());
    sub->set_host_gui_ptr(ptr != nullptr ? ptr->use_host_gui_ptr() : nullptr);
    sub->set_mcl_ptr(ptr != nullptr ? ptr->use_mcl_ptr() : nullptr);
    sub->set_current_mgr_ptr(nullptr);
  }
  _lfo_mgr.set_master_mgr_ptr(&_lfo_master_mgr);
  _adsr_mgr.set_master_mgr_ptr(&_adsr_master_mgr);
}

void FbtMainParamMgr::do_set_index(int index) {
  _lfo_mgr.set_main_index(index);
  _adsr_mgr.set_main_index(index);
}

void FbtMainParamMgr::do_associate_param() {
  _lfo_mgr.associate_param();
  _adsr_mgr.associate_param();
}

bool FbtMainParamMgr::do_has_mod() const { return _lfo_mgr.has_mod() || _adsr_mgr.has_mod(); }

void FbtMainParamMgr::do_change_time_unit(const rezi::TimeUnit& unit) {
  _lfo_mgr.change_time_unit(unit);
  _adsr_mgr.change_time_unit(unit);
}

void FbtMainParamMgr::do_activate_beat_unit_display(bool flag) {
  _lfo_mgr.activate_beat_unit_display(flag);
  _adsr_mgr.activate_beat_unit_display(flag);
}

void FbtMainParamMgr::do_check_param_highlight(direzi::HighlightInfo& info) {
  const rezi::NumParamListenerBase* amp = _lfo_mgr.use_ctrl_listener(rezi::LfoParamMgr::ParamType_DEPTH);
  if (amp != nullptr && amp->use_param() != nullptr) {
    if (float(amp->use_param()->get_val()) >= 0.001f) {
      info.set(0, true);
      return;
    }
  }
  const rezi::NumParamListenerBase* amt = _adsr_mgr.use_ctrl_listener(rezi::AdsrParamMgr::ParamType_AMT);
  if (amt != nullptr && amt->use_param() != nullptr) {
    const double v = double(float(amt->use_param()->get_val()));
    if (std::fabs(v) > double(0.001f) || std::isnan(v)) {
      info.set(0, true);
      return;
    }
  }
  info.set(0, false);
}

void FbtMainParamMgr::do_select_pre() {
  rezi::MasterMgr2* master = use_master_mgr();
  if (master != nullptr && dynamic_cast<FbtMainParamMgr*>(master->use_current_mgr_ptr()) == this) return;
  if (_oscillo_mgr_ptr != nullptr) _oscillo_mgr_ptr->select(_fbt_param_ptr);
  if (_copy_paste_ctrl_cgi_ptr != nullptr && _copy_ctrl_ptr != nullptr && _paste_ctrl_ptr != nullptr) {
    _copy_paste_ctrl_cgi_ptr->push_back(*_copy_ctrl_ptr);
    _copy_paste_ctrl_cgi_ptr->push_back(*_paste_ctrl_ptr);
    _copy_paste_ctrl_cgi_ptr->refresh_child_coord();
    _copy_ctrl_ptr->refresh_display();
    _paste_ctrl_ptr->refresh_display();
  }
}

void FbtMainParamMgr::do_select() {
  // The picture under the modulation editors says whether the selected parameter is modulated.
  if (_fbt_gui_ptr != nullptr) {
    _fbt_gui_ptr->use_gui_edit().hide_idle_boxes();
    _fbt_gui_ptr->notify_param_modulated(has_mod());
  }
  _lfo_mgr.select();
  _adsr_mgr.select();
  if (_optional_mgr_sptr.get() != nullptr) _optional_mgr_sptr->select();
}

void FbtMainParamMgr::do_deselect() {
  rezi::MasterMgr2* master = use_master_mgr();
  auto* current = master != nullptr ? dynamic_cast<FbtMainParamMgr*>(master->use_current_mgr_ptr()) : nullptr;
  if (current != nullptr && current->_oscillo_mgr_ptr != nullptr) {
    current->_oscillo_mgr_ptr->unselect(current->_fbt_param_ptr);
  }
  if (_copy_paste_ctrl_cgi_ptr != nullptr && _copy_ctrl_ptr != nullptr && _paste_ctrl_ptr != nullptr) {
    _copy_paste_ctrl_cgi_ptr->erase(*_copy_ctrl_ptr);
    _copy_paste_ctrl_cgi_ptr->erase(*_paste_ctrl_ptr);
    _copy_paste_ctrl_cgi_ptr->invalidate_all();
  }
  _lfo_mgr.deselect();
  _adsr_mgr.deselect();
  _lfo_master_mgr.set_current_mgr_ptr(nullptr);
  _adsr_master_mgr.set_current_mgr_ptr(nullptr);
  if (_optional_mgr_sptr.get() != nullptr) _optional_mgr_sptr->deselect();
}
