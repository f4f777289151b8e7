/*
 * Turns a table of picture rows and recipes into finished pixels and fonts. resolve() must succeed
 * first: it ties each row to exactly one recipe and a frame number, and the drawing code then
 * follows those pointers without testing them. Renderer::render() takes one such job and hands a
 * callback to paint_image(), which owns the cairo surface, runs the callback and converts the
 * result to straight, non-premultiplied pixels. Inside the callback either the product's own
 * painter runs, or paint() picks a drawing by the recipe's look, with the job's data gathered in a
 * Ctx. make_font() is a separate path that rasterises 256 characters through FreeType.
 */
#include "Fonts.h"
#include "Painter.h"
#include "Skin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

namespace skingen {

// Hashes the name with 32-bit FNV-1a. render() seeds a picture's noise with it, so the grain
// depends on the row's name alone and not on the order in which pictures are drawn; renaming a row
// changes its grain. An empty name gives the start value 2166136261.
std::uint32_t seed_of(const char* name) {
  std::uint32_t h = 2166136261u;
  for (const char* c = name; *c != 0; ++c) {
    // The cast to unsigned char keeps bytes above 127 from being sign-extended where char is
    // signed, so the seed is the same on each platform. The multiplication is meant to wrap, which
    // unsigned arithmetic defines.
    h = (h ^ std::uint32_t(static_cast<unsigned char>(*c))) * 16777619u;
  }
  return h;
}

namespace {

constexpr double PI = 3.14159265358979323846;

// The k-th '|'-separated part of a recipe text.
std::string part(const char* text, int k) {
  // A recipe without text reads as empty parts, so callers can pass _text straight in without
  // testing it.
  if (text == nullptr) {
    return "";
  }
  std::string s(text);
  std::size_t start = 0;
  for (int i = 0; i < k; ++i) {
    const std::size_t bar = s.find('|', start);
    // Running out of bars means the text has fewer parts than asked for, and the answer is an
    // empty string. With "A|B|C", k = 1 moves start to 2, the next bar is at 3 and "B" comes back;
    // k = 3 finds no third bar and gives "".
    if (bar == std::string::npos) {
      return "";
    }
    start = bar + 1;
  }
  const std::size_t end = s.find('|', start);
  return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool has(const char* name, const char* piece) { return std::strstr(name, piece) != nullptr; }

// Stem of a row: the name up to its last underscore ("sw_48_3" -> "sw_48").
std::string stem_of(const char* name) {
  const std::string s(name);
  // Only the last underscore counts, so rows that differ just in their final piece share a stem. A
  // name without an underscore is its own stem.
  const std::size_t u = s.rfind('_');
  return u == std::string::npos ? s : s.substr(0, u);
}

// True when something follows the last underscore and it is digits to the end: "sw_48_3" passes,
// while "sw_48_x", "sw_" and a name without an underscore do not.
bool numeric_suffix(const char* name) {
  const char* u = std::strrchr(name, '_');
  if (u == nullptr || u[1] == 0) {
    return false;
  }
  for (const char* c = u + 1; *c != 0; ++c) {
    if (*c < '0' || *c > '9') {
      return false;
    }
  }
  return true;
}

// What one built-in drawing needs, built by render() for a single call of paint(). The references
// point at the caller's objects, so a Ctx must not be kept after the painter callback returns.
struct Ctx {
  Painter& p;
  cairo_t* cr;
  const Job& job;
  const std::vector<Job>& jobs;
  int w, h;
  double cx, cy; // pivot: centre of the hot-spot pixel
  std::uint32_t accent;
  // Frame number within the recipe's range, from 0, and the number of frames in that range.
  int k, n;
};

// Distance from the pivot to the nearest picture edge, which is the largest circle that fits
// around the hot spot even when that is off centre. A picture 41 by 41 with its hot spot at (20,
// 20) gives 20.5 on all four sides; moving the hot spot to column 15 lowers it to 15.5.
double inner_radius(const Ctx& c) {
  const double hx = c.job._row->_hot_x;
  const double hy = c.job._row->_hot_y;
  return std::min({hx + 0.5, hy + 0.5, c.w - hx - 0.5, c.h - hy - 0.5});
}

// Knob sweep: start and span in turns, from the recipe text ("0.375") or the usual dial.
void sweep(const char* text, double& start, double& span) {
  // Angles count counter-clockwise from the right, so 0.625 turns is the lower left, and a span of
  // -0.75 runs clockwise over the top to -0.125, the lower right.
  start = 0.625;
  span = -0.75;
  if (text != nullptr && text[0] != 0) {
    char* end = nullptr;
    start = std::strtod(text, &end);
    // The span is optional: "0.375" changes the start and keeps -0.75, "0.5,-0.25" sets both. The
    // comma has to follow the first number directly, since only the character where strtod stopped
    // is looked at.
    if (end != nullptr && *end == ',') {
      span = std::strtod(end + 1, nullptr);
    }
  }
}

// Draws a dial's track and its ticks between two radii around the pivot, with the sweep taken from
// the recipe text. ticks must be at least 2, because the position of a tick divides by ticks - 1.
void tick_scale(Ctx& c, double r_in, double r_out, int ticks) {
  double start, span;
  sweep(c.job._recipe->_text, start, span);
  cairo_t* cr = c.cr;
  // Track.
  const double a0 = 2 * PI * start;
  const double a1 = 2 * PI * (start + span);
  cairo_set_line_width(cr, 1.2);
  cairo_new_path(cr);
  // Cairo's angles grow clockwise on screen, as y points down, hence the minus signs. cairo_arc
  // runs towards larger angles, so the track covers the sweep only with a negative span: the usual
  // dial goes from -225 to 45 degrees, which is 270 degrees over the top.
  cairo_arc(cr, c.cx, c.cy, (r_in + r_out) / 2 - 0.5, -a0, -a1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_stroke(cr);
  for (int i = 0; i < ticks; ++i) {
    const double t = double(i) / double(ticks - 1);
    const double a = 2 * PI * (start + span * t);
    // The two ends and the middle tick are drawn heavier and start one pixel further in. With 11
    // ticks these are 0, 5 and 10; tick 5 of the usual dial lies at 0.625 - 0.375 = 0.25 turns,
    // straight up.
    const bool major = i == 0 || i == ticks - 1 || i == (ticks - 1) / 2;
    const double ri = major ? r_in - 1.0 : r_in;
    // The sine is negated because picture rows count downwards while the angle is measured
    // counter-clockwise.
    const double ca = std::cos(a), sa = -std::sin(a);
    // Shadow under, highlight over.
    cairo_set_line_width(cr, major ? 1.4 : 1.0);
    cairo_move_to(cr, c.cx + ca * ri + 0.6, c.cy + sa * ri + 0.8);
    cairo_line_to(cr, c.cx + ca * r_out + 0.6, c.cy + sa * r_out + 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, c.cx + ca * ri, c.cy + sa * ri);
    cairo_line_to(cr, c.cx + ca * r_out, c.cy + sa * r_out);
    c.p.colour(major ? 0xF2EEE4 : 0xB8B4AA, major ? 0.95 : 0.8);
    cairo_stroke(cr);
  }
}

void well(Ctx& c, double r) {
  // A dark recess the knob sits in.
  cairo_pattern_t* p = cairo_pattern_create_radial(c.cx, c.cy - r * 0.2, r * 0.2, c.cx, c.cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.8, 0, 0, 0, 0.35);
  // The last stop is fully transparent, so the recess blends into whatever lies below and shows no
  // edge at radius r.
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.0);
  cairo_new_path(c.cr);
  cairo_arc(c.cr, c.cx, c.cy, r, 0, 2 * PI);
  c.p.fill_with(p);
}

// A horizontal line with a halo, built from three strokes on top of each other. The caller gets
// the butt line cap back but not its old line width, so it has to set the width before its next
// stroke.
void glow_line(Ctx& c, double x0, double x1, double y, double width, std::uint32_t rgb) {
  cairo_t* cr = c.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The widest stroke goes first so that the bright core ends on top. For width 3 the strokes are
  // 6.2, 4.6 and 3 pixels wide; the two faint ones add up near the core, which makes the halo fade
  // outwards.
  for (int pass = 2; pass >= 0; --pass) {
    cairo_set_line_width(cr, width + pass * 1.6);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    c.p.colour(pass == 0 ? mix(rgb, 0xFFFFFF, 0.55) : rgb, pass == 0 ? 1.0 : 0.28);
    cairo_stroke(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A face text "route:K" draws the band routing K as a pictogram instead: the four bands as dots,
// bands 1-2 and 3-4 each in series (side by side) or in parallel (one above the other), the two
// pairs in series or in parallel the same way; bit 2 of K sets 1-2 parallel, bit 1 the pairs,
// bit 0 3-4.
bool route_face(Ctx& c, double x, double y, double w, double h, const std::string& text, std::uint32_t rgb) {
  // Returns false without drawing when the text is an ordinary caption, and lit_face() then prints
  // it; true means the face is done and the text must not be printed as well.
  if (text.rfind("route:", 0) != 0) {
    return false;
  }
  const int k = std::atoi(text.c_str() + 6);
  cairo_t* cr = c.cr;
  // Draws one pair of bands inside the given box: first the wiring, then a dot for each band on
  // top of it. (ax, ay) and (bx, by) are the dot centres, and both start at the middle of the box.
  auto pair = [&](double x0, double y0, double x1, double y1, bool parallel) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    double ax = mx, ay = my, bx = mx, by = my;
    // In parallel the dots stay at the middle column and move to a quarter and three quarters of
    // the height, with upright lines closing the loop at both ends. In series they stay at the
    // middle row and move to 28 and 72 percent of the width, on a single line.
    if (parallel) {
      ay = y0 + (y1 - y0) * 0.25;
      by = y0 + (y1 - y0) * 0.75;
      cairo_move_to(cr, x0, ay);
      cairo_line_to(cr, x1, ay);
      cairo_move_to(cr, x0, by);
      cairo_line_to(cr, x1, by);
      cairo_move_to(cr, x0 + 0.5, ay);
      cairo_line_to(cr, x0 + 0.5, by);
      cairo_move_to(cr, x1 - 0.5, ay);
      cairo_line_to(cr, x1 - 0.5, by);
    } else {
      ax = x0 + (x1 - x0) * 0.28;
      bx = x0 + (x1 - x0) * 0.72;
      cairo_move_to(cr, x0, my);
      cairo_line_to(cr, x1, my);
    }
    cairo_set_line_width(cr, 0.9);
    c.p.colour(rgb, 0.8);
    cairo_stroke(cr);
    // The loop goes over the two x variables by address, so that comparing the address tells which
    // dot is being drawn and which y belongs to it.
    for (const double* d : {&ax, &bx}) {
      const double dy = d == &ax ? ay : by;
      cairo_arc(cr, *d, dy, 1.7, 0, 2 * PI);
      c.p.colour(rgb, 1);
      cairo_fill(cr);
    }
  };
  const double l = x + 2, t = y + 2, r = x + w - 2, b = y + h - 2;
  // Bit 1 decides how the box is split between the pairs: one above the other when set, left and
  // right when clear. "route:5" is binary 101, so the pairs stand side by side and each is drawn
  // as a parallel loop.
  if ((k & 2) != 0) {
    pair(l, t, r, (t + b) / 2 - 0.5, (k & 4) != 0);
    pair(l, (t + b) / 2 + 0.5, r, b, (k & 1) != 0);
  } else {
    pair(l, t, (l + r) / 2, b, (k & 4) != 0);
    pair((l + r) / 2, t, r, b, (k & 1) != 0);
  }
  return true;
}

// Draws one switch position as a button face, glowing in the accent or dark. SWITCH_POS uses the
// lit form and SWITCH_SCALE the dark one with the same caption, size rule and box, so the lit
// picture covers its dark twin exactly.
void lit_face(Ctx& c, double x, double y, double w, double h, bool lit, const std::string& text, double size) {
  Painter& p = c.p;
  // Shrinks the caption in half steps until it fits with three pixels to spare. The loop gives up
  // once the size is 5.5 or less, so a very long caption can still be wider than the face.
  while (!text.empty() && size > 5.5 && p.text_width(text.c_str(), size) > w - 3) {
    size -= 0.5;
  }
  if (lit) {
    p.rounded(x, y, w, h, 2.5);
    p.colour(0x000000, 0.6);
    cairo_fill(c.cr);
    p.gradient_box(x + 1, y + 1, w - 2, h - 2, 2, mix(c.accent, 0xFFFFFF, 0.35), shade(c.accent, 0.7));
    // Inner glow.
    cairo_pattern_t* g = cairo_pattern_create_radial(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, std::max(w, h) / 1.6);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0.0);
    p.rounded(x + 1, y + 1, w - 2, h - 2, 2);
    c.p.fill_with(g);
    // route_face() is asked first and draws as a side effect; only when it declines is the text
    // printed. The vertical position takes a line to be 1.15 times the type size high.
    if (!text.empty() && !route_face(c, x, y, w, h, text, 0x1E1208)) {
      p.text(text.c_str(), x + w / 2, y + (h - size * 1.15) / 2, size, 0x1E1208, 1);
    }
  } else {
    p.rounded(x, y, w, h, 2.5);
    p.colour(0x000000, 0.55);
    cairo_fill(c.cr);
    p.gradient_box(x + 1, y + 1, w - 2, h - 2, 2, 0x3A3C40, 0x232427);
    cairo_set_line_width(c.cr, 1);
    cairo_move_to(c.cr, x + 2, y + 1.5);
    cairo_line_to(c.cr, x + w - 2, y + 1.5);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.12);
    cairo_stroke(c.cr);
    if (!text.empty() && !route_face(c, x, y, w, h, text, 0x8E9096)) {
      p.text(text.c_str(), x + w / 2, y + (h - size * 1.15) / 2, size, 0x8E9096, 1);
    }
  }
}

// A cap frame: the knob turns frame i only by the rest of the pointer angle within its step, so
// frame i shows the cap turned to its nominal angle base + period * i / n (turns); the cap
// repeats every period, so it has 1 / |period| grips. Light stays top-left.
void frame_turn(const Ctx& c, double& turn, int& symmetry) {
  const char* t = c.job._recipe->_text;
  double base = 0.0, period = 0.0;
  if (t != nullptr && t[0] != 0) {
    char* end = nullptr;
    base = std::strtod(t, &end);
    if (end != nullptr && *end == ',') {
      period = std::strtod(end + 1, nullptr);
    }
  }
  // Dividing by the frame count, and not by one less, leaves out the angle at which the cap would
  // look like frame 0 again. With "0.125,-0.05" and 10 frames, frame 5 stands at 0.125 - 0.025 =
  // 0.1 turns. The max keeps a count of zero from dividing by zero.
  turn = 2 * PI * (base + period * double(c.k) / double(std::max(c.n, 1)));
  // A period of -0.05 turns gives 20 grips. The reciprocal is rounded because 1 / period is rarely
  // exact in binary; without a period there are no grips.
  symmetry = period != 0.0 ? int(std::lround(1.0 / std::fabs(period))) : 0;
}

// Key geometry of one keyboard: octave width, white and black key left edges within the octave,
// the black keys' drawn width and height, and the white keys' height (all in key rows).
struct KeyGeom {
  // Distance between equal keys of neighbouring octaves. cut_black_keys() steps by it to find the
  // black keys on either side.
  int _octave_w;
  int _white_x[7];
  // Left edges of the black keys' boxes, not of their drawn bodies; the body starts _black_inset
  // pixels further right.
  int _black_x[5];
  int _black_w;
  // Also the key row at which a white key widens to its full front, so the cast shadow on white
  // keys starts there.
  int _black_h;
  int _white_h;
  int _black_inset; // pixels between a black key's box and its drawn body, each side
};

// First edition: nine octaves of 76 pixels, black keys 9 wide in 11-pixel boxes.
constexpr KeyGeom KEYS_76 = {76, {0, 11, 21, 32, 43, 54, 64}, {5, 16, 38, 49, 60}, 9, 27, 47, 1};
// Standard edition: octaves of 86 pixels, black keys 8 wide filling their boxes.
constexpr KeyGeom KEYS_86 = {86, {0, 12, 25, 37, 49, 61, 74}, {8, 22, 44, 58, 71}, 8, 49, 76, 0};

// Maps a semitone counted from C to the white key's place in _white_x, or -1 for a black key.
// Semitone 9 is A, white key 5. Together with the table below, each semitone has a place in
// exactly one of the two.
constexpr int CHROMATIC_TO_WHITE[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
constexpr int CHROMATIC_TO_BLACK[12] = {-1, 0, -1, 1, -1, -1, 2, -1, 3, -1, 4, -1};

// Finds the semitone of a key picture from the number after the first three characters of its
// name. Three runs of twelve numbers are known, starting at 202, 214 and 235: 219 lies in the
// second and gives 5, the F. A number outside these runs counts as semitone 0. The name must have
// at least three characters.
int key_of(const char* name) {
  const int num = std::atoi(name + 3);
  for (int base : {202, 214, 235}) {
    if (num >= base && num < base + 12) {
      return num - base;
    }
  }
  return 0;
}

// Clears what black keys cover of a white key's picture; the picture's column 0 is octave
// column pic_x. With skip_left, the black key left of the white key is not there (lowest key).
void cut_black_keys(Ctx& c, const KeyGeom& g, int pic_x, int top_y, bool skip_left) {
  cairo_save(c.cr);
  // The clear operator makes the pixels transparent whatever the source colour is. The surrounding
  // save and restore are essential, since the operator would otherwise stay in force for later
  // drawing.
  cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
  for (int bx : g._black_x) {
    // The neighbouring octaves are included because a picture can reach past its own octave's
    // edge. Rectangles that fall outside the picture are clipped by cairo, so no range test is
    // needed.
    for (int oct = -1; oct <= 1; ++oct) {
      const double x = bx + g._octave_w * oct - pic_x;
      // Columns below 0 belong to the key on the left. In KEYS_86 the A starts at 61; with the hot
      // spot in column 0 the black key at 58 lands at -3 and is skipped, while the one at 71 lands
      // at 10 and is still cut out.
      if (skip_left && x < 0) {
        continue;
      }
      cairo_rectangle(c.cr, x + g._black_inset, -top_y, g._black_w, g._black_h);
    }
  }
  cairo_fill(c.cr);
  cairo_restore(c.cr);
}

// Draws a white key as a full-width slab and afterwards cuts the black keys out of it, either as
// the key itself or as a light overlay for it. j is the semitone within the octave. The picture
// may begin lower down the key: the hot spot's row tells how far.
void draw_white_key(Ctx& c, const KeyGeom& g, int j, bool pressed, std::uint32_t ivory, bool led, bool lowest = false) {
  const int wi = CHROMATIC_TO_WHITE[j];
  // A semitone that belongs to a black key falls back to the first white key, which keeps the
  // index inside the table.
  const int key_x = g._white_x[wi < 0 ? 0 : wi];
  const int top = -c.job._row->_hot_y; // key row of picture row 0
  const int bh = g._black_h;
  cairo_t* cr = c.cr;
  const double kh = g._white_h - top; // rows down to the key's bottom edge
  if (!led) {
    // Body with rounded front.
    c.p.rounded(0, -4, c.w - 1, kh + 4 - (pressed ? 1 : 0), 2);
    // The gradient is laid over the whole key and not over the picture, so a picture that shows
    // only the lower part gets the shades that belong there. For KEYS_76 with top = 27 it runs
    // from row -27 to row 20.
    cairo_pattern_t* gr = cairo_pattern_create_linear(0, -top, 0, g._white_h - top);
    colour_stop(gr, 0, shade(ivory, 0.8));
    colour_stop(gr, 0.12, ivory);
    colour_stop(gr, 0.85, shade(ivory, 0.97));
    colour_stop(gr, 1, shade(ivory, 0.84));
    c.p.fill_with(gr);
    // Side shading and the gap line on the right.
    cairo_rectangle(cr, c.w - 1, 0, 1, c.h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, 1, c.h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    // Front lip.
    const double lip = kh - (pressed ? 3 : 4);
    cairo_rectangle(cr, 0.5, lip, c.w - 1.5, pressed ? 2 : 3);
    cairo_set_source_rgba(cr, 0, 0, 0, pressed ? 0.10 : 0.16);
    cairo_fill(cr);
    // Shadow cast by the black keys; a pressed key sinks deeper and darker.
    c.p.fade(0, 0, c.w, c.h, 0, bh - top, 0, bh - top + (pressed ? 8 : 3), 0x000000, pressed ? 0.30 : 0.22, 0.0);
    if (pressed) {
      c.p.colour(0x4C3308, 0.08);
      cairo_rectangle(cr, 0, 0, c.w, c.h);
      cairo_fill(cr);
    }
  } else {
    // LED overlay: a glowing bar near the front of the key.
    const std::uint32_t a = c.accent;
    c.p.glow(c.w / 2.0, kh - 10, 2.2, 9, a, 0.9, 0.95);
    c.p.colour(a, pressed ? 0.30 : 0.18);
    cairo_rectangle(cr, 0, 0, c.w - 1, c.h);
    cairo_fill(cr);
  }
  // This has to come last. It clears whatever was painted where black keys stand, including the
  // body, the shadow and the glow, so drawing added after it would show over the black keys.
  cut_black_keys(c, g, key_x - c.job._row->_hot_x, top, lowest);
}

void draw_black_key(Ctx& c, const KeyGeom& g, bool pressed, std::uint32_t ebony, bool led) {
  // The visible key sits in its hit box less the inset; a shadow falls to the right.
  cairo_t* cr = c.cr;
  // Body columns within the picture. For KEYS_76 an 11-pixel picture gives x = 1 and w = 9, which
  // leaves column 10 for the shadow at x + w.
  const double x = g._black_inset, w = c.w - 2 * g._black_inset;
  if (!led) {
    cairo_rectangle(cr, x + w, 2, 1, c.h - 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    // The body starts three rows above the picture so that only its lower corners look round. This
    // near-black shape remains visible as an outline around the two gradient boxes laid over it.
    c.p.rounded(x, -3, w, c.h + 3, 1.5);
    c.p.colour(0x030303);
    cairo_fill(cr);
    // A pressed key shows a shorter sloped front, 3 rows in place of 5, which makes it look tilted
    // away. The top surface ends where the front begins, and the last row is left to the dark
    // outline.
    const double front = pressed ? 3 : 5;
    c.p.gradient_box(x + 1, 0, w - 2, c.h - front - 1, 1, shade(ebony, 0.5), shade(ebony, 1.25));
    // Sloped front with its highlight.
    c.p.gradient_box(x + 1, c.h - front - 1, w - 2, front, 1, shade(ebony, 2.2), shade(ebony, 0.8));
    cairo_rectangle(cr, x + 1.5, 1, 1, c.h - front - 3);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.08 : 0.18);
    cairo_fill(cr);
  } else {
    const std::uint32_t a = c.accent;
    // The glow's radius of 6 is wider than half the body, so it is clipped to the body; otherwise
    // light would appear in the inset columns beside the key.
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, w, c.h);
    cairo_clip(cr);
    c.p.glow(c.w / 2.0, c.h - 8, 1.8, 6, a, 0.85, 0.9);
    cairo_restore(cr);
    c.p.colour(a, pressed ? 0.3 : 0.2);
    cairo_rectangle(cr, x, 0, w, c.h);
    cairo_fill(cr);
  }
}

// Only builds the path, centred on (cx, cy); the caller fills or strokes it. The arrow is 2s wide
// across its base and 1.2s long. A dir other than 0 or 1 points right.
void triangle(cairo_t* cr, double cx, double cy, double s, int dir) {
  // dir 0 up, 1 down, 2 right.
  cairo_new_path(cr);
  if (dir == 0) {
    cairo_move_to(cr, cx - s, cy + s * 0.6);
    cairo_line_to(cr, cx + s, cy + s * 0.6);
    cairo_line_to(cr, cx, cy - s * 0.6);
  } else if (dir == 1) {
    cairo_move_to(cr, cx - s, cy - s * 0.6);
    cairo_line_to(cr, cx + s, cy - s * 0.6);
    cairo_line_to(cr, cx, cy + s * 0.6);
  } else {
    cairo_move_to(cr, cx - s * 0.6, cy - s);
    cairo_line_to(cr, cx - s * 0.6, cy + s);
    cairo_line_to(cr, cx + s * 0.6, cy);
  }
  cairo_close_path(cr);
}

// A pressed plate loses its shadow, moves half a pixel right and a pixel down, and has its
// gradient turned round so that the top is the darker end. The last pixels on the right and bottom
// are left free for the shadow of the plate at rest.
void button_plate(Ctx& c, double x, double y, double w, double h, bool pressed) {
  if (!pressed) {
    c.p.shadow(x + 1, y + 1, w - 1, h - 1, 2.5, 1.5, 0.35);
    c.p.raised(x, y, w - 1, h - 1, 2.5, 0x5E6168, 0x34363B);
  } else {
    c.p.raised(x + 0.5, y + 1, w - 1.5, h - 1.5, 2.5, 0x2E3034, 0x3E4045);
  }
}

// Digits five pixels high drawn pixel by pixel, for numbers on plates too small for a face to
// read: rows top to bottom, the left column in the highest bit of the digit's width; the 1 is two
// columns wide, the others three.
constexpr std::uint8_t PIXEL_DIGITS[10][5] = {
  {7, 5, 5, 5, 7}, {1, 3, 1, 1, 1}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
  {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

int pixel_digit_width(char d) { return d == '1' ? 2 : 3; }

// One blank column goes between digits but none before the first: "12" takes 2 + 1 + 3 = 6
// columns, and an empty text takes 0.
int pixel_number_width(const std::string& t) {
  int w = 0;
  for (char d : t) w += pixel_digit_width(d) + (w > 0 ? 1 : 0);
  return w;
}

// The digits of t from column x, row y, one column apart.
void pixel_number(Ctx& c, const std::string& t, int x, int y, std::uint32_t rgb) {
  for (char d : t) {
    if (d < '0' || d > '9') continue;
    const int dw = pixel_digit_width(d);
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < dw; ++col) {
        // The digit's leftmost column is its highest bit, so the shift starts at dw - 1. The
        // second row of the 1 is binary 11 and fills both of its columns; the other rows, binary
        // 01, fill just the right one.
        if ((PIXEL_DIGITS[d - '0'][row] >> (dw - 1 - col)) & 1) cairo_rectangle(c.cr, x + col, y + row, 1, 1);
      }
    }
    x += dw + 1;
  }
  c.p.colour(rgb);
  // The pixels of all digits are collected in one path and filled once. They lie on whole
  // coordinates, so cairo does not smooth their edges.
  cairo_fill(c.cr);
}

// Scope graticule: cols by rows cells, the lines stopping margin pixels short of the edges.
void graticule(Ctx& c, int cols, int rows, double margin, double alpha) {
  cairo_set_line_width(c.cr, 0.6);
  // Starting at 1 leaves out the outer border, so cols cells need cols - 1 lines. The added half
  // pixel centres each thin line on a pixel column and keeps it from smearing over two: 100 pixels
  // in 8 cells put the first line at 13.5.
  for (int i = 1; i < cols; ++i) {
    const double x = std::round(c.w * i / double(cols)) + 0.5;
    cairo_move_to(c.cr, x, margin);
    cairo_line_to(c.cr, x, c.h - margin);
  }
  for (int i = 1; i < rows; ++i) {
    const double y = std::round(c.h * i / double(rows)) + 0.5;
    cairo_move_to(c.cr, margin, y);
    cairo_line_to(c.cr, c.w - margin, y);
  }
  c.p.colour(c.accent, alpha);
  cairo_stroke(c.cr);
}

// Glass sheen from the top edge, fading out at `end` of the height.
void sheen(Ctx& c, double inset, double alpha, double end) {
  cairo_pattern_t* s = cairo_pattern_create_linear(0, 0, 0, c.h);
  cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(s, end, 1, 1, 1, 0.0);
  cairo_rectangle(c.cr, inset, inset, c.w - 2 * inset, c.h - 2 * inset);
  c.p.fill_with(s);
}

void meter_angles(const Ctx& c, double& start, double& span) { sweep(c.job._recipe->_text, start, span); }

// Place of a level on the scale, 0 to 1, proportional to amplitude with +3 dB at full deflection.
// 0 dB comes out at about 0.708 and -20 dB at about 0.071, which is why the marks crowd together
// at the left end.
double meter_pos(double db) { return std::pow(10.0, (db - 3.0) / 20.0); }

// Draws one frame of a built-in look onto a transparent picture. Each case shares the same cairo
// context and must set the line width and colour it needs. A case that changes the line cap or the
// transform puts it back before it ends.
void paint(Ctx& c) {
  Painter& p = c.p;
  cairo_t* cr = c.cr;
  const Recipe& r = *c.job._recipe;
  const char* name = c.job._row->_name;
  const double w = c.w, h = c.h;
  switch (r._look) {
    case Look::BACKGROUND:
    case Look::PRODUCT:
      break; // drawn by the product
    case Look::KNOB_CAP: {
      // "base,period[,radius]": the frame angles and the cap's radius when it sits inside a scale.
      double rad = inner_radius(c) - 2.5;
      const std::string third = r._text != nullptr ? std::string(r._text) : std::string();
      const std::size_t c2 = third.find(',', third.find(',') + 1);
      // The radius needs both commas. Without any comma the first search gives npos, npos + 1
      // wraps to 0 and the second search fails as well, so the text is simply taken to have no
      // radius. "0.125,-0.05,9" asks for 9, and the picture's own limit wins if it is smaller.
      if (third.find(',') != std::string::npos && c2 != std::string::npos) {
        rad = std::min(rad, std::strtod(third.c_str() + c2 + 1, nullptr));
      }
      double turn = 0.0;
      int symmetry = 0;
      frame_turn(c, turn, symmetry);
      p.knob_cap(c.cx, c.cy, rad, 0.75 * PI, r._colour, false, 0, symmetry, turn);
      break;
    }
    case Look::KNOB_SCALE: {
      const double ro = inner_radius(c) - 1.0;
      // The well goes down before the ticks, whose inner ends reach into its faded edge.
      well(c, ro - 3);
      tick_scale(c, ro - 4.5, ro, 11);
      break;
    }
    case Look::KNOB_BODY_SCALE: {
      const double ro = inner_radius(c) - 1.0;
      well(c, ro - 2);
      tick_scale(c, ro - 3.5, ro, 11);
      p.knob_cap(c.cx, c.cy, ro - 5.5, 0.75 * PI, r._colour, false, 0);
      break;
    }
    case Look::KNOB_SELECT: {
      const double ro = inner_radius(c) - 1.5;
      // Four rings on the same circle, from 4.6 down to 1 pixel wide. The faint wide ones build
      // the halo, and the pale narrow one must be last to stay on top.
      for (int pass = 3; pass >= 0; --pass) {
        cairo_new_path(cr);
        cairo_arc(cr, c.cx, c.cy, ro - 1, 0, 2 * PI);
        cairo_set_line_width(cr, 1.0 + pass * 1.2);
        p.colour(pass == 0 ? mix(c.accent, 0xFFFFFF, 0.5) : c.accent, pass == 0 ? 0.95 : 0.22);
        cairo_stroke(cr);
      }
      break;
    }
    case Look::KNOB_HALO: {
      const double ro = inner_radius(c);
      p.glow(c.cx, c.cy, ro * 0.55, ro, c.accent, 0.5);
      break;
    }
    case Look::KNOB_ARROW: {
      triangle(cr, w / 2, h / 2, std::min(w, h) / 2 - 1, 1);
      p.colour(0x000000, 0.6);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke_preserve(cr);
      p.colour(c.accent);
      cairo_fill(cr);
      break;
    }
    case Look::KNOB_SPOT: {
      if (r._text != nullptr && std::strcmp(r._text, "dot") == 0) {
        // A lamp at the outer end, on the pointer's line.
        const double rad = std::min(h / 2.0, 4.0) - 0.5;
        p.led(w - rad - 1.5, c.cy, rad, c.accent, 1.0);
        break;
      }
      // Equal sides select the round spot, so a line-shaped spot must not be given a square
      // picture.
      if (c.w == c.h) {
        // A round spot for knobs whose spot keeps its orientation.
        p.led(c.cx, c.cy, w / 2.0 - 1.0, c.accent, 1.0);
        break;
      }
      const double len = w - c.cx;
      // The light lies on the row of the pivot and runs to the right, the direction of angle 0. It
      // starts one pixel past the pivot and stops 1.5 before the edge, which leaves some room for
      // the round cap and halo.
      glow_line(c, c.cx + 1, c.cx + len - 1.5, c.cy, std::max(1.0, h - 3.0), c.accent);
      break;
    }
    case Look::KNOB_NEEDLE:
    case Look::KNOB_NEEDLE_SHADOW: {
      // The inner 35 percent of the needle is a dark stem and the rest glows. The shadow variant
      // ignores this split and draws one soft line over the full length.
      const double x0 = c.cx + (w - c.cx) * 0.35;
      if (r._look == Look::KNOB_NEEDLE_SHADOW) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int pass = 2; pass >= 0; --pass) {
          cairo_set_line_width(cr, 2.0 + pass * 1.5);
          cairo_move_to(cr, c.cx + 1, c.cy);
          cairo_line_to(cr, w - 2, c.cy);
          cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
          cairo_stroke(cr);
        }
      } else {
        cairo_set_line_width(cr, h - 2.5);
        cairo_move_to(cr, c.cx, c.cy);
        cairo_line_to(cr, x0, c.cy);
        p.colour(0x2A2B2E);
        cairo_stroke(cr);
        glow_line(c, x0, w - 2, c.cy, h - 3.5, c.accent);
      }
      break;
    }
    case Look::KNOB_DOME:
      p.knob_cap(c.cx, c.cy, inner_radius(c) - 1.5, 0.75 * PI, r._colour, false, 0);
      break;
    case Look::KNOB_WHOLE:
      p.knob_cap(c.cx, c.cy, inner_radius(c) - 2.0, 0.75 * PI, r._colour, true, c.accent);
      break;
    case Look::FADER_WHEEL: {
      p.shadow(1, 1, w - 2, h - 2, 2, 1, 0.4);
      p.raised(0, 0, w, h, 2, 0x6A6D73, 0x2E3034);
      for (double y = 2.5; y < h - 2; y += 2) {
        cairo_move_to(cr, 2, y);
        cairo_line_to(cr, w - 2, y);
      }
      cairo_set_line_width(cr, 0.8);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
      cairo_stroke(cr);
      cairo_rectangle(cr, 2, c.cy - 0.5, w - 4, 1.5);
      p.colour(c.accent);
      cairo_fill(cr);
      break;
    }
    case Look::FADER_HANDLE: {
      p.shadow(1, 1.5, w - 2, h - 2, 2, 1.5, 0.45);
      p.raised(0, 0, w - 1, h - 1, 2, 0x8A8D93, 0x3C3E43);
      cairo_rectangle(cr, c.cx - 0.5, 2, 1.5, h - 5);
      p.colour(c.accent);
      cairo_fill(cr);
      break;
    }
    case Look::FADER_SCALE: {
      const double x0 = c.cx, x1 = c.cx + 38;
      p.inset(x0 - 2, c.cy - 1.5, x1 - x0 + 4, 4, 1.5, 0x0E0F10);
      // Nine ticks over a travel of 38 pixels from the hot spot, 4.75 apart before rounding to
      // whole columns. Those at 0, 4 and 8 are longer and mark the ends and the middle.
      for (int i = 0; i <= 8; ++i) {
        const double x = std::round(x0 + (x1 - x0) * i / 8.0) + 0.5;
        const double len = (i % 4 == 0) ? 3.0 : 2.0;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, len);
        cairo_move_to(cr, x, h - len);
        cairo_line_to(cr, x, h);
      }
      cairo_set_line_width(cr, 1);
      p.colour(0xC8C4BA, 0.8);
      cairo_stroke(cr);
      break;
    }
    case Look::FADER_SELECT: {
      p.rounded(1, 1, w - 2, h - 2, 3);
      cairo_set_line_width(cr, 1.2);
      p.colour(c.accent, 0.9);
      cairo_stroke(cr);
      break;
    }
    case Look::FADER_GLOW: {
      p.glow(c.cx, c.cy, 0.0, std::max(w, h) / 2, c.accent, 0.7);
      break;
    }
    case Look::SWITCH_POS: {
      // Type grows with the button but stays between 6 and 8: a height of 12 gives 6.6.
      // SWITCH_SCALE repeats this formula, and the two must agree or the caption would change size
      // when a position lights up.
      const double size = std::min(8.0, std::max(6.0, h * 0.55));
      lit_face(c, 0.5, 0.5, w - 1, h - 1, true, part(r._text, c.k), size);
      break;
    }
    case Look::SWITCH_SCALE: {
      const std::string stem = stem_of(name);
      // The scale shows the switch's positions unlit. It finds them among all jobs: the same stem,
      // a numeric last piece and the SWITCH_POS look. This is why a Ctx carries the whole job
      // list, and why resolve() must have given each job a recipe.
      for (const Job& j : c.jobs) {
        if (stem_of(j._row->_name) != stem || !numeric_suffix(j._row->_name) || j._recipe->_look != Look::SWITCH_POS) {
          continue;
        }
        // Two pictures placed by the same hot spot are offset by the difference of their hot
        // spots. If the scale's is at column 40 and a position's at column 10, that position
        // starts at column 30 of the scale.
        const double x = c.job._row->_hot_x - j._row->_hot_x;
        const double y = c.job._row->_hot_y - j._row->_hot_y;
        const double size = std::min(8.0, std::max(6.0, j._recipe->_h * 0.55));
        lit_face(c, x + 0.5, y + 0.5, j._recipe->_w - 1, j._recipe->_h - 1, false, part(j._recipe->_text, j._frame), size);
      }
      break;
    }
    case Look::LED: {
      // Frames from dark (or the level the text gives) to full glow.
      const double lo = r._text != nullptr ? std::strtod(r._text, nullptr) : 0.0;
      // The first frame shows the level from the text and the last one full light: with "0.2" and
      // 5 frames, frame 2 gets 0.2 + 0.8 * 0.5 = 0.6. A single frame has no range to run through
      // and takes the text's level, or full light without a text.
      const double level = c.n > 1 ? lo + (1.0 - lo) * double(c.k) / double(c.n - 1) : (r._text != nullptr ? lo : 1.0);
      // Larger lamps keep 5.5 pixels free around the lens and small ones 2. The later lower limit
      // of 2 prevents a tiny picture from producing a zero or negative radius.
      const double rad = std::min(w, h) / 2.0 - (w > 20 ? 5.5 : 2.0);
      p.led(w / 2.0, h / 2.0, std::max(rad, 2.0), c.accent, level);
      break;
    }
    case Look::LIT_BUTTON: {
      const bool on = c.k == 1;
      button_plate(c, 0.5, 0.5, w, h, false);
      const std::string t = part(r._text, 0);
      const double led_r = std::min(2.5, h / 5.0);
      // Only a button clearly wider than high has room for a lamp with a caption beside it. Any
      // other shape shows a centred lamp, and its recipe text is not printed.
      if (w > h * 1.6) {
        p.led(5 + led_r, h / 2, led_r, c.accent, on ? 1.0 : 0.0);
        if (!t.empty()) {
          const double size = std::min(8.0, h * 0.55);
          p.text(t.c_str(), (w + 8 + led_r) / 2, (h - size * 1.15) / 2, size, on ? 0xF4F0E0 : 0xA8AAB0, 1);
        }
      } else {
        p.led(w / 2, h / 2, std::min(w, h) / 4, c.accent, on ? 1.0 : 0.0);
      }
      break;
    }
    case Look::PUSH_BUTTON: {
      const bool down = c.k % 2 == 1;
      button_plate(c, 0.5, 0.5, w, h, down);
      const std::string t = part(r._text, 0);
      if (!t.empty()) {
        const bool vertical = h > w * 2;
        // The text stays clear of the plate's bevel, three columns at each end: a word too long
        // for the plate prints smaller.
        const double room = (vertical ? h : w) - 6;
        double size = std::min(8.0, (vertical ? w : h) * 0.6);
        // Scales the type by the ratio of room to measured width, and never enlarges it: a caption
        // 32 pixels wide at size 8 with 24 pixels of room drops to 6. The lower limit of 1 avoids
        // dividing by a zero width.
        size = std::min(size, size * room / std::max(p.text_width(t.c_str(), size), 1.0));
        if (vertical) {
          cairo_save(cr);
          cairo_translate(cr, w / 2 + size * 0.55 + (down ? 0.5 : 0), h / 2 + (down ? 1 : 0));
          // A quarter turn counter-clockwise makes the caption read from bottom to top. The
          // transform is undone by the restore that follows, so the next drawing is upright again.
          cairo_rotate(cr, -PI / 2);
          p.text(t.c_str(), 0, -size * 0.55 - 4, size, down ? c.accent : 0xE8E6E0, 1);
          cairo_restore(cr);
        } else {
          p.text(t.c_str(), w / 2 + (down ? 0.5 : 0), (h - size * 1.15) / 2 + (down ? 1 : 0), size,
                 down ? c.accent : 0xE8E6E0, 1);
        }
      } else {
        p.led(w / 2, h / 2, std::min(w, h) / 5, c.accent, down ? 1.0 : 0.15);
      }
      break;
    }
    case Look::NUMBER_KEY: {
      // Frames 2n and 2n + 1 show number n at rest and pressed (lit in the accent, one row lower).
      const bool down = c.k % 2 == 1;
      button_plate(c, 0.5, 0.5, w, h, down);
      // Two frames share one entry of the text: frame 5 is odd and 5 / 2 = 2, so it shows the
      // third number pressed.
      const std::string t = part(r._text, c.k / 2);
      pixel_number(c, t, (int(w) - pixel_number_width(t) + 1) / 2, (int(h) - 5) / 2 + (down ? 1 : 0),
                   down ? c.accent : 0xE8E6E0);
      break;
    }
    case Look::KEY_WHITE:
      draw_white_key(c, KEYS_76, key_of(name), c.k == 1, r._colour, false);
      break;
    case Look::KEY_BLACK:
      draw_black_key(c, KEYS_76, c.k == 1, r._colour, false);
      break;
    case Look::KEY_LED:
      // A light overlay has to follow the shape of its key, and the semitone decides which one
      // that is: 5 has no black key and gets the white shape, 6 is black key 2.
      if (CHROMATIC_TO_BLACK[key_of(name)] >= 0) {
        draw_black_key(c, KEYS_76, c.k == 1, r._colour, true);
      } else {
        draw_white_key(c, KEYS_76, key_of(name), c.k == 1, r._colour, true);
      }
      break;
    case Look::PIANO_WHITE: {
      const bool lowest = r._text != nullptr && r._text[0] == 'L';
      // A text starting with L stands for the keyboard's lowest key, drawn as the A (semitone 9)
      // without a black key on its left. Any other text is the semitone number itself, and a
      // missing text means 0.
      draw_white_key(c, KEYS_86, lowest ? 9 : std::atoi(r._text != nullptr ? r._text : "0"), c.k == 1, r._colour, false,
                     lowest);
      break;
    }
    case Look::PIANO_BLACK:
      draw_black_key(c, KEYS_86, c.k == 1, r._colour, false);
      break;
    case Look::SPIN:
    case Look::SCROLL_BUTTON: {
      // The last character of the name gives the state. It moves and lights only a SPIN; a
      // SCROLL_BUTTON is drawn at rest whatever its name ends with. The name must not be empty.
      const bool down = name[std::strlen(name) - 1] == '1';
      const bool pressed = r._look == Look::SPIN ? down : false;
      button_plate(c, 0.5, 0.5, w, h, pressed);
      const double s = std::max(2.4, std::min(w, h) * 0.28);
      if (has(name, "_up_")) {
        triangle(cr, w / 2, h / 2 + 0.5, s, 0);
      } else if (has(name, "_dwn_")) {
        triangle(cr, w / 2, h / 2, s, 1);
      } else {
        cairo_rectangle(cr, 2, h / 2 - 0.5, w - 4, 1);
      }
      p.colour(pressed ? c.accent : 0xE0DED8);
      cairo_fill(cr);
      break;
    }
    case Look::SCROLL_HANDLE: {
      p.shadow(2, 2, w - 4, h - 3, 3, 1.5, 0.4);
      p.raised(1, 0.5, w - 2, h - 1.5, 3, 0x64676E, 0x383A3F);
      for (double y = h / 2 - 4; y <= h / 2 + 4; y += 3) {
        cairo_move_to(cr, w * 0.3, y + 0.5);
        cairo_line_to(cr, w * 0.7, y + 0.5);
      }
      cairo_set_line_width(cr, 1);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
      cairo_stroke(cr);
      break;
    }
    case Look::LAYER: {
      const std::string stem = stem_of(name);
      const double t = c.n > 1 ? double(c.k) / double(c.n - 1) : 0.0;
      if (has(name, "pl_09")) {
        // Tess zone: a tinted glass plate behind the octave's controls, its first three columns
        // clear (the box reaches one pixel into the HOLD button left of it).
        const std::uint32_t tint = mix(c.accent, 0x40A0FF, t);
        p.rounded(3.5, 1.5, w - 5, h - 3, 4);
        p.colour(tint, 0.16);
        cairo_fill_preserve(cr);
        p.colour(tint, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        p.text(part(r._text, c.k).c_str(), w - 4, 3, 7, mix(tint, 0xFFFFFF, 0.5), 2);
      } else if (has(name, "pl_07")) {
        const std::uint32_t tint = mix(c.accent, 0xFF7040, double(stem.back() - '0') / 3.0);
        lit_face(c, 1, 1, w - 2, h - 2, true, "", 7);
        p.colour(tint, 0.5);
        p.rounded(2, 2, w - 4, h - 4, 2);
        cairo_fill(cr);
      } else if (has(name, "pl_08")) {
        // Oscillator-pane routing picture: lit path segments.
        cairo_set_line_width(cr, 2);
        p.colour(c.accent, 0.9);
        // The outgoing segment moves down with the frame, from row 6 in the first frame to 6 rows
        // above the bottom in the last.
        const double y = 6 + t * (h - 12);
        cairo_move_to(cr, 3, 6);
        cairo_line_to(cr, w / 2, 6);
        cairo_line_to(cr, w / 2, y);
        cairo_line_to(cr, w - 3, y);
        cairo_stroke(cr);
        p.led(w - 5, y, 2.5, c.accent, 1.0);
      } else {
        // Small waveform icon.
        p.inset(0.5, 0.5, w - 1, h - 1, 1.5, 0x111417);
        cairo_move_to(cr, 2, h / 2);
        for (int i = 0; i <= 12; ++i) {
          const double x = double(i) / 12.0;
          double y = 0;
          // One period of sine, triangle, rising saw or square, by frame. All run from -1 to 1,
          // and the drawing below flips the sign because rows count downwards.
          switch (c.k % 4) {
            case 0: y = std::sin(2 * PI * x); break;
            case 1: y = x < 0.5 ? 4 * x - 1 : 3 - 4 * x; break;
            case 2: y = 2 * x - 1; break;
            default: y = x < 0.5 ? 1 : -1; break;
          }
          cairo_line_to(cr, 2 + x * (w - 4), h / 2 - y * (h / 2 - 3));
        }
        cairo_set_line_width(cr, 1);
        p.colour(c.accent);
        cairo_stroke(cr);
      }
      break;
    }
    case Look::LED_METER: {
      // A name containing "_p" asks for the unlit ring. Both versions use the same geometry, so a
      // lit segment lies exactly over its dark counterpart.
      const bool lit = !has(name, "_p");
      const double cx = w / 2, cy = h / 2;
      const double ro = std::min(w, h) / 2 - 2, ri = ro * 0.62;
      if (!lit) {
        well(c, ro);
      }
      const int segs = 12;
      for (int i = 0; i < segs; ++i) {
        // One segment: a quad between the two radii, with a small gap to the next.
        const double a0 = 2 * PI * (0.625 - 0.75 * (i + 0.12) / segs);
        const double a1 = 2 * PI * (0.625 - 0.75 * (i + 0.88) / segs);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a0) * ri, cy - std::sin(a0) * ri);
        cairo_line_to(cr, cx + std::cos(a0) * ro, cy - std::sin(a0) * ro);
        cairo_line_to(cr, cx + std::cos(a1) * ro, cy - std::sin(a1) * ro);
        cairo_line_to(cr, cx + std::cos(a1) * ri, cy - std::sin(a1) * ri);
        cairo_close_path(cr);
        // Segments 0 to 7 are green, 8 and 9 yellow, 10 and 11 red. Each takes 0.75 / 12 turns, or
        // 22.5 degrees, of which the middle 76 percent is filled.
        const std::uint32_t col = i < 8 ? 0x39E05A : (i < 10 ? 0xF2D43A : 0xFF4A32);
        if (lit) {
          p.colour(mix(col, 0xFFFFFF, 0.25), 1.0);
          cairo_fill_preserve(cr);
          cairo_set_line_width(cr, 1.5);
          p.colour(col, 0.35);
          cairo_stroke(cr);
        } else {
          p.colour(shade(col, 0.22), 1.0);
          cairo_fill_preserve(cr);
          cairo_set_line_width(cr, 0.8);
          p.colour(0x000000, 0.6);
          cairo_stroke(cr);
        }
      }
      break;
    }
    case Look::METER_FACE: {
      double start, span;
      meter_angles(c, start, span);
      // Bezel and cream face.
      p.rounded(0.5, 0.5, w - 1, h - 1, 4);
      p.colour(0x121314);
      cairo_fill(cr);
      cairo_pattern_t* g = cairo_pattern_create_radial(c.cx, c.cy, 4, c.cx, c.cy, h);
      cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.97, 0.86);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.82, 0.66);
      p.rounded(2.5, 2.5, w - 5, h - 5, 3);
      p.fill_with(g);
      // The scale's radius leaves 12 rows between its top and the picture's edge for the marks and
      // figures.
      const double rr = c.cy - 12;
      // Red zone above 0 dB.
      cairo_set_line_width(cr, 3);
      cairo_new_path(cr);
      cairo_arc(cr, c.cx, c.cy, rr, -2 * PI * (start + span * meter_pos(0)), -2 * PI * (start + span));
      p.colour(0xC8281E, 0.9);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 0.8);
      cairo_new_path(cr);
      cairo_arc(cr, c.cx, c.cy, rr - 1.5, -2 * PI * start, -2 * PI * (start + span));
      p.colour(0x2A241C);
      cairo_stroke(cr);
      const struct { double db; const char* t; } marks[] = {{-20, "20"}, {-10, "10"}, {-7, "7"}, {-5, "5"}, {-3, "3"},
                                                            {-1, "1"},   {0, "0"},    {1, "1"},  {2, "2"},  {3, "3"}};
      for (const auto& m : marks) {
        const double a = 2 * PI * (start + span * meter_pos(m.db));
        const double ca = std::cos(a), sa = -std::sin(a);
        // Major marks are longer and thicker, and they alone can carry a figure.
        const bool major = m.db == -20 || m.db == -10 || m.db == -5 || m.db == 0 || m.db == 3;
        cairo_move_to(cr, c.cx + ca * (rr - 1.5), c.cy + sa * (rr - 1.5));
        cairo_line_to(cr, c.cx + ca * (rr + (major ? 4 : 2.5)), c.cy + sa * (rr + (major ? 4 : 2.5)));
        cairo_set_line_width(cr, major ? 1.1 : 0.8);
        p.colour(m.db > 0 ? 0xB0201A : 0x2A241C);
        cairo_stroke(cr);
        // Figures stand outside the scale when the face is wider than 70 pixels. On a small radius
        // the marks at the left lie close together, so below 48 the 10 is left out to keep the 20
        // and the 5 legible.
        if (major && w > 70 && (rr >= 48 || m.db != -10)) {
          p.text(m.t, c.cx + ca * (rr + 6.5), c.cy + sa * (rr + 6.5) - 3, 6.5, m.db > 0 ? 0xB0201A : 0x3A3226, 1, Face::CONDENSED);
        } else if (major && w <= 70 && (m.db == -10 || m.db == 0 || m.db == 3)) {
          // A narrow face has no room above its scale: a few figures stand just inside it, clear
          // of the needle at rest.
          p.text(m.t, c.cx + ca * (rr - 7), c.cy + sa * (rr - 7) - 3, 5.5, m.db > 0 ? 0xB0201A : 0x3A3226, 1, Face::CONDENSED);
        }
      }
      // With the pivot below the window the mark sits over the window's bottom lip.
      p.text("VU", c.cx, c.cy > h ? h - 17 : c.cy - rr * 0.45, 8, 0x3A3226, 1);
      break;
    }
    case Look::METER_NEEDLE: {
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, c.cx, c.cy);
      cairo_line_to(cr, w - 1.5, c.cy);
      cairo_set_line_width(cr, 1.1);
      p.colour(0x1A1410);
      cairo_stroke(cr);
      // Paints the outer 30 percent of the needle again in red. The width of 1.1 set earlier still
      // applies, since a stroke clears the path but not the line settings.
      cairo_move_to(cr, w * 0.7, c.cy);
      cairo_line_to(cr, w - 1.5, c.cy);
      p.colour(0xC8281E);
      cairo_stroke(cr);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    }
    case Look::METER_COVER: {
      if (r._text != nullptr && std::strcmp(r._text, "housing") == 0) {
        // The pivot lies below the window: only a lip along its bottom, over the needle's root.
        p.gradient_box(2.5, h - 6.5, w - 5, 4, 1.5, 0x3A3B3F, 0x18191B);
        break;
      }
      // Bezel ring, glass sheen and the pivot cap.
      cairo_set_line_width(cr, 2);
      p.rounded(1, 1, w - 2, h - 2, 4);
      p.colour(0x2A2B2E);
      cairo_stroke(cr);
      cairo_pattern_t* s = cairo_pattern_create_linear(0, 0, w * 0.4, h);
      colour_stop(s, 0, 0xFFFFFF, 0.30);
      colour_stop(s, 0.45, 0xFFFFFF, 0.06);
      colour_stop(s, 0.5, 0xFFFFFF, 0.0);
      p.rounded(2.5, 2.5, w - 5, h - 5, 3);
      p.fill_with(s);
      // Shadow line at the bottom of the window and the pivot housing.
      p.gradient_box(2.5, c.cy - 5, w - 5, h - 2.5 - (c.cy - 5), 2, 0x303134, 0x18191B);
      p.knob_cap(c.cx, c.cy, 5, 0.75 * PI, 0x303236, false, 0);
      break;
    }
    case Look::METER_LIGHT: {
      cairo_pattern_t* g = cairo_pattern_create_radial(c.cx, c.cy, 2, c.cx, c.cy, h * 0.9);
      colour_stop(g, 0, 0xFFBF59, 0.55);
      colour_stop(g, 1, 0xFFBF59, 0.0);
      p.rounded(2.5, 2.5, w - 5, h - 5, 3);
      p.fill_with(g);
      break;
    }
    case Look::OVERLAY_DOT:
      p.led(c.cx, c.cy, std::min(w, h) / 2.0 - 2.0, name[std::strlen(name) - 1] == '1' ? c.accent : 0xFF9A2E, 1.0);
      break;
    case Look::TREE_MARK:
      triangle(cr, w / 2, h / 2, std::min(w, h) / 2 - 1.5, has(name, "exp") ? 1 : 2);
      p.colour(0x3E3E3E);
      cairo_fill(cr);
      break;
    case Look::TEXT_WELL:
      // A recipe colour of 0 means that none was chosen, and the name then picks dark for "_p" or
      // cream. Pure black can therefore not be asked for here.
      p.inset(0.5, 0.5, w - 1, h - 1, 2, c.accent != 0 ? c.accent : (has(name, "_p") ? 0x17181A : 0xD9D2BC));
      break;
    case Look::TEXT_GLASS: {
      // Over the text: a dark rim and a faint light line along the top edge; the text reads
      // through the clear middle.
      p.rounded(0.5, 0.5, w - 1, h - 1, 2);
      cairo_set_line_width(cr, 1);
      p.colour(0x000000, 0.55);
      cairo_stroke(cr);
      cairo_move_to(cr, 2, 1.5);
      cairo_line_to(cr, w - 2, 1.5);
      p.colour(0xFFFFFF, 0.10);
      cairo_stroke(cr);
      break;
    }
    case Look::CURVE: {
      // Curve display: one response curve per picture.
      const double t = c.n > 1 ? double(c.k) / double(c.n - 1) : 0.0;
      p.inset(0.5, 0.5, w - 1, h - 1, 2, 0x0B1410);
      // The exponent runs from 1/6 through 1 to 6 over the frames, so the first curve rises
      // steeply at once, the middle one is straight and the last stays low until the end. A lone
      // picture has t = 0 and gets the first shape.
      const double e = std::pow(6.0, 2.0 * t - 1.0);
      cairo_move_to(cr, 3, h - 3);
      for (int i = 1; i <= 24; ++i) {
        const double x = double(i) / 24.0;
        cairo_line_to(cr, 3 + x * (w - 6), h - 3 - std::pow(x, e) * (h - 6));
      }
      cairo_set_line_width(cr, 1.3);
      p.colour(c.accent);
      cairo_stroke(cr);
      break;
    }
    case Look::SCOPE_GLASS: {
      // Bezel ring, faint graticule and a sheen; the trace shows through everywhere else.
      graticule(c, 8, 4, 2, 0.18);
      sheen(c, 1, 0.14, 0.35);
      cairo_set_line_width(cr, 2);
      p.rounded(1, 1, w - 2, h - 2, 3);
      p.colour(0x101112, 0.95);
      cairo_stroke(cr);
      break;
    }
    case Look::KNOB_POINTER_CAP: {
      // "base,period,radius": the frame's angle as for KNOB_CAP; the pointer turns with the cap.
      double turn = 0.0;
      int symmetry = 0;
      frame_turn(c, turn, symmetry);
      const std::string t = r._text != nullptr ? std::string(r._text) : std::string();
      const std::size_t c2 = t.find(',', t.find(',') + 1);
      const double rad = c2 != std::string::npos ? std::strtod(t.c_str() + c2 + 1, nullptr) : inner_radius(c) - 2.0;
      // The cap itself is drawn unturned and without grips; only the pointer below uses the
      // frame's angle.
      p.knob_cap(c.cx, c.cy, rad, 0.75 * PI, r._colour, false, 0);
      const double ca = std::cos(turn), sa = -std::sin(turn);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, c.cx + ca * rad * 0.35, c.cy + sa * rad * 0.35);
      cairo_line_to(cr, c.cx + ca * (rad - 1.5), c.cy + sa * (rad - 1.5));
      cairo_set_line_width(cr, 2.6);
      p.colour(0x000000, 0.5);
      // Preserving the path lets the narrower accent stroke follow the same line, leaving the
      // black as a thin rim around it.
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.5);
      p.colour(c.accent);
      cairo_stroke(cr);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    }
    case Look::HIGHLIGHT_BAR: {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h / 2);
      // Scaling the axes makes the unit circle below fill the picture as an ellipse, and the
      // radial gradient is stretched with it. Both the fill and the pattern must stay inside the
      // save and restore.
      cairo_scale(cr, w / 2, h / 2);
      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
      colour_stop(g, 0, c.accent, 0.55);
      colour_stop(g, 1, c.accent, 0.0);
      cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
      p.fill_with(g);
      cairo_restore(cr);
      break;
    }
    case Look::WHEEL: {
      // A ribbed cylinder seen from the front: ribs pass under the light as the frames advance.
      const double phase = c.n > 0 ? double(c.k) / double(c.n) : 0.0;
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
      colour_stop(g, 0, 0x0C0C0D);
      colour_stop(g, 0.5, 0x4A4C51);
      colour_stop(g, 1, 0x0C0C0D);
      p.rounded(1, 0, w - 2, h, 2);
      p.fill_with(g);
      cairo_set_line_width(cr, 1);
      // Ribs lie 6 pixels apart and the frames shift them down by one such step in all, so the
      // frame after the last would equal frame 0 and the motion loops. With 12 frames, frame 6
      // starts at row 3.
      for (double v = phase * 6.0; v < h; v += 6.0) {
        const double y = std::floor(v) + 0.5;
        const double light = std::sin(PI * (y / h));
        cairo_move_to(cr, 2, y);
        cairo_line_to(cr, w - 2, y);
        p.colour(0x000000, 0.25 + 0.35 * light);
        cairo_stroke(cr);
        cairo_move_to(cr, 2, y + 1);
        cairo_line_to(cr, w - 2, y + 1);
        p.colour(0xFFFFFF, 0.05 + 0.12 * light);
        cairo_stroke(cr);
      }
      break;
    }
    case Look::WHEEL_MARK: {
      p.colour(0xFFFFFF, 0.06);
      cairo_rectangle(cr, 1, 1, w - 2, h - 2);
      cairo_fill(cr);
      cairo_rectangle(cr, 1, h / 2 - 1, w - 2, 2);
      p.colour(c.accent, 0.95);
      cairo_fill(cr);
      p.glow(w / 2, h / 2, 1, h / 2, c.accent, 0.25);
      break;
    }
    case Look::WHEEL_SLOT:
      p.inset(0.5, 0.5, w - 1, h - 1, 3, 0x0A0A0B, 1.4);
      break;
    case Look::RAIL: {
      // Lit segments along the long side, green to amber to red towards the growing end.
      const bool along_x = w >= h;
      const double len = along_x ? w : h;
      // About one segment for each 3 pixels; a side shorter than 3 gives none and leaves the
      // picture clear. A length of 60 gives 20 segments: 14 green, 4 amber and 2 red.
      const int segs = int(len / 3.0);
      for (int i = 0; i < segs; ++i) {
        const double f = (i + 0.5) / segs;
        const std::uint32_t col = f < 0.7 ? 0x39E05A : (f < 0.88 ? 0xF2D43A : 0xFF4A32);
        const double a = i * len / segs + 0.5, b = (i + 1) * len / segs - 0.5;
        if (along_x) {
          cairo_rectangle(cr, a, 1, b - a, h - 2);
        } else {
          // An upright rail grows from the bottom, so positions along its length are taken from
          // the lower edge.
          cairo_rectangle(cr, 0.5, h - b, w - 1, b - a);
        }
        p.colour(mix(col, 0xFFFFFF, 0.2));
        cairo_fill(cr);
      }
      break;
    }
    case Look::LED_STACK: {
      // Lamps 16 pixels apart, the first 6 rows above the hot spot; the frame's lamp lit.
      const int count = r._text != nullptr ? std::atoi(r._text) : 3;
      for (int i = 0; i < count; ++i) {
        const double cy = c.job._row->_hot_y - 6 + 16 * i + 5.5;
        p.led(w / 2, cy, 3.5, c.accent, i == c.k ? 1.0 : 0.0);
      }
      break;
    }
    case Look::PRESET_KEY: {
      // Lamp level follows the frame; pale plates for the bottom row, dark for the top.
      const double level = c.n > 1 ? double(c.k) / double(c.n - 1) : 0.0;
      // The recipe's colour only selects between two fixed sets of shades: exactly EBONY gives the
      // dark plate, and any other value the pale one.
      const bool dark = r._colour == EBONY;
      p.shadow(1, 1, w - 1, h - 1, 2, 1, 0.4);
      p.raised(0.5, 0.5, w - 1.5, h - 1.5, 2, dark ? 0x3A3C40 : 0xD8D2C2, dark ? 0x1E1F22 : 0x9E9888);
      // Lamp: a short bar along the top edge, the number below it.
      cairo_rectangle(cr, w / 2 - 3.5, 2, 7, 1.5);
      p.colour(shade(AMBER, 0.25 + 0.75 * level));
      cairo_fill(cr);
      if (level > 0) {
        p.glow(w / 2, 2.75, 1, 5, AMBER, 0.5 * level);
      }
      const std::string t = part(r._text, 0);
      p.text(t.c_str(), w / 2, h - 9.0, 6.0, dark ? 0xE8E6E0 : 0x2A2620, 1);
      break;
    }
    case Look::KEY_MASK: {
      // Tinted glass over the Tess octave, a lit rim at its top.
      p.colour(c.accent, 0.22);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_fill(cr);
      cairo_rectangle(cr, 0, 0, w, 2);
      p.colour(c.accent, 0.85);
      cairo_fill(cr);
      break;
    }
    case Look::WAVE_LAYER: {
      // The text gives the first row the wave may use; the rows above it stay clear.
      const double top = r._text != nullptr ? std::strtod(r._text, nullptr) : 0.0;
      // The wave is centred in the rows from top down and stays 5 pixels clear of both ends. With
      // h = 60 and top = 12 the middle is row 36 and the swing 19, so a full sine covers rows 17
      // to 55.
      const double mid = (top + h) / 2, amp = (h - top) / 2 - 5;
      cairo_move_to(cr, 3, mid);
      for (int i = 0; i <= 32; ++i) {
        const double x = double(i) / 32.0;
        double y = 0;
        switch (c.k % 4) {
          case 0: y = std::sin(2 * PI * x); break;
          case 1: y = 2 * x - 1; break;
          case 2: y = std::sin(4 * PI * x) * 0.7; break;
          default: y = x < 0.5 ? 0.8 : -0.8; break;
        }
        cairo_line_to(cr, 3 + x * (w - 6), mid - y * amp);
      }
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 4);
      p.colour(c.accent, 0.25);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.4);
      p.colour(mix(c.accent, 0xFFFFFF, 0.3));
      cairo_stroke(cr);
      break;
    }
    case Look::PATH: {
      // The four bands as boxes in two rows; a set bit of the frame's code runs that part in
      // parallel (bit 2 bands 1-2, bit 1 the two pairs, bit 0 bands 3-4), a clear one serially.
      const int code = c.k;
      // The tests are turned round, so true means serial. Code 5 has bits 2 and 0 set: the bands
      // within each row run in parallel, while the two rows follow each other.
      const bool s12 = (code & 4) == 0, s_all = (code & 2) == 0, s34 = (code & 1) == 0;
      const double bw = 22, bh = 14;
      const double xs[2] = {12, w - 12 - bw};
      const double ys[2] = {18, 56};
      cairo_set_line_width(cr, 1.5);
      p.colour(c.accent, 0.9);
      // Input rail and output rail.
      cairo_move_to(cr, w / 2, 2);
      cairo_line_to(cr, w / 2, 10);
      cairo_move_to(cr, w / 2, h - 10);
      cairo_line_to(cr, w / 2, h - 2);
      cairo_stroke(cr);
      // The row's wiring is a line between its boxes when serial, or short stubs above and below
      // each box when parallel. The boxes are drawn after all wiring.
      for (int row = 0; row < 2; ++row) {
        const bool serial = row == 0 ? s12 : s34;
        const double y = ys[row] + bh / 2;
        if (serial) {
          cairo_move_to(cr, xs[0] + bw, y);
          cairo_line_to(cr, xs[1], y);
        } else {
          for (int col = 0; col < 2; ++col) {
            cairo_move_to(cr, xs[col] + bw / 2, ys[row]);
            cairo_line_to(cr, xs[col] + bw / 2, ys[row] - 6);
            cairo_move_to(cr, xs[col] + bw / 2, ys[row] + bh);
            cairo_line_to(cr, xs[col] + bw / 2, ys[row] + bh + 6);
          }
        }
      }
      cairo_move_to(cr, xs[0] + bw / 2, 10);
      cairo_line_to(cr, xs[1] + bw / 2, 10);
      cairo_move_to(cr, xs[0] + bw / 2, h - 10);
      cairo_line_to(cr, xs[1] + bw / 2, h - 10);
      if (s_all) {
        cairo_move_to(cr, w / 2, ys[0] + bh + 6);
        cairo_line_to(cr, w / 2, ys[1] - 6);
      }
      cairo_move_to(cr, xs[0] + bw / 2, ys[0] + bh + 6);
      cairo_line_to(cr, xs[1] + bw / 2, ys[0] + bh + 6);
      cairo_move_to(cr, xs[0] + bw / 2, ys[1] - 6);
      cairo_line_to(cr, xs[1] + bw / 2, ys[1] - 6);
      cairo_stroke(cr);
      for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
          p.raised(xs[col], ys[row], bw, bh, 2, 0x4A4D53, 0x2A2C30);
          // A two-character text built on the spot: row 1, column 0 gives '1' + 2, which is "3".
          const char label[2] = {char('1' + row * 2 + col), 0};
          p.text(label, xs[col] + bw / 2, ys[row] + 3, 7, 0xF0E6CC, 1);
        }
      }
      break;
    }
    case Look::SCOPE: {
      // The screen lies over the scrolling trace: a dark rim, a shadow along the top edge, a
      // faint graticule and a sheen; the trace shows through everywhere else.
      cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, std::min(6.0, h / 2));
      cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.45);
      cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.0);
      // The shadow's rectangle has the same height as its gradient, at most 6 rows and at most
      // half the picture. In this case `shade` names the pattern and hides the colour function of
      // that name.
      cairo_rectangle(cr, 1.5, 1.5, w - 3, std::min(6.0, h / 2));
      p.fill_with(shade);
      graticule(c, 6, 6, 3, 0.22);
      sheen(c, 2, 0.10, 0.4);
      p.rim(1.5, 2.5, 0x06120C, 0.95);
      break;
    }
  }
}

bool is_background(const Recipe& r) { return r._look == Look::BACKGROUND; }

}  // namespace

// Builds one job for each picture row and links it to its recipe, stopping at the first
// inconsistency with a message in error. When it returns false, jobs may be partly filled and must
// not be rendered. Jobs keep pointers to the product's rows and recipes, so the product must
// outlive them.
bool resolve(const Product& product, std::vector<Job>& jobs, std::string& error) {
  // Replaces whatever the vector held. The empty recipe pointer of a fresh job is what later marks
  // a row as not yet covered.
  jobs.assign(std::size_t(product._nbr_rows), Job());
  std::map<std::string, int> index;
  for (int i = 0; i < product._nbr_rows; ++i) {
    // emplace leaves an existing entry alone and reports it, which catches a name used twice.
    // Names must be unique because recipes refer to rows by name.
    if (!index.emplace(product._rows[i]._name, i).second) {
      error = std::string("picture row twice: ") + product._rows[i]._name;
      return false;
    }
    jobs[std::size_t(i)]._index = i;
    jobs[std::size_t(i)]._row = &product._rows[i];
  }
  for (int k = 0; k < product._nbr_recipes; ++k) {
    const Recipe& r = product._recipes[k];
    const auto a = index.find(r._first);
    // A recipe without a last name covers just its first row. Otherwise the range includes both
    // ends and each row between them in table order, so inserting a row in the middle of a range
    // adds a frame and renumbers those after it.
    const auto b = index.find(r._last != nullptr ? r._last : r._first);
    if (a == index.end() || b == index.end()) {
      error = std::string("recipe without row: ") + r._first;
      return false;
    }
    if (b->second < a->second) {
      error = std::string("recipe range runs backwards: ") + r._first;
      return false;
    }
    if (r._w < 0 || r._h < 0) {
      error = std::string("recipe with a negative size: ") + r._first;
      return false;
    }
    for (int i = a->second; i <= b->second; ++i) {
      Job& j = jobs[std::size_t(i)];
      // A pointer that is already set means that two ranges overlap; without this test the later
      // recipe would silently replace the earlier one.
      if (j._recipe != nullptr) {
        error = std::string("row with two recipes: ") + j._row->_name;
        return false;
      }
      j._recipe = &r;
      // Frames count from the start of the range: a recipe over rows 12 to 15 gives row 14 frame 2
      // of 4.
      j._frame = i - a->second;
      j._nbr_frames = b->second - a->second + 1;
    }
  }
  for (const Job& j : jobs) {
    if (j._recipe == nullptr) {
      error = std::string("row without recipe: ") + j._row->_name;
      return false;
    }
  }
  return true;
}

// Keeps the address of a shared Fonts object, which therefore has to live at least as long as this
// renderer.
Renderer::Renderer(const std::string& font_dir) : _fonts(&Fonts::shared(font_dir)) {}

Renderer::~Renderer() = default;

// Renders a single job that resolve() has completed. The full job list is passed too, because a
// switch scale draws the positions it finds there. Exceptions from painters pass through to the
// caller.
Image Renderer::render(const Product& product, const std::vector<Job>& jobs, const Job& job) {
  const Recipe& r = *job._recipe;
  Image img;
  img._w = r._w;
  img._h = r._h;
  img._hot_x = job._row->_hot_x;
  img._hot_y = job._row->_hot_y;
  img._type = is_background(r) ? 0 : 1;
  img._argb.assign(std::size_t(r._w) * std::size_t(r._h), 0);
  // A recipe without an area is valid: the result carries its hot spot and type but no pixels, and
  // no painter is called.
  if (r._w == 0 || r._h == 0) {
    return img;
  }
  // The lambda captures by reference, which is sound because paint_image() calls it before
  // returning.
  const Image drawn = paint_image(*_fonts, r._w, r._h, img._type, seed_of(job._row->_name), [&](Painter& p) {
    if (is_background(r)) {
      product._paint_background(p, job._row->_name);
    } else if (r._look == Look::PRODUCT) {
      // A product only needs a picture painter if one of its recipes uses this look, so its
      // absence is reported at the point of use.
      if (product._paint_picture == nullptr) {
        throw std::runtime_error(std::string("no picture painter for ") + job._row->_name);
      }
      product._paint_picture(p, job);
    } else {
      // The added half puts the pivot at the centre of the hot spot's pixel; on the pixel's
      // corner, round shapes would sit half a pixel off to the upper left.
      Ctx c{p, p.cr(), job, jobs, r._w, r._h, job._row->_hot_x + 0.5, job._row->_hot_y + 0.5, r._colour, job._frame, job._nbr_frames};
      paint(c);
    }
  });
  // Only the pixels are taken over, since paint_image() knows nothing of the hot spot already
  // stored in img.
  img._argb = drawn._argb;
  return img;
}

// Runs a painter on a fresh, transparent surface and returns its pixels as 0xAARRGGBB with
// straight alpha. Type 0 makes each pixel opaque; other types keep their transparency. The
// painter's cairo context and surface are gone after the call, so the callback must not store
// them.
Image paint_image(Fonts& fonts, int w, int h, int type, std::uint32_t seed, const std::function<void(Painter&)>& paint) {
  Image img;
  img._w = w;
  img._h = h;
  img._type = type;
  img._argb.assign(std::size_t(w) * std::size_t(h), 0);
  if (w == 0 || h == 0) {
    return img;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  // Cairo objects are released by hand here, so a throwing painter needs this handler to avoid
  // leaking them. The inner scope also ends the Painter's life before its context is destroyed.
  try {
    Painter p(cr, s, w, h, fonts, seed);
    paint(p);
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    throw;
  }
  cairo_destroy(cr);
  // Cairo requires a flush before its pixel memory is read directly, as drawing could still be
  // pending.
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    // Rows are addressed through the stride, in bytes, because cairo may pad a row beyond w * 4.
    const std::uint32_t* line = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = line[x];
      std::uint32_t a = v >> 24;
      std::uint32_t out = 0;
      if (type == 0) {
        // Opaque: composite over black (backgrounds are painted opaque anyway).
        out = 0xFF000000u | (v & 0xFFFFFFu);
      } else if (a != 0) {
        // Un-premultiply, rounding to nearest.
        out = a << 24;
        for (int sh = 0; sh <= 16; sh += 8) {
          const std::uint32_t ch = (v >> sh) & 255;
          // Adding half the divisor rounds the quotient: alpha 128 with channel 64 gives (16320 +
          // 64) / 128 = 128. The limit of 255 keeps a channel larger than its alpha from spilling
          // into the next byte. Alpha 0 never gets here, which also avoids dividing by zero.
          out |= std::min<std::uint32_t>(255, (ch * 255 + a / 2) / a) << sh;
        }
      }
      img._argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] = out;
    }
  }
  cairo_surface_destroy(s);
  return img;
}

Bytes encode(const Image& img) { return make_apic_smallest(img._type, img._w, img._h, img._argb); }

// Rasterises character codes 0 to 255 into cells of one common height, each as wide as its
// advance, and packs them into a single-colour font. Throws if the size cannot be set or a
// character cannot be loaded.
Bytes Renderer::make_font(const FontRecipe& f) {
  FT_Face face = _fonts->face(f._face_file);
  // A width of 0 tells FreeType to use the height for both. The size stays set on the face, so it
  // must be set before the metrics are read and again for each font.
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(f._pixel_size)) != 0) {
    throw std::runtime_error(std::string("cannot size font ") + f._name);
  }
  const int lh = f._line_height;
  // FreeType gives these metrics in 64ths of a pixel; adding 63 before the shift rounds up. The
  // descender is negative below the baseline, hence the sign change in the next step.
  const int ascent = int((face->size->metrics.ascender + 63) >> 6);
  const int descent = int((-face->size->metrics.descender + 63) >> 6);
  // Keeps at most two rows below the baseline when the line is tight. An ascent of 11 and a
  // descent of 3 in a line of 12 give min(11, 12 - 2) = 10, so tall letters may lose their top
  // row.
  const int baseline = std::min(ascent, lh - std::min(descent, 2));
  std::vector<FontGlyph> glyphs(256);
  for (int k = 0; k < 256; ++k) {
    FontGlyph& g = glyphs[std::size_t(k)];
    g._width = 1;
    // Control codes, 127 and the range 128 to 159 are not drawn. They still get a blank cell one
    // pixel wide, so that each code has an entry of full line height.
    const bool drawn = (k >= 32 && k < 127) || k >= 160;
    if (!drawn) {
      g._pixels.assign(std::size_t(lh), 0);
      continue;
    }
    if (FT_Load_Char(face, FT_ULong(k), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
      throw std::runtime_error(std::string("cannot draw glyph of font ") + f._name);
    }
    const FT_GlyphSlot slot = face->glyph;
    // The advance is rounded to whole pixels: 416 / 64 = 6.5 becomes 7. Characters with no advance
    // still get one column.
    g._width = std::max(1, int((slot->advance.x + 32) >> 6));
    g._pixels.assign(std::size_t(g._width) * std::size_t(lh), 0);
    const FT_Bitmap& bm = slot->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      // bitmap_top counts rows from the baseline up to the bitmap's first row, so it is
      // subtracted. Rows and columns that fall outside the cell are dropped, which cuts off any
      // overhang into the neighbouring character.
      const int y = baseline - slot->bitmap_top + int(row);
      if (y < 0 || y >= lh) {
        continue;
      }
      for (unsigned col = 0; col < bm.width; ++col) {
        const int x = slot->bitmap_left + int(col);
        if (x < 0 || x >= g._width) {
          continue;
        }
        // Rows are found through the bitmap's pitch, which can exceed its width. The value is the
        // pixel's coverage from 0 to 255. It has to be copied now, because loading the next
        // character overwrites the glyph slot.
        const unsigned char v = bm.buffer[std::ptrdiff_t(row) * bm.pitch + std::ptrdiff_t(col)];
        std::uint32_t& dst = g._pixels[std::size_t(y) * std::size_t(g._width) + std::size_t(x)];
        dst = std::max<std::uint32_t>(dst, v);
      }
    }
  }
  return make_unicolor_font(lh, glyphs);
}

}  // namespace skingen
