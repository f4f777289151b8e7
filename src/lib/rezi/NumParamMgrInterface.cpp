/*
 * Binds an editor's LFO sub-controls to their parameters, swaps editors in the shared area and
 * keeps texts and highlight current. Activating the main control's listener leads to select(),
 * which retires the master's current editor before registering this one. A value change runs the
 * other way, from change_num_val() to the value box. The master must be set before any binding or
 * selection, and select() also needs a main listener that already has its parameter.
 */
#include "rezi/NumParamMgrInterface.h"

#include <cmath>
#include <cstdint>

#include "direzi/CtrlGroupItem.h"
#include "rezi/DspInterface.h"
#include "rezi/EditorBoxes.h"
#include "rezi/MetaControl.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TimeUnit.h"
#include "rezi/TypedVal.h"

namespace rezi {

NumParamMgrInterface::~NumParamMgrInterface() = default;

void NumParamMgrInterface::set_num_val_listener(NumValListenerInterface* listener_ptr) {
  _val_ctrl_listener_ptr = listener_ptr;
  // The back link is what lets the listener reach select() and the value box; passing null clears
  // this side only.
  if (listener_ptr != nullptr) listener_ptr->set_num_param_mgr(*this);
}

void NumParamMgrInterface::bind_sub(int index, direzi::ControlInterface* ctrl, NumParamListener* ctrl_listener,
                                    direzi::TextBox* box, NumParamListener* box_listener) {
  if (ctrl_listener == nullptr || index < 0 || ctrl == nullptr) return;
  MetaControlList* mcl = _master_ptr->use_mcl_ptr();
  DspInterface* dsp = _master_ptr->use_dsp();
  // The setters may have attached this listener already, depending on which of the two came first,
  // so the unique form is used.
  ctrl->push_back_listener_unique(ctrl_listener);
  ctrl_listener->set_host(*_master_ptr->use_host_gui_ptr());
  ctrl_listener->set_meta_list(*mcl);
  ctrl_listener->associate_param(index, dsp->get_param_ref(index));
  if (box != nullptr && box_listener != nullptr) box->push_back_listener_unique(box_listener);
  // A parameter index beyond the meta-control list is still bound to the DSP, just without a
  // meta-control connection.
  if (std::uint64_t(index) < mcl->size()) (*mcl)[std::uint64_t(index)].connect(*ctrl, *ctrl_listener);
}

void NumParamMgrInterface::associate_param() {
  bind_sub(_type_index, _type_ctrl.get(), _type_ctrl_listener.get(), _type_tb.get(), _type_tb_listener.get());
  bind_sub(_amp_index, _amp_ctrl.get(), _amp_ctrl_listener.get(), _amp_tb.get(), _amp_tb_listener.get());
  bind_sub(_per_index, _per_ctrl.get(), _per_ctrl_listener.get(), _per_tb.get(), _per_tb_listener.get());
  do_associate_param();
  // The setters of the value box and its listener only store them; this is where the two are
  // joined.
  if (!_val_tb.is_null() && !_val_tb_listener.is_null()) _val_tb->push_back_listener(_val_tb_listener.get());
}

void NumParamMgrInterface::select() {
  show_param_texts(*_val_ctrl_listener_ptr->use_param(), _name_tb.get(), _unit_tb.get(), _val_tb.get());
  NumParamMgrInterface* prev = _master_ptr->use_current_mgr_ptr();
  // deselect() acts only while the master still names that editor as current, so it must run
  // before set_current_mgr_ptr(this); the other way round the old boxes would stay in the area.
  if (prev != nullptr && prev != this) prev->deselect();
  do_select();
  _master_ptr->set_current_mgr_ptr(this);
  // Selecting the current editor again rewrites its texts and runs do_select(), but its boxes are
  // already in place.
  if (prev == this) return;
  show_boxes({{_type_ctrl.get(), _type_ctrl_cgi},
              {_amp_ctrl.get(), _amp_ctrl_cgi},
              {_per_ctrl.get(), _per_ctrl_cgi},
              {_amp_tb.get(), _amp_tb_cgi},
              {_per_tb.get(), _per_tb_cgi},
              {_val_tb.get(), _val_tb_cgi},
              {_unit_tb.get(), _unit_tb_cgi},
              {_name_tb.get(), _name_tb_cgi}});
}

void NumParamMgrInterface::deselect() {
  if (_master_ptr == nullptr || _master_ptr->use_current_mgr_ptr() != this) return;
  hide_boxes({{_type_ctrl.get(), _type_ctrl_cgi},
              {_amp_ctrl.get(), _amp_ctrl_cgi},
              {_per_ctrl.get(), _per_ctrl_cgi},
              {_amp_tb.get(), _amp_tb_cgi},
              {_per_tb.get(), _per_tb_cgi},
              {_val_tb.get(), _val_tb_cgi},
              {_unit_tb.get(), _unit_tb_cgi},
              {_name_tb.get(), _name_tb_cgi}});
  direzi::ControlInterface* main = _val_ctrl_listener_ptr != nullptr ? _val_ctrl_listener_ptr->use_ci() : nullptr;
  if (main != nullptr) {
    main->deactivate();
    main->refresh_display();
  }
  _master_ptr->set_current_mgr_ptr(nullptr);
}

void NumParamMgrInterface::change_time_unit(const TimeUnit& tu) {
  if (has_lfo() && !_per_ctrl_listener.is_null()) {
    _per_ctrl_listener->activate_unit_display(tu.get_unit() != TimeUnit::UnitType_BEAT || _beat_unit_flag);
    _per_ctrl_listener->change_time_unit(tu);
    if (!_per_ctrl.is_null()) _per_ctrl->refresh_display();
  }
  if (!_unit_tb.is_null() && _val_ctrl_listener_ptr != nullptr && _val_ctrl_listener_ptr->use_param() != nullptr) {
    char txt[128];
    // The unit is asked for again because its text can depend on the time unit.
    _val_ctrl_listener_ptr->use_param()->get_unit(txt, sizeof(txt));
    _unit_tb->set_text(txt);
  }
  do_change_time_unit(tu);
}

void NumParamMgrInterface::do_check_param_highlight() {
  if (_val_ctrl_listener_ptr == nullptr || _amp_ctrl_listener.is_null()) return;
  const NormalizedParamInterface* amp = _amp_ctrl_listener->use_param();
  if (amp == nullptr) return;
  const bool on = !(std::fabs(amp->get_val()) < 1e-9);  // NaN counts as on
  // Only a change reaches the control: going from 0 to 0.3 highlights it once, and 0.3 to 0.4
  // returns here.
  if (on == _highlight_flag) return;
  direzi::ControlInterface* main = _val_ctrl_listener_ptr->use_ci();
  if (main != nullptr) main->highlight(0, on);
  _highlight_flag = on;
}

void NumValListenerInterface::activate() {
  if (use_num_param_mgr() != nullptr) use_num_param_mgr()->select();
}

double NumValListenerInterface::change_num_val(double val, int priority) {
  // The box shows the value the base class returns, which need not be the one passed in.
  val = NumParamListener::change_num_val(val, priority);
  update_text(val);
  return val;
}

void NumValListenerInterface::update_text(double val) {
  if (use_num_param_mgr() == nullptr || use_param() == nullptr) return;
  show_norm_val(use_num_param_mgr()->use_num_val_tb_listener_ptr(), *use_param(), val);
}

}  // namespace rezi
