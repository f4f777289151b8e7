/*
 * Polls a value on each timer tick and forwards it to the wrapped control when it has changed,
 * with the timer following visibility and the built-in timer flag.
 */
#include "direzi/VuMeterWrapper.h"

#include "direzi/Messages.h"
#include "direzi/WidgetTimer.h"

#include <cmath>

namespace direzi {

VuMeterWrapper::~VuMeterWrapper() { deactivate_vu(); }

void VuMeterWrapper::set_control(ControlInterface& ctrl) {
  _ctrl_ptr = &ctrl;
  set_box(Rect(0, 0, 0, 0));
}

void VuMeterWrapper::select_built_in_timer(bool flag) {
  if (flag == _built_in_timer_flag) {
    return;
  }
  _built_in_timer_flag = flag;
  if (flag) {
    if (is_shown()) {
      activate_vu();
    }
  } else {
    deactivate_vu();
  }
}

void VuMeterWrapper::activate_vu() {
  if (_timer_id < 0) {
    _timer_id = request_timer(*this, _refresh_time);
  }
}

void VuMeterWrapper::deactivate_vu() { withdraw_timer(*this, _timer_id); }

void VuMeterWrapper::do_activate(bool) { invalidate_all(); }

int VuMeterWrapper::notify(Notify&) {
  // Sent before the value is read, so what a listener sets counts in this tick.
  send_custom_event(0, nullptr);
  const double val = get_val();
  // The comparison is with the last value handed over, so tiny drifts add up until they pass the
  // threshold.
  if (_ctrl_ptr != nullptr && std::fabs(val - _last_val) > 1e-9) {
    _ctrl_ptr->set_val_user(val, 200);
    _last_val = val;
  }
  return 0;
}

int VuMeterWrapper::show_object(ShowObject& msg) {
  if (msg.is_shown() && _built_in_timer_flag) {
    activate_vu();
  } else {
    deactivate_vu();
  }
  return 0;
}

}  // namespace direzi
