// The effects' LFO waveform icons, shared by the products whose waveform switches show them.

#include "LfoWaves.h"

#include <cairo.h>

#include <cmath>

namespace skingen {

namespace {
constexpr double PI = 3.14159265358979323846;
}  // namespace

// The waveform of LFO type w at phase t (0 to 1), -1 to 1; the noises as fixed random steps.
double lfo_wave(int w, double t) {
  static const double RND[8] = {0.6, -0.4, 0.9, -0.8, 0.1, 0.7, -0.6, -0.1};
  switch (w) {
    case 0: return std::sin(2 * PI * t);
    case 1: return std::fabs(4 * t - 2) - 1;
    case 2: return t < 0.5 ? 1 : -1;
    case 3: return 2 * t - 1;
    case 4: return -std::cos(PI * t);
    case 5: return 1 - 2 * t;
    case 6: return std::cos(PI * t);
    // Over one cycle t * 4 walks entries 0 to 3; t = 1 reads entry 4, so the trace ends on a fifth
    // level.
    case 7: return RND[int(t * 4) % 8];
    case 8: {
      const double x = t * 4;
      const int i = int(x);
      const double f = x - i;
      return RND[i % 8] * (1 - f) + RND[(i + 1) % 8] * f;
    }
    // Type 9, and a type outside 0 to 8, lands here: a sine under a slower cosine.
    default: return 0.8 * std::sin(2 * PI * t) * std::cos(5 * t);
  }
}

void lfo_wave_path(Painter& p, int type, double x0, double x1, double ym, double a) {
  cairo_t* cr = p.cr();
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0;
    // The wave is subtracted because cairo's y grows downwards; +1 lands at ym - a.
    const double px = x0 + (x1 - x0) * t, py = ym - a * lfo_wave(type, t);
    if (i == 0) {
      cairo_move_to(cr, px, py);
    } else if ((type == 2 || type == 7) && std::fabs(lfo_wave(type, t) - lfo_wave(type, (i - 1) / 40.0)) > 0.5) {
      // A jump over 0.5 is drawn as a hold at the old level up to the new x, then a vertical edge.
      // A plain line would slant it across one of the 40 steps.
      cairo_line_to(cr, px, ym - a * lfo_wave(type, (i - 1) / 40.0));
      cairo_line_to(cr, px, py);
    } else {
      cairo_line_to(cr, px, py);
    }
  }
}

void lfo_wave_icon(Painter& p, double x, double y, double w, double h, int type, bool lit, std::uint32_t accent) {
  cairo_t* cr = p.cr();
  p.rounded(x + 0.5, y + 0.5, w - 1, h - 1, 2);
  p.colour(lit ? 0x10262C : 0x151A20, 1.0);
  cairo_fill_preserve(cr);
  p.colour(lit ? accent : 0x3A4450, lit ? 0.9 : 1.0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The margins keep the trace off the frame: h = 16 gives a = 5, so it stays 3 units from the top
  // and bottom.
  const double x0 = x + 2.5, x1 = x + w - 2.5, ym = y + h / 2, a = h / 2 - 3;
  lfo_wave_path(p, type, x0, x1, ym, a);
  cairo_set_line_width(cr, 1.2);
  p.colour(lit ? mix(accent, 0xFFFFFF, 0.35) : 0x7D8894);
  cairo_stroke(cr);
}

}  // namespace skingen
