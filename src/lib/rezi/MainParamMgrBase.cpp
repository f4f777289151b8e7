/*
 * Keeps one editor's knob, name, value and unit boxes in step with its parameter and with the
 * master manager's current editor. The knob's listener selects the editor on activation and
 * rewrites the value text after each change; the value box's listener sends typed text back
 * through the knob's listener. The public methods do the shared work and leave the rest to the do_
 * hooks of derived classes. The master manager and the knob's listener must be set before an
 * editor is selected.
 */
#include "rezi/MainParamMgrBase.h"

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/EditorBoxes.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TypedVal.h"

namespace rezi {

MainParamMgrBase::~MainParamMgrBase() {
  _tb_listener.destroy();
  _tb_val.destroy();
  _tb_unit.destroy();
  _tb_name.destroy();
}

void MainParamMgrBase::set_master_mgr_ptr(MasterMgr2* ptr) {
  _master_ptr = ptr;
  do_set_master_mgr_ptr(ptr);
}

void MainParamMgrBase::set_index(int index) {
  _index = index;
  do_set_index(index);
}

void MainParamMgrBase::set_ctrl_listener(NumParamListenerBase* listener_ptr) {
  _ctrl_listener_ptr = listener_ptr;
  // The back pointer is what lets the listener reach this editor; without one, its activation
  // selects nothing and its text updates return early.
  if (listener_ptr != nullptr) listener_ptr->set_num_param_mgr(this);
}

void MainParamMgrBase::set_tb_val_listener(basic::SharedPtr<NumParamListenerBase> listener) {
  _tb_listener = listener;
  if (!_tb_listener.is_null()) _tb_listener->set_num_param_mgr(this);
}

void MainParamMgrBase::select() {
  NumParamMgrInterface2* prev = _master_ptr->use_current_mgr_ptr();
  // The texts are refreshed even when this editor is already current, whereas showing the boxes
  // and do_select are left to a real change of editor.
  show_param_texts(*_ctrl_listener_ptr->use_param(), _tb_name.get(), _tb_unit.get(), _tb_val.get());
  // The previous editor hides its boxes before this one shows its own.
  if (prev != nullptr && prev != this) prev->deselect();
  do_select_pre();
  _master_ptr->set_current_mgr_ptr(this);
  if (prev == this) return;
  do_select();
  show_boxes({{_tb_name.get(), _name_cgi}, {_tb_val.get(), _val_cgi}, {_tb_unit.get(), _unit_cgi}});
}

void MainParamMgrBase::deselect() {
  direzi::ControlInterface* knob = _ctrl_listener_ptr->use_ci();
  if (knob != nullptr) {
    knob->deactivate();
    knob->refresh_display();
  }
  hide_boxes({{_tb_name.get(), _name_cgi}, {_tb_val.get(), _val_cgi}, {_tb_unit.get(), _unit_cgi}});
  do_deselect();
}

void MainParamMgrBase::check_param_highlight() {
  direzi::HighlightInfo info;
  do_check_param_highlight(info);
  direzi::ControlInterface* knob = _ctrl_listener_ptr->use_ci();
  for (int i = 0; i < direzi::HighlightInfo::NBR_HIGHLIGHTS; ++i) {
    // Only flags that differ from the last applied state reach the knob, so repeated calls with an
    // unchanged state cost no knob updates.
    if (info.get(i) == _applied.get(i)) continue;
    if (knob != nullptr) knob->highlight(i, info.get(i));
    _applied.set(i, info.get(i));
  }
}

void MainParamMgrBase::change_time_unit(const TimeUnit& unit) {
  // The hook runs first, so the unit text is read from the parameter after the derived class has
  // handled the new time unit.
  do_change_time_unit(unit);
  if (!_tb_unit.is_null()) {
    char txt[128];
    _ctrl_listener_ptr->use_param()->get_unit(txt, sizeof(txt));
    _tb_unit->set_text(txt);
  }
}

void MainParamMgrBase::associate_param() {
  if (!_tb_listener.is_null() && !_tb_val.is_null()) _tb_val->push_back_listener(_tb_listener.get());
  do_associate_param();
}

void MainParamCtrlListener::activate() {
  NumParamMgrInterface2* mgr = use_num_param_mgr();
  if (mgr != nullptr) mgr->select();
}

double MainParamCtrlListener::change_num_val(double val, int priority) {
  // The text shows the value the base class returns, which may differ from the one passed in.
  val = NumParamListenerBase::change_num_val(val, priority);
  update_text(val);
  return val;
}

void MainParamCtrlListener::update_text(double val) {
  if (use_num_param_mgr() == nullptr) return;
  // The reference cast throws std::bad_cast if the listener was given a manager of another kind.
  MainParamMgrBase& mgr = dynamic_cast<MainParamMgrBase&>(*use_num_param_mgr());
  show_norm_val(mgr.use_tb_val_listener(), *use_param(), val);
}

void MainParamTbListener::send_custom_event(long type, void*) {
  if (type != 2) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  if (use_num_param_mgr() == nullptr) return;
  MainParamMgrBase& mgr = dynamic_cast<MainParamMgrBase&>(*use_num_param_mgr());
  NumParamListenerBase* ctrl_listener = mgr.use_ctrl_listener();
  if (box == nullptr || ctrl_listener == nullptr) return;
  apply_typed_val(*box, *ctrl_listener, *ctrl_listener->use_param(), TypedValFail::RESTORE);
}

}  // namespace rezi
