// The Grindace skin: recipes for the 1450 rows of the editor's picture list, the bitmap font
// "font_08" and the background, drawn from the editor's position header. A dark panel with a
// red display; knob caps with bright pointers, selection rings lit in the display's red with
// their click zones marked, LED meters and lamps.

#include "Grindace.h"
#include "Painter.h"
#include "Skin.h"

#include "grindace/GrindaceSkinPos.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace skingen {

namespace {

constexpr double PI = 3.14159265358979323846;

// The included list becomes an array of picture names with their hot spots; the macro exists only
// around the include.
const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "grindace/GrindaceSkinPics.h"
#undef ZW_PIC
};

using P = GrindaceSkinPos;

constexpr std::uint32_t EMBER = 0xFF4A24;  // the display's red, the lit rings and pointers
constexpr std::uint32_t POINTER = 0xFFD2A0; // knob pointers: near white with a warm tint
constexpr std::uint32_t LABEL_INK = 0xCFC6B8;
constexpr std::uint32_t CAP_DARK = 0x2E3036;
constexpr std::uint32_t CAP_STEEL = 0x555A63;
constexpr std::uint32_t CAP_RED = 0x6A2A22;

// Recipe texts name the design the painter draws; the colour is a knob cap's base.
const Recipe RECIPES[] = {
  {"bkg", nullptr, Look::BACKGROUND, P::W_TOTAL, P::H_TOTAL, 0, nullptr},
  {"all00", "all01", Look::PRODUCT, 24, 14, 0, "button:ALL"},
  {"amt00", "amt30", Look::PRODUCT, 17, 17, CAP_STEEL, "knob"},
  {"backlight00", "backlight01", Look::PRODUCT, 24, 57, 0, "backlight"},
  {"band00", "band96", Look::PRODUCT, 27, 26, CAP_STEEL, "knob"},
  {"bias00", "bias23", Look::PRODUCT, 51, 31, 0, "bias"},
  {"body00", "body96", Look::PRODUCT, 41, 41, CAP_DARK, "knob"},
  {"dial00", "dial96", Look::PRODUCT, 27, 27, CAP_DARK, "knob"},
  {"fdbk00", "fdbk96", Look::PRODUCT, 20, 20, CAP_STEEL, "knob"},
  {"ff_spec_in_0", "ff_spec_in_1", Look::PRODUCT, 18, 13, 0, "button:IN"},
  {"ff_spec_out_0", "ff_spec_out_1", Look::PRODUCT, 20, 13, 0, "button:OUT"},
  {"freq00", "freq96", Look::PRODUCT, 15, 15, CAP_STEEL, "knob"},
  {"gain00", "gain96", Look::PRODUCT, 56, 56, CAP_RED, "knob"},
  {"in00", "in96", Look::PRODUCT, 22, 21, CAP_DARK, "knob"},
  {"mem00", "mem01", Look::PRODUCT, 18, 14, 0, "button:MEM"},
  {"mix00", "mix30", Look::PRODUCT, 17, 17, CAP_STEEL, "knob"},
  {"mode00", "mode30", Look::PRODUCT, 17, 17, CAP_RED, "knob"},
  {"pan00", "pan96", Look::PRODUCT, 20, 21, CAP_STEEL, "knob"},
  {"screen00", "screen19", Look::PRODUCT, P::DISPLAY_W, P::DISPLAY_H, 0, "screen"},
  {"screen_mask", nullptr, Look::PRODUCT, P::DISPLAY_W, P::DISPLAY_H, 0, "mask"},
  {"shape00", "shape96", Look::PRODUCT, 33, 33, CAP_DARK, "knob"},
  {"pldist_000", "pldist_237", Look::PRODUCT, 34, 24, 0, "type"},
  {"spdist_d0", "spdist_d1", Look::PRODUCT, 9, 7, 0, "spin:down"},
  {"spdist_h0", "spdist_h1", Look::PRODUCT, 9, 7, 0, "spin:centre"},
  {"spdist_u0", "spdist_u1", Look::PRODUCT, 9, 8, 0, "spin:up"},
  {"spot00", "spot04", Look::PRODUCT, 15, 15, 0, "lamp"},
  {"spot00_sel", "spot01_sel", Look::PRODUCT, 15, 15, 0, "lamp_sel"},
  {"spotm00", "spotm04", Look::PRODUCT, 10, 11, 0, "preset"},
  {"spotmall00", "spotmall01", Look::PRODUCT, 86, 41, 0, "loaded"},
  {"startup", nullptr, Look::PRODUCT, P::DISPLAY_W, P::DISPLAY_H, 0, "screen"},
  {"vl_in", nullptr, Look::PRODUCT, 7, 7, 0, "in_led"},
  {"vol00", "vol39", Look::PRODUCT, 148, 136, 0, "fader"},
  {"vu00", "vu25", Look::PRODUCT, 34, 13, 0, "vu"},
  {"matrix", nullptr, Look::PRODUCT, 379, 113, 0, "matrix"},
  {"reflect", nullptr, Look::PRODUCT, P::REFLECT_W, P::REFLECT_H, 0, "reflect"},
  {"tempo_reflect", nullptr, Look::PRODUCT, 37, 10, 0, "reflect"},
  {"tess_reflect", nullptr, Look::PRODUCT, 80, 10, 0, "reflect"},
  {"vudyn00", "vudyn45", Look::PRODUCT, 13, 46, 0, "vudyn"},
  {"alt_sel00", "alt_sel07", Look::PRODUCT, 91, 91, 16, "ring"},
  {"bandlimit_sel00", "bandlimit_sel07", Look::PRODUCT, 95, 95, 8, "ring"},
  {"bandmix_sel00", "bandmix_sel07", Look::PRODUCT, 91, 91, 23, "ring"},
  {"bias_sel00", "bias_sel07", Look::PRODUCT, 141, 91, 15, "ring"},
  {"body_sel00", "body_sel07", Look::PRODUCT, 111, 111, 10, "ring"},
  {"feedback_sel00", "feedback_sel07", Look::PRODUCT, 89, 89, 11, "ring"},
  {"feedfreq_sel00", "feedfreq_sel07", Look::PRODUCT, 89, 89, 12, "ring"},
  {"feedspread_sel00", "feedspread_sel07", Look::PRODUCT, 89, 89, 13, "ring"},
  {"gain_sel00", "gain_sel07", Look::PRODUCT, 121, 121, 14, "ring"},
  {"globalmix_sel00", "globalmix_sel07", Look::PRODUCT, 79, 89, 7, "ring"},
  {"mixer_sel00", "mixer_sel07", Look::PRODUCT, 101, 101, 21, "ring"},
  {"ngamount_sel00", "ngamount_sel07", Look::PRODUCT, 91, 91, 20, "ring"},
  {"ngattack_sel00", "ngattack_sel07", Look::PRODUCT, 91, 91, 18, "ring"},
  {"ngrelease_sel00", "ngrelease_sel07", Look::PRODUCT, 91, 91, 19, "ring"},
  {"ngtresh_sel00", "ngtresh_sel07", Look::PRODUCT, 91, 91, 17, "ring"},
  {"out_sel00", "out_sel07", Look::PRODUCT, 79, 89, 6, "ring"},
  {"pan_sel00", "pan_sel07", Look::PRODUCT, 89, 89, 22, "ring"},
  {"pffreq_sel00", "pffreq_sel07", Look::PRODUCT, 111, 111, 1, "ring"},
  {"pfshape_sel00", "pfshape_sel07", Look::PRODUCT, 111, 111, 2, "ring"},
  {"predisto_sel00", "predisto_sel07", Look::PRODUCT, 111, 111, 0, "ring"},
  {"shape_sel00", "shape_sel07", Look::PRODUCT, 111, 111, 9, "ring"},
  {"trim_sel00", "trim_sel07", Look::PRODUCT, 79, 89, 5, "ring"},
  {"tl_02_0", nullptr, Look::PRODUCT, 9, 7, 0x4CC8FF, "mark"},
  {"tl_02_1", nullptr, Look::PRODUCT, 9, 7, 0xFFB43C, "mark"},
};

// The lowest text box of the editor is 12 pixels high: the font's line fits it.
const FontRecipe FONTS[] = {
  {"font_08", "DejaVuSansCondensed-Bold.ttf", 9, 12},
  {"font_07", "DejaVuSansCondensed-Bold.ttf", 8, 11},
};

// Replaces a null text, from which a std::string must not be built.
std::string design_of(const Recipe& r) { return r._text != nullptr ? std::string(r._text) : std::string(); }

// A value 0..1 of frame k of n.
double value_of(int k, int n) { return n > 1 ? double(k) / double(n - 1) : 1.0; }

// The knob sweep: from the lower left (225 degrees) three quarters of a turn clockwise.
double angle_of(double v) { return (225.0 - 270.0 * v) * PI / 180.0; }

void knob(Painter& p, const Job& j) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const double cx = w / 2, cy = h / 2;
  // The margin leaves space for the rim and edge smoothing, less of it on small pictures so the
  // cap stays readable: a size of 56 gives a radius of 25.5, a size of 15 gives 6.3.
  const double r = std::min(w, h) / 2 - (std::min(w, h) > 24 ? 2.5 : 1.2);
  p.knob_cap(cx, cy, r, PI * 0.7, j._recipe->_colour, false, 0, 0, 0);
  // First and last frame sit exactly on the ends of the sweep. With 97 frames, frame 48 has the
  // value 0.5 and the angle 225 - 135 = 90 degrees, straight up.
  const double a = angle_of(value_of(j._frame, j._nbr_frames));
  // The y part is negated since cairo's y axis points down.
  const double ux = std::cos(a), uy = -std::sin(a);
  // On small caps the pointer starts nearer the centre, because 35 percent of the radius would
  // leave too short a line.
  const double inner = r * (r > 10 ? 0.35 : 0.15), outer = r * 0.9;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Glow under the pointer, its shadow, then the pointer itself.
  cairo_set_line_width(cr, std::max(2.6, r * 0.26));
  cairo_move_to(cr, cx + ux * inner, cy + uy * inner);
  cairo_line_to(cr, cx + ux * outer, cy + uy * outer);
  p.colour(EMBER, 0.35);
  cairo_stroke(cr);
  // This width serves both the shadow and the pointer. The shadow is the same line moved by 0.5
  // and 0.7, and must be drawn before the pointer covers it.
  cairo_set_line_width(cr, std::max(1.3, r * 0.12));
  cairo_move_to(cr, cx + ux * inner + 0.5, cy + uy * inner + 0.7);
  cairo_line_to(cr, cx + ux * outer + 0.5, cy + uy * outer + 0.7);
  p.colour(0x000000, 0.5);
  cairo_stroke(cr);
  cairo_move_to(cr, cx + ux * inner, cy + uy * inner);
  cairo_line_to(cr, cx + ux * outer, cy + uy * outer);
  p.colour(POINTER);
  cairo_stroke(cr);
  // Puts the default cap back, as the setting stays on the context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // A lit tip.
  p.glow(cx + ux * outer, cy + uy * outer, 0, std::max(2.0, r * 0.22), EMBER, 0.8, 0.7);
}

// A lit button face with its word; frame 1 lit.
void button(Painter& p, const Job& j, const std::string& word) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const bool lit = j._frame == 1;
  // The black shape reaches half a pixel past the face drawn next and remains as a thin dark
  // outline.
  p.rounded(0.5, 0.5, w - 1, h - 1, 2.5);
  p.colour(0x000000, 0.7);
  cairo_fill(cr);
  p.gradient_box(1, 1, w - 2, h - 2, 2, lit ? 0x5A2018 : 0x3A3C42, lit ? 0x2A0C08 : 0x222428);
  if (lit) {
    p.glow(w / 2, h / 2, 0, w * 0.7, EMBER, 0.35);
  }
  p.rounded(1.5, 1.5, w - 3, h - 3, 2);
  cairo_set_line_width(cr, 1);
  p.colour(lit ? EMBER : 0x5A5D64, lit ? 0.9 : 0.8);
  cairo_stroke(cr);
  // Painter places text by its top, so half the height less 3.5 roughly centres a word of size
  // 6.5.
  p.text(word.c_str(), w / 2, h / 2 - 3.5, 6.5, lit ? 0xFFE0C8 : 0xA8A29A, 1);
}

// Horizontal slider of the bias: a groove in the knob's hit area, lit up to the handle.
void bias(Painter& p, const Job& j) {
  cairo_t* cr = p.cr();
  const int* hit = GRINDACE_SKIN_BIAS_HIT;
  // The hit area is given as left, top, right, bottom. Insetting the travel by 3, half of the
  // handle's width of 6, makes the handle reach about the edges of the area at values 0 and 1
  // instead of hanging half outside.
  const double x0 = hit[0] + 3, x1 = hit[2] - 3, y = (hit[1] + hit[3]) / 2.0;
  const double v = value_of(j._frame, j._nbr_frames);
  // Snapped to the middle of a pixel column so the handle's centre line stays sharp in every
  // frame.
  const double hx = std::floor(x0 + (x1 - x0) * v) + 0.5;
  p.rounded(x0 - 2, y - 2, x1 - x0 + 4, 4, 2);
  p.colour(0x050505, 0.9);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2);
  // The lit part is drawn before the handle, which then hides its square end.
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, hx, y);
  p.colour(EMBER, 0.9);
  cairo_stroke(cr);
  p.glow(hx, y, 0, 6, EMBER, 0.45);
  p.shadow(hx - 3, y - 6, 6, 12, 1.5, 2, 0.5);
  p.gradient_box(hx - 3, y - 6, 6, 12, 1.5, 0x9A9EA6, 0x4A4D54);
  cairo_move_to(cr, hx, y - 4);
  cairo_line_to(cr, hx, y + 4);
  cairo_set_line_width(cr, 1);
  p.colour(POINTER);
  cairo_stroke(cr);
}

// Band volume fader: the handle in the hit column, moving from y 77 (value 0) to 40 (value 1),
// and the slot lit below it.
void fader(Painter& p, const Job& j) {
  cairo_t* cr = p.cr();
  const int* hit = GRINDACE_SKIN_FADER_HIT;
  const double v = value_of(j._frame, j._nbr_frames);
  const double top = 77 - 37 * v;
  const double cx = (hit[0] + hit[2]) / 2.0;
  // Runs from the handle's lower edge to y 90. At value 0 that edge is 77 + 13 = 90 too, so the
  // line has no length and nothing is lit.
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cx, top + 13);
  cairo_line_to(cr, cx, 90);
  p.colour(EMBER, 0.85);
  cairo_stroke(cr);
  // The handle is 8 pixels narrower than the hit area, 4 on each side, and 13 high.
  p.shadow(hit[0] + 4, top + 1, hit[2] - hit[0] - 8, 13, 2, 3, 0.6);
  p.gradient_box(hit[0] + 4, top, hit[2] - hit[0] - 8, 13, 2, 0x8A8E96, 0x34373D);
  for (int g = 0; g < 3; ++g) {
    cairo_rectangle(cr, hit[0] + 8, top + 3.5 + 3 * g, hit[2] - hit[0] - 16, 1);
    p.colour(0x000000, 0.35);
    cairo_fill(cr);
  }
  // The bright line covers the row in the middle of the handle, centred on top + 6.5. The ticks
  // that seat() draws beside the slot rely on this offset.
  cairo_rectangle(cr, hit[0] + 6, top + 6, hit[2] - hit[0] - 12, 1);
  p.colour(POINTER);
  cairo_fill(cr);
}

// LED segments along a bar; lit segments from the start, the last one brightest.
void segments(Painter& p, int n, int lit, bool vertical, bool top_down) {
  cairo_t* cr = p.cr();
  const double len = vertical ? p.height() : p.width();
  const double thick = vertical ? p.width() : p.height();
  // One pixel is kept free at both ends. For the level meter, 34 wide with 12 segments, the step
  // is 32 / 12 = 2.67, of which one pixel is the gap.
  const double step = (len - 2) / n;
  p.rounded(0, 0, p.width(), p.height(), 2);
  p.colour(0x050505, 0.95);
  cairo_fill(cr);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / double(n - 1);
    // The colour depends on the segment's place and not on the level. In the horizontal meter of
    // 12, segments 0 to 6 are green, 7 to 9 amber and 10 and 11 red; in the vertical one of 15, 0
    // to 6 are amber and the rest red.
    const std::uint32_t rgb = vertical ? (t < 0.5 ? 0xFFB43C : EMBER) : (t < 0.6 ? GREEN : (t < 0.85 ? 0xFFB43C : EMBER));
    const bool on = i < lit;
    double pos = 1 + step * i;
    // A vertical bar that fills upwards has its first segment at the bottom, so the position is
    // mirrored.
    if (vertical && !top_down) {
      pos = len - 1 - step * (i + 1);
    }
    const double sx = vertical ? 2 : pos + 0.5, sy = vertical ? pos + 0.5 : 2;
    const double sw = vertical ? thick - 4 : step - 1, sh = vertical ? step - 1 : thick - 4;
    cairo_rectangle(cr, sx, sy, sw, sh);
    // Unlit segments keep a dark shade of their own colour, so the scale can be read while the
    // meter is idle.
    p.colour(on ? rgb : shade(rgb, 0.18), on ? 1.0 : 0.9);
    cairo_fill(cr);
    if (on) {
      p.glow(sx + sw / 2, sy + sh / 2, 0, std::max(sw, sh) * 1.2, rgb, 0.3);
    }
  }
}

// A transfer curve for a distortion type: x and the result in -1..1.
double curve(int type, double x) {
  // Type 0 is the plain straight line, and its early return keeps type - 1 below from going
  // negative.
  if (type == 0) {
    return x;
  }
  // Types come in groups of 37: type 1 opens family 0, 38 opens family 1 and 75 opens family 2.
  // Type 40 is family 1 with k = 2, so its drive is 1.5 + 2 * 1.2 = 3.9 and its shape the sine.
  const int family = (type - 1) / 37, k = (type - 1) % 37;
  const double drive = 1.5 + (k % 5) * 1.2;
  // Family 1 folds the input first: it peaks near x = 1/3 and comes back to -0.8 at x = 1, so the
  // curve turns round inside the range.
  double in = family == 1 ? std::sin(3 * x * PI / 2) * 0.9 + x * 0.1 : x;
  double y = 0;
  switch (k % 6) {
    case 0: y = std::tanh(drive * in); break;
    case 1: y = std::clamp(drive * in * 0.6, -0.9, 0.9); break;
    case 2: y = std::sin(drive * in * 1.2); break;
    // The shift of 0.5 makes the two halves uneven. The second term cancels it at in = 0, where
    // tanh(0.5) - tanh(0.5) gives 0, and fades out towards both ends.
    case 3: y = std::tanh(drive * in + 0.5) - std::tanh(0.5) * (1 - std::fabs(in)); break;
    // Rounds to steps of 1/n with n from 3 to 6: for k = 4 n is 3, and an input of 0.5 becomes
    // 2/3.
    case 4: y = std::round(in * (3 + k % 4)) / (3 + k % 4); break;
    // Folds the negative half up, then spreads the result from 0..1 to -0.8..0.8 so that it fills
    // the box.
    default: y = std::fabs(std::tanh(drive * in)) * 1.6 - 0.8; break;
  }
  if (family == 2) {
    // Family 2 keeps the size of the result but takes the sign from x.
    y = x < 0 ? -std::fabs(y) : std::fabs(y);
  }
  // Callers scale the result straight to pixels, so it must stay within -1..1.
  return std::clamp(y, -1.0, 1.0);
}

// The distortion-type picture: the three family tabs on its top row (over the family buttons),
// the type's curve below (over the menu button).
void type_pic(Painter& p, const Job& j) {
  cairo_t* cr = p.cr();
  const int type = j._frame;
  // Type 0 belongs to no family; -1 matches none of the tab indexes, so no tab is lit.
  const int family = type == 0 ? -1 : (type - 1) / 37;
  const char* tabs[3] = {"STD", "3x", "ODD"};
  p.rounded(0, 0, 34, 24, 2);
  p.colour(0x0A0606, 0.96);
  cairo_fill(cr);
  for (int f = 0; f < 3; ++f) {
    const bool on = f == family;
    // Tabs are 10 wide at a pitch of 11, so the third ends at 32.5 within the picture's 34.
    p.rounded(f * 11 + 0.5, 0.5, 10, 10, 1.5);
    p.colour(on ? 0x5A1C12 : 0x26272B);
    cairo_fill(cr);
    if (on) {
      p.glow(f * 11 + 5.5, 5.5, 0, 8, EMBER, 0.4);
    }
    p.text(tabs[f], f * 11 + 5.5, 2, 5, on ? 0xFFE0C8 : 0x8A857E, 1);
  }
  // Curve box: its axes, then the glowing curve.
  const double bx = 1, by = 12, bw = 32, bh = 11;
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, bx, by + bh / 2);
  cairo_line_to(cr, bx + bw, by + bh / 2);
  cairo_move_to(cr, bx + bw / 2, by);
  cairo_line_to(cr, bx + bw / 2, by + bh);
  p.colour(0x5A2A20, 0.8);
  cairo_stroke(cr);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i <= 64; ++i) {
      const double x = -1 + 2.0 * i / 64;
      // Maps x from -1..1 to 1..33, and the result to at most 4.7 pixels around y 17.5. The 0.8
      // held back keeps the line inside the box at full level.
      const double px = bx + (x + 1) / 2 * bw, py = by + bh / 2 - curve(type, x) * (bh / 2 - 0.8);
      if (i == 0) cairo_move_to(cr, px, py); else cairo_line_to(cr, px, py);
    }
    // The first pass lays down a wide faint line as glow, the second a thin bright one on it. Both
    // are weaker for type 0, so the undistorted choice looks inactive.
    cairo_set_line_width(cr, pass == 0 ? 2.4 : 1.0);
    p.colour(pass == 0 ? EMBER : 0xFFC8A8, pass == 0 ? (type == 0 ? 0.15 : 0.35) : (type == 0 ? 0.5 : 1.0));
    cairo_stroke(cr);
  }
}

// Draws one part of the spin control; a part other than "centre" or "up" gets the arrow pointing
// down.
void spin(Painter& p, const Job& j, const std::string& part) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const bool pressed = j._frame == 1;
  p.rounded(0.5, 0.5, w - 1, h - 1, 1.5);
  p.colour(pressed ? 0x4A1A12 : 0x2C2E33);
  cairo_fill(cr);
  const std::uint32_t ink = pressed ? 0xFFD0B0 : 0xB0AAA2;
  // The centre part has a bar and no arrow, and returns before the glow.
  if (part == "centre") {
    cairo_rectangle(cr, 2, h / 2 - 0.5, w - 4, 1);
    p.colour(ink, 0.8);
    cairo_fill(cr);
    return;
  }
  const bool up = part == "up";
  // One triangle serves both directions: the tip is 1.5 from the edge it points to, the base 2
  // from the opposite edge.
  cairo_move_to(cr, w / 2, up ? 1.5 : h - 1.5);
  cairo_line_to(cr, w / 2 + 3, up ? h - 2 : 2);
  cairo_line_to(cr, w / 2 - 3, up ? h - 2 : 2);
  cairo_close_path(cr);
  p.colour(ink);
  cairo_fill(cr);
  if (pressed) {
    p.glow(w / 2, h / 2, 0, 5, EMBER, 0.4);
  }
}

// The start-up pictures: the display shows their red channel, so they are drawn as grey
// levels; each one distorts a sine in its own way behind the name.
void screen(Painter& p, const Job& j, bool logo_only) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  // Gives a type from 1 to 111, so the straight line of type 0 is left out. Steps of 7 spread the
  // choice: frame 1 uses type 8 and frame 19 type 1 + 133 % 111 = 23. The 20 frames all get
  // different types.
  const int type = 1 + (j._frame * 7) % 111;
  for (int pass = 0; pass < 2; ++pass) {
    // The bound is a literal pixel count, so it has to follow any change of the display's width.
    for (int i = 0; i <= 386; ++i) {
      const double x = double(i);
      // The sine has 1.5, 2.5, 3.5 or 4.5 cycles across the picture, repeating every four frames.
      const double s = std::sin(x / w * 2 * PI * (1.5 + j._frame % 4));
      const double y = h / 2 - curve(type, s) * h * 0.36;
      if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, pass == 0 ? 7 : 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, pass == 0 ? 0.18 : 0.55);
    cairo_stroke(cr);
  }
  // Grid.
  cairo_set_line_width(cr, 1);
  for (int gx = 1; gx < 10; ++gx) {
    cairo_move_to(cr, gx * w / 10 + 0.5, 0);
    cairo_line_to(cr, gx * w / 10 + 0.5, h);
  }
  for (int gy = 1; gy < 4; ++gy) {
    cairo_move_to(cr, 0, gy * h / 4 + 0.5);
    cairo_line_to(cr, w, gy * h / 4 + 0.5);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
  cairo_stroke(cr);
  // Measured so that the small line below can end, with align 2, exactly at the right edge of the
  // centred name.
  const double tw = p.text_width("GRINDACE", 34);
  p.text("GRINDACE", w / 2 + 2, h / 2 - 20 + 2, 34, 0x000000, 1, Face::CONDENSED_BOLD, 0.8);
  p.text("GRINDACE", w / 2, h / 2 - 20, 34, 0xFFFFFF, 1);
  p.text(logo_only ? "ZOLT WERKS" : "MULTIBAND DISTORTION", w / 2 + tw / 2, h / 2 + 20, 8, 0xC0C0C0, 2);
}

// The mask over the display: clear over the whole picture but for its rounded corners, a rim
// of one pixel and a light vignette, so the bands and spectra below stay readable.
void mask(Painter& p) {
  const double w = p.width(), h = p.height();
  // The strong rim comes first; the fades after it are only 4 pixels deep and reach zero alpha, so
  // the middle of the display stays clear.
  p.rim(1, 6, 0x000000, 0.9);
  // Vignette along the edges only.
  p.fade(0, 0, w, 4, 0, 0, 0, 4, 0x000000, 0.12, 0.0);
  // The gradient's start point is the outer edge, here y = h, so the dark end always lies at the
  // border.
  p.fade(0, h - 4, w, 4, 0, h, 0, h - 4, 0x000000, 0.12, 0.0);
  p.fade(0, 0, 4, h, 0, 0, 4, 0, 0x000000, 0.1, 0.0);
  p.fade(w - 4, 0, 4, h, w, 0, w - 4, 0, 0x000000, 0.1, 0.0);
}

// Reflections are added to what lies below: a faint diagonal sheen, brightest at the top.
void reflect(Painter& p) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  // Because the picture is added, black changes nothing and the tiny colour values are the
  // strength of the sheen. The gradient therefore ends in black, and alpha stays at 1.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w * 0.3, h);
  colour_stop(g, 0, 0x0A0A0D, 1.0);
  colour_stop(g, 0.45, 0x040405, 1.0);
  colour_stop(g, 1, 0x000000, 1.0);
  cairo_rectangle(cr, 0, 0, w, h);
  p.fill_with(g);
  // A soft band of light across the upper left.
  cairo_move_to(cr, w * 0.05, 0);
  cairo_line_to(cr, w * 0.22, 0);
  cairo_line_to(cr, w * 0.12, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  // Opaque as well: inside the band this colour replaces the gradient instead of adding to it.
  p.colour(0x0A0A0C, 1.0);
  cairo_fill(cr);
}

// The multiplying matrix: a fine grid of slightly darker pixels on white.
void matrix(Painter& p) {
  cairo_t* cr = p.cr();
  // White is neutral when multiplied, so only the grid lines darken the display.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Every third column from 2 on; with the rows treated alike this leaves clear cells of two by
  // two pixels.
  for (int x = 2; x < p.width(); x += 3) {
    cairo_rectangle(cr, x, 0, 1, p.height());
  }
  for (int y = 2; y < p.height(); y += 3) {
    cairo_rectangle(cr, 0, y, p.width(), 1);
  }
  p.colour(0xC8C0C0);
  cairo_fill(cr);
}

// A selection ring: around the knob's cap (or the fader's and bias's hit areas), dim in frame 0
// and lit more with every frame; every click zone of the kind shows its mark.
void ring(Painter& p, const Job& j) {
  cairo_t* cr = p.cr();
  // For rings the recipe's colour field is not a colour but the index into GRINDACE_SKIN_KNOBS,
  // and zones are matched against the same number. Changing the order of that table means changing
  // the recipes.
  const int kind = int(j._recipe->_colour);
  const GrindaceSkinKnob& kn = GRINDACE_SKIN_KNOBS[kind];
  // Scales frames 0 to 7 to 0..1; the 7 is tied to the eight frames of the ring recipes.
  const double lit = double(j._frame) / 7.0;
  // The ring picture is placed at an offset from its knob, so subtracting _sel_x and _sel_y turns
  // the knob's centre into the picture's own coordinates.
  const double cx = kn._w / 2.0 - kn._sel_x, cy = kn._h / 2.0 - kn._sel_y;
  // Kinds 21 and 15 are the mixer and bias rings of the recipes. Their controls are not round, so
  // the ring follows the hit area as a rounded box.
  const int* hit = kind == 21 ? GRINDACE_SKIN_FADER_HIT : (kind == 15 ? GRINDACE_SKIN_BIAS_HIT : nullptr);
  if (hit != nullptr) {
    const double x = hit[0] - kn._sel_x - 3, y = hit[1] - kn._sel_y - 3;
    const double w = hit[2] - hit[0] + 6, h = hit[3] - hit[1] + 6;
    p.rounded(x, y, w, h, 4);
    cairo_set_line_width(cr, 4);
    p.colour(EMBER, 0.08 + 0.25 * lit);
    cairo_stroke(cr);
    // The path is built again because cairo_stroke has used it up. The wide faint stroke is the
    // glow, the narrow one the visible line.
    p.rounded(x, y, w, h, 4);
    cairo_set_line_width(cr, 1.2);
    p.colour(mix(0x6A3A30, EMBER, lit), 0.5 + 0.5 * lit);
    cairo_stroke(cr);
  } else {
    const double r = std::min(kn._w, kn._h) / 2.0 + 3;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + 2, 0, 2 * PI);
    // Running this arc backwards cancels the winding of the outer one, so only the band from r - 1
    // to r + 2 is filled and the knob in the middle stays uncovered.
    cairo_arc_negative(cr, cx, cy, r - 1, 2 * PI, 0);
    p.colour(EMBER, 0.06 + 0.3 * lit);
    cairo_fill(cr);
    // The lit arc of the sweep, with a glow along it.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + 0.5, -angle_of(0), -angle_of(1) + 2 * PI);
    cairo_set_line_width(cr, 1.4);
    p.colour(mix(0x6A3A30, EMBER, lit), 0.55 + 0.45 * lit);
    cairo_stroke(cr);
  }
  for (const GrindaceSkinZone& z : GRINDACE_SKIN_ZONES) {
    if (z._kind != kind) {
      continue;
    }
    const double zw = z._x2 - z._x1, zh = z._y2 - z._y1;
    const double mx = (z._x1 + z._x2) / 2.0, my = (z._y1 + z._y2) / 2.0;
    const std::uint32_t ink = mix(0x9A6A5A, 0xFFE0C8, lit);
    // A dark patch under the mark keeps it readable on top of the ring and the panel.
    p.rounded(z._x1 + 0.5, z._y1 + 0.5, zw - 1, zh - 1, 2);
    p.colour(0x000000, 0.45);
    cairo_fill(cr);
    // A word needs a zone at least 20 pixels wide and a value at either end of the range. Narrower
    // zones and values in between get a lit dot.
    if (zw >= 20 && (z._value <= 0.0 || z._value >= 1.0)) {
      const char* t = z._value <= 0.0 ? "MIN" : "MAX";
      p.text(t, mx, my - 3.5, 6.5, ink, 1);
    } else {
      p.glow(mx, my, 0, 5, EMBER, 0.25 + 0.5 * lit);
      cairo_new_path(cr);
      cairo_arc(cr, mx, my, 1.8, 0, 2 * PI);
      p.colour(ink);
      cairo_fill(cr);
    }
  }
}

// Picks the painter from the recipe's text. Some texts carry an argument after a colon, so they
// are tested by prefix: "button:ALL" calls button() with "ALL".
void paint_picture(Painter& p, const Job& j) {
  cairo_t* cr = p.cr();
  const std::string d = design_of(*j._recipe);
  const double w = p.width(), h = p.height();
  if (d == "knob") {
    knob(p, j);
  } else if (d.rfind("button:", 0) == 0) {
    button(p, j, d.substr(7));
  } else if (d == "bias") {
    bias(p, j);
  } else if (d == "fader") {
    fader(p, j);
  } else if (d == "vu") {
    // Rounds the value to whole segments, so neighbouring frames can look alike. Frame 13 of 26
    // has the value 0.52, and 6.24 rounds to 6 lit segments.
    segments(p, 12, int(std::lround(12.0 * value_of(j._frame, j._nbr_frames))), false, false);
  } else if (d == "vudyn") {
    segments(p, 15, int(std::lround(15.0 * value_of(j._frame, j._nbr_frames))), true, true);
  } else if (d == "backlight") {
    // A frame around the dynamics meter, unlit or glowing.
    const bool on = j._frame == 1;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, 5, 6, 13, 46);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    p.rounded(0.5, 0.5, w - 1, h - 1, 3);
    cairo_rectangle(cr, 4, 5, 15, 48);
    p.colour(on ? 0x5A140C : 0x1A1B1E, on ? 0.95 : 0.9);
    cairo_fill(cr);
    // The fill rule remains on the context, so the default is restored before later shapes are
    // filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    p.rounded(1.5, 1.5, w - 3, h - 3, 2.5);
    cairo_set_line_width(cr, 1);
    p.colour(on ? EMBER : 0x45474D);
    cairo_stroke(cr);
    if (on) {
      p.glow(w / 2, 2.5, 0, 10, EMBER, 0.5);
    }
  } else if (d == "lamp" || d == "lamp_sel") {
    // A lamp fades in over its five frames by quarters; the selected lamp has just off and on, so
    // its frame number serves as the level.
    const double level = d == "lamp" ? value_of(j._frame, j._nbr_frames) : double(j._frame);
    if (d == "lamp_sel") {
      cairo_arc(cr, 7.5, 7.5, 6.8, 0, 2 * PI);
      cairo_set_line_width(cr, 1);
      p.colour(EMBER, 0.8);
      cairo_stroke(cr);
    }
    p.led(7.5, 7.5, 3.6, EMBER, level);
  } else if (d == "preset") {
    p.led(5, 5.5, 2.6, 0xFFB43C, value_of(j._frame, j._nbr_frames));
  } else if (d == "in_led") {
    p.led(3.5, 3.5, 2.4, EMBER, 1.0);
  } else if (d == "loaded") {
    const bool on = j._frame == 1;
    p.rounded(1.5, 1.5, w - 3, h - 3, 4);
    cairo_set_line_width(cr, on ? 2 : 1);
    p.colour(on ? GREEN : 0x3A3C40, on ? 0.9 : 0.5);
    cairo_stroke(cr);
    if (on) {
      p.rounded(3, 3, w - 6, h - 6, 3);
      p.colour(GREEN, 0.12);
      cairo_fill(cr);
    }
  } else if (d == "type") {
    type_pic(p, j);
  } else if (d.rfind("spin:", 0) == 0) {
    spin(p, j, d.substr(5));
  } else if (d == "screen") {
    // The start-up picture shares this design with the numbered ones and is told apart by its row
    // name, which changes the small line under the title.
    screen(p, j, std::strcmp(j._row->_name, "startup") == 0);
  } else if (d == "mask") {
    mask(p);
  } else if (d == "reflect") {
    reflect(p);
  } else if (d == "matrix") {
    matrix(p);
  } else if (d == "ring") {
    ring(p, j);
  } else if (d == "mark") {
    // The glow is centred on the row's hot spot, and this design does use the recipe's colour
    // field as a colour.
    p.glow(j._row->_hot_x + 0.5, j._row->_hot_y + 0.5, 0, 3.5, j._recipe->_colour, 0.9, 0.9);
  } else {
    // A misspelt design stops the run: generate() catches the exception and reports its text.
    throw std::runtime_error("unknown Grindace design " + d);
  }
}

// --- Background ---------------------------------------------------------------------------

constexpr std::uint32_t PANEL_TOP = 0x2C2F35;
constexpr std::uint32_t PANEL_BOTTOM = 0x1B1C20;

bool is(const GrindaceSkinCtrl& c, const char* d) { return std::strcmp(c._design, d) == 0; }

// The knob kind of a round knob's seat; null for meters, sliders and other controls.
const GrindaceSkinKnob* round_knob(const GrindaceSkinCtrl& c) {
  // These are ruled out before the search, so a knob kind whose picture has the same name cannot
  // give them a round seat.
  if (is(c, "vu") || is(c, "vudyn") || is(c, "bias")) {
    return nullptr;
  }
  for (const GrindaceSkinKnob& k : GRINDACE_SKIN_KNOBS) {
    if (std::strcmp(k._pic, c._design) == 0) {
      return &k;
    }
  }
  return nullptr;
}

void section(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 2, w, h, 6, 3, 0.4);
  p.inset(x, y, w, h, 6, 0x202226, 0.9);
}

// Draws what lies under one control on the panel, in coordinates relative to the table's origin.
// Wherever it draws past the control's bounds for ticked knobs, bias, fader and type,
// grindace_seat_box() has to grow by the same amount.
void seat(Painter& p, const GrindaceSkinCtrl& c) {
  cairo_t* cr = p.cr();
  const double x = c._x, y = c._y;
  if (const GrindaceSkinKnob* k = round_knob(c); k != nullptr) {
    const double cx = x + k->_w / 2.0, cy = y + k->_h / 2.0;
    const double r = std::min(k->_w, k->_h) / 2.0;
    p.round_well(cx, cy, r);
    // Smaller knobs get no ticks. The same limit is tested in grindace_seat_box(), so the two must
    // change together.
    if (r >= GRINDACE_TICKS_MIN_RADIUS) {
      p.ticks_ring(cx, cy, r + 0.5, r + 2.5, 0.625, 11);
    }
  } else if (is(c, "vu") || is(c, "vudyn")) {
    p.inset(x - 1.5, y - 1.5, c._r + 3, c._b + 3, 2, 0x060606, 1.0);
  } else if (is(c, "limit")) {
    p.inset(x - 1, y - 1, 26, 59, 3, 0x101114, 1.0);
  } else if (is(c, "fader")) {
    const double cx = x + (c._l + c._r) / 2.0;
    // The slot spans y 38 to 92, two pixels more at each end than the 40 to 90 that the fader's
    // handle covers.
    p.inset(cx - 3, y + 38, 6, 54, 2, 0x050505, 1.2);
    for (int t = 0; t <= 8; ++t) {
      // Ticks line up with the handle's bright line: at value 1 that is 40 + 6.5 = 46.5, at value
      // 0 it is 77 + 6.5 = 83.5, which is 46.5 + 37.
      const double ty = y + 46.5 + 37.0 * t / 8.0;
      // Both rows of ticks stay outside the hit area. Those at t = 0, 4 and 8 are 5 pixels long,
      // the others 3.
      cairo_move_to(cr, x + c._l - 6, ty);
      cairo_line_to(cr, x + c._l - (t % 4 == 0 ? 1 : 3), ty);
      cairo_move_to(cr, x + c._r + 6, ty);
      cairo_line_to(cr, x + c._r + (t % 4 == 0 ? 1 : 3), ty);
    }
    cairo_set_line_width(cr, 1);
    p.colour(0x8A857E, 0.8);
    cairo_stroke(cr);
  } else if (is(c, "bias")) {
    p.inset(x + c._l - 1, y + c._t - 1, c._r - c._l + 2, c._b - c._t + 2, 3, 0x141518, 0.8);
  } else if (is(c, "switch")) {
    p.round_well(x + 7.5, y + 7.5, 6.5);
    // An unlit lamp with the centre and radius that the "lamp" picture uses, so a lit frame covers
    // it exactly. The trim and preset lamps below follow their pictures in the same way.
    p.led(x + 7.5, y + 7.5, 3.6, EMBER, 0.0);
  } else if (is(c, "trim_led")) {
    p.led(x + 3.5, y + 3.5, 2.4, EMBER, 0.0);
  } else if (is(c, "preset")) {
    p.led(x + 5, y + 5.5, 2.6, 0xFFB43C, 0.0);
  } else if (is(c, "type")) {
    p.inset(x - 2, y - 2, c._r + 15, c._b + 4, 3, 0x0A0606, 1.0);
  } else if (is(c, "tempo_box") || is(c, "tess_box") || is(c, "type_name")) {
    p.inset(x - 2, y - 2, c._r + 4, c._b + 4, 2, 0x0C0605, 1.2);
  } else if (is(c, "tempo_spin")) {
    // Nothing: the spin draws its own buttons where it is shown (not under a host that sets the
    // tempo, where the panel stays plain).
  } else if (is(c, "menu") || is(c, "load") || is(c, "save")) {
    const double w = c._r, h = c._b;
    p.shadow(x, y + 1, w, h, 2, 2, 0.5);
    p.raised(x, y, w, h, 2.5, 0x4A4D54, 0x2A2C31);
    cairo_set_line_width(cr, 1.2);
    p.colour(0xD8D0C4);
    if (is(c, "menu")) {
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, x + 4, y + 6.5 + 3.5 * i);
        cairo_line_to(cr, x + w - 4, y + 6.5 + 3.5 * i);
      }
      cairo_stroke(cr);
    } else {
      // Load and save share one icon, an arrow over a tray: down for load, up for save. The shaft
      // stops short of the tip so that its square end does not stick out of the arrow head.
      const bool down = is(c, "load");
      const double mx = x + w / 2;
      cairo_move_to(cr, mx, y + (down ? 2.5 : 8.5));
      cairo_line_to(cr, mx, y + (down ? 8 : 3));
      cairo_stroke(cr);
      cairo_move_to(cr, mx - 3, y + (down ? 6 : 5.5));
      cairo_line_to(cr, mx, y + (down ? 9 : 2.5));
      cairo_line_to(cr, mx + 3, y + (down ? 6 : 5.5));
      cairo_stroke(cr);
      cairo_move_to(cr, x + 3.5, y + 9);
      cairo_line_to(cr, x + 3.5, y + 10.5);
      cairo_line_to(cr, x + w - 3.5, y + 10.5);
      cairo_line_to(cr, x + w - 3.5, y + 9);
      cairo_stroke(cr);
    }
  }
}

// The display's glass well: dark red-black, with its frequency grid (100 Hz, 1 kHz, 10 kHz on the
// editor's axis of 20 Hz to 20.48 kHz) and level lines.
void display_well(Painter& p) {
  cairo_t* cr = p.cr();
  const double x = P::MISC_CTRL_POS[3][0], y = P::MISC_CTRL_POS[3][1], w = P::DISPLAY_W, h = P::DISPLAY_H;
  p.shadow(x - 2, y - 1, w + 4, h + 4, 8, 4, 0.6);
  // Built from the outside in: shadow, a raised frame 6 pixels wide, a sunken edge of 1 pixel,
  // then the glass. Each step covers the middle of the one before, so the order matters.
  p.raised(x - 6, y - 6, w + 12, h + 12, 8, 0x43464D, 0x1E2024);
  p.inset(x - 1, y - 1, w + 2, h + 2, 6, 0x0B0404, 1.5);
  cairo_rectangle(cr, x, y, w, h);
  cairo_pattern_t* g = cairo_pattern_create_radial(x + w / 2, y + h * 0.6, 10, x + w / 2, y + h * 0.6, w * 0.6);
  colour_stop(g, 0, 0x2C0B08);
  colour_stop(g, 1, 0x080202);
  p.fill_with(g);
  cairo_set_line_width(cr, 1);
  for (const double f : {50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
    // The axis spans ten octaves, since 20 Hz * 2^10 is 20.48 kHz. 100 Hz lies at log2(5) / 10 =
    // 0.232 of the width, 1 kHz at 0.564 and 10 kHz at 0.897.
    const double pos = std::log2(f / 20.0) / 10.0;
    const double gx = std::floor(x + pos * w) + 0.5;
    // Lines begin at y + 18 to keep the strip with the text boxes free.
    cairo_move_to(cr, gx, y + 18);
    cairo_line_to(cr, gx, y + h - 2);
  }
  for (int i = 1; i < 4; ++i) {
    // The level lines divide the height left under the strip into quarters, not the whole display.
    const double gy = std::floor(y + 18 + (h - 18) * i / 4.0) + 0.5;
    cairo_move_to(cr, x + 2, gy);
    cairo_line_to(cr, x + w - 2, gy);
  }
  p.colour(0x3A1410, 0.9);
  cairo_stroke(cr);
  // The strip under the name, value and unit boxes.
  cairo_move_to(cr, x + 4, y + 18.5);
  cairo_line_to(cr, x + w - 4, y + 18.5);
  p.colour(0x5A1E16, 0.9);
  cairo_stroke(cr);
  const char* marks[] = {"100", "1k", "10k"};
  const double at[] = {100, 1000, 10000};
  for (int i = 0; i < 3; ++i) {
    // Same formula as for the grid lines, so every number stands 2 pixels right of its own line;
    // the two must be changed together.
    const double pos = std::log2(at[i] / 20.0) / 10.0;
    p.text(marks[i], x + pos * w + 2, y + h - 9, 6, 0x6A2A20, 0);
  }
}

// The name is ignored, as this skin has a single background recipe.
void paint_background(Painter& p, const char*) {
  cairo_t* cr = p.cr();
  p.metal(0, 0, p.width(), p.height(), PANEL_TOP, PANEL_BOTTOM, 8.0);
  // Logo plate, top left.
  p.text("GRINDACE", 15, 13, 24, 0x000000, 0, Face::CONDENSED_BOLD, 0.7);
  // The width returned for the title places both small lines, so they follow it if its size or
  // typeface changes. The dark copy one pixel off was drawn before it as a shadow.
  const double lw = p.text("GRINDACE", 14, 12, 24, 0xE9E2D6, 0);
  p.text("MULTIBAND DISTORTION", 14 + lw + 8, 16, 7, EMBER, 0);
  p.text("ZOLT WERKS", 14 + lw + 8, 26, 7, 0xA8A29A, 0);
  for (const double sx : {7.0, double(P::W_TOTAL) - 7}) {
    for (const double sy : {7.0, double(P::H_TOTAL) - 7}) {
      p.screw(sx, sy, 3);
    }
  }
  // Everything below is placed from the layout tables: drawn where the editor puts the table's
  // origin, so wells, labels and frames lie under their controls.
  cairo_save(cr);
  cairo_translate(cr, P::ORIGIN_X, P::ORIGIN_Y);
  // Sections: input, output, presets with the tone and the four bands.
  section(p, 13, 92, 42, 72);
  section(p, 694, 92, 45, 110);
  section(p, 585, 44, 104, 162);
  for (int b = 0; b < 4; ++b) {
    // Every band has 17 entries starting at index 32, and entry 11 is compared with that of the
    // first band to get the shift. For b = 2 this is entry 77 against entry 43.
    const double o = b == 0 ? 0 : P::PARAM_CTRL_POS[32 + 17 * b + 11][0] - P::PARAM_CTRL_POS[32 + 11][0];
    section(p, 108 + o, 268, 127, 346);
  }
  display_well(p);
  for (const GrindaceSkinCtrl& c : GRINDACE_SKIN_CTRLS) {
    seat(p, c);
  }
  // Labels get a second loop so that no seat drawn later can cover them.
  for (const GrindaceSkinCtrl& c : GRINDACE_SKIN_CTRLS) {
    if (c._label[0] == 0) {
      continue;
    }
    if (is(c, "caption")) {
      // The plate starts half the text's width plus 5 pixels of padding left of the label's x,
      // which centres the caption. grindace_label_box() assumes the same padding.
      p.title_plate(c._label, c._label_x - p.text_width(c._label, GRINDACE_LABEL_SIZE) / 2 - 5, c._label_y - 1, GRINDACE_LABEL_SIZE, 5, 0x4A2A26, 0x2E1816, 0xFFD8C8);
      continue;
    }
    p.label(c._label, c._label_x, c._label_y, GRINDACE_LABEL_SIZE, LABEL_INK, c._align);
  }
  cairo_restore(cr);
}

const Product GRINDACE_1 = {
  "grindace",
  1,
  ROWS,
  int(sizeof ROWS / sizeof ROWS[0]),
  RECIPES,
  int(sizeof RECIPES / sizeof RECIPES[0]),
  FONTS,
  int(sizeof FONTS / sizeof FONTS[0]),
  &paint_background,
  &paint_picture,
};

}  // namespace

// Tells which panel pixels a control's label takes, as left, top, right and bottom. It repeats the
// placement of the label loop in paint_background(), so alignment, text size and padding must
// agree in both.
GrindaceLabelBox grindace_label_box(Painter& p, const GrindaceSkinCtrl& c) {
  // Rounded up with one pixel to spare: a text of 30.2 counts as 32, and centred on x = 100 it
  // starts at 84.
  const double w = std::ceil(p.text_width(c._label, GRINDACE_LABEL_SIZE)) + 1;
  double x = c._label_x;
  if (c._align == 1) {
    x -= w / 2;
  } else if (c._align == 2) {
    x -= w;
  }
  // The background draws labels under a translation by the origin, so it is added here to give
  // panel coordinates.
  x += P::ORIGIN_X;
  const int y = c._label_y + P::ORIGIN_Y;
  if (std::strcmp(c._design, "caption") == 0) {
    // The caption's plate reaches 5 pixels past its text each side.
    return {int(std::floor(x - 5)), y - 1, int(std::ceil(x + w + 5)), y - 1 + int(GRINDACE_LABEL_SIZE) + 3};
  }
  // Left is rounded down and right up, so the box never cuts off part of the measured text.
  return {int(std::floor(x)), y, int(std::ceil(x + w)), y + GRINDACE_LABEL_ROWS};
}

// Gives the panel box of a control together with its seat, starting from the control's own bounds
// and adding what seat() draws outside them.
GrindaceLabelBox grindace_seat_box(const GrindaceSkinCtrl& c) {
  int l = c._l, t = c._t, r = c._r, b = c._b;
  if (const GrindaceSkinKnob* k = round_knob(c); k != nullptr && std::min(k->_w, k->_h) / 2.0 >= GRINDACE_TICKS_MIN_RADIUS) {
    // The tick ring reaches 2.5 pixels past the knob's radius, which needs 3 whole pixels.
    l -= 3;
    t -= 3;
    r += 3;
    b += 3;
  } else if (std::strcmp(c._design, "bias") == 0) {
    l -= 1;
    t -= 1;
    r += 1;
    b += 1;
  } else if (std::strcmp(c._design, "fader") == 0) {
    // Ticks beside the fader start 6 pixels outside the hit area, on the left and right only.
    l -= 6;
    r += 6;
  } else if (std::strcmp(c._design, "type") == 0) {
    l -= 2;
    t -= 2;
    // The well is 15 wider than the control but starts 2 to its left, so 13 remain on the right.
    r += 13;
    b += 2;
  }
  const int x = c._x + P::ORIGIN_X, y = c._y + P::ORIGIN_Y;
  return {x + l, y + t, x + r, y + b};
}

const Product& grindace_edition_1() { return GRINDACE_1; }

}  // namespace skingen
