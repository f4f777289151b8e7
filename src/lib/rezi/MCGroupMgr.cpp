/*
 * Ties the controls and listeners of a group's slots to hidden parameters, sends their starting
 * values and swaps groups in the shared window group. The setters store each control and listener
 * twice, in the group's array and in the slot, so that a listener that knows only its slot can
 * reach the other one. The master, indices, controls and listeners have to be set before
 * associate_param, which connects them in one pass. After that, select and deselect move the
 * controls in and out, and the master's current pointer tells which editor is shown.
 */
#include "rezi/MCGroupMgr.h"

#include "direzi/CtrlGroupItem.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TypedVal.h"

namespace rezi {

MCParamMgr::~MCParamMgr() {
  _disp_listener.destroy();
  _ctrl_listener.destroy();
  _disp_ctrl.destroy();
  _ctrl.destroy();
}

void MCParamMgr::check_param_highlight() {
  if (_parent_ptr != nullptr) _parent_ptr->check_param_highlight();
}

void MCParamMgr::post_init() {
  if (_ctrl_listener.is_null() || _ctrl_listener->use_param() == nullptr) return;
  NormalizedParamInterface& param = *_ctrl_listener->use_param();
  // Handing the value to the controls goes through its normalised form, whose way back would
  // move a value kept exact (a program's stored value): it stays what it was.
  const double real = param.get_val();
  _master_ptr->use_cmd_ptr()->set_param(_index, param.get_val_norm());
  param.keep_val_exact(real);
}

// The slots keep this group's address, so the object has to stay where it was built.
MCGroupMgr::MCGroupMgr() {
  for (MCParamMgr& slot : _slot_arr) slot.set_parent_mgr(*this);
}

// This body runs before the slots are destroyed, so their own pointers to the listeners and
// controls are still held while these arrays are emptied.
MCGroupMgr::~MCGroupMgr() {
  _name_tb.destroy();
  for (basic::SharedPtr<MCListenerBase>* arr : {_disp_listener_arr, _ctrl_listener_arr}) {
    for (int t = ParamType_NBR_ELT - 1; t >= 0; --t) arr[t].destroy();
  }
  for (basic::SharedPtr<direzi::ControlInterface>* arr : {_disp_ctrl_arr, _ctrl_arr}) {
    for (int t = ParamType_NBR_ELT - 1; t >= 0; --t) arr[t].destroy();
  }
}

void MCGroupMgr::set_master_mgr_ptr(HPMasterMgr& master) {
  _master_ptr = &master;
  for (MCParamMgr& slot : _slot_arr) slot.set_master_mgr_ptr(&master);
}

void MCGroupMgr::set_main_index(int index) {
  _main_index = index;
  for (MCParamMgr& slot : _slot_arr) slot.set_main_index(index);
}

// has_mod and associate_param read the array while the slot's post_init sends under its own copy,
// so the two have to change together.
void MCGroupMgr::set_index(ParamType t, int index) {
  _index_arr[t] = index;
  _slot_arr[t].set_index(index);
}

void MCGroupMgr::set_cgi_ptr(direzi::CtrlGroupItem* ptr) {
  _cgi_ptr = ptr;
  for (MCParamMgr& slot : _slot_arr) slot.set_cgi_ptr(ptr);
}

void MCGroupMgr::set_ctrl(ParamType t, basic::SharedPtr<direzi::ControlInterface> ctrl) {
  _ctrl_arr[t] = ctrl;
  _slot_arr[t].set_ctrl(ctrl);
}

void MCGroupMgr::set_disp_ctrl(ParamType t, basic::SharedPtr<direzi::ControlInterface> ctrl) {
  _disp_ctrl_arr[t] = ctrl;
  _slot_arr[t].set_disp_ctrl(ctrl);
}

void MCGroupMgr::set_ctrl_listener(ParamType t, basic::SharedPtr<MCListenerBase> listener) {
  _ctrl_listener_arr[t] = listener;
  _slot_arr[t].set_ctrl_listener(listener);
}

void MCGroupMgr::set_disp_listener(ParamType t, basic::SharedPtr<MCListenerBase> listener) {
  _disp_listener_arr[t] = listener;
  _slot_arr[t].set_disp_listener(listener);
}

void MCGroupMgr::check_param_highlight() {
  if (_parent_ptr != nullptr) _parent_ptr->check_param_highlight();
}

void MCGroupMgr::associate_param() {
  HPMetaControlList* mcl = _master_ptr->use_mcl_ptr();
  HPGuiMgrInterface* hp_mgr = _master_ptr->use_mgr_ptr();
  // Without a GUI manager the count is 0, so the range test below turns away any index and hp_mgr
  // is not dereferenced.
  const int nbr_param = hp_mgr != nullptr ? hp_mgr->get_nbr_param() : 0;
  for (int t = 0; t < ParamType_NBR_ELT; ++t) {
    MCListenerBase* listener = _ctrl_listener_arr[t].get();
    direzi::ControlInterface* ctrl = _ctrl_arr[t].get();
    const int index = _index_arr[t];
    if (listener == nullptr) continue;
    listener->set_param_mgr(&_slot_arr[t]);
    // A slot whose index is not on the bus stays unbound and sends nothing.
    if (index < 0 || index >= nbr_param || ctrl == nullptr) continue;
    ctrl->push_back_listener(listener);
    listener->set_cmd(*_master_ptr->use_cmd_ptr());
    listener->set_meta_list(*mcl);
    listener->associate_param(index, hp_mgr->use_param_ref(index));
    direzi::ControlInterface* disp = _disp_ctrl_arr[t].get();
    MCListenerBase* disp_listener = _disp_listener_arr[t].get();
    if (disp != nullptr && disp_listener != nullptr) {
      // The display listener gets no parameter or command interface here: a typed value goes
      // through the slot to the editing listener, which has both.
      disp_listener->set_param_mgr(&_slot_arr[t]);
      disp->push_back_listener_unique(disp_listener);
    }
    if (mcl != nullptr && std::uint64_t(index) < mcl->size()) (*mcl)[std::uint64_t(index)].connect(*ctrl, *listener);
    // This has to follow the listener's associate_param, since post_init returns at once while the
    // listener has no parameter.
    _slot_arr[t].post_init();
  }
  if (!_name_tb.is_null() && _master_ptr->use_dsp_ptr() != nullptr && _main_index >= 0) {
    char txt[128];
    _master_ptr->use_dsp_ptr()->get_param_ref(_main_index).get_name(txt, sizeof(txt));
    _name_tb->set_text(txt);
  }
}

// The flag passed to fnc is true for a slot's controls and false for the name box, which lets
// deselect leave the name box out of its deactivation.
template <class F>
void MCGroupMgr::for_each_shown(F fnc) {
  for (int t = 0; t < ParamType_NBR_ELT; ++t) {
    if (!_ctrl_arr[t].is_null()) fnc(*_ctrl_arr[t], true);
    if (!_disp_ctrl_arr[t].is_null()) fnc(*_disp_ctrl_arr[t], true);
  }
  if (!_name_tb.is_null()) fnc(*_name_tb, false);
}

void MCGroupMgr::select() {
  if (_cgi_ptr == nullptr) return;
  NumParamMgrInterface2* prev = _master_ptr->use_current_mgr_ptr();
  // Selecting the current group again stops here, otherwise its controls would be added to the
  // window group a second time.
  if (prev == this) return;
  if (prev != nullptr) prev->deselect();
  _master_ptr->set_current_mgr_ptr(this);
  for_each_shown([this](direzi::ControlInterface& ctrl, bool) {
    _cgi_ptr->push_back(ctrl);
    ctrl.refresh_display();
  });
  _cgi_ptr->refresh_child_coord();
  _cgi_ptr->invalidate_all();
  // The source control is activated last, when it is already in the window group and has its
  // coordinates.
  if (!_ctrl_arr[ParamType_SRC].is_null()) _ctrl_arr[ParamType_SRC]->activate();
}

// The master's current pointer is left as it is, since select overwrites it right after calling
// this on the outgoing editor.
void MCGroupMgr::deselect() {
  if (_cgi_ptr == nullptr) return;
  for_each_shown([this](direzi::ControlInterface& ctrl, bool slot_flag) {
    if (slot_flag) ctrl.deactivate();
    _cgi_ptr->erase(ctrl);
  });
  _cgi_ptr->invalidate_all();
}

// The text is applied through the slot's editing listener and that listener's parameter, so a slot
// that associate_param left unbound ignores what is typed.
void MCParamTbListener::send_custom_event(long type, void*) {
  if (type != 2) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  MCParamMgr* slot = use_param_mgr();
  if (box == nullptr || slot == nullptr) return;
  MCListenerBase* ctrl_listener = slot->use_ctrl_listener_ptr();
  if (ctrl_listener == nullptr || ctrl_listener->use_param() == nullptr) return;
  apply_typed_val(*box, *ctrl_listener, *ctrl_listener->use_param(), TypedValFail::RESTORE);
}

int MCSelMenuListener::do_act() {
  if (_mgr_ptr != nullptr) _mgr_ptr->select();
  return 0;
}

}  // namespace rezi
