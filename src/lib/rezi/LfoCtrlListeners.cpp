/*
 * Keeps an LFO's editor controls and their text boxes in step. A knob or selector change is
 * formatted by print_val_and_unit and written to the companion box, while an edit event from a box
 * goes the other way through type_into to the knob's listener. Both directions find their
 * companion through the numeric parameter manager and do nothing to it when a link is missing.
 * ListenerLedThres stands apart and drives an LED from a watched value.
 */
#include "rezi/LfoCtrlListeners.h"

#include "basic/fnc.h"
#include "direzi/ControlInterface.h"
#include "direzi/TextBox.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/NumParamMgrInterface.h"
#include "rezi/TypedVal.h"

namespace rezi {

namespace {

// The box of a listener, when it has one.
direzi::TextBox* box_of(const NumParamListener* listener) {
  // The cast also gives null for a control that is not a text box, so callers need a single test.
  return listener != nullptr ? dynamic_cast<direzi::TextBox*>(listener->use_ci()) : nullptr;
}

// A validated edit of the box moves the companion control as a user edit; a text that does
// not read changes nothing and stays in the box.
void type_into(direzi::ControlInterface* box_ctrl, NumParamListener* ctrl_listener) {
  auto* box = dynamic_cast<direzi::TextBox*>(box_ctrl);
  if (box == nullptr || ctrl_listener == nullptr || ctrl_listener->use_param() == nullptr) return;
  apply_typed_val(*box, *ctrl_listener, *ctrl_listener->use_param(), TypedValFail::KEEP);
}

}  // namespace

void print_val_and_unit(char* txt, long len, const NormalizedParamInterface& param, double norm, bool space_flag,
                        bool unit_flag) {
  param.print_val(txt, len, param.denormalize_val(float(norm)));
  char* cur = txt;
  long rem = len;
  // The jump moves cur to the end of the text and leaves in rem the room still free, so each part
  // is appended after the last one and skipped once the buffer is full.
  bool full = basic::str_jump_to_end(cur, rem);
  if (!full && space_flag) {
    basic::strncpy_0(cur, " ", rem);
    full = basic::str_jump_to_end(cur, rem);
  }
  if (!full && unit_flag) param.get_unit(cur, rem);
}

double LfoAmpCtrlListener::change_num_val(double val, int) {
  NumParamMgrInterface* mgr = use_num_param_mgr();
  if (mgr == nullptr) return val;
  direzi::TextBox* box = box_of(mgr->use_lfo_amp_tb_listener_ptr());
  if (box != nullptr && use_param() != nullptr) {
    char txt[128];
    print_val_and_unit(txt, sizeof(txt), *use_param(), val, _space_flag, true);
    box->set_text(txt);
  }
  // Runs even when there is no box to write to.
  mgr->check_param_highlight();
  return val;
}

void LfoAmpTbListener::send_custom_event(long id, void*) {
  if (id != 2 || use_num_param_mgr() == nullptr) return;
  type_into(use_ci(), use_num_param_mgr()->use_lfo_amp_ctrl_listener_ptr());
}

void LfoPerTbListener::send_custom_event(long id, void*) {
  if (id != 2 || use_num_param_mgr() == nullptr) return;
  type_into(use_ci(), use_num_param_mgr()->use_lfo_per_ctrl_listener_ptr());
}

double LfoTypeCtrlListener::change_num_val(double val, int) {
  NumParamMgrInterface* mgr = use_num_param_mgr();
  direzi::TextBox* box = mgr != nullptr ? box_of(mgr->use_lfo_type_tb_listener_ptr()) : nullptr;
  if (box == nullptr || use_param() == nullptr) return val;
  char txt[128];
  print_val_and_unit(txt, sizeof(txt), *use_param(), val, false, false);
  box->set_text(txt);
  return val;
}

double ListenerLedThres::change_num_val(double val, int priority) {
  val = direzi::DefaultEventListener::change_num_val(val, priority);
  if (_led_ptr == nullptr) return val;
  const double led = _led_ptr->get_val();
  // The product is negative only when value and LED lie strictly on opposite sides of the
  // threshold, so an LED already right is not set again. With threshold 0.001, value 0.5 and LED
  // 0, it is 0.499 * -0.001, and the LED goes to 1. The threshold must lie between 0 and 1, as the
  // LED's own values are compared with it.
  if ((val - _threshold) * (led - _threshold) < 0) _led_ptr->set_val_user(val > _threshold ? 1.0 : 0.0, priority);
  return val;
}

}  // namespace rezi
