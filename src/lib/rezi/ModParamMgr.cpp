/*
 * Keeps one parameter editor current in the master and moves the shared name, value and unit boxes
 * to it. Activating the control selects its editor, which fills the boxes, deselects the previous
 * editor and becomes current. Control movements then rewrite the value text, while a value typed
 * in the box goes through the control's listener. Highlight checks climb to the parent editor.
 */
#include "rezi/ModParamMgr.h"

#include <cstring>

#include "basic/fnc.h"
#include "rezi/EditorBoxes.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TypedVal.h"

namespace rezi {

// This is the order reverse member destruction would give, spelled out so that moving a field
// cannot change it.
ModParamMgr::~ModParamMgr() {
  _opt_mgr.destroy();
  _val_listener.destroy();
  _ctrl_listener.destroy();
  _tb_val.destroy();
  _tb_unit.destroy();
  _tb_name.destroy();
  _ctrl.destroy();
}

std::string ModParamMgr::make_short_name() const {
  const NormalizedParamInterface* param = _ctrl_listener.is_null() ? nullptr : _ctrl_listener->use_param();
  if (param == nullptr) return std::string();
  char name[128];
  param->get_name(name, sizeof(name));
  // A main index outside the list, or without a control, gives an empty main name.
  char main_name[128] = "";
  MetaControlList* mcl = _master_ptr != nullptr ? _master_ptr->use_mcl_ptr() : nullptr;
  if (mcl != nullptr && _main_index >= 0 && std::uint64_t(_main_index) < mcl->size()) {
    const NormalizedParamInterface* main = (*mcl)[std::uint64_t(_main_index)].use_param();
    if (main != nullptr) main->get_name(main_name, sizeof(main_name));
  }
  const std::size_t skip = std::strlen(main_name);
  const std::string t = std::strlen(name) >= skip ? std::string(name + skip) : std::string();
  long start = 0;
  const long lfo = basic::search_str_ci("LFO", t.c_str());
  const long adsr = basic::search_str_ci("ADSR", t.c_str());
  if (lfo >= 0) {
    // Skips the three letters and one separator: with the main name "Cutoff", "Cutoff LFO Depth"
    // leaves " LFO Depth", lfo is 1, start is 5 and the result is "Depth".
    start = lfo + 4;
  } else if (adsr >= 0) {
    start = adsr + 5;
  }
  return std::size_t(start) < t.size() ? t.substr(std::size_t(start)) : std::string();
}

void ModParamMgr::select() {
  NumParamMgrInterface2* prev = _master_ptr->use_current_mgr_ptr();
  const NormalizedParamInterface* param = _ctrl_listener.is_null() ? nullptr : _ctrl_listener->use_param();
  if (param != nullptr) {
    if (!_tb_name.is_null()) _tb_name->set_text(make_short_name().c_str());
    if (!_tb_unit.is_null()) {
      char txt[128];
      param->get_unit(txt, sizeof(txt));
      _tb_unit->set_text(txt);
    }
    if (!_tb_val.is_null()) show_current_val(*_tb_val, *param);
  }
  // The previous editor must let go of the shared boxes before they are shown below, or its
  // hide_boxes would take them out again.
  if (prev != nullptr && prev != this) prev->deselect();
  _master_ptr->set_current_mgr_ptr(this);
  if (prev != this) show_boxes({{_tb_name.get(), _name_cgi}, {_tb_val.get(), _val_cgi}, {_tb_unit.get(), _unit_cgi}});
  if (!_opt_mgr.is_null()) _opt_mgr->select();
}

void ModParamMgr::deselect() {
  if (!_ctrl.is_null() && _ctrl_cgi != nullptr) {
    _ctrl->deactivate();
    _ctrl->refresh_display();
  }
  hide_boxes({{_tb_name.get(), _name_cgi}, {_tb_val.get(), _val_cgi}, {_tb_unit.get(), _unit_cgi}});
  if (!_opt_mgr.is_null()) _opt_mgr->deselect();
}

void ModParamMgr::check_param_highlight() {
  if (_parent_ptr != nullptr) _parent_ptr->check_param_highlight();
}

void ModParamCtrlListener::activate() {
  if (use_num_param_mgr() != nullptr) use_num_param_mgr()->select();
}

double ModParamCtrlListener::change_num_val(double val, int) {
  if (use_num_param_mgr() == nullptr) return val;
  // The reference cast throws std::bad_cast for a manager of another type, so only a ModParamMgr
  // may be attached to this listener.
  ModParamMgr& mgr = dynamic_cast<ModParamMgr&>(*use_num_param_mgr());
  if (use_param() != nullptr) show_norm_val(mgr.use_tb_val_listener(), *use_param(), val);
  mgr.check_param_highlight();
  return val;
}

void ModParamTbListener::send_custom_event(long type, void*) {
  if (type != 2 || use_num_param_mgr() == nullptr) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  ModParamMgr& mgr = dynamic_cast<ModParamMgr&>(*use_num_param_mgr());
  // The box supplies only the text; the parameter comes from the slot control's listener.
  NumParamListenerBase* l = mgr.use_ctrl_listener();
  if (box == nullptr || l == nullptr || l->use_param() == nullptr) return;
  apply_typed_val(*box, *l, *l->use_param(), TypedValFail::KEEP);
}

}  // namespace rezi
