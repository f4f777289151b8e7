/*
 * Turns presses, timer ticks and vertical drags into steps of one value. A press in mouse_click
 * either starts a drag of the handle or takes one step and requests a timer, whose ticks reach
 * notify and go on stepping. The new values pass through step_val, which applies the notch list,
 * and then set_val_stepped, which clamps and stores them. _pressed tells the handlers which
 * gesture is running, and stop_user_action is the common way out of all of them.
 */
#include "direzi/Spin.h"

#include "direzi/Messages.h"
#include "direzi/PersistentMouseSettings.h"
#include "direzi/WidgetDraw.h"
#include "direzi/WidgetTimer.h"

#include "basic/RoundInt.h"
#include "sys/sys_mac/fnc.h"

#include <algorithm>

namespace direzi {

namespace {

const int PRIORITY_USER = 200;

}  // namespace

// Gives back a timer or mouse capture still held, so that neither goes on referring to a destroyed
// control.
Spin::~Spin() { stop_user_action(); }

// This is a linear search that stops at the first match, so the list has to be in ascending order
// for the index to mean a rank.
int Spin::notch_nbr(double v) const {
  const std::vector<double>& n = *_notch_arr_ptr;
  const auto it = std::find_if(n.begin(), n.end(), [v](double x) { return !(x < v); });
  return int(it - n.begin());
}

// With notches, the step is a fraction of the notch count. For the notches 0, 0.25, 0.5, 0.75, 1
// and a step of 0.2, c is 1; from 0.5, whose index is 2, the result is notch 3, 0.75. The index is
// held within the list, so stepping past an end stays on the last or first notch.
double Spin::step_val(double v, double step) const {
  if (_notch_arr_ptr == nullptr || _notch_arr_ptr->empty()) {
    return v + step;
  }
  const int n = int(_notch_arr_ptr->size());
  const int c = basic::round_int(step * n);
  const int e = notch_nbr(v);
  return (*_notch_arr_ptr)[std::size_t(std::min(std::max(c + e, 0), n - 1))];
}

void Spin::draw_handle(const Rect& r, RenderingBufferInterface& buf) const {
  draw_pair(Pic_CENTER_UP, Pic_CENTER_DOWN, Pressed_CENTER, r, buf);
}

// Draws nothing unless both pictures of the pair are set, even if the one needed now is there.
void Spin::draw_pair(Pic released, Pic pressed, Pressed state, const Rect& r, RenderingBufferInterface& buf) const {
  if (has_pic(released) && has_pic(pressed)) {
    _pic_arr[_pressed == state ? pressed : released].blit(r, buf);
  }
}

// May be called with no gesture running: the release is sent only while _captured_flag is set. The
// repeat stage goes back to 0 so that the next press starts with the slow phase again.
void Spin::stop_user_action() {
  _pressed = Pressed_NONE;
  withdraw_timer(*this, _timer_id);
  _repeat_stage = 0;
  if (_captured_flag) {
    MouseRelease rel(*this);
    mouse_release(rel);
    _captured_flag = false;
  }
}

void Spin::do_activate(bool) { invalidate_all(); }

void Spin::do_highlight(int, HighlightInfo::Level) { invalidate_all(); }

int Spin::mouse_capture_lost(MouseCaptureLost&) {
  _captured_flag = false;  // the window has let it go already
  stop_user_action();
  return 0;
}

// A zero result from set_val_user ends the gesture, which resets _pressed, the timer and the
// capture. Callers must therefore have stored that state before calling this.
void Spin::set_val_stepped(double v) {
  if (!set_val_user(clamp_pos(v), PRIORITY_USER)) {
    stop_user_action();
  }
}

// Plain mouse behaviour uses normal tracking, any other uses endless tracking; mouse_move reads
// the positions differently in the two cases.
void Spin::start_handle_drag() {
  _pressed = Pressed_CENTER;
  _captured_flag = true;
  _first_move_flag = true;
  const bool plain = PersistentMouseSettings::get_instance().get_mouse_behaviour() ==
                     PersistentMouseSettings::MouseBehaviour_PLAIN;
  MouseCapture cap(*this, plain ? MouseCapture::TrackingType_NORMAL : MouseCapture::TrackingType_ENDLESS);
  mouse_capture(cap);
}

int Spin::mouse_click(MouseClick& msg) {
  if (msg.get_state() == MouseMessage::MouseState_RELEASED) {
    stop_user_action();
    invalidate_all();
    return 0;
  }
  if (!is_enable()) {
    invalidate_all();
    return 0;
  }
  // A press can come while an earlier gesture is still open; ending it first keeps its timer from
  // being lost when _timer_id is overwritten.
  stop_user_action();
  const Coord2D p = msg.get_pos() - get_coord();
  const bool up = hit(Pic_UP_UP, p);
  const bool center = hit(Pic_CENTER_UP, p);
  const bool down = hit(Pic_DOWN_UP, p);
  // The order of the tests settles overlaps: a handle on top wins over the buttons, otherwise the
  // buttons win, and up wins over down.
  if (_handle_on_top_flag && center) {
    start_handle_drag();
  } else if (up || down) {
    MouseCapture cap(*this, MouseCapture::TrackingType_NORMAL);
    mouse_capture(cap);
    _captured_flag = true;
    _timer_id = request_timer(*this, _quick_rep_time);
    if (_timer_id >= 0) {
      _press_time = sys::get_time_stamp();
    }
    // Set before the first step, because set_val_stepped may end the gesture and must not have its
    // reset undone here.
    _pressed = up ? Pressed_UP : Pressed_DOWN;
    set_val_stepped(step_val(get_val(), up ? _quick_step : -_quick_step));
  } else if (center) {
    start_handle_drag();
  }
  invalidate_all();
  return 1;
}

int Spin::notify(Notify& msg) {
  if (_pressed != Pressed_UP && _pressed != Pressed_DOWN) {
    return 0;
  }
  // The tick's time stamp and _press_time must come from the same clock for this difference to be
  // the time held.
  const double held = msg.get_time_stamp() - _press_time;
  // With the default times, ticks in the first 0.5 s change nothing, and the tick that passes this
  // limit only switches the stage; repeating begins with the next one.
  if (_repeat_stage == 0) {
    if (held > _quick_mode_time) {
      _repeat_stage = 1;
    }
    return 0;
  }
  const double sign = _pressed == Pressed_UP ? 1.0 : -1.0;
  double v = get_val();
  if (_repeat_stage == 1) {
    if (held > _very_quick_mode_time) {
      _repeat_stage = 2;
    }
    v = step_val(v, sign * _quick_step);
  }
  // Not an else branch: the tick that enters stage 2 takes both steps, 0.001 + 0.005 = 0.006 with
  // the defaults. The new id replaces the old one so that stop_user_action withdraws the timer
  // that is running.
  if (_repeat_stage == 2) {
    withdraw_timer(*this, _timer_id);
    _timer_id = request_timer(*this, _very_quick_rep_time);
    v = step_val(v, sign * _very_quick_step);
  }
  set_val_stepped(v);
  return 0;
}

int Spin::mouse_move(MouseMove& msg) {
  if (_pressed != Pressed_CENTER) {
    return 0;
  }
  const int y = msg.get_pos()._y;
  // Outside plain behaviour y itself is taken as the distance moved. It is negated because y grows
  // downwards and an upward drag has to raise the value.
  int d = -y;
  if (PersistentMouseSettings::get_instance().get_mouse_behaviour() == PersistentMouseSettings::MouseBehaviour_PLAIN) {
    // The first move only sets the reference, so d is 0 and the value doesn't jump. After that, 18
    // pixels upwards give 18 / 180 = 0.1 with the default _mouse_step and no notches.
    if (_first_move_flag) {
      _prev_y = y;
      _first_move_flag = false;
    }
    d = _prev_y - y;
    _prev_y = y;
  }
  set_val_stepped(step_val(get_val(), d * _mouse_step));
  return 1;
}

int Spin::redraw(Redraw& msg) {
  // Pictures are drawn in the control's own coordinates, so its position is taken off the
  // destination rectangle.
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if (has_pic(Pic_GRADUATION)) {
    _pic_arr[Pic_GRADUATION].blit(z, buf);
  }
  if (!_handle_on_top_flag) {
    draw_handle(z, buf);
  }
  draw_pair(Pic_UP_UP, Pic_UP_DOWN, Pressed_UP, z, buf);
  draw_pair(Pic_DOWN_UP, Pic_DOWN_DOWN, Pressed_DOWN, z, buf);
  if (_handle_on_top_flag) {
    draw_handle(z, buf);
  }
  for_each_shown_highlight(*this, [&](const Picture& pic) { pic.blit(z, buf); });
  if (has_pic(Pic_SELECTION)) {
    _pic_arr[Pic_SELECTION].blit(z, buf);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

}  // namespace direzi
