#include "direzi/Knob.h"

#include "direzi/Messages.h"
#include "direzi/WidgetDraw.h"

#include <bit>
#include <cmath>

namespace direzi {

namespace {

const double TWO_PI = 6.283185307179586;

}  // namespace

Knob::Knob() { _frame_arr.resize(1); }

Knob::~Knob() { _behaviour.stop(); }

void Knob::set_nbr_button_frames(int nbr) {
  if (nbr != _nbr_frames) {
    _frame_arr.resize(std::uint64_t(nbr > 0 ? nbr : 0));
    _frame_memo.clear();
  }
  _nbr_frames = nbr;
}

void Knob::set_button_pic(int index, const Picture& pic) {
  _frame_arr[std::uint64_t(index)]._pic = pic;
  _frame_arr[std::uint64_t(index)]._set_flag = true;
  _frame_memo.clear();
}

void Knob::remove_button_pic(int index) { _frame_arr[std::uint64_t(index)]._set_flag = false; }

void Knob::set_spot_pic(const Picture& pic) {
  _spot_pic = pic;
  _pic_flags |= PicFlag_SPOT;
  _spot_memo.clear();
}

void Knob::set_spot_shadow_pic(const Picture& pic) {
  _spot_shadow_pic = pic;
  _pic_flags |= PicFlag_SPOT_SHADOW;
  _spot_shadow_memo.clear();
}

void Knob::set_arrow_pic(const Picture& pic) {
  _arrow_pic = pic;
  _pic_flags |= PicFlag_ARROW;
}

void Knob::set_graduation_pic(const Picture& pic) {
  _graduation_pic = pic;
  _pic_flags |= PicFlag_GRADUATION;
}

void Knob::set_mask_pic(const Picture& pic) {
  _mask_pic = pic;
  _pic_flags |= PicFlag_MASK;
}

void Knob::set_selection_pic(const Picture& pic) {
  _selection_pic = pic;
  _pic_flags |= PicFlag_SELECTION;
}

void Knob::set_transparency(float transparency) {
  if (change_transparency(_transparency, transparency)) {
    invalidate_all();
  }
}

void Knob::stop_user_action() {
  _behaviour.stop();
  _released_flag = false;
}

void Knob::do_activate(bool) { invalidate_all(); }

void Knob::do_highlight(int, HighlightInfo::Level) { invalidate_all(); }

double Knob::angle_of(double val) const {
  return TWO_PI * (double(_angle_zero) + double(_angle_span) * clamp_pos(val));
}

int Knob::frame_at(double theta, double& g) const {
  const int n = _nbr_frames;
  if (n < 1 || std::uint64_t(n) != _frame_arr.size()) {
    return -1;
  }
  g = 0.5 / n + (theta / TWO_PI - double(_button_angle_base)) / double(_button_angle_per);
  g = g - std::floor(g);
  g = g * n;
  const int i = std::isfinite(g) ? int(std::floor(g)) : 0;
  return i < 0 ? 0 : (i >= n ? n - 1 : i);
}

int Knob::get_shown_frame() const {
  double g = 0;
  return frame_at(angle_of(get_val()), g);
}

int Knob::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  const Coord2D size(z.get_w(), z.get_h());
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  const float t = _transparency;
  const float left = float(z._x1);
  const float top = float(z._y1);

  if (has_pic(PicFlag_GRADUATION)) {
    blit_opacity(_graduation_pic, z, buf, t);
  }
  const double theta = angle_of(get_val());
  // The value stays the same over the tiles of a redraw and from one redraw to the next.
  if (!_trig_set_flag || std::bit_cast<std::uint64_t>(theta) != std::bit_cast<std::uint64_t>(_trig_theta)) {
    _trig_theta = theta;
    _trig_cos = std::cos(theta);
    _trig_sin = std::sin(theta);
    _trig_set_flag = true;
  }
  const float sx = float(double(_radius) * _trig_cos);
  const float sy = float(-double(_radius) * _trig_sin);

  double g = 0;
  const int i = frame_at(theta, g);
  if (i >= 0) {
    const ButtonFrame& f = _frame_arr[std::uint64_t(i)];
    if (f._set_flag) {
      if (_rotating_button_flag) {
        const float r = float((g - i - 0.5) * (double(_button_angle_per) / _nbr_frames) * TWO_PI);
        _frame_memo.draw(f._pic, left, top, size, r, buf, t);
      } else {
        blit_opacity(f._pic, z, buf, t);
      }
    }
  }
  const float angle = _rotating_spot_flag ? float(theta) : 0.0f;
  // A spot that never turns takes the upright blit at once: its memo would hold blocks for nothing.
  if (has_pic(PicFlag_SPOT_SHADOW)) {
    const float ssx = left - sx - _shadow_ofs_x;
    const float ssy = top - sy - _shadow_ofs_y;
    if (_rotating_spot_flag) {
      _spot_shadow_memo.draw(_spot_shadow_pic, ssx, ssy, size, angle, buf, t);
    } else {
      blit_rotate_opacity(_spot_shadow_pic, ssx, ssy, size, angle, buf, t);
    }
  }
  if (has_pic(PicFlag_SPOT)) {
    if (_rotating_spot_flag) {
      _spot_memo.draw(_spot_pic, left - sx, top - sy, size, angle, buf, t);
    } else {
      blit_rotate_opacity(_spot_pic, left - sx, top - sy, size, angle, buf, t);
    }
  }
  if (has_pic(PicFlag_MASK)) {
    blit_opacity(_mask_pic, z, buf, t);
  }
  for_each_shown_highlight(*this, [&](const Picture& pic) { blit_opacity(pic, z, buf, t); });
  if (has_pic(PicFlag_SELECTION) && is_activated()) {
    blit_opacity(_selection_pic, z, buf, t);
  }
  if (has_pic(PicFlag_ARROW) && !_released_flag && _behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    blit_opacity(_arrow_pic, z, buf, t);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

int Knob::mouse_capture_lost(MouseCaptureLost&) {
  _behaviour.mouse_capture_lost();
  return 0;
}

int Knob::mouse_click(MouseClick& msg) {
  if (!_behaviour.pot_click(msg, _button_down_flag, _released_flag)) {
    return 0;
  }

  Coord2D p = msg.get_pos() - get_coord();
  Rect box = get_box();
  if (_frame_arr.size() > 0 && _frame_arr[0]._set_flag) {
    box = _frame_arr[0]._pic.get_box();
    p += _frame_arr[0]._pic.get_hot();
  } else {
    p -= box.get_top_left();
  }
  const std::int64_t w = box.get_w();
  const std::int64_t h = box.get_h();
  const std::int64_t px = p._x;
  const std::int64_t py = p._y;
  int dir = 0;
  if (3 * py * w > (3 * px + 2 * w) * h) {
    dir = _angle_span > 0 ? 1 : (_angle_span < 0 ? -1 : 0);
  } else if (3 * py * w > (5 * w - 3 * px) * h) {
    dir = _angle_span > 0 ? -1 : (_angle_span < 0 ? 1 : 0);
  }
  if (dir == 0) {
    _behaviour.start_dragging(get_val());
  } else {
    _side_click_pos = msg.get_pos();
    _cmd_speed = float(dir) * _side_click_speed;
    _behaviour.start_attracting(get_val());
  }
  return 0;
}

int Knob::mouse_move(MouseMove& msg) {
  if (_released_flag) {
    return 0;
  }
  if (_behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    _behaviour.pot_drag_move(-msg.get_pos()._y, msg.get_pos()._x, _height, _xy_rate);
  } else if (_behaviour.get_mode() == PotBehaviour::Mode_ATTRACTING) {
    const int dx = msg.get_pos()._x - _side_click_pos._x;
    if (std::abs(dx) > 4) {
      _cmd_speed = float(dx) * float(std::abs(dx)) * _side_click_speed / 65536.0f;
      _behaviour.attract_set_uniform_mvt();
    }
  }
  return 0;
}

int Knob::notify(Notify& msg) {
  _behaviour.pot_notify(msg.get_time_stamp(), _button_down_flag, _released_flag, _cmd_speed);
  return 0;
}

}  // namespace direzi
