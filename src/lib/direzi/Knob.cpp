#include "direzi/Knob.h"

#include "direzi/Messages.h"
#include "direzi/RenderingBufferInterface.h"
#include "direzi/WidgetDraw.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace direzi {

namespace {

const double TWO_PI = 6.283185307179586;

}  // namespace

Knob::Knob() { _frame_arr.resize(1); }

Knob::~Knob() { _behaviour.stop(); }

void Knob::set_nbr_button_frames(int nbr) {
  if (nbr != _nbr_frames) {
    _frame_arr.resize(std::uint64_t(nbr > 0 ? nbr : 0));
    forget_whole();
  }
  _nbr_frames = nbr;
}

void Knob::set_button_pic(int index, const Picture& pic) {
  _frame_arr[std::uint64_t(index)]._pic = pic;
  _frame_arr[std::uint64_t(index)]._set_flag = true;
  forget_whole();
}

void Knob::remove_button_pic(int index) { _frame_arr[std::uint64_t(index)]._set_flag = false; }

void Knob::set_spot_pic(const Picture& pic) {
  _spot_pic = pic;
  _pic_flags |= PicFlag_SPOT;
  forget_whole();
}

void Knob::set_spot_shadow_pic(const Picture& pic) {
  _spot_shadow_pic = pic;
  _pic_flags |= PicFlag_SPOT_SHADOW;
  forget_whole();
}

void Knob::set_arrow_pic(const Picture& pic) {
  _arrow_pic = pic;
  _pic_flags |= PicFlag_ARROW;
  forget_whole();
}

void Knob::set_graduation_pic(const Picture& pic) {
  _graduation_pic = pic;
  _pic_flags |= PicFlag_GRADUATION;
  forget_whole();
}

void Knob::set_mask_pic(const Picture& pic) {
  _mask_pic = pic;
  _pic_flags |= PicFlag_MASK;
  forget_whole();
}

void Knob::set_selection_pic(const Picture& pic) {
  _selection_pic = pic;
  _pic_flags |= PicFlag_SELECTION;
  forget_whole();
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
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  WholeCall call{};
  const Rect z = msg.get_dest_rect() - get_coord();
  call._z = z;
  call._buf_size = buf.get_size();
  const Coord2D size(z.get_w(), z.get_h());
  const float left = float(z._x1);
  const float top = float(z._y1);

  const double theta = angle_of(get_val());
  // The value stays the same over the tiles of a redraw and from one redraw to the next: the
  // pointer's trigonometry and the frame shown are kept with the angle and the frames' layout.
  const TrigKey key{std::bit_cast<std::uint64_t>(theta), std::bit_cast<std::uint32_t>(_button_angle_base),
                    std::bit_cast<std::uint32_t>(_button_angle_per), _nbr_frames};
  if (!_trig_set_flag || !(key == _trig_key)) {
    _trig_key = key;
    _trig_cos = std::cos(theta);
    _trig_sin = std::sin(theta);
    _trig_frame = frame_at(theta, _trig_g);
    _trig_set_flag = true;
  }
  const float sx = float(double(_radius) * _trig_cos);
  const float sy = float(-double(_radius) * _trig_sin);

  // The layers in the order they are drawn, with their arguments.
  const auto add = [&call](const Picture& pic, bool turned, float x, float y, float angle) {
    Layer& l = call._layer_arr[std::size_t(call._nbr_layers++)];
    l._pic_ptr = &pic;
    l._turned = turned ? 1 : 0;
    l._x = KeptSpan::bits(x);
    l._y = KeptSpan::bits(y);
    l._angle = KeptSpan::bits(angle);
  };
  if (has_pic(PicFlag_GRADUATION)) {
    add(_graduation_pic, false, 0, 0, 0);
  }
  const double g = _trig_g;
  const int i = _trig_frame;
  if (i >= 0) {
    const ButtonFrame& f = _frame_arr[std::uint64_t(i)];
    if (f._set_flag) {
      const float r = float((g - i - 0.5) * (double(_button_angle_per) / _nbr_frames) * TWO_PI);
      add(f._pic, _rotating_button_flag, left, top, _rotating_button_flag ? r : 0.0f);
    }
  }
  const float angle = _rotating_spot_flag ? float(theta) : 0.0f;
  if (has_pic(PicFlag_SPOT_SHADOW)) {
    add(_spot_shadow_pic, true, left - sx - _shadow_ofs_x, top - sy - _shadow_ofs_y, angle);
  }
  if (has_pic(PicFlag_SPOT)) {
    add(_spot_pic, true, left - sx, top - sy, angle);
  }
  if (has_pic(PicFlag_MASK)) {
    add(_mask_pic, false, 0, 0, 0);
  }
  // The highlights come here.
  const int nbr_under = int(call._nbr_layers);
  if (has_pic(PicFlag_SELECTION) && is_activated()) {
    add(_selection_pic, false, 0, 0, 0);
  }
  if (has_pic(PicFlag_ARROW) && !_released_flag && _behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    add(_arrow_pic, false, 0, 0, 0);
  }

  const float t = _transparency;
  call._t = KeptSpan::bits(t);
  const auto draw_layers = [&]() __attribute__((noinline)) {
    for (int k = 0; k <= int(call._nbr_layers); ++k) {
      if (k == nbr_under) {
        for_each_shown_highlight(*this, [&](const Picture& pic) { blit_opacity(pic, z, buf, t); });
      }
      if (k == int(call._nbr_layers)) {
        break;
      }
      const Layer& l = call._layer_arr[std::size_t(k)];
      const float x = std::bit_cast<float>(l._x);
      const float y = std::bit_cast<float>(l._y);
      const float a = std::bit_cast<float>(l._angle);
      if (l._turned != 0) {
        blit_rotate_opacity(*l._pic_ptr, x, y, size, a, buf, t);
      } else {
        blit_opacity(*l._pic_ptr, z, buf, t);
      }
    }
    redraw_top_layer(msg, 0, 0);
  };
  // The whole knob through its memo: every layer one whose span is known, of pixels that never
  // change, drawn; no highlight or top layer shown.
  bool whole =
      t >= OPACITY_MIN && !(is_top_layer_enabled() && use_top_layer_pic(get_cur_top_layer_pic()) != nullptr);
  for_each_shown_highlight(*this, [&whole](const Picture&) { whole = false; });
  for (int k = 0; k < int(call._nbr_layers) && whole; ++k) {
    whole = call._layer_arr[std::size_t(k)]._pic_ptr->has_fixed_pixels() &&
            span_of(call._layer_arr[std::size_t(k)], call, buf, nullptr);
  }
  if (!whole) {
    draw_layers();
    return 0;
  }
  if (!_whole_room_flag) {
    _whole_room_flag = true;
    _whole_kept.reserve(whole_room());
  }
  const auto span_fnc = [&] {
    Rect u(0, 0, 0, 0);
    for (int k = 0; k < int(call._nbr_layers); ++k) {
      Rect s;
      span_of(call._layer_arr[std::size_t(k)], call, buf, &s);
      if (s._x2 > s._x1 && s._y2 > s._y1) {
        u = u._x2 <= u._x1 ? s
                           : Rect(std::min(u._x1, s._x1), std::min(u._y1, s._y1), std::max(u._x2, s._x2),
                                  std::max(u._y2, s._y2));
      }
    }
    return u;
  };
  _whole_kept.draw(call, buf.get_data_ptr(), buf.get_stride(), span_fnc, draw_layers);
  return 0;
}

// The plain blit's span, or the rotated one's. Upright, the sub-pixel blit, and any blit of a
// part-transparent knob (the sub-pixel blit's alpha form): opaque at a whole-pixel place, it
// takes the plain blit there, elsewhere it reaches at most a pixel past the picture's clip
// placed there (two counted). Within 2^22 (exact as floats less the hot spot), else false.
bool Knob::span_of(const Layer& l, const WholeCall& call, RenderingBufferInterface& buf, Rect* span_ptr) {
  const Picture& pic = *l._pic_ptr;
  const float x = std::bit_cast<float>(l._x);
  const float y = std::bit_cast<float>(l._y);
  const float a = std::bit_cast<float>(l._angle);
  if (l._turned && std::fabs(double(a)) >= 1e-9) {
    if (span_ptr != nullptr) {
      *span_ptr = pic.rotation_span(x, y, a, call._buf_size);
    }
    return true;
  }
  const Rect& b = pic.get_box();
  // A layer not turned takes its place from the tile.
  const bool plain = std::bit_cast<float>(call._t) >= OPACITY_FULL;
  const float px = l._turned ? x : float(call._z._x1);
  const float py = l._turned ? y : float(call._z._y1);
  if (!(std::fabs(px) < 0x1p22f && std::fabs(py) < 0x1p22f && std::abs(b._x1) < (1 << 22) &&
        std::abs(b._y1) < (1 << 22))) {
    return false;
  }
  if (span_ptr == nullptr) {
    return true;
  }
  const int w = call._z.get_w();
  const int h = call._z.get_h();
  if (plain && px == std::floor(px) && py == std::floor(py)) {
    *span_ptr = pic.blit_span(Rect(int(px), int(py), int(px) + w, int(py) + h), buf);
    return true;
  }
  // Buffer pixel (u, v) shows the knob's point (px + u, py + v).
  const Rect& c = pic.get_src_clipper();
  const int fx = int(std::floor(px));
  const int fy = int(std::floor(py));
  *span_ptr = Rect(std::max(b._x1 + c._x1 - fx - 2, 0), std::max(b._y1 + c._y1 - fy - 2, 0),
                   std::min({b._x1 + c._x2 - fx + 2, w, call._buf_size._x}),
                   std::min({b._y1 + c._y2 - fy + 2, h, call._buf_size._y}));
  return true;
}

// Room for the layers at any value: the pixels of every picture that has data lie within its
// farthest corner from its hot spot, the hot spots within the spot's radius and shadow offset of
// the knob's centre, and two pixels more on each side for the resampling; no more than a tile's
// worth. The drag arrow, shown while dragging alone, is left out: a larger span is drawn as it is.
std::size_t Knob::whole_room() const {
  double reach = 0;
  const auto take = [&reach](const Picture& pic, double ofs) __attribute__((noinline)) {
    if (!pic.has_data()) {
      return;
    }
    const Rect b = pic.get_box();
    const Rect& c = pic.get_src_clipper();
    const double dx = std::max(std::fabs(double(b._x1) + c._x1), std::fabs(double(b._x1) + c._x2));
    const double dy = std::max(std::fabs(double(b._y1) + c._y1), std::fabs(double(b._y1) + c._y2));
    reach = std::max(reach, ofs + std::hypot(dx, dy));
  };
  for (std::uint64_t k = 0; k < _frame_arr.size(); ++k) {
    take(_frame_arr[k]._pic, 0);
  }
  const double spot_ofs =
      std::fabs(double(_radius)) + std::fabs(double(_shadow_ofs_x)) + std::fabs(double(_shadow_ofs_y));
  take(_graduation_pic, 0);
  take(_spot_pic, spot_ofs);
  take(_spot_shadow_pic, spot_ofs);
  take(_mask_pic, 0);
  take(_selection_pic, 0);
  const double side = 2 * std::ceil(reach) + 4;
  return std::size_t(std::min(side * side, double(MAX_WHOLE_ROOM)));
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
