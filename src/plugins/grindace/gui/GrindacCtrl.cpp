/*
 * Composes a control's pixels from eight-bit layers in one of three looks: a timed start-up
 * screen, a translucent picture, or bands, handles and spectra added together. Listeners on the
 * bound controls set dirty flags and ask for a repaint. redraw_begin then refreshes what is out of
 * date and has mask() turn the layers into pixels, which redraw copies out. init takes its sizes
 * from the box, so the box must be set first.
 */
#include "GrindacCtrl.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "direzi/MouseClick.h"
#include "direzi/PicDataInterface.h"
#include "direzi/Redraw.h"
#include "direzi/WidgetTimer.h"
#include "dsp/BasicMixing.h"
#include "sys/sys_mac/fnc.h"

namespace {

// The order matters: the constructor finds the gate groups by the range GATE_THR to GATE_AMT, and
// the value is part of the listener's index.
enum Group : int { SHAPE = 0, BODY, GAIN, GATE_THR, GATE_ATT, GATE_REL, GATE_AMT, SOLO, MUTE, VOL, PAN, FDBK };

// Sixteen pixels from their bytes blue, green, red and alpha, each a vector of sixteen.
void store16(direzi::AlphaRGB* dst, __m128i b, __m128i g, __m128i r, __m128i a) {
  // Two rounds of interleaving, bytes then pairs, lay each pixel out as blue, green, red, alpha,
  // the byte order AlphaRGB must have. dst needs no alignment.
  const __m128i bg_lo = _mm_unpacklo_epi8(b, g);
  const __m128i bg_hi = _mm_unpackhi_epi8(b, g);
  const __m128i ra_lo = _mm_unpacklo_epi8(r, a);
  const __m128i ra_hi = _mm_unpackhi_epi8(r, a);
  __m128i* d = reinterpret_cast<__m128i*>(dst);
  _mm_storeu_si128(d, _mm_unpacklo_epi16(bg_lo, ra_lo));
  _mm_storeu_si128(d + 1, _mm_unpackhi_epi16(bg_lo, ra_lo));
  _mm_storeu_si128(d + 2, _mm_unpacklo_epi16(bg_hi, ra_hi));
  _mm_storeu_si128(d + 3, _mm_unpackhi_epi16(bg_hi, ra_hi));
}

__m128i load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

}  // namespace

double GrindacCtrl::GenericListener::change_num_val(double val, int) {
  if (_parent_ptr == nullptr) return val;
  _parent_ptr->invalidate_band(_band);
  if (_shape_body_flag) {
    _parent_ptr->invalidate_shape_body_alpha(_band);
  } else if (_gate_flag) {
    _parent_ptr->invalidate_gate_alpha(_band);
  }
  return val;
}

GrindacCtrl::GrindacCtrl() {
  for (int s = 0; s < NBR_SPLITS; ++s) {
    GenericListener& l = _freq_listener_arr[s];
    l.set_parent(*this);
    l.set_freq_control_flag(true);
    l.set_band(s);
  }
  for (int g = 0; g < NBR_GROUPS; ++g) {
    for (int b = 0; b < NBR_BANDS; ++b) {
      // Group g and band b own listener 4 * g + b, so GATE_THR (3) with band 2 has number 14. bind
      // and the destructor use the same formula and must change with it.
      GenericListener& l = _listener_arr[4 * g + b];
      l.set_parent(*this);
      l.set_shape_body_flag(g == SHAPE || g == BODY);
      l.set_gate_flag(g >= GATE_THR && g <= GATE_AMT);
      l.set_band(b);
    }
  }
  for (int s = 0; s < Spectrum_NBR_ELT; ++s) {
    dsp::BasicMixing::clear(&_spec_lvl_arr[s][0], NBR_BINS);
    dsp::BasicMixing::fill(&_spec_decay_arr[s][0], NBR_BINS, 0.85f);
  }
  dsp::BasicMixing::clear(_fft_buf, FFT_LEN);
  // A paint before the first activation shows the start of the start-up screen.
  _startup_time = sys::get_time_stamp();
  _last_time = _startup_time;
}

GrindacCtrl::~GrindacCtrl() {
  direzi::withdraw_timer(*this, _timer_id);
  for (int s = 0; s < NBR_SPLITS; ++s) {
    // The bound controls are called here, so they must still exist when this object goes.
    if (_freq_ctrl_ptr_arr[s] != nullptr) _freq_ctrl_ptr_arr[s]->remove_listener(&_freq_listener_arr[s]);
  }
  for (int g = 0; g < NBR_GROUPS; ++g) {
    for (int b = 0; b < NBR_BANDS; ++b) {
      if (_ctrl_ptr_arr[g][b] != nullptr) _ctrl_ptr_arr[g][b]->remove_listener(&_listener_arr[4 * g + b]);
    }
  }
  // The pictures drop their view of the pixels before they go.
  _screen_pic = direzi::Picture();
  _screen_data_ptr.reset();
  _screen_opaque_pic = direzi::Picture();
  _screen_opaque_data_ptr.reset();
}

void GrindacCtrl::set_freq_ctrl(int split, direzi::ControlInterface& ctrl) {
  _freq_ctrl_ptr_arr[split] = &ctrl;
  ctrl.push_back_listener_unique(&_freq_listener_arr[split]);
}

void GrindacCtrl::bind(int group, int band, direzi::ControlInterface& ctrl) {
  _ctrl_ptr_arr[group][band] = &ctrl;
  ctrl.push_back_listener_unique(&_listener_arr[4 * group + band]);
}

float GrindacCtrl::val(const direzi::ControlInterface* ctrl_ptr) {
  if (ctrl_ptr == nullptr) return 0;
  const float v = float(ctrl_ptr->get_val());
  // The comparison is false for NaN, so NaN gives 0 like a negative value.
  return v >= 0 ? std::min(v, 1.0f) : 0.0f;
}

void GrindacCtrl::enable_fft_in(bool flag) {
  _fft_in_flag = flag;
  invalidate_all();
}

void GrindacCtrl::enable_fft_out(bool flag) {
  _fft_out_flag = flag;
  invalidate_all();
}

void GrindacCtrl::invalidate_gate_alpha(int band) {
  _gate_alpha_dirty_flag_arr[band] = true;
  invalidate_all();
}

void GrindacCtrl::invalidate_shape_body_alpha(int band) {
  _sb_alpha_dirty_flag_arr[band] = true;
  invalidate_all();
}

// The band number is not used: a change in one band marks them all.
void GrindacCtrl::invalidate_band(int) {
  _bands_dirty_flag = true;
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_dirty_flag_arr[b] = true;
    _pre_vol_dirty_flag_arr[b] = true;
  }
  invalidate_all();
}

void GrindacCtrl::set_startup_pic(const direzi::Picture& pic) {
  _startup_pic = pic;
  const direzi::PicDataInterface* data = pic.get_data();
  _startup_w = data != nullptr ? data->get_size()._x : 0;
  _startup_h = data != nullptr ? data->get_size()._y : 0;
  _startup_red.clear();
  _mask_src = MASK_OTHER;
}

void GrindacCtrl::read_startup_red() {
  const direzi::PicDataInterface* data = _startup_pic.get_data();
  const std::size_t n = std::size_t(_startup_w) * std::size_t(_startup_h);
  if (!_startup_red.empty() || data == nullptr || n == 0) return;
  std::vector<direzi::AlphaRGB> pixels(n);
  data->copy(pixels.data());
  _startup_red.resize(n);
  for (std::size_t i = 0; i < n; ++i) _startup_red[i] = pixels[i]._r;
  // A mask made while the picture was still unread holds zeros, so it has to be made again.
  _mask_src = MASK_OTHER;
}

std::uint8_t GrindacCtrl::startup_red(int x, int y) const {
  // Points outside the picture read as 0, which fills the rest of a box larger than the picture.
  if (x < 0 || y < 0 || x >= _startup_w || y >= _startup_h || _startup_red.empty()) return 0;
  return _startup_red[std::size_t(y) * std::size_t(_startup_w) + std::size_t(x)];
}

void GrindacCtrl::init() {
  const direzi::Rect& box = get_box();
  _width = std::max(box._x2 - box._x1, 0);
  _height = std::max(box._y2 - box._y1, 0);
  init_screen();
  const std::size_t n = std::size_t(_width) * std::size_t(_height);
  // The layers get the same width * height as the screen, because mask() indexes them by the
  // screen's pixel count.
  _mask.assign(n, 0);
  _band_layer.assign(n, 0);
  for (Layer& l : _spec_layer_arr) l.assign(n, 0);
  _handle_layer.assign(n, 0);
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_img_arr[b].assign(4 * n, 0);
    _band_w_arr[b] = _band_h_arr[b] = _band_x_arr[b] = _band_y_arr[b] = -1;
    // A gate table changes size with its threshold, within this room.
    _gate_alpha_arr[b].reserve(MAX_GATE_LEN);
  }
  _spec_pen.set_max_size(2, 2);
  _spec_pen.set_pattern_round(_spec_thickness, 4);
  _handle_pen.set_max_size(20, 20);
  _handle_pen.set_pattern_gaussian(10);
  _mask_src = MASK_OTHER;
  for (bool& f : _spec_drawn_flag_arr) f = false;
  _screen_fresh_flag = false;
}

void GrindacCtrl::init_screen() {
  // resize may move the pixels, so both data objects are built again on the current address, each
  // after its picture has let go of the old one. The two pictures share these pixels; the second
  // serves while alpha is 255 throughout.
  _screen_pixels.resize(std::size_t(std::max(_width, 0)) * std::size_t(std::max(_height, 0)));
  _screen_pic = direzi::Picture();
  _screen_data_ptr = std::make_unique<direzi::AlphaPicData24>(direzi::Coord2D(_width, _height), _screen_pixels.data());
  _screen_pic.set_data(*_screen_data_ptr);
  _screen_pic.set_hot(direzi::Coord2D(0, 0));
  _screen_opaque_pic = direzi::Picture();
  _screen_opaque_data_ptr = std::make_unique<direzi::PicData24>(direzi::Coord2D(_width, _height), _screen_pixels.data());
  _screen_opaque_pic.set_data(*_screen_opaque_data_ptr);
  _screen_opaque_pic.set_hot(direzi::Coord2D(0, 0));
  _screen_opaque_flag = false;
  _screen_fresh_flag = false;
}

void GrindacCtrl::activate() {
  ControlInterface::activate();
  if (_timer_id >= 0) return;
  _timer_id = direzi::request_timer(*this, float(TIMER_PERIOD));
  _startup_time = sys::get_time_stamp();
  _last_time = _startup_time;
}

void GrindacCtrl::deactivate() {
  direzi::withdraw_timer(*this, _timer_id);
  ControlInterface::deactivate();
}

void GrindacCtrl::do_activate(bool) { invalidate_all(); }

int GrindacCtrl::notify(direzi::Notify&) {
  if (_fft_in_flag || _fft_out_flag || _startup_flag || _bands_dirty_flag) invalidate_all();
  return 0;
}

int GrindacCtrl::mouse_click(direzi::MouseClick& msg) {
  // A release is ignored, so one click toggles the view once. During the start-up screen the
  // choice is kept and shows afterwards.
  if (msg.get_state() == direzi::MouseMessage::MouseState_RELEASED) return 0;
  _analysis_flag = !_analysis_flag;
  invalidate_all();
  return 1;
}

int GrindacCtrl::redraw_begin(direzi::RedrawBegin&) {
  if (_width <= 0 || _height <= 0) return 0;
  read_startup_red();
  if (_fft_in_flag && _fft_in_mgr_ptr != nullptr &&
      update_spectrum(*_fft_in_mgr_ptr, _spec_lvl_arr[Spectrum_IN], _spec_decay_arr[Spectrum_IN])) {
    _spec_drawn_flag_arr[Spectrum_IN] = false;
  }
  if (_fft_out_flag && _fft_out_mgr_ptr != nullptr &&
      update_spectrum(*_fft_out_mgr_ptr, _spec_lvl_arr[Spectrum_OUT], _spec_decay_arr[Spectrum_OUT])) {
    _spec_drawn_flag_arr[Spectrum_OUT] = false;
  }
  if (_startup_flag) {
    draw_startup();
  } else if (_analysis_flag) {
    if (_bands_dirty_flag) draw_bands();
    draw_spectrum();
  } else if (_mask_src != MASK_PICTURE) {
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) _mask[std::size_t(y * _width + x)] = startup_red(x, y);
    }
    _mask_src = MASK_PICTURE;
    _screen_fresh_flag = false;
  }
  // A change of mode needs new pixels even when no layer changed, because mask() picks its rule
  // from the same flags.
  if (!_screen_fresh_flag || _screen_mode != screen_mode()) mask();
  return 0;
}

int GrindacCtrl::redraw(direzi::Redraw& msg) {
  if (_screen_data_ptr == nullptr) return 0;
  (_screen_opaque_flag ? _screen_opaque_pic : _screen_pic).blit(msg.get_dest_rect() - get_coord(), msg.get_rend_buf_ref());
  return 0;
}

int GrindacCtrl::screen_mode() const {
  return (_startup_flag ? 1 : 0) | (_analysis_flag ? 2 : 0) | (_fft_in_flag ? 4 : 0) | (_fft_out_flag ? 8 : 0);
}

void GrindacCtrl::mask() {
  _screen_fresh_flag = true;
  _screen_mode = screen_mode();
  const std::size_t n = _screen_pixels.size();
  direzi::AlphaRGB* dst = _screen_pixels.data();
  // Sixteen pixels a step, the rest one by one.
  const std::size_t n16 = n & ~std::size_t(15);
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi8(-1);
  _screen_opaque_flag = _startup_flag;
  if (_startup_flag) {
    for (std::size_t i = 0; i < n16; i += 16) store16(dst + i, zero, zero, load16(&_mask[i]), full);
    for (std::size_t i = n16; i < n; ++i) _screen_pixels[i] = direzi::AlphaRGB(0, 0, _mask[i], 255);
    return;
  }
  if (!_analysis_flag) {
    // There is no byte shift, so 16-bit lanes are shifted and the mask removes the bit that falls
    // from the high byte into the low one: 0x0304 >> 1 is 0x0182, and masked 0x0102, the halves of
    // 3 and 4.
    const __m128i low7 = _mm_set1_epi8(0x7F);
    for (std::size_t i = 0; i < n16; i += 16) {
      store16(dst + i, zero, zero, full, _mm_and_si128(_mm_srli_epi16(load16(&_mask[i]), 1), low7));
    }
    for (std::size_t i = n16; i < n; ++i) _screen_pixels[i] = direzi::AlphaRGB(0, 0, 255, std::uint8_t(_mask[i] >> 1));
    return;
  }
  const std::uint8_t* in = _fft_in_flag ? _spec_layer_arr[Spectrum_IN].data() : nullptr;
  const std::uint8_t* out = _fft_out_flag ? _spec_layer_arr[Spectrum_OUT].data() : nullptr;
  // The sum s of the layers in 16-bit lanes: its alpha min(s, 255), the blue and green bytes
  // (10 s - 2550) >> 4 within 0 .. 255 (0 up to 255, 255 from 664), as the rule below.
  const auto white = [](__m128i s) {
    // Four layers of 255 add up to 1020, and 10 * 1020 = 10200 still fits a signed 16-bit lane.
    // Values outside 0 to 255 are left for the pack to limit; s = 400 gives 1450 >> 4 = 90.
    return _mm_srai_epi16(_mm_sub_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(10)), _mm_set1_epi16(2550)), 4);
  };
  for (std::size_t i = 0; i < n16; i += 16) {
    const __m128i layers[4] = {load16(&_band_layer[i]), load16(&_handle_layer[i]),
                               in != nullptr ? load16(in + i) : zero, out != nullptr ? load16(out + i) : zero};
    __m128i lo = zero;
    __m128i hi = zero;
    for (const __m128i& l : layers) {
      lo = _mm_add_epi16(lo, _mm_unpacklo_epi8(l, zero));
      hi = _mm_add_epi16(hi, _mm_unpackhi_epi8(l, zero));
    }
    // Packing with unsigned saturation does the clamping, here for the colour and below for alpha,
    // and undoes the unpacking, so the pixels keep their order.
    const __m128i w = _mm_packus_epi16(white(lo), white(hi));
    store16(dst + i, w, w, full, _mm_packus_epi16(lo, hi));
  }
  for (std::size_t i = n16; i < n; ++i) {
    int s = int(_band_layer[i]) + int(_handle_layer[i]);
    if (in != nullptr) s += in[i];
    if (out != nullptr) s += out[i];
    // This must match the vector loop, or the last pixels of the screen would differ in colour. A
    // sum of 200 is pure red at alpha 200; 400 is opaque with blue and green at 90.
    if (s <= 255) {
      _screen_pixels[i] = direzi::AlphaRGB(0, 0, 255, std::uint8_t(s));
    } else if (s <= 663) {
      const auto d = std::uint8_t((10 * s - 2550) >> 4);
      _screen_pixels[i] = direzi::AlphaRGB(d, d, 255, 255);
    } else {
      _screen_pixels[i] = direzi::AlphaRGB(255, 255, 255, 255);
    }
  }
}

void GrindacCtrl::draw_startup() {
  read_startup_red();
  const double now = sys::get_time_stamp();
  const double dt = now - _startup_time;
  const double dp = _last_time - _startup_time;
  _last_time = now;
  const std::size_t n = _mask.size();
  if (dt < 2) {
    // The level climbs to 191 in half a second and then holds: at 0.25 s it is int(0.5 * 191) =
    // 95. _mask_src stores the level itself, so an unchanged one costs no refill.
    const float f = float(2 * dt);
    const auto v = std::uint8_t(f > 1 ? 191 : int(f * 191));
    if (_mask_src != v) {
      std::fill(_mask.begin(), _mask.begin() + std::ptrdiff_t(n), v);
      _mask_src = v;
      _screen_fresh_flag = false;
    }
    return;
  }
  if (!(dt < STARTUP_DURATION)) {
    // Clearing the flag changes screen_mode(), so redraw_begin composes the pixels again in this
    // same pass; the requested repaint then takes a normal branch.
    _startup_flag = false;
    invalidate_all();
    return;
  }
  auto opening = [](double t, float& l, float& r) {
    // The opening grows from the middle to both edges between 2 s and 2.25 s, in units of half the
    // width. At 2.125 s e is 0.5, so a width of 400 is open from 100 to 300.
    const float e = float(t - 2) * 4;
    l = e > 1 ? 0.0f : 1 - e;
    r = e > 1 ? 2.0f : 1 + e;
  };
  float a1, b1, c1, d1;
  opening(dt, a1, b1);
  opening(dp, c1, d1);
  const float half_w = float(_width) * 0.5f;
  const int a = int(a1 * half_w), b = int(b1 * half_w), c = int(c1 * half_w), d = int(d1 * half_w);
  _mask_src = MASK_OTHER;
  _screen_fresh_flag = false;
  for (int y = 0; y < _height; ++y) {
    std::uint8_t* row = &_mask[std::size_t(y * _width)];
    for (int x = 0; x < _width; ++x) {
      const float p = startup_red(x, y);
      if (x < a || x > b) {
        row[x] = 191;
      } else if (x < c) {
        // Pixels uncovered since the previous frame run from 191 at the new edge to the picture at
        // the old one: with a = 100 and c = 200, x = 150 takes half of each. Reaching this branch
        // implies a < c, so the divisor is not 0.
        const float t = float(x - a) / float(c - a);
        row[x] = std::uint8_t((1 - t) * 191 + t * p);
      } else if (d < x) {
        // The mirror case: d < x <= b makes the divisor negative and x - b negative or 0, so t
        // stays within 0 to 1.
        const float t = float(x - b) / float(d - b);
        row[x] = std::uint8_t((1 - t) * 191 + t * p);
      } else {
        row[x] = std::uint8_t(p);
      }
    }
  }
}
