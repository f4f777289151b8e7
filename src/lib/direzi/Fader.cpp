/*
 * Draws a linear fader and turns mouse input into calls on _behaviour, which holds the mode. A
 * press on the handle starts dragging, and a press beside it starts attracting, with a speed kept
 * in _cmd_speed. Moves then either drag the value or change that speed, and each timer
 * notification passes the speed on. Painting derives the handle position from the current value,
 * so nothing else has to be kept in step.
 */
#include "direzi/Fader.h"

#include "direzi/Messages.h"
#include "direzi/WidgetDraw.h"

#include <cmath>

namespace direzi {

namespace {

// Projects a vector on an axis; the products are taken in 64 bits so that large coordinates do not
// overflow.
std::int64_t dot(const Coord2D& a, const Coord2D& b) {
  return std::int64_t(a._x) * std::int64_t(b._x) + std::int64_t(a._y) * std::int64_t(b._y);
}

}  // namespace

Fader::~Fader() { _behaviour.stop(); }

// The value axis points where the value grows. Window y grows downward, so a vertical fader uses
// (0, -1) and moving the mouse up raises the value.
void Fader::set_unity() {
  if (_direction == Direction_VERTICAL) {
    _value_axis = Coord2D(0, -1);
    _cross_axis = Coord2D(1, 0);
  } else {
    _value_axis = Coord2D(1, 0);
    _cross_axis = Coord2D(0, -1);
  }
}

void Fader::set_button_pic(const Picture& pic) {
  _button_pic = pic;
  _pic_flags |= PicFlag_BUTTON;
}

void Fader::set_arrow_pic(const Picture& pic) {
  _arrow_pic = pic;
  _pic_flags |= PicFlag_ARROW;
}

void Fader::set_graduation_pic(const Picture& pic) {
  _graduation_pic = pic;
  _pic_flags |= PicFlag_GRADUATION;
}

void Fader::set_mask_pic(const Picture& pic) {
  _mask_pic = pic;
  _pic_flags |= PicFlag_MASK;
}

void Fader::set_selection_pic(const Picture& pic) {
  _selection_pic = pic;
  _pic_flags |= PicFlag_SELECTION;
}

void Fader::set_transparency(float transparency) {
  if (change_transparency(_transparency, transparency)) {
    invalidate_all();
  }
}

void Fader::make_vector(float& x, float& y, Direction dir, float length) {
  if (dir == Direction_HORIZONTAL) {
    x = length;
    y = 0;
  } else {
    x = 0;
    y = -length;
  }
}

// For an amplitude of 100 and a value of 0.25, a horizontal handle sits at x 25 and a vertical one
// at y 75, since a vertical fader has its zero at the bottom.
void Fader::get_button_pos(float& x, float& y) const {
  const float t = float(_amplitude) * float(clamp_pos(get_val()));
  if (_direction == Direction_VERTICAL) {
    x = 0;
    y = float(_amplitude) - t;
  } else {
    x = t;
    y = 0;
  }
}

Coord2D Fader::get_button_pix_pos() const {
  float hx = 0;
  float hy = 0;
  get_button_pos(hx, hy);
  return Coord2D(basic::round_int(hx), basic::round_int(hy));
}

void Fader::stop_user_action() {
  _behaviour.stop();
  _released_flag = false;
}

void Fader::do_activate(bool) { invalidate_all(); }

void Fader::do_highlight(int, HighlightInfo::Level) { invalidate_all(); }

void Fader::draw_selection(const Rect& z, RenderingBufferInterface& buf, float hx, float hy) const {
  if (!is_activated() || !has_pic(PicFlag_SELECTION)) {
    return;
  }
  if (_moving_selection_flag) {
    // The source rectangle moves against the handle offset, which makes the picture appear moved
    // with the handle.
    blit_subpix_opacity(_selection_pic, float(z._x1) - hx, float(z._y1) - hy, Coord2D(z.get_w(), z.get_h()), buf,
                        _transparency);
  } else {
    blit_opacity(_selection_pic, z, buf, _transparency);
  }
}

void Fader::draw_highlights(const Rect& z, RenderingBufferInterface& buf, float hx, float hy) {
  const Coord2D size(z.get_w(), z.get_h());
  for (int i = 0; i < NBR_PICS; ++i) {
    const Picture* pic = shown_highlight_pic(i);
    if (pic == nullptr) {
      continue;
    }
    if (_moving_highlight_flag) {
      blit_subpix_opacity(*pic, float(z._x1) - hx, float(z._y1) - hy, size, buf, _transparency);
    } else {
      blit_opacity(*pic, z, buf, _transparency);
    }
  }
}

// The wheel is a cycle of frames repeating each _wheel_pos_step of value. The two frames nearest
// the phase are cross-faded and shifted, so the motion looks continuous between frames.
void Fader::draw_wheel(const Rect& z, RenderingBufferInterface& buf) const {
  const int n = int(_wheel_arr.size());
  // A zero step would divide by zero below, and an empty wheel has no frame to index.
  if (n < 1 || !std::isfinite(_wheel_pos_step) || _wheel_pos_step == 0) {
    return;
  }
  double phase = std::fmod((clamp_pos(get_val()) - _wheel_rel_pos) / _wheel_pos_step, 1.0);
  if (!std::isfinite(phase)) {
    return;
  }
  if (phase < 0) {
    phase += 1.0;  // a positive phase, so that the frame index stays in the wheel
  }
  const double x = phase * n;
  int k = int(std::floor(x));
  // Adding 1 to a tiny negative phase can round to exactly 1, giving k equal to n. The clamp then
  // yields the last frame with f at 1, which shows frame 0 in full.
  k = k < 0 ? 0 : (k >= n ? n - 1 : k);
  const double f = x - k;
  // With 4 frames, a pixel step of 8 and phase 0.3, x is 1.2: frame 1 is drawn at opacity 0.8
  // shifted by 0.4, and frame 2 at opacity 0.2 shifted by -1.6. At f = 1 the second frame has
  // shift 0, just where it starts as the next first frame.
  const double p = _wheel_pix_step / n;
  const double s = p * f;
  const int k2 = (k + 1) % n;
  const Coord2D size(z.get_w(), z.get_h());
  const bool horiz = (_direction == Direction_HORIZONTAL);
  const auto draw = [&](const Picture& pic, double opacity, double d) {
    const double dx = horiz ? d : 0;
    const double dy = horiz ? 0 : -d;
    blit_subpix_opacity(pic, float(z._x1 - dx), float(z._y1 - dy), size, buf, float(opacity));
  };
  draw(_wheel_arr[std::size_t(k)], 1 - f, s);
  draw(_wheel_arr[std::size_t(k2)], f, s - p);
}

// Layers are painted back to front, so the order of the calls is the stacking order; the two flags
// move highlights and selection below or above the handle.
int Fader::redraw(Redraw& msg) {
  const Rect z = msg.get_dest_rect() - get_coord();
  const Coord2D size(z.get_w(), z.get_h());
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  float hx = 0;
  float hy = 0;
  get_button_pos(hx, hy);
  const float left = float(z._x1) - hx;
  const float top = float(z._y1) - hy;

  if (has_pic(PicFlag_GRADUATION)) {
    blit_opacity(_graduation_pic, z, buf, _transparency);
  }
  if (_highlight_under_flag) {
    draw_highlights(z, buf, hx, hy);
  }
  if (!_selection_to_top_flag) {
    draw_selection(z, buf, hx, hy);
  }
  draw_wheel(z, buf);
  blit_subpix_opacity(_button_pic, left, top, size, buf, _transparency);
  if (has_pic(PicFlag_MASK)) {
    blit_opacity(_mask_pic, z, buf, _transparency);
  }
  if (has_pic(PicFlag_ARROW) && !_released_flag && _behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    blit_subpix_opacity(_arrow_pic, left, top, size, buf, _transparency);
  }
  if (!_highlight_under_flag) {
    draw_highlights(z, buf, hx, hy);
  }
  if (_selection_to_top_flag) {
    draw_selection(z, buf, hx, hy);
  }
  // The negated handle position makes the top layer travel with the handle.
  redraw_top_layer(msg, basic::round_int(-hx), basic::round_int(-hy));
  return 0;
}

int Fader::mouse_capture_lost(MouseCaptureLost&) {
  _behaviour.mouse_capture_lost();
  _button_down_flag = false;
  return 0;
}

int Fader::mouse_click(MouseClick& msg) {
  if (msg.get_state() == MouseMessage::MouseState_RELEASED) {
    _behaviour.set_mouse_release_pos(get_button_pix_pos());  // an endless drag ends on the handle
  }
  if (!_behaviour.pot_click(msg, _button_down_flag, _released_flag)) {
    return 0;
  }
  const Coord2D p = msg.get_pos() - get_coord();
  // The click relative to the handle's corner, as the button picture tests points in its own
  // coordinates.
  const Coord2D q = p - get_button_pix_pos();
  if (_wheel_click_flag || _button_pic.check_point(q)) {
    _behaviour.set_mouse_release_pos(p);
    _behaviour.start_dragging(get_val());
  } else {
    _side_click_pos = msg.get_pos();
    // The speed grows with the distance from the handle's origin: on a vertical fader of amplitude
    // 100, a click 20 pixels above it gives 20.5 / 100 of _side_click_speed. The half pixel keeps
    // the speed from being zero at distance 0.
    _cmd_speed = (float(dot(q, _value_axis)) + 0.5f) * _side_click_speed / float(_amplitude);
    _behaviour.start_attracting(get_val());
  }
  return 0;
}

int Fader::mouse_move(MouseMove& msg) {
  if (_released_flag) {
    return 0;
  }
  if (_behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    const Coord2D& m = msg.get_pos();
    // A _mouse_amp of -1 selects the fader's own amplitude as the drag scale.
    const int scale = _mouse_amp == -1 ? _amplitude : _mouse_amp;
    _behaviour.pot_drag_move(int(dot(m, _value_axis)), int(dot(m, _cross_axis)), scale, _xy_rate);
    // Taken after the move, so that the release position follows the handle's updated place.
    _behaviour.set_mouse_release_pos(get_button_pix_pos());
  } else if (_behaviour.get_mode() == PotBehaviour::Mode_ATTRACTING) {
    // A negative amplitude reverses the handle's travel, so the sign is applied to the mouse
    // distance too.
    const int sign = _amplitude > 0 ? 1 : (_amplitude < 0 ? -1 : 0);
    const std::int64_t d = dot(msg.get_pos() - _side_click_pos, _value_axis) * sign;
    // Movements of up to 4 pixels along the axis are ignored, which keeps a slightly shaky press
    // from changing the speed.
    if (d > 4 || d < -4) {
      // The square gives fine control near the press point while keeping the direction: 16 pixels
      // give 1/256 of _side_click_speed, 64 pixels 1/16.
      _cmd_speed = float(d) * float(d < 0 ? -d : d) * _side_click_speed / 65536.0f;
      _behaviour.attract_set_uniform_mvt();
    }
  }
  return 0;
}

int Fader::notify(Notify& msg) {
  _behaviour.pot_notify(msg.get_time_stamp(), _button_down_flag, _released_flag, _cmd_speed);
  return 0;
}

}  // namespace direzi
