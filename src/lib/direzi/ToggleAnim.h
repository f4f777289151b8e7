#pragma once

#include "direzi/ControlInterface.h"
#include "direzi/WidgetDraw.h"
#include "direzi/WidgetTimer.h"

#include "sys/sys_mac/fnc.h"

#include <cmath>

namespace direzi {

// The animation of a two-position button that toggles on each press: the drawn position runs
// from the old value to the new one over the transition time, on a timer of the window that
// the first tick after the time ends. At most one timer runs.
class ToggleAnim {
public:
  static constexpr int PRIORITY_USER = 200;
  static constexpr float PERIOD = 0.03f;

  explicit ToggleAnim(ControlInterface& ctrl) : _ctrl(ctrl), _last_drawn_val(float(ctrl.get_val())) {}

  void set_transition_time(double t) { _transition_time = t; }
  void set_undirect_flag(bool flag) { _undirect_flag = flag; }
  int get_timer_id() const { return _timer_id; }
  bool is_running() const { return _timer_id >= 0; }

  void start() {
    const int id = request_timer(_ctrl, PERIOD);
    if (id < 0) {
      return;
    }
    _timer_id = id;
    _start_time = sys::get_time_stamp();
  }
  void stop() { withdraw_timer(_ctrl, _timer_id); }

  // A press: the value toggles (0.5 and above count as on) as a user edit.
  void press() {
    stop();
    const double val = clamp_pos(_ctrl.get_val());
    _pos = val;
    const double new_val = 1 - std::floor(val + 0.5);
    _ctrl.set_val_user(new_val, PRIORITY_USER);
    if (has_time()) {
      start();
    } else {
      _pos = new_val;
      _ctrl.refresh_display();
    }
  }

  void tick(double time_stamp) {
    const double dt = time_stamp - _start_time;
    if (_transition_time > dt) {
      _pos = _ctrl.get_val() >= 0.5 ? dt / _transition_time : 1 - dt / _transition_time;
    } else {
      _pos = clamp_pos(_ctrl.get_val());
      stop();
    }
    _ctrl.refresh_display();
  }

  // At the start of a redraw: with the undirect flag, a value changed from outside animates as
  // a press would. Answers the position to draw, 0 to 1.
  double begin_redraw() {
    const double val = _ctrl.get_val();
    if (_undirect_flag && _timer_id < 0 && has_time() && !(std::fabs(double(_last_drawn_val) - val) < 1e-9)) {
      start();
    }
    _last_drawn_val = float(val);
    return _timer_id >= 0 ? _pos : std::floor(clamp_pos(val) + 0.5);
  }

private:
  bool has_time() const { return !(std::fabs(_transition_time) < 1e-9); }

  ControlInterface& _ctrl;
  double _transition_time = 0.1;
  double _start_time = 0;
  double _pos = 0;
  int _timer_id = -1;
  float _last_drawn_val;
  bool _undirect_flag = false;
};

}  // namespace direzi
