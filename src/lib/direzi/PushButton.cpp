/*
 * Runs the click and animation cycle of a button: an accepted click starts a window timer and
 * sends the event, each tick sets _anim_pos from the elapsed time, and redraw() hands that
 * position to the frames. The timer is cleared through stop_user_action(), which a new click, the
 * last tick and the destructor call.
 */
#include "direzi/PushButton.h"

#include "direzi/Messages.h"

#include "sys/sys_mac/fnc.h"

#include <cmath>

namespace direzi {

namespace {

const float ANIM_PERIOD = 0.03f;

}  // namespace

PushButton::~PushButton() { stop_user_action(); }

void PushButton::stop_user_action() {
  if (_timer_id >= 0) {
    ClearTimer clear(_timer_id);
    clear_timer(clear);
    _timer_id = -1;
  }
}

void PushButton::do_activate(bool) { invalidate_all(); }

int PushButton::mouse_click(MouseClick& msg) {
  const bool pressed = (msg.get_state() != MouseMessage::MouseState_RELEASED);
  if (pressed != _event_on_press_flag || !is_enable()) {
    return 0;
  }
  stop_user_action();
  // Without a transition time no timer is started, but the event below is still sent.
  if (std::fabs(_transition_time) >= 1e-9) {
    int id = -1;
    SetTimer timer(*this, ANIM_PERIOD, id);
    if (send_message(timer) == 0) {
      _timer_id = id;
      _anim_start_time = sys::get_time_stamp();
    }
  }
  send_custom_event(0, &msg);
  return 1;
}

int PushButton::notify(Notify& msg) {
  const double dt = msg.get_time_stamp() - _anim_start_time;
  const double t = _transition_time;
  if (t > dt) {
    const int n = _frames.get_count();
    // One frame or none leaves no steps to go through, and n - 1 could be zero below.
    if (n <= 1) {
      _anim_pos = 1;
    } else {
      const double a = (n - 1.5) / (n - 1);
      // With 5 frames a is 3.5 / 4 = 0.875: the position starts at 0.125, reaches 1 at half time,
      // then falls from 0.875 towards 0, so the first tick already leaves the rest position.
      _anim_pos = dt <= t / 2 ? (1 - a) + a * 2 * dt / t : a * 2 * (1 - dt / t);
    }
    refresh_display();
  } else {
    _anim_pos = 0;
    stop_user_action();
    refresh_display();
  }
  return 0;
}

int PushButton::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  const float opacity = is_enable() ? 1.0f : _disabled_transparency;
  if ((_flags & Flag_GRADUATION) != 0) {
    _graduation_pic.blit(z, buf);
  }
  _frames.draw(_anim_pos, z, buf, opacity);
  if ((_flags & Flag_SELECTION) != 0) {
    _selection_pic.blit(z, buf);
  }
  if ((_flags & Flag_TOP) != 0 && _show_top_flag) {
    _top_pic.blit(z, buf);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

}  // namespace direzi
