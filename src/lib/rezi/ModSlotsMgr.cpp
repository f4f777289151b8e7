/*
 * Wires the slots of a modulation source to parameters and shows or hides their controls together.
 * The per-slot setters keep each object here and pass it to the slot's own editor, so both work on
 * the same set. associate_param then relies on the master, indices, controls and listeners being
 * in place. Selection brings in the controls and activates the first; showing the text boxes is
 * left to the slot editors, but deselection here can remove them too.
 */
#include "rezi/ModSlotsMgr.h"

#include <cstdint>

#include "direzi/CtrlGroupItem.h"
#include "rezi/DspInterface.h"
#include "rezi/EditorBoxes.h"
#include "rezi/MetaControl.h"
#include "rezi/TimeUnit.h"

namespace rezi {

template <int N>
ModSlotsMgrTpl<N>::ModSlotsMgrTpl() {
  // _index has no initialiser in the class, so -1 marks the slots as unbound here. With this
  // object as parent, a slot editor's highlight check climbs through it to the owning editor.
  for (int t = 0; t < N; ++t) {
    _index[t] = -1;
    _mod[t].set_parent_mgr(this);
  }
}

template <int N>
void ModSlotsMgrTpl<N>::check_param_highlight() {
  if (_parent_ptr != nullptr) _parent_ptr->check_param_highlight();
}

template <int N>
void ModSlotsMgrTpl<N>::set_master_mgr_ptr(MasterMgr2* ptr) {
  _master_ptr = ptr;
  for (ModParamMgr& m : _mod) m.set_master_mgr_ptr(ptr);
}

template <int N>
void ModSlotsMgrTpl<N>::set_main_index(int index) {
  _main_index = index;
  for (ModParamMgr& m : _mod) m.set_main_index(index);
}

template <int N>
void ModSlotsMgrTpl<N>::set_index(int slot, int index) {
  if (!is_slot(slot)) return;
  _index[slot] = index;
  _mod[slot].set_index(index);
}

template <int N>
void ModSlotsMgrTpl<N>::set_ctrl_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr) {
  if (!is_slot(slot)) return;
  _ctrl_cgi[slot] = ptr;
  _mod[slot].set_ctrl_cgi_ptr(ptr);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_name_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr) {
  if (!is_slot(slot)) return;
  _name_cgi[slot] = ptr;
  _mod[slot].set_tb_name_cgi_ptr(ptr);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_unit_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr) {
  if (!is_slot(slot)) return;
  _unit_cgi[slot] = ptr;
  _mod[slot].set_tb_unit_cgi_ptr(ptr);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_val_cgi_ptr(int slot, direzi::CtrlGroupItem* ptr) {
  if (!is_slot(slot)) return;
  _val_cgi[slot] = ptr;
  _mod[slot].set_tb_val_cgi_ptr(ptr);
}

template <int N>
void ModSlotsMgrTpl<N>::set_ctrl(int slot, basic::SharedPtr<direzi::ControlInterface> ctrl) {
  if (!is_slot(slot)) return;
  _ctrl[slot] = ctrl;
  _mod[slot].set_ctrl(ctrl);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_name(int slot, basic::SharedPtr<direzi::TextBox> box) {
  if (!is_slot(slot)) return;
  _tb_name[slot] = box;
  _mod[slot].set_tb_name(box);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_unit(int slot, basic::SharedPtr<direzi::TextBox> box) {
  if (!is_slot(slot)) return;
  _tb_unit[slot] = box;
  _mod[slot].set_tb_unit(box);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_val(int slot, basic::SharedPtr<direzi::TextBox> box) {
  if (!is_slot(slot)) return;
  _tb_val[slot] = box;
  _mod[slot].set_tb_val(box);
}

template <int N>
void ModSlotsMgrTpl<N>::set_ctrl_listener(int slot, basic::SharedPtr<NumParamListenerBase> listener) {
  if (!is_slot(slot)) return;
  _ctrl_listener[slot] = listener;
  _mod[slot].set_ctrl_listener(listener);
}

template <int N>
void ModSlotsMgrTpl<N>::set_tb_val_listener(int slot, basic::SharedPtr<NumParamListenerBase> listener) {
  if (!is_slot(slot)) return;
  _val_listener[slot] = listener;
  _mod[slot].set_tb_val_listener(listener);
}

template <int N>
void ModSlotsMgrTpl<N>::associate_param() {
  // The master must be set before this call: its list is fetched before any slot is looked at.
  MetaControlList* mcl = _master_ptr->use_mcl_ptr();
  for (int t = 0; t < N; ++t) {
    NumParamListenerBase* l = _ctrl_listener[t].get();
    direzi::ControlInterface* ctrl = _ctrl[t].get();
    const int i = _index[t];
    if (l == nullptr) continue;
    // Done before the index and control test, so an unbound slot's listener still reaches its
    // editor. With indices 5 and -1, slot 0 is bound to parameter 5 and slot 1 stops after this
    // line.
    l->set_num_param_mgr(&_mod[t]);
    if (i < 0 || ctrl == nullptr) continue;
    // Once only, also when the slots are associated again: a second copy would send each user
    // edit to the host twice.
    ctrl->push_back_listener_unique(l);
    l->set_host(*_master_ptr->use_host_gui_ptr());
    l->set_meta_list(*mcl);
    l->associate_param(i, _master_ptr->use_dsp()->get_param_ref(i));
    if (!_val_listener[t].is_null() && !_tb_val[t].is_null()) {
      _val_listener[t]->set_num_param_mgr(&_mod[t]);
      _tb_val[t]->push_back_listener_unique(_val_listener[t].get());
    }
    // An index without a meta-control leaves the control unbound from the plug-in side.
    if (std::uint64_t(i) < mcl->size()) (*mcl)[std::uint64_t(i)].connect(*ctrl, *l);
  }
}

template <int N>
void ModSlotsMgrTpl<N>::select() {
  for (int t = 0; t < N; ++t) show_boxes({{_ctrl[t].get(), _ctrl_cgi[t]}});
  // Comes after the loop, so that slot 0's control has been through show_boxes before it is
  // activated.
  if (!_ctrl[0].is_null()) _ctrl[0]->activate();
}

template <int N>
void ModSlotsMgrTpl<N>::hide_ctrl(int slot) {
  // The slot is not range-checked here, so callers stay within 0 .. N - 1.
  if (_ctrl[slot].is_null() || _ctrl_cgi[slot] == nullptr) return;
  _ctrl[slot]->deactivate();
  hide_boxes({{_ctrl[slot].get(), _ctrl_cgi[slot]}});
}

template <int N>
void ModSlotsMgrTpl<N>::hide_slot_boxes(int slot) {
  hide_boxes({{_tb_name[slot].get(), _name_cgi[slot]},
              {_tb_val[slot].get(), _val_cgi[slot]},
              {_tb_unit[slot].get(), _unit_cgi[slot]}});
}

template <int N>
void ModSlotsMgrTpl<N>::change_time_unit_for_param(int slot, const TimeUnit& tu) {
  if (!is_slot(slot)) return;
  // The cast yields null both for an empty slot and for a listener that does not follow the time
  // unit, so one test covers both.
  auto* l = dynamic_cast<TimeUnitUpdatableInterface*>(_ctrl_listener[slot].get());
  if (l != nullptr) l->change_time_unit(tu);
}

template <int N>
void ModSlotsMgrTpl<N>::hide_all_slots() {
  for (int t = 0; t < N; ++t) {
    hide_ctrl(t);
    hide_slot_boxes(t);
  }
}

// The member definitions are in this file, so another slot count needs its own line here, or code
// using it fails to link.
template class ModSlotsMgrTpl<2>;
template class ModSlotsMgrTpl<8>;
template class ModSlotsMgrTpl<9>;

void AdsrParamMgr::deselect() { hide_all_slots(); }

void AdsrParamMgr::change_time_unit(const TimeUnit& tu) {
  for (ParamType t : {ParamType_ATK, ParamType_DCY, ParamType_SUS_TIME, ParamType_RLS}) change_time_unit_for_param(t, tu);
}

void LfoParamMgr::deselect() {
  for (int t = 0; t < NBR_SLOTS; ++t) hide_ctrl(t);
  // With the flag off the text boxes stay in their groups; only the controls are hidden.
  if (!_boxes_flag) return;
  for (int t = 0; t < NBR_SLOTS; ++t) hide_slot_boxes(t);
}

void LfoParamMgr::change_time_unit(const TimeUnit& tu) {
  change_time_unit_for_param(ParamType_PER, tu);
  change_time_unit_for_param(ParamType_FADE_IN, tu);
}

}  // namespace rezi
