/*
 * Draws a knob or slider from a strip of frames and turns mouse input into value changes through
 * _behaviour. redraw_begin builds one frame into _blend_buf, either interpolated or averaged over
 * the frames passed since _shot_val, and redraw only blits it with its overlays. A blurred frame
 * starts the shot timer, whose tick in notify brings _shot_val up to date so that the next build
 * is sharp. Clicks, moves and side clicks share _pressed_flag, _released_flag and the mode of
 * _behaviour.
 */
#include "direzi/PotInterp.h"

#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaPicData8.h"
#include "direzi/LazyPicData.h"
#include "direzi/Messages.h"
#include "direzi/PicData24.h"
#include "direzi/PicData8.h"
#include "direzi/WidgetTimer.h"

#include "sys/sys_mac/fnc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace direzi {

namespace {

const int PRIORITY_USER = 200;
const float SHOT_PERIOD = 0.03f;

// The value as frames are chosen from it: within 0..1, NaN as 0.
double clamp_unit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

}  // namespace

PotInterp::PotInterp() : _frame_arr(1), _behaviour(*this) {}

// The timer was requested with this object as its target, so it must not outlast it.
PotInterp::~PotInterp() { stop_shot_timer(); }

int PotInterp::find_class(const PicDataInterface* data_ptr) {
  // A lazy picture is asked for its class first, as it need not be one of the concrete types
  // tested below.
  if (const auto* lazy = dynamic_cast<const LazyPicData*>(data_ptr)) return lazy->get_class();
  if (dynamic_cast<const AlphaPicData8*>(data_ptr) != nullptr) return 0;
  if (dynamic_cast<const AlphaPicData24*>(data_ptr) != nullptr) return 1;
  if (dynamic_cast<const PicData8*>(data_ptr) != nullptr) return 2;
  if (dynamic_cast<const PicData24*>(data_ptr) != nullptr) return 3;
  return -1;
}

void PotInterp::set_nbr_button_frames(int nbr) {
  nbr = std::max(nbr, 0);
  // Every frame becomes unset, but the size and class fixed by the first accepted picture stay, so
  // later pictures must still match them.
  _frame_arr.assign(std::size_t(nbr), ButtonFrame());
  _nbr_frames = nbr;
  _sharp_frame_flag = false;
}

void PotInterp::set_button_pics(const std::vector<Picture>& pic_arr) {
  set_nbr_button_frames(int(pic_arr.size()));
  for (std::size_t i = 0; i < pic_arr.size(); ++i) {
    set_button_pic(int(i), pic_arr[i]);
  }
}

bool PotInterp::set_button_pic(int index, const Picture& pic) {
  if (index < 0 || index >= int(_frame_arr.size()) || !pic.has_data()) {
    return false;
  }
  const PicDataInterface* data_ptr = pic.get_data();
  const Coord2D size = data_ptr->get_size();
  const int cls = find_class(data_ptr);
  const bool sized = _frame_size._x != 0 || _frame_size._y != 0;
  // The first accepted picture fixes the size, and the first of a known class fixes the class. A
  // strip cannot mix them, because interpolation and accumulation work on two or more frames pixel
  // by pixel.
  if ((sized && !(size == _frame_size)) || (_frame_class >= 0 && cls != _frame_class)) {
    return false;
  }
  ButtonFrame& f = _frame_arr[std::size_t(index)];
  f._pic = pic;
  f._set_flag = true;
  _sharp_frame_flag = false;
  if (!sized) {
    _frame_size = size;
    // Both buffers are measured by the frame size, so they are dropped when it is first set.
    _blend_buf.reset();  // made by the first frame built
    _acc_buf.reset();    // made by the first blurred frame
  }
  if (_frame_class < 0 && cls >= 0) {
    _frame_class = cls;
    _out_hot = pic.get_hot();
  }
  return true;
}

// The frame built and the picture drawn from it, made when a first frame is built: an editor
// that is never drawn holds neither.
bool PotInterp::make_blend_buf() {
  if (_blend_buf) return true;
  if (_frame_size._x == 0 && _frame_size._y == 0) return false;
  const std::size_t nbr_pix = std::size_t(std::max(_frame_size._x, 0)) * std::size_t(std::max(_frame_size._y, 0));
  _blend_buf = std::make_unique<AlphaRGB[]>(nbr_pix);
  if (_frame_class >= 0) {
    // Classes 0 and 1 get an output picture with alpha, 2 and 3 one without.
    if (_frame_class <= 1) {
      auto data = std::make_unique<AlphaPicData24>(_frame_size, _blend_buf.get());
      // The typed pointer is taken before ownership moves on; note_new_pixels needs it to renew
      // the memo id.
      _out_alpha_ptr = data.get();
      _out_data = std::move(data);
    } else {
      _out_alpha_ptr = nullptr;
      _out_data = std::make_unique<PicData24>(_frame_size, _blend_buf.get());
    }
    _out_pic.set_data(*_out_data);
    _out_pic.set_hot(_out_hot);
  }
  return true;
}

void PotInterp::remove_button_pic(int index) {
  if (index >= 0 && index < int(_frame_arr.size())) {
    _frame_arr[std::size_t(index)]._set_flag = false;
    _sharp_frame_flag = false;
  }
}

void PotInterp::set_selection_pic(const Picture& pic) {
  _selection_pic = pic;
  // Bit 0 stands for the selection picture and bit 1 for the arrow; redraw tests them.
  _overlay_flags |= 1;
}

void PotInterp::remove_selection_pic() { _overlay_flags &= ~1; }

void PotInterp::set_arrow_pic(const Picture& pic) {
  _arrow_pic = pic;
  _overlay_flags |= 2;
}

void PotInterp::remove_arrow_pic() { _overlay_flags &= ~2; }

void PotInterp::set_transparency(float transparency) {
  if (transparency != _transparency) {
    _transparency = transparency;
    invalidate_all();
  }
}

void PotInterp::enable_cursor_checker(int top_at_1, int bottom_at_0, int height) {
  _cursor_checker_flag = true;
  _cursor_top_at_1 = top_at_1;
  _cursor_bottom_at_0 = bottom_at_0;
  _cursor_height = height;
}

void PotInterp::bind(SideClick& side_click) {
  _side_click_ptr = &side_click;
  side_click.set_side_click_listener(*this);
}

// Rounds down to a whole frame: 64 frames at 0.5 give 31. The value must be clamped first and the
// strip must not be empty.
int PotInterp::frame_of(double val) const { return int(std::floor(double(_frame_arr.size() - 1) * val)); }

void PotInterp::build_sharp_frame(double val) {
  _sharp_frame_flag = false;
  const int n = int(_frame_arr.size());
  if (n <= 0 || !make_blend_buf()) {
    return;
  }
  // With 101 frames, 0.505 gives position 50.5, an even mix of frames 50 and 51.
  const double p = double(n - 1) * clamp_unit(val);
  const int i = int(std::floor(p));
  const float f = float(p - i);
  int a = i;
  int b = i;
  float t = 0;
  // A position less than about 1/255 from a whole frame uses that frame alone, as the mix would
  // hardly show in 8 bits.
  if (f >= 254.0f / 255.0f) {
    a = std::min(i + 1, n - 1);
    b = a;
  } else if (f >= 1.0f / 255.0f) {
    b = i + 1 < n ? i + 1 : 0;
    t = f;
  }
  const ButtonFrame& fa = _frame_arr[std::size_t(a)];
  const ButtonFrame& fb = _frame_arr[std::size_t(b)];
  if (!fa._set_flag || !fb._set_flag) {
    return;
  }
  fa._pic.get_data()->interpolate(_blend_buf.get(), *fb._pic.get_data(), t);
  note_new_pixels();
}

// The picture of the blend buffer is drawn through the buffer's memo (BlitMemo) while its
// pixels stay: a knob at rest redraws as its last blit put back.
void PotInterp::note_new_pixels() {
  if (_out_alpha_ptr != nullptr) {
    _out_alpha_ptr->renew_memo_id();
  }
}

void PotInterp::build_blurred_frame(double from, double to) {
  _sharp_frame_flag = false;
  const int i0 = frame_of(clamp_unit(from));
  const int i1 = frame_of(clamp_unit(to));
  // Over a span of at most two frames an average would gain little, so the end value is drawn
  // sharp.
  if (std::abs(i1 - i0) <= 2) {
    build_sharp_frame(to);
    return;
  }
  if (!make_blend_buf()) {
    return;
  }
  const std::size_t nbr_pix = std::size_t(_frame_size._x) * std::size_t(_frame_size._y);
  if (!_acc_buf) _acc_buf = std::make_unique<AlphaRGBInt[]>(nbr_pix);
  std::fill(_acc_buf.get(), _acc_buf.get() + nbr_pix, AlphaRGBInt());
  std::uint32_t cnt = 0;
  // Both ends are included, and the direction of the move makes no difference.
  for (int k = std::min(i0, i1); k <= std::max(i0, i1); ++k) {
    const ButtonFrame& f = _frame_arr[std::size_t(k)];
    if (f._set_flag) {
      f._pic.get_data()->accumulate(_acc_buf.get());
      ++cnt;
    }
  }
  if (cnt == 0) {
    return;
  }
  // A 14-bit reciprocal replaces a division per channel. Five frames give q = 3276, and five times
  // 255 comes out as 254.
  const std::uint32_t q = 16384 / cnt;
  for (std::size_t k = 0; k < nbr_pix; ++k) {
    const AlphaRGBInt& s = _acc_buf[k];
    AlphaRGB& o = _blend_buf[k];
    o._a = std::uint8_t((q * std::uint32_t(s._a)) >> 14);
    o._r = std::uint8_t((q * std::uint32_t(s._r)) >> 14);
    o._g = std::uint8_t((q * std::uint32_t(s._g)) >> 14);
    o._b = std::uint8_t((q * std::uint32_t(s._b)) >> 14);
  }
  note_new_pixels();
}

// Only the two levels the skins use lighten; any other transparency below 1 draws as is.
void PotInterp::lighten() {
  if (!_blend_buf || (_transparency != 0.25f && _transparency != 0.5f)) {
    return;
  }
  const int shift = _transparency == 0.25f ? 2 : 1;
  // At 0.25 a channel maps 0..255 to 160..223, at 0.5 to 128..255, so neither overflows a byte.
  // Alpha is left alone.
  const int base = _transparency == 0.25f ? 160 : 128;
  const std::size_t nbr_pix = std::size_t(_frame_size._x) * std::size_t(_frame_size._y);
  for (std::size_t k = 0; k < nbr_pix; ++k) {
    AlphaRGB& o = _blend_buf[k];
    o._r = std::uint8_t(base + (o._r >> shift));
    o._g = std::uint8_t(base + (o._g >> shift));
    o._b = std::uint8_t(base + (o._b >> shift));
  }
  note_new_pixels();
}

void PotInterp::build_frame(double val) {
  if (_first_redraw_flag) {
    // Without this the first drawing would blur from a value that was never shown.
    _shot_val = val;
    _first_redraw_flag = false;
  }
  _cur_val = val;
  // A change of less than 0.01 since the last shot is drawn sharp.
  if (std::fabs(val - _shot_val) >= 0.01 && _motion_blur_flag) {
    build_blurred_frame(_shot_val, val);
    start_shot_timer();
  } else {
    // Returning here also skips lighten, which works in place and would brighten the same pixels a
    // second time.
    if (_sharp_frame_flag && val == _sharp_frame_val && _transparency == _sharp_frame_transparency) {
      return;
    }
    build_sharp_frame(val);
    // Set after the build, because build_sharp_frame clears the flag on entry. The blurred path
    // leaves it clear, so the next sharp frame is built anew.
    _sharp_frame_flag = true;
    _sharp_frame_val = val;
    _sharp_frame_transparency = _transparency;
  }
  if (_transparency < 1) {
    lighten();
  }
}

int PotInterp::redraw_begin(RedrawBegin&) {
  if (_nbr_frames > 0) {
    build_frame(get_val());
  }
  return 0;
}

int PotInterp::redraw(Redraw& msg) {
  if (_nbr_frames <= 0) {
    return 0;
  }
  // The area to redraw, relative to the control's corner, as the pictures are.
  const Rect z = msg.get_dest_rect() - get_coord();
  RenderingBufferInterface& buf = msg.get_rend_buf_ref();
  if (_out_data) {
    _out_pic.blit(z, buf);
  }
  for_each_shown_highlight(*this, [&](const Picture& pic) { pic.blit(z, buf); });
  if (is_activated() && (_overlay_flags & 1) != 0) {
    _selection_pic.blit(z, buf);
  }
  if (!_released_flag && _behaviour.get_mode() == PotBehaviour::Mode_DRAGGING && (_overlay_flags & 2) != 0) {
    _arrow_pic.blit(z, buf);
  }
  redraw_top_layer(msg, 0, 0);
  return 0;
}

void PotInterp::start_shot_timer() {
  // A negative id means no timer is pending, so a run of blurred frames shares one.
  if (_shot_timer_id < 0) {
    _shot_timer_id = request_timer(*this, SHOT_PERIOD);
  }
}

void PotInterp::stop_shot_timer() { withdraw_timer(*this, _shot_timer_id); }

void PotInterp::handle_span(double val, int& top, int& bottom) const {
  const double t = _cursor_top_at_1;
  const double b = _cursor_bottom_at_0;
  const double h = _cursor_height;
  // The handle slides linearly between its two end places. With top 10 at value 1, bottom 110 at
  // value 0 and height 20, value 0.5 gives 50 to 70.
  top = int(t * val + (b - h) * (1 - val));
  bottom = int((t + h) * val + b * (1 - val));
}

int PotInterp::mouse_click(MouseClick& msg) {
  const bool pressed_now = msg.get_state() != MouseMessage::MouseState_RELEASED;
  // A repeated press, or a release without an accepted press, is not handled.
  if (pressed_now == _pressed_flag) {
    return 0;
  }
  _pressed_flag = pressed_now;
  if (pressed_now && _cursor_checker_flag) {
    const Coord2D p = msg.get_pos() - get_coord();
    _click_x = p._x;
    int top = 0;
    int bottom = 0;
    handle_span(get_val(), top, bottom);
    if (p._y < top || p._y > bottom) {
      // Taking the press back makes its later release count as unmatched, so it is ignored too.
      _pressed_flag = false;
      return 0;
    }
  }
  if (!pressed_now && _cursor_checker_flag && _behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    int top = 0;
    int bottom = 0;
    handle_span(get_val(), top, bottom);
    // The cursor is to reappear at the middle of the handle where the drag left it: a span of 50
    // to 70 gives y = 60.
    _behaviour.set_mouse_release_pos(Coord2D(_click_x, int((float(top + bottom)) * 0.5f)));
  }
  // The drag engine's own click step: the release passes the hold to the settling priority,
  // a double click resets to neutral.
  bool button_down = false;
  if (_behaviour.pot_click(msg, button_down, _released_flag)) {
    _behaviour.start_dragging(get_val());
  } else if (pressed_now && msg.get_dbl_click() != MouseMessage::MouseState_RELEASED) {
    // The release that follows a double click is then ignored by the test at the top.
    _pressed_flag = false;
  }
  return 1;
}

int PotInterp::mouse_move(MouseMove& msg) {
  if (_released_flag) {
    return 0;
  }
  const Coord2D p = msg.get_pos();
  if (_behaviour.get_mode() == PotBehaviour::Mode_DRAGGING) {
    // y grows downward, so it is negated to make an upward move count as positive.
    _behaviour.pot_drag_move(-p._y, p._x, _height, _xy_rate);
    return 1;
  }
  if (_behaviour.get_mode() == PotBehaviour::Mode_ATTRACTING) {
    const int d = _cursor_checker_flag ? _side_click_pos._y - p._y : p._x - _side_click_pos._x;
    if (std::abs(d) > 4) {
      // Past a dead zone of 4 pixels the speed grows with the square of the distance and keeps its
      // sign. The constant is 1/65536, so 16 pixels give 1/256 of _side_click_speed.
      _attract_speed = float(d) * float(std::abs(d)) * _side_click_speed * 0.0000152587890625f;
      _behaviour.attract_set_uniform_mvt();
    }
    return 1;
  }
  return 0;
}

int PotInterp::notify(Notify& msg) {
  if (_shot_timer_id >= 0) {
    // Whichever tick arrives first while the shot timer is pending ends the blur: the two values
    // now agree, so the next build is sharp.
    _shot_val = _cur_val;
    invalidate_all();
    stop_shot_timer();
  }
  // The drag engine's tick: the value follows, and once it has settled after the release the
  // gesture ends with its settling hold.
  const double old_val = get_val();
  _behaviour.pot_notify(msg.get_time_stamp(), _pressed_flag, _released_flag, _attract_speed);
  // When the tick left the value unchanged, the redraw is requested here.
  if (get_val() == old_val) {
    invalidate_all();
  }
  return 0;
}

void PotInterp::start_side_click(double target_val, const Coord2D& pos) {
  _pressed_flag = true;
  // A side click takes over only from an idle knob or one still settling after its release, not
  // from a drag in progress.
  if ((_behaviour.get_mode() == PotBehaviour::Mode_IDLE || _released_flag) && is_enable()) {
    stop_user_action();
    const Coord2D origin = _side_click_ptr != nullptr ? _side_click_ptr->get_coord() : get_coord();
    // Kept in the coordinates of mouse messages, since mouse_move subtracts it from their
    // position.
    _side_click_pos = origin + pos;
    const double val = get_val();
    // The sign points toward the target, and a target already reached gives no speed.
    _attract_speed = target_val > val ? _side_click_speed : (target_val < val ? -_side_click_speed : 0.0f);
    _behaviour.start_attracting_with_target_val(val, target_val);
  }
}

void PotInterp::end_side_click() {
  _pressed_flag = false;
  _behaviour.pot_release(_released_flag);
}

void PotInterp::instant_side_click(double target_val) {
  stop_user_action();
  set_val_user(target_val, PRIORITY_USER);
}

void PotInterp::stop_user_action() {
  _behaviour.stop();
  // With the settling cancelled, mouse_move reacts again.
  _released_flag = false;
  if (is_shown()) {
    start_shot_timer();
  }
  invalidate_all();
}

// Activation shows only on a bound side click control, which fades in and out with it.
void PotInterp::do_activate(bool flag) {
  if (_side_click_ptr == nullptr) {
    return;
  }
  if (flag) {
    _side_click_ptr->fade_in();
  } else {
    _side_click_ptr->fade_out();
  }
}

void PotInterp::do_highlight(int, float) { invalidate_all(); }

int PotInterp::mouse_capture_lost(MouseCaptureLost&) {
  _behaviour.mouse_capture_lost();
  return 1;
}

int PotInterp::show_object(ShowObject&) {
  invalidate_all();
  return 0;
}

int PotInterp::disconnecting(Disconnecting&) {
  // Withdraws a pending shot timer now instead of leaving it to the destructor.
  stop_shot_timer();
  return 0;
}

}  // namespace direzi
