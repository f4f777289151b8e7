#include "FbtMainParamMgr.h"

#include "OscilloMgrInterface.h"
#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"

void FbtMainParamMgr::set_optional_mgr(basic::SharedPtr<rezi::NumParamMgrInterface2>& mgr) {
  if (mgr.get() == _optional_mgr_sptr.get()) return;
  _optional_mgr_sptr = mgr;
}

direzi::ControlInterface* FbtMainParamMgr::use_lfo_slot_ctrl(int) const { return nullptr; }

direzi::ControlInterface* FbtMainParamMgr::use_adsr_slot_ctrl(int) const { return nullptr; }

void FbtMainParamMgr::do_set_master_mgr_ptr(rezi::MasterMgr2* ptr) {
  for (rezi::MasterMgr2* sub : {&_lfo_master_mgr, &_adsr_master_mgr}) {
    if (ptr != nullptr && ptr->use_dsp() != nullptr) sub->set_dsp(*ptr->use_dsp());
    sub->set_host_gui_ptr(ptr != nullptr ? ptr->use_host_gui_ptr() : nullptr);
    sub->set_mcl_ptr(ptr != nullptr ? ptr->use_mcl_ptr() : nullptr);
    sub->set_current_mgr_ptr(nullptr);
  }
}

void FbtMainParamMgr::do_set_index(int) {}

void FbtMainParamMgr::do_associate_param() {}

bool FbtMainParamMgr::do_has_mod() const { return false; }

void FbtMainParamMgr::do_change_time_unit(const rezi::TimeUnit&) {}

void FbtMainParamMgr::do_activate_beat_unit_display(bool) {}

void FbtMainParamMgr::do_check_param_highlight(direzi::HighlightInfo&) {}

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
  if (_optional_mgr_sptr.get() != nullptr) _optional_mgr_sptr->select();
}

void FbtMainParamMgr::do_deselect() {
  rezi::MasterMgr2* master = use_master_mgr();
  auto* current = master != nullptr ? dynamic_cast<FbtMainParamMgr*>(master->use_current_mgr_ptr()) : nullptr;
  if (current != nullptr && current->_oscillo_mgr_ptr != nullptr) current->_oscillo_mgr_ptr->unselect(current->_fbt_param_ptr);
  if (_copy_paste_ctrl_cgi_ptr != nullptr && _copy_ctrl_ptr != nullptr && _paste_ctrl_ptr != nullptr) {
    _copy_paste_ctrl_cgi_ptr->erase(*_copy_ctrl_ptr);
    _copy_paste_ctrl_cgi_ptr->erase(*_paste_ctrl_ptr);
    _copy_paste_ctrl_cgi_ptr->invalidate_all();
  }
  _lfo_master_mgr.set_current_mgr_ptr(nullptr);
  _adsr_master_mgr.set_current_mgr_ptr(nullptr);
  if (_optional_mgr_sptr.get() != nullptr) _optional_mgr_sptr->deselect();
}
