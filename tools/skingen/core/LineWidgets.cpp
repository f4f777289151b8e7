#include "LineWidgets.h"

#include "LfoWaves.h"
#include "Painter.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace skingen {

namespace {
constexpr double PI = 3.14159265358979323846;
}  // namespace

bool paint_line_widget(Painter& p, const Job& job, const LineWidgetStyle& style) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  double level = job._nbr_frames > 1 ? double(job._frame) / double(job._nbr_frames - 1) : 0.0;
  const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
  if (design == "knob" || design == "knob_sweep") {
    // A steel cap with its pointer, turned by its frame: frame k of n is k / n of a turn
    // clockwise from the knobs' start at 0.625 of a turn, or, for a sweep, k / (n - 1) of the
    // three-quarter sweep.
    const double step = design == "knob" ? double(job._frame) / double(job._nbr_frames) : 0.75 * level;
    const double turn = 2 * PI * (0.625 - step);
    const double rad = 10.5;
    p.knob_cap(hx, hy, rad, 0.75 * PI, style._cap, false, 0);
    const double ca = std::cos(turn), sa = -std::sin(turn);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hx + ca * rad * 0.3, hy + sa * rad * 0.3);
    cairo_line_to(cr, hx + ca * (rad - 1.5), hy + sa * (rad - 1.5));
    cairo_set_line_width(cr, 3.0);
    p.colour(0x000000, 0.55);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    p.colour(r._colour);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else if (design == "toggle" || design == "toggle_lit_first") {
    // A small square lamp key: dark at frame 0, fully lit at the last (or the other way round).
    if (design == "toggle_lit_first") level = 1.0 - level;
    p.shadow(1, 1, w - 2, h - 2, 2, 1, 0.4);
    p.raised(1, 1, w - 3, h - 3, 2, 0x5A626E, 0x30353D);
    cairo_rectangle(cr, 3.5, h / 2 - 2, w - 8, 3);
    p.colour(shade(r._colour, 0.25 + 0.75 * level));
    cairo_fill(cr);
    if (level > 0) p.glow(w / 2 - 0.5, h / 2 - 0.5, 1, w / 2, r._colour, 0.45 * level);
  } else if (design == "lamp") {
    // Frame 0 is the dark lamp on its own small picture; frames 1 to 4 glow more and more.
    const double lit = job._row->_name[6] == '0' ? 0.0 : 0.25 + 0.75 * level;
    p.led(hx, hy, 3.5, r._colour, lit);
  } else if (design.rfind("mem:", 0) == 0) {
    // A round memory key with its number; the ring lights with the frame.
    const double cx = hx, cy = hy;
    p.shadow_circle(cx, cy + 0.5, 5.5, 1, 0.5);
    cairo_arc(cr, cx, cy, 5.8, 0, 2 * PI);
    p.colour(mix(0x2A2F36, r._colour, 0.15 + 0.6 * level));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 5.8, 0, 2 * PI);
    cairo_set_line_width(cr, 1.0);
    p.colour(shade(r._colour, 0.35 + 0.65 * level));
    cairo_stroke(cr);
    if (level > 0) p.glow(cx, cy, 2, 6.5, r._colour, 0.35 * level);
    p.text(design.c_str() + 4, cx, cy - 4.5, 7.5, level > 0.5 ? 0x1A1408 : 0xE8E6E0, 1);
  } else if (design == "spin_handle") {
    // The ribbed grip left of the spin's arrows, dragged up and down.
    const bool down = job._frame == 1;
    p.shadow(1, 1, w - 2, h - 2, 2, 1, 0.45);
    p.raised(0.5, 0.5, w - 1.5, h - 1.5, 2, down ? 0x30343A : 0x555C66, down ? 0x3C4047 : 0x2E3238);
    for (double y = 4.5; y < h - 4; y += 3) {
      cairo_move_to(cr, 2.5, y);
      cairo_line_to(cr, w - 3, y);
    }
    cairo_set_line_width(cr, 1);
    p.colour(down ? r._colour : 0x15181C, down ? 0.9 : 0.6);
    cairo_stroke(cr);
  } else if (design == "ends") {
    // The seat's two end marks, at the start and the end of the knobs' three-quarter sweep.
    for (double a : {0.625, -0.125}) {
      const double t = 2 * PI * a;
      cairo_move_to(cr, hx + 14 * std::cos(t), hy - 14 * std::sin(t));
      cairo_line_to(cr, hx + 17 * std::cos(t), hy - 17 * std::sin(t));
    }
    cairo_set_line_width(cr, 1.6);
    p.colour(r._colour, 0.9);
    cairo_stroke(cr);
  } else if (design == "wave") {
    const int j = job._frame;
    lfo_wave_icon(p, 0, 0, w, h, style._wave_order[j], true, r._colour);
  } else if (design == "waves") {
    for (int j = 0; j < 10; ++j) {
      lfo_wave_icon(p, style._cell_w * (j % 5), style._cell_h * (j / 5), style._icon_w, style._icon_h,
                    style._wave_order[j], false, r._colour);
    }
  } else if (design == "corner") {
    // A top-layer mark: a lit corner triangle over a control.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    p.colour(r._colour, 0.9);
    cairo_fill(cr);
  } else {
    return false;
  }
  return true;
}

}  // namespace skingen
