/*
 * Turns mouse gestures into a value between 0 and 1. A start method ends the previous gesture,
 * then captures the mouse and starts a timer. Drag moves build up a raw target, which is snapped
 * to a notch or taken as it is, and the value follows it on both moves and timer ticks; an
 * attraction integrates a speed on ticks instead. Releasing the button ends the capture but leaves
 * the timer running, so the value can settle until pot_notify finishes the gesture.
 */
#include "direzi/PotBehaviour.h"

#include "direzi/ControlInterface.h"
#include "direzi/MouseCapture.h"
#include "direzi/MouseClick.h"
#include "direzi/PersistentMouseSettings.h"
#include "direzi/SetTimer.h"

#include "sys/sys_mac/fnc.h"

#include <algorithm>
#include <cmath>

namespace direzi {

namespace {

const double PI = 3.1415926535897932384626433832795;
const double FINE_TRAVEL_MAX = 16;
const int PRIORITY_RESET = 1;

}  // namespace

// Without notches the target can lie outside 0 to 1, while the value is clamped, so the end of the
// motion has to be judged against the clamped target.
double PotBehaviour::get_final_val() const { return std::min(std::max(_target, 0.0), 1.0); }

int PotBehaviour::start_dragging(double val) {
  stop();
  // Set after stop(), which returns the mode to idle. If the capture or the timer fails,
  // start_capture_and_timer calls stop() again and the mode falls back to idle.
  _mode = Mode_DRAGGING;
  _first_move_flag = true;
  const bool plain = PersistentMouseSettings::get_instance().get_mouse_behaviour() ==
                     PersistentMouseSettings::MouseBehaviour_PLAIN;
  int id = -1;
  const int ret =
      start_capture_and_timer(plain ? MouseCapture::TrackingType_NORMAL : MouseCapture::TrackingType_ENDLESS, id);
  if (ret != 0) {
    return ret;
  }
  _axis = 0;
  _mvt_primary = 1.0f;
  _mvt_secondary = 0;
  _timer_id = id;
  _fine_travel = 0;
  _attract_speed = 0;
  _raw_target = val;
  _target = val;
  return 0;
}

int PotBehaviour::start_capture_and_timer(int tracking_type, int& id) {
  MouseCapture cap(*_ctrl_ptr, MouseCapture::TrackingType(tracking_type));
  int ret = _ctrl_ptr->send_message(cap);
  if (ret != 0) {
    stop();
    return ret;
  }
  _captured_flag = true;
  // The first step measures its elapsed time from here, not from the end of an earlier gesture.
  _last_time = sys::get_time_stamp();
  SetTimer timer(*_ctrl_ptr, TIMER_PERIOD, id);
  ret = _ctrl_ptr->send_message(timer);
  if (ret != 0) {
    // The timer id member is still -1, because the callers store the id only on success, so this
    // releases the capture without sending a ClearTimer.
    stop();
  }
  return ret;
}

int PotBehaviour::start_attracting(double) {
  _range_flag = false;
  stop();
  _mode = Mode_ATTRACTING;
  int id = -1;
  const int ret = start_capture_and_timer(MouseCapture::TrackingType_NORMAL, id);
  if (ret != 0) {
    return ret;
  }
  // Uniform movement therefore has to be requested after the start, not before it.
  _uniform_flag = false;
  _timer_id = id;
  return 0;
}

int PotBehaviour::start_attracting_with_target_val(double cur_val, double target_val) {
  const int ret = start_attracting(cur_val);
  // Set after start_attracting, which clears it. The target becomes a barrier on the side being
  // approached: going from 0.7 to 0.4 gives the range 0.4 to 1, so the value cannot pass 0.4.
  _range_flag = true;
  if (cur_val > target_val) {
    _range_low = target_val;
    _range_high = 1.0;
  } else if (cur_val < target_val) {
    _range_low = 0;
    _range_high = target_val;
  } else {
    _range_low = 0;
    _range_high = 1.0;
  }
  return ret;
}

void PotBehaviour::drag_record_mouse_move(int primary, int secondary, int scale, double rate) {
  int a = primary;
  int b = secondary;
  // In plain mode the arguments are positions and the movement is their difference from the
  // previous call; storing the first position makes the first difference zero.
  if (_first_move_flag) {
    _prev_a = a;
    _prev_b = b;
    _first_move_flag = false;
  }
  if (a == 0 && b == 0) {
    return;
  }
  if (PersistentMouseSettings::get_instance().get_mouse_behaviour() == PersistentMouseSettings::MouseBehaviour_PLAIN) {
    a = primary - _prev_a;
    b = secondary - _prev_b;
    _prev_a = primary;
    _prev_b = secondary;
  }
  // Smoothed movement sizes choose the axis, with a dead band against flicker: the secondary axis
  // takes over when the primary movement is below about 0.41 of the secondary, and gives way again
  // above about 2.4 times it. No secondary movement yields PI, which counts as primary.
  _mvt_primary += 0.9f * (float(std::abs(a)) - _mvt_primary);
  _mvt_secondary += 0.9f * (float(std::abs(b)) - _mvt_secondary);
  const float angle = std::fabs(_mvt_secondary) >= 1e-9f ? std::atan(_mvt_primary / _mvt_secondary) : float(PI);
  if (_axis == 1) {
    if (angle >= float(3 * PI / 8)) {
      _axis = 0;
      _fine_travel = 0;
    }
  } else if (angle <= float(PI / 8)) {
    _axis = 1;
  }
  double d = 0;
  if (_axis == 1) {
    d = double(b) * rate;
    const std::int64_t before = _fine_travel;
    _fine_travel += std::abs(b);
    // Once the secondary travel passes 16, notches are ignored. The raw target restarts from the
    // snapped one at that moment, so the value leaves the notch without a jump.
    if (before <= FINE_TRAVEL_MAX && _fine_travel > FINE_TRAVEL_MAX) {
      _raw_target = _target;
    }
  } else {
    d = a;
  }
  d /= double(scale);
  update_raw_target(d);
  update_target();
}

void PotBehaviour::update_raw_target(double d) {
  // Overshoot is dropped as soon as the direction reverses: from a raw target of 1.3, a step of
  // -0.05 gives 0.95, so the pointer need not travel back through the excess.
  if (_raw_target > 1 && d < 0) {
    _raw_target = 1 + d;
  } else if (_raw_target < 0 && d > 0) {
    _raw_target = d;
  } else {
    _raw_target += d;
  }
}

void PotBehaviour::drag_move_target_val(double delta) {
  update_raw_target(delta);
  update_target();
}

void PotBehaviour::drag_set_target_val(double val) {
  _raw_target = val;
  update_target();
}

void PotBehaviour::update_target() { find_nearest_notch(_raw_target, _target); }

void PotBehaviour::find_nearest_notch(double val, double cur) {
  if (_fine_travel > FINE_TRAVEL_MAX || _notch_arr_ptr == nullptr) {
    _target = val;
    return;
  }
  const double m = std::min(std::max(val, 0.0), 1.0);
  double candidate = -1;
  double ref_dist = 999999;
  if (cur >= 0 && cur <= 1) {
    candidate = cur;
    ref_dist = std::fabs(m - cur);
  }
  double best = 999999;
  for (const double n : *_notch_arr_ptr) {
    const double e = std::fabs(m - n);
    // A notch wins only if it is more than three times nearer than the current target. Between 0.5
    // and 0.6, starting at 0.5, a raw value of 0.57 stays and 0.58 switches.
    if (e < best && ref_dist > 3 * e) {
      best = e;
      candidate = n;
    }
  }
  _target = candidate;
}

bool PotBehaviour::drag(double& val, double time) {
  const double dt = time - _last_time;
  const double dist = std::fabs(_target - val);
  double v = _target;
  if (dist > 1e-6) {
    double h = _hardness;
    // When the distance has shrunk by more than half as much again since the last step, the
    // hardness grows by the same ratio, so the approach does not slow down as much near the
    // target.
    if (_prev_dist > 1.5 * dist) {
      h = h * _prev_dist / dist;
    }
    // An exponential step, independent of how the time is divided up: hardness 3 and 0.03 s cover
    // about 43 % of the distance. Within 1e-6 the value takes the target exactly, which lets the
    // motion end.
    v = val + (1 - std::exp(-dt * h * 2 * PI)) * (_target - val);
  }
  v = std::min(std::max(v, 0.0), 1.0);
  _prev_dist = dist;
  _last_time = time;
  _moving_flag = (v != val);
  val = v;
  return _moving_flag;
}

bool PotBehaviour::attract(double& val, double time, double speed) {
  const double dt = time - _last_time;
  if (std::fabs(_attract_speed) < 1e-6 && std::fabs(8 * speed) < 1e-9) {
    _attract_speed = 0;
  }
  if (_uniform_flag) {
    // A commanded speed of zero keeps the last speed, so a uniform movement continues after the
    // release.
    if (std::fabs(speed) >= 1e-9) {
      _attract_speed = speed;
    }
  } else {
    // Speeding up is 64 times slower than stopping. With no commanded speed, a 0.03 s tick removes
    // 24 % of the speed; the clamp below prevents overshoot when a tick lasts longer than 0.125 s.
    const double k = std::fabs(speed) >= 1e-9 ? 1.0 / 64 : 1.0;
    const double lo = std::min(_attract_speed, speed);
    const double hi = std::max(_attract_speed, speed);
    _attract_speed += 8 * k * dt * (speed - _attract_speed);
    _attract_speed = std::min(std::max(_attract_speed, lo), hi);
  }
  double v = val + dt * _attract_speed;
  const double low = _range_flag ? _range_low : 0.0;
  const double high = _range_flag ? _range_high : 1.0;
  if (v < low || v > high) {
    _attract_speed = 0;
  }
  v = std::min(std::max(v, low), high);
  _last_time = time;
  _moving_flag = (v != val);
  val = v;
  return _moving_flag;
}

void PotBehaviour::stop_mouse_capture() {
  if (!_captured_flag) {
    return;
  }
  // The release position is relative to the control and serves for one release only.
  if (_release_pos_flag) {
    _release_pos_flag = false;
    MouseRelease rel(*_ctrl_ptr, _ctrl_ptr->get_coord() + _release_pos);
    _ctrl_ptr->send_message(rel);
  } else {
    MouseRelease rel(*_ctrl_ptr);
    _ctrl_ptr->send_message(rel);
  }
  _captured_flag = false;
}

// Can be called repeatedly, since a cleared timer id and capture flag send nothing more. The
// destructor calls it too, so the control must still accept messages if a gesture is running then.
void PotBehaviour::stop() {
  if (_timer_id >= 0) {
    ClearTimer clear(_timer_id);
    _ctrl_ptr->send_message(clear);
    _timer_id = -1;
  }
  stop_mouse_capture();
  _mode = Mode_IDLE;
  _uniform_flag = false;
}

bool PotBehaviour::pot_click(const MouseClick& msg, bool& button_down, bool& released) {
  button_down = (msg.get_state() != MouseMessage::MouseState_RELEASED);
  if (!button_down) {
    const Mode mode = _mode;
    pot_release(released);
    if (mode == Mode_DRAGGING) {
      _ctrl_ptr->invalidate_all();  // the arrow goes
    }
    return false;
  }
  if (msg.get_dbl_click() != MouseMessage::MouseState_RELEASED) {
    _ctrl_ptr->reset_to_neutral(PRIORITY_RESET);
    return false;
  }
  // A value still settling after a release may be grabbed again; the older gesture is ended before
  // the new one starts.
  if (!((_mode == Mode_IDLE || released) && _ctrl_ptr->is_enable())) {
    return false;
  }
  _ctrl_ptr->stop_user_action();
  return true;
}

void PotBehaviour::pot_release(bool& released) {
  _ctrl_ptr->release_val(PRIORITY_USER);
  // The value settles on from here in the same gesture: the hold passes straight to the
  // settling priority, so the host never finds the parameter free before the settled value
  // has been sent.
  if (_mode != Mode_IDLE) _ctrl_ptr->reserve_val(PRIORITY_SETTLING);
  stop_mouse_capture();
  released = true;
}

void PotBehaviour::pot_drag_move(int primary, int secondary, int scale, double rate) {
  drag_record_mouse_move(primary, secondary, scale, rate);
  double v = _ctrl_ptr->get_val();
  const double old = v;
  // Moves and ticks share the last time stamp, so a tick after this covers only the time since the
  // move.
  drag(v, sys::get_time_stamp());
  if (v != old && !_ctrl_ptr->set_val_user(v, PRIORITY_USER)) {
    _ctrl_ptr->stop_user_action();
  }
}

void PotBehaviour::pot_notify(double time, bool button_down, bool released, float cmd_speed) {
  double v = _ctrl_ptr->get_val();
  const double old = v;
  if (button_down) {
    _ctrl_ptr->reserve_val(PRIORITY_USER);
  }
  bool moving = false;
  if (_mode == Mode_DRAGGING) {
    // Settled means at the target: a tick with no time gone by (another timer of the pot's at
    // the same instant) moves nothing, yet the value still has its way to go.
    moving = drag(v, time) || v != get_final_val();
  } else if (_mode == Mode_ATTRACTING) {
    moving = attract(v, time, released ? 0.0 : double(cmd_speed));
  }
  // The gesture ends: after a release, the settling hold goes with it.
  const auto finish = [this, released] {
    if (released) _ctrl_ptr->release_val(PRIORITY_SETTLING);
    _ctrl_ptr->stop_user_action();
  };
  if (v != old) {
    const int prio = (button_down || is_attract_mvt_uniform()) ? PRIORITY_USER : PRIORITY_SETTLING;
    if (!_ctrl_ptr->set_val_user(v, prio)) {
      finish();
    }
  } else if (released && !moving) {
    // While the button is held, a value at rest does not end the gesture.
    finish();
  }
}

}  // namespace direzi
