// The second edition's threshold LED and peak diode listeners.

#include <EditorListeners.h>

#include "clawmere/ClawmereDsp.h"
#include "direzi/Diode.h"
#include "direzi/FlipFlop.h"

void DiodeListener::set_ctrl(direzi::FlipFlop& led) { _led_ptr = &led; }

double DiodeListener::change_num_val_user(double val, int priority) {
  update(val, priority, true);
  return val;
}

double DiodeListener::change_num_val_auto(double val, int priority) {
  update(val, priority, false);
  return val;
}

// Strict for the value on both sides: a value equal to the threshold, or not a number, leaves
// the LED alone.
void DiodeListener::update(double val, int priority, bool user) {
  if (_led_ptr == nullptr) return;
  const double t = double(_threshold);
  const double cur = _led_ptr->get_val();
  double next;
  if (val > t && cur <= t) {
    next = 1.0;
  } else if (val < t && cur >= t) {
    next = 0.0;
  } else {
    return;
  }
  if (user) {
    _led_ptr->set_val_user(next, priority);
  } else {
    _led_ptr->set_val_auto(next, priority);
  }
}

void PeakListener::refresh_val() {
  auto* diode = dynamic_cast<direzi::Diode*>(use_ci());
  if (_dsp_ptr == nullptr || diode == nullptr) return;
  const bool c = _dsp_ptr->is_output_clipping();
  if (c == _last_state) return;
  diode->start_anim();
  diode->set_val_user(c ? 1.0 : 0.0, 200);
  _last_state = c;
}

void PeakListener::send_custom_event(long, void*) { refresh_val(); }
