/*
 * Draws a probe's signal as a scrolling, antialiased trace. Each update reads the range the probe
 * gathered, turns the previous and the new range into low and high edges, and splits the step
 * between them into columns. A column's pixel weights are covered areas, passed through a gamma
 * table and handed to the blender given as template argument; then the display scrolls by one.
 * Probe and display are held by pointer, not owned, and updates do nothing until both are set.
 */
#pragma once

#include "direzi/AlphaRGB.h"
#include "direzi/Coord2D.h"
#include "direzi/OscilloProbeInterface.h"
#include "direzi/PictureDrawableInterface.h"
#include "direzi/ScrScrollDisp.h"

#include "basic/RoundInt.h"
#include "sys/sys_mac/fnc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace direzi {

// Lays a colour with coverage alpha A over a pixel of alpha w, not premultiplied.
class PixBlenderAlpha {
public:
  static void blend(AlphaRGB& d, const AlphaRGB& c, int a) {
    const int w = d._a;
    // Combined alpha a + w - a * w / 256, the product rounded up: 128 over 128 gives 256 - 64 =
    // 192, and 255 over 255 stays 255.
    const int n = a + w - ((a * w + 255) >> 8);
    // The + 1 keeps the division defined when both alphas are 0. The weights a and wd add up to at
    // most n, so the sums below fit a byte after the shift.
    const std::int64_t k = 65536 / (n + 1);
    const std::int64_t wd = (std::int64_t(w) * (255 - a)) >> 8;
    d._r = std::uint8_t((a * k * c._r + wd * k * d._r) >> 16);
    d._g = std::uint8_t((a * k * c._g + wd * k * d._g) >> 16);
    d._b = std::uint8_t((a * k * c._b + wd * k * d._b) >> 16);
    d._a = std::uint8_t(n);
  }
};

// Moves each colour byte of a pixel towards the trace colour by the weight w (0 to 255); the
// pixel's alpha stays as it was (the display's filling alpha where nothing was drawn).
class PixBlenderOpaque {
public:
  static void blend(AlphaRGB& d, const AlphaRGB& c, int w) {
    // The shift rounds down: with w = 255, going from 0 to 255 ends at 254, while going from 255
    // to 0 reaches 0.
    d._r = std::uint8_t(int(d._r) + (((int(c._r) - int(d._r)) * w) >> 8));
    d._g = std::uint8_t(int(d._g) + (((int(c._g) - int(d._g)) * w) >> 8));
    d._b = std::uint8_t(int(d._b) + (((int(c._b) - int(d._b)) * w) >> 8));
  }
};

// The renderers of an oscilloscope trace.
class OscilloRendererInterface {
public:
  virtual ~OscilloRendererInterface() = default;
  void set_probe(OscilloProbeInterface& probe) { do_set_probe(probe); }
  void set_scrolling_dev(ScrScrollDispInterface& disp) { do_set_scrolling_dev(disp); }
  void set_drawing_color(const AlphaRGB& color) { do_set_drawing_color(color); }
  void set_thickness(float t) { do_set_thickness(t); }
  void set_amp(float a) { do_set_amp(a); }
  void set_offset(float o) { do_set_offset(o); }
  void set_brightness(float b) { do_set_brightness(b); }
  void set_scrolling_speed(float s) { do_set_scrolling_speed(s); }
  void update_display() { do_update_display(); }
  void clear_buffers() { do_clear_buffers(); }

protected:
  virtual void do_set_probe(OscilloProbeInterface& probe) = 0;
  virtual void do_set_scrolling_dev(ScrScrollDispInterface& disp) = 0;
  virtual void do_set_drawing_color(const AlphaRGB& color) = 0;
  virtual void do_set_thickness(float t) = 0;
  virtual void do_set_amp(float a) = 0;
  virtual void do_set_offset(float o) = 0;
  virtual void do_set_brightness(float b) = 0;
  virtual void do_set_scrolling_speed(float s) = 0;
  virtual void do_update_display() = 0;
  virtual void do_clear_buffers() = 0;
};

// One antialiased column of a trace whose low and high edges run straight from the column's
// left side to its right side.
template <class BL, class RE>
class TrapezSubPixColRenderer {
public:
  // The part of pixel row i lying above an edge from e0 to e1.
  static double coverage(double e0, double e1, int i) {
    const double lo = std::min(e0, e1);
    const double hi = std::max(e0, e1);
    const double span = hi - lo;
    if (hi <= i && lo <= i) {
      return 0;
    }
    if (lo >= i + 1 && hi >= i + 1) {
      return 1;
    }
    // Fractions of the column's width, from the edge's smaller end, where it crosses the row's top
    // (a) and bottom (b). For an edge from 2 to 4, row 2 has b = 0.5 and gives 1 - 0.5 * 0.5 * 1 =
    // 0.75; row 3 has a = 0.5, b = 1 and gives 0.25.
    const double a = span > 0 ? (i - lo) / span : 0;
    const double b = span > 0 ? (i + 1 - lo) / span : 0;
    if (lo < i) {
      return hi < i + 1 ? (1 - a) * (hi - i) * 0.5 : 1 - 0.5 * (a + b);
    }
    return hi < i + 1 ? ((lo - i) + (hi - i)) * 0.5 : 1 - 0.5 * b * (i + 1 - lo);
  }

  static void render_column(PictureDrawableInterface& buf, const Coord2D& ofs, const AlphaRGB& color, const RE&,
                            int height, float low0, float high0, float low1, float high1) {
    const Coord2D& size = buf.get_size();
    if (ofs._x < 0 || ofs._x >= size._x) {
      return;
    }
    const int first = std::max(int(std::floor(std::min(low0, low1))), 0);
    const int end = std::min(height, int(std::ceil(std::max(high0, high1))));
    AlphaRGB* pix = buf.get_data_ptr();
    for (int i = first; i < end; ++i) {
      const int y = ofs._y + i;
      if (y < 0 || y >= size._y) {
        continue;
      }
      // The area above the high edge less the area above the low edge is what lies between them.
      // Clamping keeps the scaled alpha a valid table index.
      const double cov = coverage(high0, high1, i) - coverage(low0, low1, i);
      const int g = std::min(std::max(basic::round_int(cov * color._a), 0), 255);
      BL::blend(pix[std::int64_t(y) * buf.get_stride() + ofs._x], color, RE::_gamma_table[g]);
    }
  }
};

// Draws the trace of a probe into a scrolling display, one column per time step.
template <class BL>
class OscilloRendererTpl : public OscilloRendererInterface {
public:
  OscilloRendererTpl() { init_gamma_table(); }

  // Columns rendered between the last edges and the given ones.
  void render_one_column(float low0, float high0, float low1, float high1) {
    if (!std::isfinite(low0) || !std::isfinite(high0) || !std::isfinite(low1) || !std::isfinite(high1)) {
      return;
    }
    // Spreads the light over the column's mean height, so steep stretches are fainter: alpha 255,
    // brightness 1 and mean height 5 give 51.
    double g = double(_color._a) * _brightness / (((high0 - low0) + (high1 - low1)) * 0.5);
    // Written negated so that NaN also becomes 255.
    if (!(g <= 255)) {
      g = 255;
    }
    AlphaRGB col = _color;
    col._a = std::uint8_t(std::min(std::max(basic::round_int(g), 0), 255));
    Coord2D ofs;
    _disp_ptr->do_get_drawing_offset(ofs);
    TrapezSubPixColRenderer<BL, OscilloRendererTpl>::render_column(_disp_ptr->do_use_back_buffer(), ofs, col, *this,
                                                                    _height, low0, high0, low1, high1);
  }

  // One table for each blender type, shared by its renderers.
  static std::uint8_t _gamma_table[256];
  static bool _gamma_table_init_flag;

protected:
  void do_set_probe(OscilloProbeInterface& probe) override { _probe_ptr = &probe; }
  void do_set_scrolling_dev(ScrScrollDispInterface& disp) override {
    _disp_ptr = &disp;
    // Read here only, so the renderer keeps this height until a display is set again.
    _height = disp.do_get_height();
  }
  void do_set_drawing_color(const AlphaRGB& color) override { _color = color; }
  void do_set_thickness(float t) override { _thickness = t; }
  void do_set_amp(float a) override { _amp = a; }
  void do_set_offset(float o) override { _offset = o; }
  void do_set_brightness(float b) override { _brightness = b; }
  void do_set_scrolling_speed(float s) override {
    _speed = s;
    // Time per column, in the unit of get_time_stamp: speed 50 gives 0.02.
    _period = 1 / s;
  }
  // Resets the renderer's state only and leaves the display's pixels alone. The next trace starts
  // from value 0.
  void do_clear_buffers() override {
    _first_flag = true;
    _last_min = 0;
    _last_max = 0;
  }

  void do_update_display() override {
    if (_probe_ptr == nullptr || _disp_ptr == nullptr) {
      return;
    }
    const double now = sys::get_time_stamp();
    if (_first_flag) {
      _first_flag = false;
      // Acts as if one period had passed, so the first update has about one column to draw.
      _last_time = now - _period;
    } else if (!(now - _last_time > _period * 0.5)) {
      return;
    }
    const double elapsed = now - _last_time;
    double cols = elapsed * _speed;
    // After a long pause one update redraws the display once, no more.
    const int width = std::max(_disp_ptr->do_get_width(), 0);
    if (!(cols < width)) {
      cols = width;
    }
    const int n = basic::round_int(cols);
    float new_min = 0;
    float new_max = 0;
    _probe_ptr->get_min_max(new_min, new_max);
    // Reset right after reading, so the next range starts from here. The early returns come before
    // this, so a skipped update leaves the probe's range untouched.
    _probe_ptr->reset();
    const float half = _thickness / 2;
    // The 0.5 centres the line on its row: value 0.25 with amp 100, offset 0 and thickness 1 spans
    // 25 to 26, exactly row 25.
    const float lo0 = _last_min * _amp + _offset + 0.5f - half;
    const float hi0 = _last_max * _amp + _offset + 0.5f + half;
    const float lo1 = new_min * _amp + _offset + 0.5f - half;
    const float hi1 = new_max * _amp + _offset + 0.5f + half;
    // Neighbouring columns share their edge positions, which keeps the trace joined: lo0 = 10, lo1
    // = 18 and n = 4 give 10 to 12, 12 to 14, 14 to 16 and 16 to 18.
    for (int k = 0; k < n; ++k) {
      const float t0 = float(k) / float(n);
      const float t1 = t0 + 1.0f / float(n);
      render_one_column(lo0 + (lo1 - lo0) * t0, hi0 + (hi1 - hi0) * t0, lo0 + (lo1 - lo0) * t1,
                        hi0 + (hi1 - hi0) * t1);
      // Scrolls after drawing; the next column asks the display for its drawing offset again.
      _disp_ptr->do_scroll(1);
    }
    _last_min = new_min;
    _last_max = new_max;
    _last_time = now;
  }

private:
  static void init_gamma_table() {
    if (_gamma_table_init_flag) {
      return;
    }
    _gamma_table[0] = 0;
    for (int i = 1; i < 256; ++i) {
      // A power curve that lifts weak coverage: 64 becomes 256 * 0.25^0.7, about 97. Entry 0 is
      // set apart, which keeps log(0) out of the loop.
      const double v = 256 * std::exp(0.7 * std::log(i / 256.0));
      _gamma_table[i] = std::uint8_t(std::min(basic::round_int(v), 255));
    }
    _gamma_table_init_flag = true;
  }

  OscilloProbeInterface* _probe_ptr = nullptr;
  ScrScrollDispInterface* _disp_ptr = nullptr;
  AlphaRGB _color = AlphaRGB(255, 255, 255, 255);
  float _brightness = 1;
  float _thickness = 1;
  float _amp = 1;
  float _offset = 0;
  float _speed = 1;
  int _height = 1;
  double _last_time = 0;
  float _period = 1;
  float _last_min = 0;
  float _last_max = 0;
  bool _first_flag = true;
};

template <class BL>
std::uint8_t OscilloRendererTpl<BL>::_gamma_table[256];
template <class BL>
bool OscilloRendererTpl<BL>::_gamma_table_init_flag = false;

typedef OscilloRendererTpl<PixBlenderAlpha> OscilloRendererAlpha;
typedef OscilloRendererTpl<PixBlenderOpaque> OscilloRendererOpaque;

}  // namespace direzi
