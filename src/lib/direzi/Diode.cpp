/*
 * Runs an indicator light from a refresh timer that lives while the light is shown. Each tick
 * first lets the listeners update the value through custom event 2, then advances a running
 * animation and repaints. An id of -1 means no timer, which makes starting and stopping harmless
 * to repeat.
 */
#include "direzi/Diode.h"

#include "direzi/Messages.h"

#include "sys/sys_mac/fnc.h"

#include <cmath>

namespace direzi {

Diode::~Diode() { desactivate_diode(); }

void Diode::activate_diode() {
  if (_timer_id >= 0) {
    return;
  }
  int id = -1;
  SetTimer timer(*this, _refresh_period, id);
  if (send_message(timer) == 0) {
    _timer_id = id;
  }
}

void Diode::desactivate_diode() {
  if (_timer_id >= 0) {
    ClearTimer clear(_timer_id);
    clear_timer(clear);
    _timer_id = -1;
  }
}

int Diode::show_object(ShowObject& msg) {
  if (msg.is_shown()) {
    activate_diode();
  } else {
    desactivate_diode();
  }
  return 0;
}

void Diode::do_activate(bool) { invalidate_all(); }

void Diode::start_anim() {
  _animating_flag = true;
  _anim_start_time = sys::get_time_stamp();
  refresh_time_var(_anim_start_time);
}

void Diode::refresh_time_var(double time) {
  const double dt = time - _anim_start_time;
  const double val = get_val();
  const double t = (val > 0 || std::isnan(val)) ? _attack_time : _release_time;
  if (dt <= 0) {
    return;
  }
  // With value 1, an attack time of 0.2 and 0.05 elapsed, the position is 0.25; with value 0, a
  // release time of 0.4 and 0.1 elapsed, it is 0.75. A zero time goes straight to the final value.
  if (t >= dt) {
    _anim_pos = clamp_pos(val >= 0.5 ? dt / t : 1 - dt / t);
  } else {
    _anim_pos = clamp_pos(val);
    stop_user_action();
  }
}

int Diode::notify(Notify& msg) {
  send_custom_event(2, nullptr);
  if (_animating_flag) {
    refresh_time_var(msg.get_time_stamp());
    refresh_display();
  }
  return 0;
}

int Diode::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if ((_flags & Flag_GRADUATION) != 0) {
    _graduation_pic.blit(z, buf);
  }
  // At rest the value snaps to off or on, with 0.5 counting as on.
  const double pos = _animating_flag ? _anim_pos : std::floor(clamp_pos(get_val()) + 0.5);
  _frames.draw(pos, z, buf, 1.0f);
  if ((_flags & Flag_SELECTION) != 0) {
    _selection_pic.blit(z, buf);
  }
  return 0;
}

}  // namespace direzi
