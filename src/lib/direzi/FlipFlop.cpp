/*
 * A click sends the value to the opposite end, then either starts a timed run through the frames
 * or redraws at once. While the timer runs, notify derives the position from the elapsed time and
 * redraw shows it; otherwise redraw rounds the value to 0 or 1. The sign of _timer_id tells redraw
 * which case holds.
 */
#include "direzi/FlipFlop.h"

#include "direzi/Messages.h"
#include "direzi/WidgetTimer.h"

#include "sys/sys_mac/fnc.h"

#include <cmath>

namespace direzi {

namespace {

const int PRIORITY_USER = 200;
const float ANIM_PERIOD = 0.03f;

}  // namespace

FlipFlop::~FlipFlop() { stop_user_action(); }

void FlipFlop::set_transparency(float transparency) {
  if (change_transparency(_transparency, transparency)) {
    invalidate_all();
  }
}

void FlipFlop::start_anim() {
  const int id = request_timer(*this, ANIM_PERIOD);
  if (id < 0) {
    return;
  }
  _timer_id = id;
  _anim_start_time = sys::get_time_stamp();
}

void FlipFlop::stop_user_action() { withdraw_timer(*this, _timer_id); }

void FlipFlop::do_activate(bool) { invalidate_all(); }

void FlipFlop::do_highlight(int, HighlightInfo::Level) { invalidate_all(); }

int FlipFlop::mouse_click(MouseClick& msg) {
  if (msg.get_state() == MouseMessage::MouseState_RELEASED || !is_enable()) {
    return 0;
  }
  stop_user_action();
  const double val = clamp_pos(get_val());
  _anim_pos = val;
  // Rounds to the nearer end, then flips it: 0.3 gives 1, while 0.5 counts as on and gives 0.
  const double new_val = 1 - std::floor(val + 0.5);
  set_val_user(new_val, PRIORITY_USER);
  if (std::fabs(_transition_time) >= 1e-9) {
    start_anim();
  } else {
    _anim_pos = new_val;
    refresh_display();
  }
  return 1;
}

int FlipFlop::notify(Notify& msg) {
  const double dt = msg.get_time_stamp() - _anim_start_time;
  if (_transition_time > dt) {
    // The value already holds the target, so it gives the direction: a quarter into the
    // transition, the position is 0.25 toward 1 or 0.75 toward 0.
    _anim_pos = get_val() >= 0.5 ? dt / _transition_time : 1 - dt / _transition_time;
    refresh_display();
  } else {
    _anim_pos = clamp_pos(get_val());
    stop_user_action();
    refresh_display();
  }
  return 0;
}

int FlipFlop::redraw(Redraw& msg) {
  const double val = get_val();
  if (_undirect_anim_flag) {
    // A click has already started its timer by now, so only a value changed elsewhere starts a run
    // here.
    if (_timer_id < 0 && std::fabs(_transition_time) >= 1e-9 && std::fabs(double(_last_drawn_val) - val) >= 1e-9) {
      start_anim();
    }
    _last_drawn_val = float(val);
  }
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  const float t = _transparency;
  if ((_flags & Flag_GRADUATION) != 0) {
    blit_opacity(_graduation_pic, z, buf, t);
  }
  const double pos = _timer_id >= 0 ? _anim_pos : std::floor(clamp_pos(val) + 0.5);
  _frames.draw(pos, z, buf, t);
  if ((_flags & Flag_TOP) != 0) {
    blit_opacity(_top_pic, z, buf, _top_alpha * t);
  }
  for_each_shown_highlight(*this, [&](const Picture& pic) { blit_opacity(pic, z, buf, t); });
  if ((_flags & Flag_SELECTION) != 0) {
    blit_opacity(_selection_pic, z, buf, t);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

}  // namespace direzi
