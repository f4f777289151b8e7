/*
 * Ties a control to the text boxes that show its parameter's name, value and unit. Activating the
 * control selects its manager, which fills the boxes, deselects the manager that was current in
 * the master and takes its place. Values then flow both ways: a change of the control is written
 * to the value box, and text typed there is applied to the control. The two listeners reach each
 * other only through the manager, so both must be set on it first.
 */
#include <BlockParamMgr.h>

#include "direzi/ControlInterface.h"
#include "direzi/CtrlGroupItem.h"
#include "rezi/EditorBoxes.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TypedVal.h"

// 1/92 rather than 1/96 is the table the knobs have always stuck at.
const double block_time_notch_list[BLOCK_TIME_NOTCH_NBR] = {
    0,         1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
    1.0 / 12,  1.0 / 8,   1.0 / 6,   1.0 / 4,   1.0 / 3,  3.0 / 8,  1.0 / 2,  2.0 / 3,  3.0 / 4,
    1,         4.0 / 3,   3.0 / 2,   2,         3,        4,        6,        8,        12,
    16,        24,        32,        48,        64,       96,       128,      192,      256};

BlockParamMgr::~BlockParamMgr() {
  _tb_val_listener.destroy();
  _tb_val.destroy();
  _tb_unit.destroy();
  _tb_name.destroy();
}

void BlockParamMgr::set_ctrl_listener(rezi::NumParamListenerBase* ptr) {
  _ctrl_listener_ptr = ptr;
  if (ptr != nullptr) ptr->set_num_param_mgr(this);
}

void BlockParamMgr::set_tb_val_listener(basic::SharedPtr<rezi::NumParamListenerBase> listener) {
  _tb_val_listener = listener;
  if (!_tb_val_listener.is_null()) _tb_val_listener->set_num_param_mgr(this);
}

void BlockParamMgr::select() {
  rezi::NumParamMgrInterface2* prev = _master_ptr->use_current_mgr_ptr();
  const rezi::NormalizedParamInterface* param = _ctrl_listener_ptr != nullptr ? _ctrl_listener_ptr->use_param() : nullptr;
  if (param != nullptr) rezi::show_param_texts(*param, _tb_name.get(), _tb_unit.get(), _tb_val.get());
  // Must come before show_boxes: the previous manager's deselect hides its boxes, which would
  // blank the new display if both managers use the same ones.
  if (prev != nullptr && prev != this) prev->deselect();
  _master_ptr->set_current_mgr_ptr(this);
  // Selecting the current manager again only refreshes the texts.
  if (prev == this) return;
  rezi::show_boxes({{_tb_name.get(), _name_cgi}, {_tb_val.get(), _val_cgi}, {_tb_unit.get(), _unit_cgi}});
}

// Leaves the master's current pointer alone; select() overwrites it straight after this call.
void BlockParamMgr::deselect() {
  direzi::ControlInterface* ctrl = _ctrl_listener_ptr != nullptr ? _ctrl_listener_ptr->use_ci() : nullptr;
  if (ctrl != nullptr) {
    ctrl->deactivate();
    ctrl->refresh_display();
  }
  rezi::hide_boxes({{_tb_name.get(), _name_cgi}, {_tb_val.get(), _val_cgi}, {_tb_unit.get(), _unit_cgi}});
}

void BlockParamMgr::associate_param() {
  // The box gets a raw pointer, while _tb_val_listener holds the reference. Repeated calls don't
  // register it twice.
  if (!_tb_val_listener.is_null() && !_tb_val.is_null()) _tb_val->push_back_listener_unique(_tb_val_listener.get());
}

void BlockParamCtrlListener::activate() {
  if (use_num_param_mgr() != nullptr) use_num_param_mgr()->select();
}

double BlockParamCtrlListener::change_num_val(double val, int priority) {
  // The value returned by the base class, not the requested one, is displayed and passed on.
  val = direzi::DefaultEventListener::change_num_val(val, priority);
  // With no manager, or one of another type, the change still takes effect and only the text
  // update is skipped.
  auto* mgr = dynamic_cast<BlockParamMgr*>(use_num_param_mgr());
  if (mgr != nullptr && use_param() != nullptr) rezi::show_norm_val(mgr->use_tb_val_listener(), *use_param(), val);
  return val;
}

void BlockParamTbListener::send_custom_event(long type, void*) {
  if (type != 2) return;
  auto* box = dynamic_cast<direzi::TextBox*>(use_ci());
  auto* mgr = dynamic_cast<BlockParamMgr*>(use_num_param_mgr());
  rezi::NumParamListenerBase* l = mgr != nullptr ? mgr->use_ctrl_listener() : nullptr;
  if (box == nullptr || l == nullptr || l->use_param() == nullptr) return;
  // The control is clamped to 0..1 there; unreadable text keeps the control and the box.
  rezi::apply_typed_val(*box, *l, *l->use_param(), rezi::TypedValFail::KEEP);
}
