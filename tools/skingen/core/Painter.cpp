/*
 * Draws the skin's materials and parts (metal, wells, raised keys, lamps, knobs, text) on one
 * cairo context. Colours arrive as 0xRRGGBB numbers and are split into cairo's 0 to 1 channels,
 * and the larger parts are stacked up from the smaller shapes and shadows. The context is shared
 * by all the methods, so the path, source, font and line width one of them sets can still be there
 * for the next. Grain and whole-picture copies write straight into the surface's memory instead,
 * which is why they flush cairo first and mark the surface dirty afterwards.
 */
#include "Painter.h"

#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace skingen {

namespace {

constexpr double PI = 3.14159265358979323846;

double r_of(std::uint32_t c) { return double((c >> 16) & 255) / 255.0; }
double g_of(std::uint32_t c) { return double((c >> 8) & 255) / 255.0; }
double b_of(std::uint32_t c) { return double(c & 255) / 255.0; }

void stop(cairo_pattern_t* p, double off, std::uint32_t c, double a = 1.0) { colour_stop(p, off, c, a); }

// xorshift32: the picture's own noise.
struct Rng {
  std::uint32_t _s;
  // The state must not be zero: xorshift maps zero to zero, and the noise would be one constant
  // value. A zero seed is therefore replaced.
  explicit Rng(std::uint32_t s) : _s(s == 0 ? 0x9E3779B9u : s) {}
  std::uint32_t next() {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return _s;
  }
  // Takes the low 24 bits and spreads them over -1 to 1, both ends included.
  double unit() { return double(next() & 0xFFFFFF) / double(0xFFFFFF) * 2.0 - 1.0; }
};

}  // namespace

void colour_stop(cairo_pattern_t* p, double off, std::uint32_t c, double a) {
  cairo_pattern_add_color_stop_rgba(p, off, r_of(c), g_of(c), b_of(c), a);
}

// Relative luminance, 0 for black to 1 for white. Each channel is taken out of the sRGB curve
// before weighting; the weights stand in the order blue, green, red because k = 0 reads the lowest
// byte.
double luminance(std::uint32_t rgb) {
  double sum = 0;
  const double weight[3] = {0.0722, 0.7152, 0.2126};
  for (int k = 0; k < 3; ++k) {
    const double v = double((rgb >> (8 * k)) & 0xFF) / 255.0;
    sum += weight[k] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
  }
  return sum;
}

// The order of the two colours does not matter. The result runs from 1 for equal colours to 1.05 /
// 0.05 = 21 for black against white.
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends channel by channel: t = 0 gives a, t = 1 gives b, and black to white at 0.5 gives 127.5,
// rounded to 0x80 in each channel. Keep t within 0 to 1, because a channel is not masked after
// rounding and would spill into its neighbour. Bits above the red byte are dropped.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  auto ch = [&](int s) {
    const double va = double((a >> s) & 255);
    const double vb = double((b >> s) & 255);
    return std::uint32_t(std::lround(va + (vb - va) * t)) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

// Below 1 the factor scales towards black, above 1 it blends towards white: 0.5 halves the
// channels, 1.45 goes 45% of the way to white, and 2 or more is plain white.
std::uint32_t shade(std::uint32_t rgb, double f) {
  return f >= 1.0 ? mix(rgb, 0xFFFFFF, std::min(f - 1.0, 1.0)) : mix(0x000000, rgb, std::max(f, 0.0));
}

// No cairo reference is taken here, so context and surface have to outlive the painter. The
// surface should be the image that the context draws on, with 32-bit pixels, since the pixel
// routines address it directly.
Painter::Painter(cairo_t* cr, cairo_surface_t* surface, int w, int h, Fonts& fonts, std::uint32_t seed)
    : _cr(cr), _surface(surface), _w(w), _h(h), _fonts(fonts), _seed(seed) {}

void Painter::colour(std::uint32_t rgb, double alpha) { cairo_set_source_rgba(_cr, r_of(rgb), g_of(rgb), b_of(rgb), alpha); }

// Takes over the caller's reference to the pattern, which must not be used after the call. The
// fill also consumes the current path.
void Painter::fill_with(cairo_pattern_t* pattern) {
  cairo_set_source(_cr, pattern);
  cairo_fill(_cr);
  cairo_pattern_destroy(pattern);
}

// Adds the box to the current path without clearing it, so that it can be combined with another
// shape; callers who want it alone start a new path first.
void Painter::rounded(double x, double y, double w, double h, double r) {
  // The radius is held to half the shorter side, so the corner arcs can't overlap: 10 on a 12 x 30
  // box becomes 6.
  r = std::min({r, w / 2.0, h / 2.0});
  // Without the new sub-path, the first arc would be joined by a line to the point where earlier
  // drawing stopped.
  cairo_new_sub_path(_cr);
  if (r <= 0.0) {
    cairo_rectangle(_cr, x, y, w, h);
    return;
  }
  cairo_arc(_cr, x + w - r, y + r, r, -PI / 2, 0);
  cairo_arc(_cr, x + w - r, y + h - r, r, 0, PI / 2);
  cairo_arc(_cr, x + r, y + h - r, r, PI / 2, PI);
  cairo_arc(_cr, x + r, y + r, r, PI, 3 * PI / 2);
  cairo_close_path(_cr);
}

void Painter::gradient_box(double x, double y, double w, double h, double r, std::uint32_t top, std::uint32_t bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  stop(p, 0, top);
  stop(p, 1, bottom);
  cairo_new_path(_cr);
  rounded(x, y, w, h, r);
  fill_with(p);
}

void Painter::metal(double x, double y, double w, double h, std::uint32_t top, std::uint32_t bottom, double g) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  stop(p, 0, top);
  // The shading is uneven on purpose of this stop: 45% of the way down it has already gone 60% of
  // the way to the bottom colour.
  stop(p, 0.45, mix(top, bottom, 0.6));
  stop(p, 1, bottom);
  cairo_new_path(_cr);
  cairo_rectangle(_cr, x, y, w, h);
  fill_with(p);
  // A faint diagonal sheen.
  cairo_pattern_t* s = cairo_pattern_create_linear(x, y, x + w, y + h * 0.6);
  static const double SHEEN[5][2] = {{0.0, 0.0}, {0.35, 0.05}, {0.5, 0.0}, {0.75, 0.035}, {1.0, 0.0}};
  for (const auto& st : SHEEN) {
    stop(s, st[0], 0xFFFFFF, st[1]);
  }
  cairo_rectangle(_cr, x, y, w, h);
  fill_with(s);
  // Grain counts in surface pixels and ignores the context's translation, so these coordinates
  // match the box only when no transform is set.
  grain(int(std::floor(x)), int(std::floor(y)), int(std::ceil(w)), int(std::ceil(h)), g);
}

// Overwrites the whole picture. The vector needs at least _w * _h pixels, row after row without
// padding, in the surface's own pixel format.
void Painter::put_pixels(const std::vector<std::uint32_t>& argb) {
  cairo_surface_flush(_surface);
  unsigned char* data = cairo_image_surface_get_data(_surface);
  const int stride = cairo_image_surface_get_stride(_surface);
  for (int y = 0; y < _h; ++y) {
    // Rows are found through the stride, which cairo may make longer than the visible pixels.
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    for (int x = 0; x < _w; ++x) line[x] = argb[std::size_t(y) * std::size_t(_w) + std::size_t(x)];
  }
  cairo_surface_mark_dirty(_surface);
}

// Brushes noise over the part of the rectangle that lies on the picture. Strength is in channel
// levels: the three terms of a streak add up to at most 0.55 + 0.9 + 0.25 = 1.7, so 5 shifts an
// opaque pixel by 9 levels at most after rounding.
void Painter::grain(int x0, int y0, int w, int h, double strength) {
  cairo_surface_flush(_surface);
  unsigned char* data = cairo_image_surface_get_data(_surface);
  const int stride = cairo_image_surface_get_stride(_surface);
  // The far edges are worked out before x0 and y0 are clamped. With x0 = -3 and w = 10 the edge is
  // 7; clamping first would move it to 10.
  const int x1 = std::min(_w, x0 + w);
  const int y1 = std::min(_h, y0 + h);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  if (x1 <= x0 || y1 <= y0) {
    return;
  }
  // The noise depends only on the painter's seed and the rectangle, so the same call repeats the
  // same grain.
  Rng rng(_seed ^ std::uint32_t(x0 * 7919 + y0 * 104729 + w * 31 + h));
  std::vector<double> row(std::size_t(x1 - x0));
  for (int y = y0; y < y1; ++y) {
    // Brushed streaks: a per-row level plus noise smoothed along x.
    const double base = rng.unit() * 0.55;
    double lp = rng.unit();
    for (double& v : row) {
      // Each pixel moves the level 8% of the way to a fresh random value, which draws the noise
      // out into horizontal streaks.
      lp += (rng.unit() - lp) * 0.08;
      v = base + lp * 0.9 + rng.unit() * 0.25;
    }
    std::uint32_t* line = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = line[x];
      const int a = int(p >> 24);
      if (a == 0) {
        continue;
      }
      // Channels are premultiplied by alpha, so the shift is scaled by it too: half-transparent
      // pixels get half the grain.
      const int d = int(std::lround(row[std::size_t(x - x0)] * strength * a / 255.0));
      std::uint32_t out = p & 0xFF000000u;
      for (int sh = 0; sh <= 16; sh += 8) {
        // The upper limit is alpha, not 255, because a premultiplied channel may not exceed its
        // alpha.
        const int c = std::clamp(int((p >> sh) & 255) + d, 0, a);
        out |= std::uint32_t(c) << sh;
      }
      line[x] = out;
    }
  }
  cairo_surface_mark_dirty(_surface);
}

// Built from back to front, with each layer leaving a narrow edge of the one before: a light lip,
// a dark edge, the floor, then a shadow from above. The lip is one unit wider and taller than the
// dark edge, so it shows only at the right and bottom. The depth scales the lip, the edge and the
// shadow, not the floor's colour.
void Painter::inset(double x, double y, double w, double h, double r, std::uint32_t fill, double depth) {
  cairo_new_path(_cr);
  // Light lip below and right.
  rounded(x - 0.5, y - 0.5, w + 1.5, h + 1.5, r + 0.5);
  cairo_set_source_rgba(_cr, 1, 1, 1, 0.10 * depth);
  cairo_fill(_cr);
  rounded(x - 0.5, y - 0.5, w + 0.5, h + 0.5, r + 0.5);
  cairo_set_source_rgba(_cr, 0, 0, 0, 0.55 * depth);
  cairo_fill(_cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  stop(p, 0, shade(fill, 0.75));
  stop(p, 0.25, fill);
  stop(p, 1, shade(fill, 1.08));
  rounded(x + 0.5, y + 0.5, w - 0.5, h - 0.5, r);
  cairo_set_source(_cr, p);
  cairo_fill(_cr);
  cairo_pattern_destroy(p);
  // Inner shadow along the top.
  cairo_save(_cr);
  // The clip keeps the square shadow rectangle inside the rounded corners. It has to sit between
  // save and restore, or it would cut off later drawing.
  rounded(x + 0.5, y + 0.5, w - 0.5, h - 0.5, r);
  cairo_clip(_cr);
  // The shadow is 6 units high at most, and no more than half of a shallow well.
  cairo_pattern_t* s = cairo_pattern_create_linear(0, y, 0, y + std::min(6.0, h / 2));
  cairo_pattern_add_color_stop_rgba(s, 0, 0, 0, 0, 0.45 * depth);
  cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0, 0.0);
  cairo_rectangle(_cr, x, y, w, h);
  cairo_set_source(_cr, s);
  cairo_fill(_cr);
  cairo_pattern_destroy(s);
  cairo_restore(_cr);
}

void Painter::rim(double inset, double r, std::uint32_t rgb, double alpha) {
  cairo_new_path(_cr);
  cairo_rectangle(_cr, 0, 0, _w, _h);
  rounded(inset, inset, _w - 2 * inset, _h - 2 * inset, r);
  // Even-odd leaves the inner box open. Both outlines run the same way round, so the winding rule
  // would fill the whole picture; it is set back below because other fills rely on it.
  cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_EVEN_ODD);
  colour(rgb, alpha);
  cairo_fill(_cr);
  cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_WINDING);
}

// A dark box is laid down first and the gradient drawn one unit inside it, which leaves the dark
// as an outline.
void Painter::raised(double x, double y, double w, double h, double r, std::uint32_t top, std::uint32_t bottom) {
  cairo_new_path(_cr);
  rounded(x, y, w, h, r);
  colour(shade(bottom, 0.45));
  cairo_fill(_cr);
  gradient_box(x + 1, y + 1, w - 2, h - 2, std::max(r - 1, 0.0), top, bottom);
  // Bevel: light top-left edge, dark bottom-right.
  cairo_set_line_width(_cr, 1.0);
  // The half-unit offsets centre the one-unit lines on pixel rows and columns when the box lies on
  // whole coordinates, which keeps the bevel sharp.
  cairo_move_to(_cr, x + 1.5, y + h - 2);
  cairo_line_to(_cr, x + 1.5, y + 1.5);
  cairo_line_to(_cr, x + w - 2, y + 1.5);
  cairo_set_source_rgba(_cr, 1, 1, 1, 0.35);
  cairo_stroke(_cr);
  cairo_move_to(_cr, x + w - 1.5, y + 2);
  cairo_line_to(_cr, x + w - 1.5, y + h - 1.5);
  cairo_line_to(_cr, x + 2, y + h - 1.5);
  cairo_set_source_rgba(_cr, 0, 0, 0, 0.30);
  cairo_stroke(_cr);
}

// The gradient's line is given apart from the rectangle. Where the rectangle reaches past either
// end of that line, the end's alpha carries on unchanged.
void Painter::fade(double x, double y, double w, double h, double gx0, double gy0, double gx1, double gy1,
                   std::uint32_t rgb, double a0, double a1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(gx0, gy0, gx1, gy1);
  stop(p, 0, rgb, a0);
  stop(p, 1, rgb, a1);
  cairo_new_path(_cr);
  cairo_rectangle(_cr, x, y, w, h);
  fill_with(p);
}

// With r_in above 0 and no white core the centre is clear and the light forms a ring, strongest at
// r_in. With r_in = 0 it is a disc, strongest in the middle. The radius r must be above 0.
void Painter::glow(double cx, double cy, double r_in, double r, std::uint32_t rgb, double a_in, double white_core) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  if (white_core > 0.0) {
    stop(p, 0, 0xFFFFFF, white_core);
  } else {
    stop(p, 0, rgb, r_in > 0.0 ? 0.0 : a_in);
  }
  // Held off both ends so that this stop stays between the centre and the rim: r_in = 6 with r = 4
  // would give 1.5 and becomes 0.99.
  stop(p, std::clamp(r_in / r, 0.01, 0.99), rgb, a_in);
  stop(p, 1, rgb, 0.0);
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy, r, 0, 2 * PI);
  fill_with(p);
}

// Stacks growing boxes, each with a share of the alpha, so the middle gets all the layers and the
// edge just one. Spread is cut to a whole number, at least 1. Overlapping layers come out a little
// under alpha: 0.5 over 4 layers gives 1 - 0.875^4, about 0.41. There is no offset; the caller
// shifts the box.
void Painter::shadow(double x, double y, double w, double h, double r, double spread, double alpha) {
  const int n = std::max(1, int(spread));
  for (int i = n; i >= 1; --i) {
    const double e = double(i);
    cairo_new_path(_cr);
    rounded(x - e, y - e, w + 2 * e, h + 2 * e, r + e);
    cairo_set_source_rgba(_cr, 0, 0, 0, alpha / n);
    cairo_fill(_cr);
  }
}

void Painter::shadow_circle(double cx, double cy, double r, double spread, double alpha) {
  // Inside 0.7 r the shadow keeps its full alpha, as the gradient starts at that circle; it
  // reaches zero at r + spread.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.7, cx, cy, r + spread);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0, 0, 0, alpha * 0.5);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy, r + spread, 0, 2 * PI);
  cairo_set_source(_cr, p);
  cairo_fill(_cr);
  cairo_pattern_destroy(p);
}

namespace {

// Measuring and drawing both go through here, so they see the same hinting and agree on widths.
void set_font(cairo_t* cr, Fonts& fonts, Face face, double size) {
  cairo_set_font_face(cr, fonts.cairo_face(face));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

}  // namespace

// Returns the advance, which includes the space around the glyphs, not the width of the ink. It
// also leaves this font set on the context.
double Painter::text_width(const char* s, double size, Face face) {
  set_font(_cr, _fonts, face, size);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, s, &e);
  return e.x_advance;
}

// Here y is near the top of the line, not the baseline. Align 1 centres the text on x, 2 ends it
// there, and other values start it there. The advance is returned so that a caller can go on after
// the text.
double Painter::text(const char* s, double x, double y, double size, std::uint32_t rgb, int align, Face face, double alpha) {
  set_font(_cr, _fonts, face, size);
  cairo_font_extents_t fe;
  cairo_font_extents(_cr, &fe);
  cairo_text_extents_t e;
  cairo_text_extents(_cr, s, &e);
  double tx = x;
  if (align == 1) {
    tx = x - e.x_advance / 2.0;
  } else if (align == 2) {
    tx = x - e.x_advance;
  }
  cairo_new_path(_cr);
  // Start and baseline are rounded to keep the hinted glyphs on the pixel grid: y = 20 with an
  // ascent of 10 gives 28.6, drawn at 29.
  cairo_move_to(_cr, std::round(tx), std::round(y + fe.ascent * 0.86));
  colour(rgb, alpha);
  cairo_show_text(_cr, s);
  return e.x_advance;
}

void Painter::label(const char* s, double x, double y, double size, std::uint32_t rgb, int align, Face face) {
  // The dark copy, one unit lower, has to come first so that the text covers it.
  text(s, x, y + 1, size, 0x000000, align, face, 0.75);
  text(s, x, y, size, rgb, align, face);
}

// Angles run anticlockwise from the right, hence the negated sines. The light sets the shading and
// stays put, while turn moves only the ridges and grips, so a turning knob keeps its highlight in
// place.
void Painter::knob_cap(double cx, double cy, double r, double light, std::uint32_t base, bool pointer,
                       std::uint32_t pointer_rgb, int symmetry, double turn) {
  const double lx = std::cos(light);
  const double ly = -std::sin(light);
  shadow_circle(cx + 1.5, cy + 2.5, r, std::max(2.0, r * 0.25), 0.55);
  // Skirt.
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy, r, 0, 2 * PI);
  cairo_pattern_t* sk = cairo_pattern_create_linear(cx + lx * r, cy + ly * r, cx - lx * r, cy - ly * r);
  stop(sk, 0, shade(base, 1.45));
  stop(sk, 0.5, shade(base, 0.7));
  stop(sk, 1, shade(base, 0.3));
  cairo_set_source(_cr, sk);
  cairo_fill(_cr);
  cairo_pattern_destroy(sk);
  // Knurled rim.
  const double rim = r * 0.86;
  // Ridges: a whole number of them per grip, so the cap repeats with its symmetry.
  const int sym = std::max(symmetry, 1);
  // With r = 10.5 the target is 23.1 ridges: without symmetry that becomes 24, with 5 grips 5 * 5
  // = 25. A count that is not a multiple would make the ridges jump when the cap turns by one
  // grip.
  const int ridges = sym * std::max(1, int(std::ceil(std::max(12.0, r * 2.2) / sym)));
  cairo_set_line_width(_cr, std::max(0.6, r * 0.05));
  for (int i = 0; i < ridges; ++i) {
    const double a = turn + 2 * PI * i / ridges;
    // This is the cosine of the angle between ridge and light, moved to 0 to 1: white facing the
    // light, black opposite.
    const double lit = 0.5 + 0.5 * (std::cos(a) * lx - std::sin(a) * ly);
    cairo_move_to(_cr, cx + std::cos(a) * rim, cy - std::sin(a) * rim);
    cairo_line_to(_cr, cx + std::cos(a) * (r - 0.6), cy - std::sin(a) * (r - 0.6));
    cairo_set_source_rgba(_cr, lit, lit, lit, 0.22);
    cairo_stroke(_cr);
  }
  // Grips: dark notches in the skirt, lit on their far edge.
  if (symmetry > 0) {
    for (int j = 0; j < symmetry; ++j) {
      const double a = turn + 2 * PI * j / symmetry;
      const double nx = cx + std::cos(a) * r * 0.9, ny = cy - std::sin(a) * r * 0.9;
      // More grips make smaller notches, down to a floor of 0.9: with r = 10, 8 grips give 1.6, 16
      // give 1.0 and 20 give 0.9.
      const double nr = std::max(0.9, r * std::min(0.16, 1.6 / symmetry));
      cairo_new_path(_cr);
      cairo_arc(_cr, nx, ny, nr, 0, 2 * PI);
      cairo_set_source_rgba(_cr, 0, 0, 0, 0.55);
      cairo_fill(_cr);
      cairo_new_path(_cr);
      cairo_arc(_cr, nx - lx * 0.4, ny - ly * 0.4, nr * 0.55, 0, 2 * PI);
      cairo_set_source_rgba(_cr, 1, 1, 1, 0.10);
      cairo_fill(_cr);
    }
  }
  // Top: radial shading with a highlight toward the light.
  const double tr = r * 0.74;
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy, tr + 0.8, 0, 2 * PI);
  colour(shade(base, 0.35));
  cairo_fill(_cr);
  // The inner circle is shifted towards the light but stays inside the outer one, so the highlight
  // is off centre and the shading still covers the whole top.
  cairo_pattern_t* top = cairo_pattern_create_radial(cx + lx * tr * 0.45, cy + ly * tr * 0.45, tr * 0.05, cx, cy, tr * 1.05);
  stop(top, 0, shade(base, 1.9));
  stop(top, 0.35, shade(base, 1.25));
  stop(top, 0.8, base);
  stop(top, 1, shade(base, 0.55));
  cairo_arc(_cr, cx, cy, tr, 0, 2 * PI);
  cairo_set_source(_cr, top);
  cairo_fill(_cr);
  cairo_pattern_destroy(top);
  // Concentric machining rings.
  cairo_set_line_width(_cr, 0.5);
  // The step is at least 1.2 units, so small caps get fewer rings instead of a blur: r = 10.5
  // gives five.
  for (double rr = tr * 0.25; rr < tr * 0.95; rr += std::max(1.2, tr * 0.12)) {
    cairo_new_path(_cr);
    cairo_arc(_cr, cx, cy, rr, 0, 2 * PI);
    cairo_set_source_rgba(_cr, 1, 1, 1, 0.05);
    cairo_stroke(_cr);
  }
  // The pointer is drawn to the right whatever turn is. A caller that wants it at another angle
  // passes false and draws its own over the cap.
  if (pointer) {
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(_cr, std::max(1.2, r * 0.12));
    cairo_move_to(_cr, cx + tr * 0.30, cy + 0.6);
    cairo_line_to(_cr, cx + r * 0.92, cy + 0.6);
    cairo_set_source_rgba(_cr, 0, 0, 0, 0.6);
    cairo_stroke(_cr);
    cairo_move_to(_cr, cx + tr * 0.30, cy);
    cairo_line_to(_cr, cx + r * 0.92, cy);
    colour(pointer_rgb);
    cairo_stroke(_cr);
    // The cap style is set back because the context is shared and later strokes would get round
    // ends.
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_BUTT);
  }
}

void Painter::led(double cx, double cy, double r, std::uint32_t rgb, double level) {
  level = std::clamp(level, 0.0, 1.0);
  if (level > 0.0) {
    // The halo reaches 2.6 times the radius, so r = 3.5 needs 9.1 units of room on each side or it
    // is cut off.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.4, cx, cy, r * 2.6);
    stop(halo, 0, rgb, 0.55 * level);
    stop(halo, 0.4, rgb, 0.18 * level);
    stop(halo, 1, rgb, 0.0);
    cairo_new_path(_cr);
    cairo_arc(_cr, cx, cy, r * 2.6, 0, 2 * PI);
    cairo_set_source(_cr, halo);
    cairo_fill(_cr);
    cairo_pattern_destroy(halo);
  }
  // Bezel.
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy, r + 0.8, 0, 2 * PI);
  cairo_set_source_rgba(_cr, 0, 0, 0, 0.8);
  cairo_fill(_cr);
  // An unlit lamp still shows 22% of its colour; the level blends from there to the full colour.
  const std::uint32_t off = shade(rgb, 0.22);
  const std::uint32_t body = mix(off, rgb, level);
  cairo_pattern_t* lens = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
  stop(lens, 0, mix(shade(off, 1.6), 0xFFFFFF, level * 0.9));
  stop(lens, 0.45, body);
  stop(lens, 1, shade(body, 0.55));
  cairo_arc(_cr, cx, cy, r, 0, 2 * PI);
  cairo_set_source(_cr, lens);
  cairo_fill(_cr);
  cairo_pattern_destroy(lens);
  // Glint.
  cairo_new_path(_cr);
  cairo_arc(_cr, cx - r * 0.35, cy - r * 0.4, r * 0.28, 0, 2 * PI);
  cairo_set_source_rgba(_cr, 1, 1, 1, 0.35 + 0.4 * level);
  cairo_fill(_cr);
}

void Painter::screw(double cx, double cy, double r) {
  shadow_circle(cx + 0.5, cy + 1, r, 1.5, 0.5);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, 0.2, cx, cy, r);
  stop(p, 0, 0xD8D8D8);
  stop(p, 1, 0x3A3A3A);
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy, r, 0, 2 * PI);
  cairo_set_source(_cr, p);
  cairo_fill(_cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(_cr, 1.0);
  cairo_move_to(_cr, cx - r * 0.7, cy - r * 0.3);
  cairo_line_to(_cr, cx + r * 0.7, cy + r * 0.3);
  cairo_set_source_rgba(_cr, 0, 0, 0, 0.7);
  cairo_stroke(_cr);
}

void Painter::round_well(double cx, double cy, double r) {
  // The dark is centred one unit low and fades out 2 units beyond the well.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + 1, r * 0.5, cx, cy + 1, r + 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0.75, 0, 0, 0, 0.3);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  cairo_new_path(_cr);
  cairo_arc(_cr, cx, cy + 1, r + 2, 0, 2 * PI);
  cairo_set_source(_cr, g);
  cairo_fill(_cr);
  cairo_pattern_destroy(g);
  cairo_new_path(_cr);
  // With y growing downwards these angles cover the lower side, so the faint light line lies on
  // the bottom lip.
  cairo_arc(_cr, cx, cy, r, 0.15 * PI, 0.85 * PI);
  cairo_set_line_width(_cr, 1);
  colour(0xFFFFFF, 0.10);
  cairo_stroke(_cr);
}

// Spreads n ticks clockwise over three quarters of a turn, beginning at start, a fraction of a
// turn anticlockwise from the right. With start 0.625 and n = 11, tick 0 is at the lower left,
// tick 5 straight up and tick 10 at the lower right. It needs n of at least 2, as the spacing
// divides by n - 1.
void Painter::ticks_ring(double cx, double cy, double r_in, double r_out, double start, int n) {
  for (int i = 0; i < n; ++i) {
    const double a = 2 * PI * (start - 0.75 * i / (n - 1));
    const double ca = std::cos(a), sa = -std::sin(a);
    const bool major = i == 0 || i == n - 1 || i == n / 2;
    cairo_set_line_width(_cr, major ? 1.3 : 0.9);
    cairo_move_to(_cr, cx + ca * r_in + 0.5, cy + sa * r_in + 0.8);
    cairo_line_to(_cr, cx + ca * r_out + 0.5, cy + sa * r_out + 0.8);
    colour(0x000000, 0.7);
    cairo_stroke(_cr);
    cairo_move_to(_cr, cx + ca * r_in, cy + sa * r_in);
    cairo_line_to(_cr, cx + ca * r_out, cy + sa * r_out);
    colour(major ? 0xEDE8DC : 0xA9A59C, 0.9);
    cairo_stroke(_cr);
  }
}

void Painter::keybed(double x, double y, double w, double h, double felt) {
  shadow(x, y + 1, w, h, 3, 4, 0.5);
  inset(x, y, w, h, 3, 0x0C0C0D, 1.5);
  // The felt strip comes last because the well's floor would cover it; felt is its height.
  cairo_rectangle(_cr, x + 2, y + 2, w - 4, felt);
  colour(0x7A1E1A);
  cairo_fill(_cr);
}

void Painter::title_plate(const char* title, double x, double y, double size, double pad, std::uint32_t top,
                          std::uint32_t bottom, std::uint32_t ink) {
  // The title is measured first, since the plate lies under the text and must be drawn before it.
  const double tw = text_width(title, size) + 2 * pad;
  raised(x, y, tw, size + 3, 3, top, bottom);
  label(title, x + pad, y + 1, size, ink);
}

}  // namespace skingen

namespace skingen {

// Draws one picture's window on a larger panel, with x and y as its place there. Gradients span
// the whole panel, so neighbouring parts join without a step. The callback works in panel
// coordinates: with x = 100, a point at 130 lands at 30.
void Painter::panel_part(int x, int y, int w_total, int h_total, std::uint32_t top, std::uint32_t bottom,
                         const std::function<void()>& paint) {
  cairo_save(_cr);
  cairo_translate(_cr, -x, -y);
  // Strength 0 leaves the pixels unchanged here, because grain would not follow the translation.
  metal(0, 0, w_total, h_total, top, bottom, 0.0);
  cairo_restore(_cr);
  // Runs outside the translation, in the picture's own pixels, and before the callback, so that
  // what it paints stays free of grain.
  grain(0, 0, _w, _h, 5.0);
  cairo_save(_cr);
  cairo_translate(_cr, -x, -y);
  paint();
  cairo_restore(_cr);
}

}  // namespace skingen
