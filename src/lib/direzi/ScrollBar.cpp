/*
 * Turns mouse input on a scroll bar into custom events and draws its arrows, track and slider. A
 * press picks a zone, which then decides what timer ticks and mouse moves do until
 * stop_user_action() resets it. Arrow and track presses only send unit or page events and leave
 * the position to the receiver, while a drag changes _slider_pos itself before it sends
 * Event_DRAG. compute_pix_param() derives the slider's pixels from the lengths, and both hit
 * testing and drawing rely on its result.
 */
#include "direzi/ScrollBar.h"

#include "direzi/Messages.h"

#include "basic/RoundInt.h"

#include <algorithm>
#include <cmath>

namespace direzi {

const double ScrollBar::_delay_time = 0.25;
const double ScrollBar::_repeat_time = 0.05;

ScrollBar::~ScrollBar() { stop_user_action(); }

void ScrollBar::set_virtual_len(double len) {
  _virtual_len = len;
  compute_pix_param();
  invalidate_all();
}

void ScrollBar::set_slider_len(double len) {
  _slider_len = len;
  compute_pix_param();
  invalidate_all();
}

// Sends no custom event, so a handler of the bar's events can call it without setting off another
// one.
void ScrollBar::set_slider_pos(double pos) {
  _slider_pos = pos;
  compute_pix_param();
  invalidate_all();
}

void ScrollBar::remove_arrow_pics() {
  for (Pic i : {Pic_INC_UP, Pic_INC_DOWN, Pic_DEC_UP, Pic_DEC_DOWN}) {
    _pic_arr[i] = Picture();
    // Bit i of _flags belongs to picture i, so both are reset together.
    _flags &= ~(std::uint64_t(1) << i);
  }
}

void ScrollBar::set_prev_mouse_pos(MouseMove& msg) {
  _prev_x = msg.get_pos()._x;
  _prev_y = msg.get_pos()._y;
  _prev_pos_flag = true;
}

void ScrollBar::compute_pix_param() {
  const int l = _pix_len;
  const double v = _virtual_len;
  _slider_pix_pos = 0;
  _slider_pix_len = l;
  // Written this way round so that a NaN length is caught as well as zero or less; the slider then
  // fills the bar.
  if (!(v > 0)) {
    return;
  }
  int len = 0;
  if (_fixed_size != 0) {
    len = _fixed_size;
  } else {
    // With 200 pixels for a virtual length of 1000, a slider length of 100 gives 20 pixels and
    // position 500 gives pixel 100, limited to 0 to 180. The minimum of 10 keeps a slider over a
    // long range large enough to grab.
    len = _slider_len > 0 ? basic::round_int(_slider_len * l / v) : 0;
    len = std::max(len, 10);
  }
  len = std::min(len, l);
  _slider_pix_len = len;
  const int pos = basic::round_int(l * _slider_pos / v);
  _slider_pix_pos = std::max(std::min(pos, l - len), 0);
}

void ScrollBar::check_auto_rep_events() {
  // Timer ticks only give the occasion; _auto_rep decides whether an event is due.
  if (!_auto_rep.test_event()) {
    return;
  }
  if (_zone == Zone_INC) {
    send_custom_event(_page_flag == 1 ? Event_PAGE_INC : Event_UNIT_INC, nullptr);
  } else if (_zone == Zone_DEC) {
    send_custom_event(_page_flag == 1 ? Event_PAGE_DEC : Event_UNIT_DEC, nullptr);
  }
}

void ScrollBar::stop_user_action() {
  if (_timer_id >= 0) {
    ClearTimer clear(_timer_id);
    send_message(clear);
    _timer_id = -1;
  }
  if (_captured_flag) {
    // Cleared before the release is sent, so that a call back into this function meanwhile does
    // not release again.
    _captured_flag = false;
    MouseRelease rel(*this);
    send_message(rel);
  }
  _zone = Zone_NONE;
  _prev_pos_flag = false;
}

void ScrollBar::do_activate(bool) { invalidate_all(); }

void ScrollBar::draw_arrow(Zone zone, Pic released, Pic pressed, const Rect& r, RenderingBufferInterface& buf) const {
  // A press on the track uses the same zones but sets _page_flag to 1, and so leaves the arrows
  // drawn as released.
  if (_zone == zone && _page_flag == 0) {
    if (has_pic(pressed)) {
      _pic_arr[pressed].blit(r, buf);
    }
  } else if (has_pic(released)) {
    _pic_arr[released].blit(r, buf);
  }
}

int ScrollBar::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if (has_pic(Pic_SLIDER_BKG)) {
    _pic_arr[Pic_SLIDER_BKG].blit(z, buf);
  }
  draw_arrow(Zone_INC, Pic_INC_UP, Pic_INC_DOWN, z, buf);
  draw_arrow(Zone_DEC, Pic_DEC_UP, Pic_DEC_DOWN, z, buf);
  compute_pix_param();
  if (has_pic(Pic_SLIDER)) {
    Picture& slider = _pic_arr[Pic_SLIDER];
    const bool horiz = (_dir == Dir_HORIZONTAL);
    const Coord2D ofs = horiz ? Coord2D(_slider_pix_pos, 0) : Coord2D(0, _slider_pix_pos);
    if (_fixed_size == 0) {
      const Rect& c = slider.get_src_clipper();
      // The slider is cropped to its length, not scaled. The clip is set at each redraw, so it
      // follows the length both ways.
      slider.set_src_clipper(horiz ? Rect(0, 0, _slider_pix_len, c._y2) : Rect(0, 0, c._x2, _slider_pix_len));
    }
    // Moving the destination back by the offset makes the slider appear that much further along.
    slider.blit(z - ofs, buf);
  }
  return 0;
}

int ScrollBar::mouse_click(MouseClick& msg) {
  // Handled before the enabled test, so that a control disabled during a press still lets go of
  // timer and mouse.
  if (msg.get_state() == MouseMessage::MouseState_RELEASED) {
    stop_user_action();
    invalidate_all();
    return 0;
  }
  if (!is_enable()) {
    return 0;
  }
  stop_user_action();
  invalidate_all();
  Coord2D p = msg.get_pos() - get_coord();
  if (has_pic(Pic_INC_UP) && _pic_arr[Pic_INC_UP].check_point(p)) {
    _zone = Zone_INC;
    _page_flag = 0;
  } else if (has_pic(Pic_DEC_UP) && _pic_arr[Pic_DEC_UP].check_point(p)) {
    _zone = Zone_DEC;
    _page_flag = 0;
  } else {
    if (has_pic(Pic_SLIDER)) {
      p += _pic_arr[Pic_SLIDER].get_hot();
    }
    const int c = _dir == Dir_VERTICAL ? p._y : p._x;
    if (c >= 0 && c < _pix_len) {
      // With the slider at pixel 100 and 20 long, 50 pages down, 110 grabs the slider and 120
      // pages up. Outside the track the zone stays Zone_NONE.
      if (c < _slider_pix_pos) {
        _zone = Zone_DEC;
        _page_flag = 1;
      } else if (c < _slider_pix_pos + _slider_pix_len) {
        _zone = Zone_SLIDER;
      } else {
        _zone = Zone_INC;
        _page_flag = 1;
      }
    }
  }
  if (_zone == Zone_INC || _zone == Zone_DEC) {
    _auto_rep.start();
    // Checked at once, so that a first event need not wait for the timer.
    check_auto_rep_events();
    int id = -1;
    SetTimer timer(*this, float(_repeat_time), id);
    if (send_message(timer) == 0) {
      _timer_id = id;
    }
  }
  if (_zone != Zone_NONE) {
    _prev_pos_flag = false;
  }
  MouseCapture cap(*this, MouseCapture::TrackingType_NORMAL);
  mouse_capture(cap);
  _captured_flag = true;
  _press_slider_pix_pos = _slider_pix_pos;
  return 0;
}

int ScrollBar::notify(Notify&) {
  check_auto_rep_events();
  return 0;
}

int ScrollBar::mouse_move(MouseMove& msg) {
  if (_zone != Zone_SLIDER) {
    set_prev_mouse_pos(msg);
    return 0;
  }
  // The first move after the press is the reference point, and it stays so for the whole drag: the
  // distance is measured from there, and rounding does not add up from move to move.
  if (!_prev_pos_flag) {
    set_prev_mouse_pos(msg);
  }
  const Coord2D& m = msg.get_pos();
  const int along = _dir == Dir_VERTICAL ? m._y - _prev_y : m._x - _prev_x;
  const double d = double(along) + _press_slider_pix_pos;
  // Pressed at pixel 100 and moved by 8, with 200 pixels for 1000, this gives 108 * 1000 / 200 =
  // 540. Only the pixel position is limited afterwards; _slider_pos keeps the value as computed.
  _slider_pos = _pix_len > 0 ? d * _virtual_len / _pix_len : 0;
  compute_pix_param();
  invalidate_all();
  send_custom_event(Event_DRAG, nullptr);
  return 0;
}

int ScrollBar::mouse_capture_lost(MouseCaptureLost&) {
  _captured_flag = false;  // the window let it go already
  stop_user_action();
  invalidate_all();
  return 0;
}

int ScrollBar::mouse_wheel_move(MouseWheelMove& msg) {
  const float delta = msg.get_delta_y();
  if (delta == 0 || !std::isfinite(delta)) {
    return 0;
  }
  // One turn reaches either end at most.
  const double most = std::max(std::ceil(_virtual_len > 0 ? _virtual_len : 0.0), 1.0);
  // Fractions are dropped: 2.7 sends two events, 0.5 none. With a virtual length of 100, a delta
  // of 500 is cut to 100 events.
  const double n = std::min(std::fabs(std::trunc(double(delta))), most);
  const long id = delta > 0 ? Event_UNIT_DEC : Event_UNIT_INC;
  for (long i = 0; i < long(n); ++i) {
    send_custom_event(id, nullptr);
  }
  return 0;
}

}  // namespace direzi
