/*
 * Runs the fade of a set of click zones and passes clicks in them to a listener. A fade call
 * records the wanted end state and starts a timer if the direction changes; each tick then moves
 * the fade position, and redraw turns that position into a frame. The zones accept hits from the
 * tick that completes a fade-in until the next fade-out call. A click is matched to its zone again
 * to find the target value.
 */
#include "direzi/SideClick.h"

#include "direzi/Messages.h"
#include "direzi/WidgetTimer.h"

#include "sys/sys_mac/fnc.h"

#include <algorithm>
#include <cmath>

namespace direzi {

namespace {

bool in_zone(const Rect& z, const Coord2D& p) { return p._x >= z._x1 && p._x < z._x2 && p._y >= z._y1 && p._y < z._y2; }

}  // namespace

bool SideClick::MultiZoneChecker::check_point(const Coord2D& pos) {
  return _active_flag && std::any_of(_zone_arr.begin(), _zone_arr.end(), [&](const Rect& z) { return in_zone(z, pos); });
}

SideClick::SideClick() : _fade_start(sys::get_time_stamp()) { set_custom_checker(_checker); }

SideClick::~SideClick() { stop_timer(); }

// The rectangle is stored twice, for the hit test and with its target value, so both lists must
// stay in step.
void SideClick::add_zone(const Rect& zone, double target_val) {
  _checker.add_zone(zone);
  _zone_arr.push_back(SideClickBundle{zone, target_val});
}

void SideClick::set_nbr_button_frames(int nbr) { _frame_arr.assign(std::size_t(std::max(nbr, 0)), ButtonFrame()); }

void SideClick::set_button_pic(int index, const Picture& pic) {
  if (index >= 0 && index < int(_frame_arr.size())) {
    _frame_arr[std::size_t(index)]._pic = pic;
  }
}

void SideClick::set_button_pics(const std::vector<Picture>& pic_arr) {
  _frame_arr.clear();
  for (const Picture& pic : pic_arr) {
    _frame_arr.push_back(ButtonFrame{pic});
  }
}

// The position is not reset, so a fade reversed at 0.4 climbs again from 0.4.
void SideClick::fade_in() {
  _requested_state = FadeState_SHOWN;
  if (_fade_state == FadeState_HIDDEN || _fade_state == FadeState_FADING_OUT) {
    _fade_state = FadeState_FADING_IN;
    _fade_start = sys::get_time_stamp();
    start_timer();
  }
}

void SideClick::fade_out() {
  // Hits are refused as soon as the fade-out is requested, not when it ends.
  _checker.activate(false);
  _requested_state = FadeState_HIDDEN;
  if (_fade_state == FadeState_FADING_IN || _fade_state == FadeState_SHOWN) {
    _fade_state = FadeState_FADING_OUT;
    _fade_start = sys::get_time_stamp();
    start_timer();
  }
}

// A refused timer leaves the id at -1: the next fade asks again.
void SideClick::start_timer() {
  // A fade reversed midway keeps the timer already running.
  if (_timer_id < 0) {
    _timer_id = request_timer(*this, 0.03f);
  }
}

void SideClick::stop_timer() { withdraw_timer(*this, _timer_id); }

int SideClick::mouse_click(MouseClick& msg) {
  if (!is_enable()) {
    return 0;
  }
  const Coord2D pos = msg.get_pos() - get_coord();
  if (msg.get_state() == MouseMessage::MouseState_RELEASED) {
    return 1;
  }
  // Where zones overlap, the one added first wins.
  const auto it = std::find_if(_zone_arr.begin(), _zone_arr.end(),
                               [&](const SideClickBundle& b) { return in_zone(b._zone, pos); });
  if (it != _zone_arr.end() && _listener_ptr != nullptr) {
    if (msg.get_dbl_click()) {
      _listener_ptr->instant_side_click(it->_target_val);
    } else {
      _listener_ptr->start_side_click(it->_target_val, pos);
    }
  }
  return 1;
}

int SideClick::notify(Notify&) {
  const float elapsed = std::max(float(sys::get_time_stamp() - _fade_start), 0.0f);
  if (_fade_state == FadeState_FADING_IN) {
    _fade_pos += elapsed / _fade_in_time;
  } else if (_fade_state == FadeState_FADING_OUT) {
    _fade_pos -= elapsed / _fade_out_time;
  }
  // Overshoot is cut to exactly 1 here, so a later fade-out starts from a full position.
  if (_fade_pos >= 1 && _requested_state == FadeState_SHOWN) {
    _fade_pos = 1;
    _fade_state = FadeState_SHOWN;
    stop_timer();
    _checker.activate(true);
  }
  if (_fade_pos <= 0 && _requested_state == FadeState_HIDDEN) {
    _fade_state = FadeState_HIDDEN;
    _fade_pos = 0;
    stop_timer();
  }
  invalidate_all();
  return 0;
}

int SideClick::redraw(Redraw& msg) {
  redraw_top_layer(msg, 0, 0);
  const int nbr = int(_frame_arr.size());
  if (nbr == 0 || _fade_state == FadeState_HIDDEN) {
    return 0;
  }
  int index = nbr - 1;
  if (_fade_state != FadeState_SHOWN) {
    // With 5 frames and a position of 0.6, floor(4 * 0.6) gives frame 2; the clamp keeps the index
    // inside the array.
    index = std::clamp(int(std::floor(float(nbr - 1) * _fade_pos)), 0, nbr - 1);
  }
  _frame_arr[std::size_t(index)]._pic.blit(msg.get_dest_rect() - get_coord(), msg.get_rend_buf_ref());
  return 0;
}

int SideClick::disconnecting(Disconnecting&) {
  stop_timer();
  return 0;
}

}  // namespace direzi
