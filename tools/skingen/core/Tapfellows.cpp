// The Tapfellows skin: recipes for the 91 rows of the editor's picture list, its bitmap font and
// the backgrounds, drawn from the editor's position header. A dark green-grey panel in bands:
// the logo, tempo and presets on top, four tap plates with their colour stripes, the delay lines
// with their filter, drive and shelf blocks, and the parameter strip; copper knob caps on ticked
// seats, cream display wells under the dark texts.

#include "LfoWaves.h"
#include "Painter.h"
#include "Skin.h"

#include "tapfellows/gui/TapfellowsSkinPos.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace skingen {

namespace {

namespace S = tapfellows_skin;

constexpr double PI = 3.14159265358979323846;

// The header holds one ZW_PIC line per picture, and the macro turns each into a row of name and
// hot point. paint_picture reads that point back as _hot_x and _hot_y. ZW_PIC must be defined
// before the include and is undefined right after it, so the name does not leak further down.
const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/TapfellowsSkinPics.h"
#undef ZW_PIC
};

// The two panel colours are the ends of one gradient over the full window height, so a single
// background shows just its own slice of it.
constexpr std::uint32_t PANEL_TOP = 0x34403C;
constexpr std::uint32_t PANEL_BOTTOM = 0x222A28;
constexpr std::uint32_t PLATE_TOP = 0x2B3431;
constexpr std::uint32_t PLATE_BOTTOM = 0x1D2321;
constexpr std::uint32_t INK = 0xE2E4DA;
constexpr std::uint32_t INK_DIM = 0xA3ADA6;
constexpr std::uint32_t WELL = 0xD8CFAE; // under the dark texts
constexpr std::uint32_t COPPER = 0x9A6A48;
constexpr std::uint32_t TAP_RED = 0xE4574A;
constexpr std::uint32_t TAP_BLUE = 0x4C9BE8;
constexpr std::uint32_t TAP_GREEN = 0x56C46E;
constexpr std::uint32_t TAP_ORANGE = 0xF09A3A;
// Indexed by tap number, 0 to 3. The recipes of the kn_03 spots and fd_04 handles use the same
// four constants, in the order r, b, g, o, so changing one recolours the stripe on the tap plate
// together with its knob and fader.
constexpr std::uint32_t TAP_COLOURS[4] = {TAP_RED, TAP_BLUE, TAP_GREEN, TAP_ORANGE};
constexpr double LABEL = 7;

// The keys read as the filter-type parameter reads its values (Low-pass .. Band-pass).
const char* const FILT_NAMES[4] = {"LOW PASS", "HIGH PASS", "RESONATOR", "BAND PASS"};

// A row gives first and last picture name (null for a single picture), look, width, height, colour
// and a text whose meaning depends on the look. For Look::PRODUCT the text picks the branch in
// paint_picture, so a new word there needs a new branch. In the kn_01e row, four frames of
// 0.0078125 add up to 0.03125, one grip of the rim, so the last frame leads on to the first one
// grip further.
const Recipe RECIPES[] = {
  {"arw_bigsize", nullptr, Look::PRODUCT, 49, 49, AMBER, "drag"},
  {"arw_littlesize", nullptr, Look::PRODUCT, 25, 25, AMBER, "drag"},
  {"arw_middlesize", nullptr, Look::PRODUCT, 37, 37, AMBER, "drag"},
  {"bkg_top", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_TOP_H, 0, nullptr},
  {"bkg_delay1", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_DELAY_H, 0, nullptr},
  {"bkg_main", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_MAIN_H, 0, nullptr},
  {"bkg_delay2", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_DELAY_H, 0, nullptr},
  {"bkg_nodelay2", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_DELAY_H, 0, nullptr},
  // Four frames a 1/128 turn apart under a 32-grip rim: the knob turns by its frames between
  // the rotations.
  {"kn_01e_0", "kn_01e_3", Look::KNOB_CAP, S::KN_01_SIZE, S::KN_01_SIZE, COPPER, "0.0078125,0.03125"},
  {"kn_01e_p", nullptr, Look::KNOB_SCALE, 87, 85, INK_DIM, nullptr},
  {"kn_01e_spn", nullptr, Look::KNOB_SPOT, 10, 3, AMBER, nullptr},
  {"kn_01e_s", nullptr, Look::KNOB_SELECT, 95, 95, CYAN, nullptr},
  {"kn_02_0", "kn_02_7", Look::KNOB_CAP, S::KN_02_SIZE, S::KN_02_SIZE, COPPER, "0,0.142857"},
  {"kn_02_p", nullptr, Look::KNOB_SCALE, 47, 47, INK_DIM, nullptr},
  {"kn_02_spn", nullptr, Look::KNOB_SPOT, 5, 3, AMBER, nullptr},
  {"kn_02_s", nullptr, Look::KNOB_SELECT, 51, 51, CYAN, nullptr},
  {"kn_03r", nullptr, Look::KNOB_DOME, S::KN_03_SIZE, S::KN_03_SIZE, 0x7A3A34, nullptr},
  {"kn_03r_spn", nullptr, Look::KNOB_SPOT, 7, 7, TAP_RED, nullptr},
  {"kn_03b", nullptr, Look::KNOB_DOME, S::KN_03_SIZE, S::KN_03_SIZE, 0x34507A, nullptr},
  {"kn_03b_spn", nullptr, Look::KNOB_SPOT, 7, 7, TAP_BLUE, nullptr},
  {"kn_03g", nullptr, Look::KNOB_DOME, S::KN_03_SIZE, S::KN_03_SIZE, 0x346A40, nullptr},
  {"kn_03g_spn", nullptr, Look::KNOB_SPOT, 7, 7, TAP_GREEN, nullptr},
  {"kn_03o", nullptr, Look::KNOB_DOME, S::KN_03_SIZE, S::KN_03_SIZE, 0x7A5430, nullptr},
  {"kn_03o_spn", nullptr, Look::KNOB_SPOT, 7, 7, TAP_ORANGE, nullptr},
  {"kn_03_s", nullptr, Look::KNOB_SELECT, 27, 27, CYAN, nullptr},
  {"kn_04", nullptr, Look::KNOB_WHOLE, 33, 35, AMBER, nullptr},
  {"fd_01", nullptr, Look::FADER_WHEEL, 29, 17, AMBER, nullptr},
  {"fd_01_s_fdbk", nullptr, Look::FADER_GLOW, 9, 9, CYAN, nullptr},
  {"fd_02", nullptr, Look::FADER_HANDLE, 19, 49, AMBER, nullptr},
  {"fd_02_s", nullptr, Look::FADER_GLOW, 13, 9, CYAN, nullptr},
  {"fd_03", nullptr, Look::FADER_HANDLE, 9, 23, AMBER, nullptr},
  {"fd_03_s", nullptr, Look::FADER_GLOW, 9, 9, CYAN, nullptr},
  {"fd_04r", nullptr, Look::FADER_HANDLE, 13, 29, TAP_RED, nullptr},
  {"fd_04b", nullptr, Look::FADER_HANDLE, 13, 29, TAP_BLUE, nullptr},
  {"fd_04g", nullptr, Look::FADER_HANDLE, 13, 29, TAP_GREEN, nullptr},
  {"fd_04o", nullptr, Look::FADER_HANDLE, 13, 29, TAP_ORANGE, nullptr},
  {"fd_04_s", nullptr, Look::FADER_GLOW, 9, 11, CYAN, nullptr},
  {"fd_05", nullptr, Look::FADER_HANDLE, 19, 55, AMBER, nullptr},
  {"fd_05_s", nullptr, Look::FADER_GLOW, 19, 25, CYAN, nullptr},
  {"pb_01_0", "pb_01_1", Look::PRESET_KEY, 17, 17, EBONY, "1"},
  {"pb_02_0", "pb_02_1", Look::PRESET_KEY, 17, 17, EBONY, "2"},
  {"pb_03_0", "pb_03_1", Look::PRESET_KEY, 17, 17, EBONY, "3"},
  {"pb_04_0", "pb_04_1", Look::PRESET_KEY, 17, 17, EBONY, "4"},
  {"pb_05_0", "pb_05_1", Look::PRESET_KEY, 17, 17, EBONY, "5"},
  {"pb_06_0", "pb_06_1", Look::PRESET_KEY, 17, 17, EBONY, "6"},
  {"pb_07_0", "pb_07_1", Look::PRESET_KEY, 17, 17, EBONY, "7"},
  {"pb_08_0", "pb_08_1", Look::PRESET_KEY, 17, 17, EBONY, "8"},
  {"pb_09_0", "pb_09_1", Look::PUSH_BUTTON, S::BANK_BUTTON_W, S::BANK_BUTTON_H, AMBER, "LOAD"},
  {"pb_10_0", "pb_10_1", Look::PUSH_BUTTON, S::BANK_BUTTON_W, S::BANK_BUTTON_H, AMBER, "SAVE"},
  {"pb_54_0", "pb_54_1", Look::PUSH_BUTTON, S::SETUP_W, S::SETUP_H, AMBER, "SETUP"},
  {"sp_01_up_0", "sp_01_up_1", Look::SPIN, 19, 12, AMBER, nullptr},
  {"sp_01_hnd_0", "sp_01_hnd_1", Look::SPIN, 29, 23, AMBER, nullptr},
  {"sp_01_dwn_0", "sp_01_dwn_1", Look::SPIN, 19, 12, AMBER, nullptr},
  {"ff_01_0", "ff_01_1", Look::LIT_BUTTON, 23, 21, RED, nullptr},
  {"ff_02_0", "ff_02_1", Look::LIT_BUTTON, 37, 35, GREEN, nullptr},
  {"ff_03_0", "ff_03_1", Look::LIT_BUTTON, 21, 31, AMBER, nullptr},
  {"sw_01_0", nullptr, Look::PRODUCT, S::WAVE_CELL_W, S::WAVE_CELL_H, AMBER, "cell"},
  {"sw_02_0", "sw_02_3", Look::PRODUCT, S::FILT_CELL_W, S::FILT_CELL_H, AMBER, "filter"},
  {"sw_02_p", nullptr, Look::PRODUCT, S::FILT_TYPE_W, S::FILT_TYPE_H, AMBER, "filters"},
  {"tl_01_0", nullptr, Look::LED, 11, 11, RED, "1"},
  {"tl_01_1", nullptr, Look::LED, 11, 11, AMBER, "1"},
};

// The number of fonts is written as a plain 1 in TAPFELLOWS_1, unlike the counts of rows and
// recipes, so a second entry here needs that number raised too.
const FontRecipe FONTS[] = {
  {"font_02", "DejaVuSansCondensed-Bold.ttf", 10, 12},
};

// The type is the waveform's own number, not its place in the grid; paint_main translates the
// place through WAVE_ORDER. The inset goes down first because the curve is stroked on top of it.
void wave_icon(Painter& p, double x, double y, double w, double h, int type) {
  cairo_t* cr = p.cr();
  p.inset(x + 0.5, y + 0.5, w - 1, h - 1, 2, 0x151A19, 0.8);
  // The curve keeps 3 px from the sides and 2.5 px from top and bottom: a cell 20 high gives an
  // amplitude of 7.5 around its middle line.
  const double x0 = x + 3, x1 = x + w - 3, ym = y + h / 2, a = h / 2 - 2.5;
  lfo_wave_path(p, type, x0, x1, ym, a);
  cairo_set_line_width(cr, 1.1);
  p.colour(0x9FB8AE);
  cairo_stroke(cr);
}

// A filter-type key: dark when unlit, the accent with dark ink when lit.
void filter_face(Painter& p, double x, double y, double w, double h, const char* text, bool lit, std::uint32_t accent) {
  // The face is 1 px smaller than the key on each side, which leaves room for the shadow inside
  // the picture's edge.
  p.shadow(x + 1, y + 1, w - 2, h - 2, 3, 1, 0.4);
  if (lit) {
    p.gradient_box(x + 1, y + 1, w - 2, h - 2, 3, mix(accent, 0xFFFFFF, 0.3), shade(accent, 0.75));
    p.glow(x + w / 2, y + h / 2, 2, w / 2, 0xFFF4D8, 0.25);
  } else {
    p.raised(x + 1, y + 1, w - 2, h - 2, 3, 0x414A47, 0x262C2A);
  }
  // The top of the text is set from the height: a key 20 high puts it at y + 5. Lit and unlit
  // faces share this line, so the word does not jump when the key lights up.
  p.text(text, x + w / 2, y + (h - 8) / 2 - 1, 7, lit ? 0x1E1208 : INK_DIM, 1);
}

// Paints the pictures whose look is Look::PRODUCT, choosing the design by the recipe's text. A
// missing text becomes an empty string, since a std::string must not be built from null, and a
// text that matches no branch paints nothing.
void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  // The half pixel moves the hot point to the centre of its pixel. A hot point of 12, 12 gives
  // 12.5, 12.5, and the arrows of the "drag" design then sit on a radius of 10.
  const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
  if (design == "drag") {
    // Two arrow heads on the rim while the knob is dragged: turn either way.
    const double rad = std::min(hx, hy) - 2.5;
    // Angles are in turns, counter-clockwise from the right: 0.375 is the upper left of the rim,
    // 0.125 the upper right.
    for (double a : {0.375, 0.125}) {
      // The sine is negated because y grows downwards in cairo; without that both heads would land
      // on the lower half.
      const double t = 2 * PI * a, ca = std::cos(t), sa = -std::sin(t);
      const double px = hx + ca * rad, py = hy + sa * rad;
      const double tx = -sa, ty = ca;
      // The sign picks the direction along the tangent. The left head points clockwise and the
      // right one counter-clockwise, so both tips lean towards the top of the knob.
      const double dir = a > 0.25 ? 1 : -1;
      // The tip lies 4 px along the rim, and the base spans 3 px to either side of it along the
      // radius.
      cairo_move_to(cr, px + dir * tx * 4, py + dir * ty * 4);
      cairo_line_to(cr, px - ca * 3, py - sa * 3);
      cairo_line_to(cr, px + ca * 3, py + sa * 3);
      cairo_close_path(cr);
    }
    p.colour(0x000000, 0.5);
    cairo_set_line_width(cr, 1.5);
    // Keeps the path for the fill below, which covers the inner half of this 1.5 px line and
    // leaves about 0.75 px of dark edge outside the head.
    cairo_stroke_preserve(cr);
    p.colour(r._colour);
    cairo_fill(cr);
  } else if (design == "cell") {
    // The lit outline over the chosen waveform of the grid printed on the panel.
    p.rounded(0.5, 0.5, w - 1, h - 1, 2);
    // The shape is stroked and not filled, so apart from the faint glow the waveform printed on
    // the panel stays visible through it. The recipe takes its size from the same WAVE_CELL
    // constants as the printed icons.
    cairo_set_line_width(cr, 1.4);
    p.colour(r._colour, 0.95);
    cairo_stroke(cr);
    p.glow(w / 2, h / 2, 1, w / 2, r._colour, 0.25);
  } else if (design == "filter") {
    // The frame number indexes FILT_NAMES directly, so the recipe's run from sw_02_0 to sw_02_3
    // must match the four names and their order.
    filter_face(p, 0, 0, w, h, FILT_NAMES[job._frame], true, r._colour);
  } else if (design == "filters") {
    for (int k = 0; k < 4; ++k) {
      // The hot point of a lit key is its offset back to the picture's origin, so negating it
      // gives the key's corner: a hot point of (0, -20) puts the key at (0, 20).
      const double x = -S::FILT_TYPE_HOT[k].x, y = -S::FILT_TYPE_HOT[k].y;
      filter_face(p, x, y, S::FILT_CELL_W, S::FILT_CELL_H, FILT_NAMES[k], false, r._colour);
    }
  }
}

// The backgrounds: one panel for the whole window, each background picture its own band.
void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

// Starts at the left edge unless told otherwise, whereas label() centres by default; check the
// align argument when turning one into the other.
void title(Painter& p, const char* s, double x, double y, int align = 0) { p.label(s, x, y, 8, AMBER, align); }

void well(Painter& p, double x, double y, double w, double h) { p.inset(x, y, w, h, 2.5, WELL, 1.2); }

// The shadow has to come before the box, which covers its inner part. For the same reason callers
// draw a plate before anything that stands on it.
void plate(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 1, w - 2, h - 2, 5, 2, 0.45);
  p.gradient_box(x, y, w, h, 5, PLATE_TOP, PLATE_BOTTOM);
}

// The ticks reach 4 px beyond r, so a seat of radius 19 takes up 23 px around its centre. The
// label offsets in the callers are chosen by hand around that, and a larger r needs them moved.
void knob_seat(Painter& p, double x, double y, double r) {
  p.round_well(x + 0.5, y + 0.5, r);
  p.ticks_ring(x + 0.5, y + 0.5, r + 1, r + 4, 0.625, 11);
}

// A fader's slot along its handle's travel, with end ticks.
void slot(Painter& p, double x0, double y0, double x1, double y1) {
  // Works for horizontal and vertical slots, with the ends in either order. From (10, 20) to (110,
  // 20), w is 100 and h is raised to 4; the groove then runs from x 8 to 112 and y 18 to 22, as
  // just the direction of travel gets the extra 4 px.
  const double w = std::max(std::fabs(x1 - x0), 4.0), h = std::max(std::fabs(y1 - y0), 4.0);
  p.inset(std::min(x0, x1) - 2, std::min(y0, y1) - 2, w + (x0 == x1 ? 0 : 4), h + (y0 == y1 ? 0 : 4), 2, 0x0C0F0E);
}

// The box's x is taken as the centre of the text and its y as the top, both relative to the
// group's corner gx, gy. The height follows the box with 2 px spare above and below, but the width
// is the caller's choice.
void text_well(Painter& p, double gx, double gy, const S::Box& b, double w) {
  well(p, gx + b.x - w / 2, gy + b.y - 2, w, b.h + 4);
}

// Like the other band painters, it works in window coordinates; paint_background has already
// shifted the origin to the band.
void paint_top(Painter& p) {
  // Logo and setup.
  p.label("TAPFELLOWS", 16, 12, 22, IVORY, 0);
  p.label("STEREO TAP DELAY", 18, 42, 8, AMBER, 0);
  p.label("ZOLT WERKS", 290, 14, 8, INK_DIM, 1);
  // Tempo.
  const S::Group t = S::CG_TEMPO;
  cairo_rectangle(p.cr(), t.x, 6, 1, S::ROW_FIRST_H - 12);
  p.colour(0x000000, 0.35);
  cairo_fill(p.cr());
  title(p, "TEMPO", t.x + S::TEMPO_TB.x, t.y + 6, 1);
  text_well(p, t.x, t.y, S::TEMPO_TB, 58);
  label(p, "BPM", t.x + S::TEMPO_TB.x, t.y + S::TEMPO_TB.y + 16, 1, INK_DIM);
  label(p, "BEAT", t.x + S::TIME_DISPLAY_FF.x, t.y + S::TIME_DISPLAY_FF.y + 17, 1);
  // Presets.
  const S::Group pr = S::CG_PRESET;
  cairo_rectangle(p.cr(), pr.x, 6, 1, S::ROW_FIRST_H - 12);
  p.colour(0x000000, 0.35);
  cairo_fill(p.cr());
  title(p, "PRESETS", pr.x + 8, pr.y + 3);
  label(p, "STORE", pr.x + S::PRESET_STORE.x, pr.y + 3);
  // The fader position is one end of the travel and PRESET_FADER_AMP its length, so half of it
  // centres the label below.
  slot(p, pr.x + S::PRESET_FADER.x, pr.y + S::PRESET_FADER.y, pr.x + S::PRESET_FADER.x + S::PRESET_FADER_AMP,
       pr.y + S::PRESET_FADER.y);
  label(p, "FADE TIME", pr.x + S::PRESET_FADER.x + S::PRESET_FADER_AMP / 2, pr.y + S::PRESET_FADER.y + 13);
  text_well(p, pr.x, pr.y, S::PRESET_FADE_TB, 26);
  label(p, "SEC", pr.x + S::PRESET_FADE_TB.x, pr.y + S::PRESET_FADE_TB.y + 16, 1, INK_DIM);
  // The miscellaneous tap group.
  const S::Group m = S::CG_MISC_TAP;
  plate(p, m.x + 3, m.y + 2, m.w - 6, m.h - 4);
  knob_seat(p, m.x + S::PREDLY_KNOB.x, m.y + S::PREDLY_KNOB.y, 19);
  label(p, "DRY LEVEL", m.x + S::PREDLY_KNOB.x, m.y + 6);
  label(p, "SUSTAIN", m.x + S::SUST_LOOP_FF.x, m.y + 32);
  // The taps.
  for (int k = 0; k < 4; ++k) {
    // The four taps share one layout; tap_group moves it, and k also picks the stripe colour and
    // the printed number, which counts from 1.
    const S::Group g = S::tap_group(k);
    plate(p, g.x + 3, g.y + 2, g.w - 6, g.h - 4);
    cairo_rectangle(p.cr(), g.x + 8, g.y + 6, 3, g.h - 12);
    p.colour(TAP_COLOURS[k], 0.9);
    cairo_fill(p.cr());
    char name[16];
    std::snprintf(name, sizeof name, "TAP %d", k + 1);
    title(p, name, g.x + 16, g.y + 6);
    label(p, "TIME", g.x + S::TAP_TIME.x - 10, g.y + S::TAP_TIME.y + 8, 2);
    slot(p, g.x + S::TAP_TIME.x, g.y + S::TAP_TIME.y, g.x + S::TAP_TIME.x + S::TAP_TIME_AMP, g.y + S::TAP_TIME.y);
    knob_seat(p, g.x + S::TAP_LEVEL.x, g.y + S::TAP_LEVEL.y, 11.5);
    knob_seat(p, g.x + S::TAP_PAN.x, g.y + S::TAP_PAN.y, 11.5);
    label(p, "LEVEL", g.x + S::TAP_LEVEL.x, g.y + S::TAP_LEVEL.y - 26);
    label(p, "PAN", g.x + S::TAP_PAN.x, g.y + S::TAP_PAN.y - 26);
  }
}

void paint_line(Painter& p, int l) {
  const S::Group g = S::line_group(l);
  const double x = g.x, y = g.y;
  plate(p, x + 3, y + 3, g.w - 6, g.h - 6);
  char name[32];
  std::snprintf(name, sizeof name, "DELAY LINE %d", l + 1);
  title(p, name, x + 160, y + 10);
  // Time.
  label(p, "TIME", x + S::LINE_TIME.x - 14, y + S::LINE_TIME.y - 4, 2);
  slot(p, x + S::LINE_TIME.x, y + S::LINE_TIME.y, x + S::LINE_TIME.x + S::LINE_TIME_AMP, y + S::LINE_TIME.y);
  // Filter block: type keys, cutoff, resonance and Q.
  title(p, "FILTER", x + S::LINE_FILT_TYPE.x + S::FILT_TYPE_W / 2, y + S::LINE_FILT_TYPE.y - 12, 1);
  // These three positions are asked for per line, while the other controls use the same offsets in
  // both. Their labels are placed from the results and so follow the knobs.
  const S::Pt cut = S::line_cutoff(l), reso = S::line_reso(l), q = S::line_q(l);
  for (const S::Pt& k : {cut, reso, q}) knob_seat(p, x + k.x, y + k.y, 34);
  // With a seat radius of 34 the ticks end at 38, so 46 leaves 8 px before the text. RESO starts
  // there on the right; Q and CUTOFF are right-aligned and end there on the left.
  label(p, "RESO", x + reso.x + 46, y + reso.y - 4, 0);
  label(p, "Q", x + q.x - 46, y + q.y - 4, 2);
  label(p, "CUTOFF", x + cut.x - 46, y + cut.y - 4, 2);
  // Level, pan and feedback.
  for (const S::Pt& k : {S::LINE_LEVEL, S::LINE_PAN, S::LINE_DIST_LVL, S::LINE_HS_CUTOFF, S::LINE_HS_LEVEL}) {
    knob_seat(p, x + k.x, y + k.y, 19);
  }
  label(p, "LEVEL", x + S::LINE_LEVEL.x, y + S::LINE_LEVEL.y - 33);
  label(p, "PAN", x + S::LINE_PAN.x, y + S::LINE_PAN.y - 33);
  label(p, "FEEDBACK", x + S::LINE_FDBK.x, y + S::LINE_FDBK.y - 22);
  slot(p, x + S::LINE_FDBK.x, y + S::LINE_FDBK.y, x + S::LINE_FDBK.x, y + S::LINE_FDBK.y + S::LINE_FDBK_AMP);
  // Drive.
  label(p, "DRIVE", x + S::LINE_DIST_LVL.x, y + S::LINE_DIST_LVL.y - 33);
  slot(p, x + S::LINE_DIST_TYPE.x, y + S::LINE_DIST_TYPE.y + S::LINE_DIST_TYPE_AMP, x + S::LINE_DIST_TYPE.x,
       y + S::LINE_DIST_TYPE.y);
  // Each type name stands beside one end of the slot, raised 4 px so that the 7 px text sits about
  // level with that end.
  label(p, "OVERDRIVE", x + S::LINE_DIST_TYPE.x + 18, y + S::LINE_DIST_TYPE.y + S::LINE_DIST_TYPE_AMP - 4, 0, INK_DIM);
  label(p, "PUNCHER", x + S::LINE_DIST_TYPE.x + 18, y + S::LINE_DIST_TYPE.y - 4, 0, INK_DIM);
  // High shelf.
  title(p, "HIGH SHELF", x + (S::LINE_HS_CUTOFF.x + S::LINE_HS_LEVEL.x) / 2, y + S::LINE_HS_CUTOFF.y - 46, 1);
  label(p, "FREQ", x + S::LINE_HS_CUTOFF.x, y + S::LINE_HS_CUTOFF.y - 33);
  label(p, "GAIN", x + S::LINE_HS_LEVEL.x, y + S::LINE_HS_LEVEL.y - 33);
}

void paint_main(Painter& p) {
  const S::Group d = S::CG_DELAY_2;
  plate(p, d.x + 3, d.y + 3, d.w - 6, d.h - 6);
  label(p, "TWO", d.x + 36, d.y + S::DUAL_DELAY_FF.y - 12);
  label(p, "LINES", d.x + 36, d.y + S::DUAL_DELAY_FF.y - 2);
  // The selected parameter: name, value, unit.
  const S::Group v = S::CG_VALUE;
  plate(p, v.x + 3, v.y + 3, v.w - 6, v.h - 6);
  title(p, "PARAMETER", v.x + S::NAME_TB.x, v.y + 9, 1);
  // One well covers all three texts: three lines of 16 px less 2, which is 46 px.
  well(p, v.x + 9, v.y + S::NAME_TB.y - 3, 90, 3 * 16 - 2);
  // The LFO of the selected parameter, with the waveform grid the switch lights.
  const S::Group l = S::CG_LFO;
  plate(p, l.x + 3, l.y + 3, l.w - 6, l.h - 6);
  title(p, "LFO", l.x + 12, l.y + 9);
  label(p, "PERIOD", l.x + S::PERIOD_TB.x, l.y + S::PERIOD_TB.y - 11);
  label(p, "DEPTH", l.x + S::DEPTH_TB.x, l.y + S::DEPTH_TB.y - 11);
  text_well(p, l.x, l.y, S::PERIOD_TB, 60);
  text_well(p, l.x, l.y, S::DEPTH_TB, 60);
  knob_seat(p, l.x + S::PERIOD_KNOB.x, l.y + S::PERIOD_KNOB.y, 15);
  knob_seat(p, l.x + S::DEPTH_KNOB.x, l.y + S::DEPTH_KNOB.y, 15);
  label(p, "WAVEFORM", l.x + S::WAVEFORM_SW.x + 71, l.y + S::WAVEFORM_SW.y - 11);
  for (int k = 0; k < 10; ++k) {
    // Two rows of five: k = 7 falls in column 2 of row 1 and shows waveform WAVE_ORDER[7]. These
    // cells must stay in step with the "cell" picture that is laid over them.
    wave_icon(p, l.x + S::WAVEFORM_SW.x + S::wave_cell_x(k % 5), l.y + S::WAVEFORM_SW.y + S::WAVE_CELL_DY * (k / 5),
              S::WAVE_CELL_W, S::WAVE_CELL_H, S::WAVE_ORDER[k]);
  }
  // Feedback separation.
  const S::Group f = S::CG_FDBK_SEP;
  plate(p, f.x + 3, f.y + 3, f.w - 6, f.h - 6);
  title(p, "FDBK SEPARATION", f.x + f.w / 2, f.y + 9, 1);
  slot(p, f.x + S::FDBK_SEP_FADER.x, f.y + S::FDBK_SEP_FADER.y, f.x + S::FDBK_SEP_FADER.x + S::FDBK_SEP_AMP,
       f.y + S::FDBK_SEP_FADER.y);
  label(p, "MONO", f.x + S::FDBK_SEP_FADER.x, f.y + S::FDBK_SEP_FADER.y + 26, 1, INK_DIM);
  label(p, "WIDE", f.x + S::FDBK_SEP_FADER.x + S::FDBK_SEP_AMP, f.y + S::FDBK_SEP_FADER.y + 26, 1, INK_DIM);
}

// Fills the place of the second line, so it uses line_group(1) and its picture shares the offset
// Y_DELAY2 with bkg_delay2.
void paint_no_line(Painter& p) {
  const S::Group g = S::line_group(1);
  p.inset(g.x + 6, g.y + 6, g.w - 12, g.h - 12, 6, 0x1A201E, 1.0);
  p.label("SECOND DELAY LINE OFF", g.x + g.w / 2, g.y + g.h / 2 - 12, 10, INK_DIM, 1);
  p.label("SWITCH ON TWO LINES TO SHOW IT", g.x + g.w / 2, g.y + g.h / 2 + 6, 7, INK_DIM, 1);
}

// Paints one band as a cut-out of the whole window: the name gives the band's top edge, and moving
// the origin up by it brings that part into the picture. An unlisted name keeps offset 0 and gets
// bare panel with grain but no controls.
void paint_background(Painter& p, const char* name) {
  struct Item {
    const char* name;
    int y;
  };
  static const Item ITEMS[] = {{"bkg_top", 0}, {"bkg_delay1", S::Y_DELAY1}, {"bkg_main", S::Y_MAIN},
                               {"bkg_delay2", S::Y_DELAY2}, {"bkg_nodelay2", S::Y_DELAY2}};
  int y0 = 0;
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) == 0) y0 = i.y;
  }
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, 0, -y0);
  // Drawn at full window size so that the gradient runs on from one band to the next; using the
  // picture's own height would restart it at each seam.
  p.metal(0, 0, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, 0.0);
  // The shift is undone because the grain is laid in the picture's own coordinates. The second
  // translate below also starts from the unshifted origin; otherwise the offset would count twice.
  cairo_restore(cr);
  // Comes before the band's painter, so the grain lies on the metal and not over plates and
  // lettering.
  p.grain(0, 0, p.width(), p.height(), 4.0);
  cairo_save(cr);
  cairo_translate(cr, 0, -y0);
  if (std::strcmp(name, "bkg_top") == 0) paint_top(p);
  if (std::strcmp(name, "bkg_delay1") == 0) paint_line(p, 0);
  if (std::strcmp(name, "bkg_main") == 0) paint_main(p);
  if (std::strcmp(name, "bkg_delay2") == 0) paint_line(p, 1);
  if (std::strcmp(name, "bkg_nodelay2") == 0) paint_no_line(p);
  cairo_restore(cr);
}

// Ties the tables and the two painters together. The counts of rows and recipes follow from the
// arrays, so entries can be added there without a change here.
const Product TAPFELLOWS_1 = {
  "tapfellows",
  1,
  ROWS,
  int(sizeof ROWS / sizeof ROWS[0]),
  RECIPES,
  int(sizeof RECIPES / sizeof RECIPES[0]),
  FONTS,
  1,
  &paint_background,
  &paint_picture,
};

}  // namespace

// The product has static storage, so the reference stays valid for as long as the program runs.
// The tables and painters are local to this file and are reached from outside through this
// function.
const Product& tapfellows_edition_1() { return TAPFELLOWS_1; }

}  // namespace skingen
