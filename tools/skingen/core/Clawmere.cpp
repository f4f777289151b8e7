// The Clawmere skin: recipes for the 144 rows of the editor's picture list, its bitmap font and
// the four backgrounds, drawn from the editor's position header. A warm rust-brown panel with a
// dark plate per band; dark knob caps with orange pointers, band lamps in the band's colour, a
// pale display for the selected parameter.

#include "Painter.h"
#include "Skin.h"

#include "clawmere/gui/ClawmereSkinPos.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace skingen {

namespace {

namespace S = clawmere_skin;

constexpr double PI = 3.14159265358979323846;

const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "clawmere/gui/ClawmereSkinPics.h"
#undef ZW_PIC
};

constexpr std::uint32_t PANEL_TOP = 0x4A3428;
constexpr std::uint32_t PANEL_BOTTOM = 0x2A1D17;
constexpr std::uint32_t PLATE_TOP = 0x30241E;
constexpr std::uint32_t PLATE_BOTTOM = 0x1E1612;
constexpr std::uint32_t ORANGE = 0xFF7A2E;
constexpr std::uint32_t INK = 0xF0E6D8;
constexpr std::uint32_t INK_DIM = 0xB8A898;
constexpr std::uint32_t CAP = 0x3E3A38;
constexpr std::uint32_t LCD = 0xE8D8B0;
// One colour per band, band 0 first.
constexpr std::uint32_t BAND[4] = {0xFF5A3C, 0xFFB43C, 0x8AE05A, 0x4CC8FF};
constexpr double LABEL = 7;

// Recipe texts of the look PRODUCT name the design the product painter draws.
const Recipe RECIPES[] = {
  {"bkg_22_edit", nullptr, Look::BACKGROUND, S::EDIT.w, S::EDIT.h, 0, nullptr},
  {"bkg_22_main", nullptr, Look::BACKGROUND, S::MAIN.w, S::MAIN.h, 0, nullptr},
  {"bkg_22_preset", nullptr, Look::BACKGROUND, S::PRESETS.w, S::PRESETS.h, 0, nullptr},
  {"bkg_22_setup", nullptr, Look::BACKGROUND, S::SETUP.w, S::SETUP.h, 0, nullptr},
  // The covers of bands 2 to 4 while the splits leave them unused.
  {"pl_off_1", nullptr, Look::PRODUCT, S::BAND_OFF[1].w, S::BAND_OFF[1].h, 0, "off1"},
  {"pl_off_2", nullptr, Look::PRODUCT, S::BAND_OFF[2].w, S::BAND_OFF[2].h, 0, "off2"},
  {"pl_off_3", nullptr, Look::PRODUCT, S::BAND_OFF[3].w, S::BAND_OFF[3].h, 0, "off3"},
  // Stereo boost and oversampling: four frames from off to lit, the last two larger.
  {"ff_13_0", "ff_13_1", Look::LED, 27, 27, ORANGE, nullptr},
  {"ff_13_2", "ff_13_3", Look::LED, 33, 33, ORANGE, "0.6"},
  {"ff_14_0_hq", "ff_14_1_hq", Look::LED, 27, 27, AMBER, nullptr},
  {"ff_14_2_hq", "ff_14_3_hq", Look::LED, 33, 33, AMBER, "0.6"},
  // Solo: a small dark lamp, then the lit one.
  {"ff_15_0", nullptr, Look::LED, 7, 9, GREEN, "0"},
  {"ff_15_1", "ff_15_2", Look::LED, 25, 25, GREEN, "0.5"},
  {"kn_14", nullptr, Look::KNOB_WHOLE, 39, 39, CAP, nullptr},
  {"kn_14_p", nullptr, Look::KNOB_SCALE, 53, 48, INK_DIM, nullptr},
  {"kn_14_s", nullptr, Look::KNOB_SELECT, 39, 35, BAND[0], nullptr},
  {"kn_15", nullptr, Look::KNOB_WHOLE, 39, 39, CAP, nullptr},
  {"kn_15_p", nullptr, Look::KNOB_SCALE, 53, 48, INK_DIM, nullptr},
  {"kn_15_s", nullptr, Look::KNOB_SELECT, 39, 35, BAND[1], nullptr},
  {"kn_16", nullptr, Look::KNOB_WHOLE, 39, 39, CAP, nullptr},
  {"kn_16_p", nullptr, Look::KNOB_SCALE, 53, 48, INK_DIM, nullptr},
  {"kn_16_s", nullptr, Look::KNOB_SELECT, 39, 35, BAND[2], nullptr},
  {"kn_17", nullptr, Look::KNOB_WHOLE, 39, 39, CAP, nullptr},
  {"kn_17_s", nullptr, Look::KNOB_SELECT, 39, 37, BAND[3], nullptr},
  {"kn_18", nullptr, Look::KNOB_WHOLE, 43, 43, CAP, nullptr},
  {"kn_18_p", nullptr, Look::KNOB_SCALE, 57, 53, INK_DIM, nullptr},
  {"kn_18_s", nullptr, Look::KNOB_SELECT, 45, 43, BAND[0], nullptr},
  {"kn_19", nullptr, Look::KNOB_WHOLE, 43, 43, CAP, nullptr},
  {"kn_19_p", nullptr, Look::KNOB_SCALE, 57, 53, INK_DIM, nullptr},
  {"kn_19_s", nullptr, Look::KNOB_SELECT, 45, 43, BAND[1], nullptr},
  {"kn_20", nullptr, Look::KNOB_WHOLE, 43, 43, CAP, nullptr},
  {"kn_20_p", nullptr, Look::KNOB_SCALE, 57, 53, INK_DIM, nullptr},
  {"kn_20_s", nullptr, Look::KNOB_SELECT, 45, 43, BAND[2], nullptr},
  {"kn_21", nullptr, Look::KNOB_WHOLE, 45, 45, CAP, nullptr},
  {"kn_21_s", nullptr, Look::KNOB_SELECT, 45, 43, BAND[3], nullptr},
  {"kn_22", nullptr, Look::KNOB_WHOLE, 27, 27, CAP, nullptr},
  {"kn_22_s", nullptr, Look::KNOB_SELECT, 29, 27, ORANGE, nullptr},
  {"kn_23", nullptr, Look::KNOB_WHOLE, 35, 35, CAP, nullptr},
  {"kn_23_s", nullptr, Look::KNOB_SELECT, 35, 33, ORANGE, nullptr},
  {"kn_24", nullptr, Look::KNOB_WHOLE, 35, 35, CAP, nullptr},
  {"kn_24_s", nullptr, Look::KNOB_SELECT, 35, 33, ORANGE, nullptr},
  // The twelve-frame knobs: a knurled cap whose grips turn with the frame, a lit spot riding
  // on it at radius 8.
  {"kn_25_p", nullptr, Look::KNOB_SCALE, 27, 27, INK_DIM, nullptr},
  {"kn_25_11", "kn_25_00", Look::KNOB_CAP, 23, 23, CAP, "0,-0.0833333"},
  {"kn_25_s", nullptr, Look::KNOB_SELECT, 29, 29, ORANGE, nullptr},
  {"kn_25_spn", nullptr, Look::KNOB_SPOT, 3, 3, ORANGE, nullptr},
  {"kn_13_p", nullptr, Look::KNOB_SCALE, 27, 27, INK_DIM, nullptr},
  {"kn_13_11", "kn_13_00", Look::KNOB_CAP, 27, 27, CAP, "0,-0.0833333,10.5"},
  {"kn_13_s", nullptr, Look::KNOB_SELECT, 29, 29, INK, nullptr},
  {"kn_13_spn", nullptr, Look::KNOB_SPOT, 3, 3, INK, nullptr},
  // The distortion-type spin: arrows above and below, the type's curve in the middle.
  {"sp_04_dwn_1", "sp_04_dwn_0", Look::SPIN, 19, 6, ORANGE, nullptr},
  {"sp_04_up_0", "sp_04_up_1", Look::SPIN, 19, 6, ORANGE, nullptr},
  {"sp_04_hnd_00", "sp_04_hnd_11", Look::PRODUCT, 19, 15, ORANGE, "curve"},
  {"sp_04_p", nullptr, Look::KNOB_SELECT, 35, 33, ORANGE, nullptr},
  {"fd_08_p", nullptr, Look::PRODUCT, 13, 52, INK_DIM, "band scale"},
  {"fd_08_s", nullptr, Look::FADER_SELECT, 13, 9, ORANGE, nullptr},
  {"fd_08", nullptr, Look::FADER_WHEEL, 13, 7, ORANGE, nullptr},
  {"fd_10", nullptr, Look::FADER_WHEEL, 13, 5, ORANGE, nullptr},
  {"fd_10_s", nullptr, Look::FADER_SELECT, 13, 11, ORANGE, nullptr},
  {"fd_11", nullptr, Look::FADER_HANDLE, 9, 17, ORANGE, nullptr},
  {"pb_51_0", "pb_51_1", Look::PUSH_BUTTON, 20, 14, ORANGE, nullptr},
  // The band pictogram: a sine under the character, sparks under the amount, a glow under the
  // intensity.
  {"pl_01_0", nullptr, Look::PRODUCT, 47, 51, ORANGE, "sine"},
  {"pl_01_1", nullptr, Look::PRODUCT, 39, 31, ORANGE, "sparks"},
  {"pl_01_2", nullptr, Look::PRODUCT, 39, 49, ORANGE, "glow"},
  {"vr_01", nullptr, Look::RAIL, 7, S::METER_H, 0, nullptr},
  {"pb_41_0", "pb_41_3", Look::PRESET_KEY, 14, 16, EBONY, "1"},
  {"pb_42_0", "pb_42_3", Look::PRESET_KEY, 14, 16, EBONY, "2"},
  {"pb_43_0", "pb_43_3", Look::PRESET_KEY, 14, 16, EBONY, "3"},
  {"pb_44_0", "pb_44_3", Look::PRESET_KEY, 14, 16, EBONY, "4"},
  {"pb_45_0", "pb_45_3", Look::PRESET_KEY, 14, 16, EBONY, "5"},
  {"pb_46_0", "pb_46_3", Look::PRESET_KEY, 14, 16, EBONY, "6"},
  {"pb_47_0", "pb_47_3", Look::PRESET_KEY, 14, 16, EBONY, "7"},
  {"pb_48_0", "pb_48_3", Look::PRESET_KEY, 14, 16, EBONY, "8"},
  {"pb_49_0", "pb_49_1", Look::PUSH_BUTTON, S::LOAD_W + 1, S::BANK_H + 1, ORANGE, "LOAD BANK"},
  {"pb_50_0", "pb_50_1", Look::PUSH_BUTTON, S::SAVE_W + 1, S::BANK_H + 1, ORANGE, "SAVE BANK"},
  {"ff_12_1", "ff_12_0", Look::LIT_BUTTON, 21, 21, ORANGE, nullptr},
  {"pb_52_0", "pb_52_1", Look::PUSH_BUTTON, S::SETUP_W + 1, S::SETUP_H + 1, ORANGE, "SETUP"},
  {"tl_01_0", "tl_01_1", Look::OVERLAY_DOT, 11, 11, CYAN, nullptr},
};

const FontRecipe FONTS[] = {
  {"font_02", "DejaVuSansCondensed-Bold.ttf", 10, 12},
};

// The curve of hand picture h: a soft curve for the low numbers, harder and folded for the
// higher ones.
double hand_curve(int h, double x) {
  const double drive = 1.0 + 0.9 * h;
  if (h < 6) return std::tanh(drive * x) / std::tanh(drive);
  const double y = std::sin(0.5 * PI * x * (1.0 + 0.35 * (h - 5)));
  return h % 2 == 0 ? y : std::copysign(std::pow(std::fabs(y), 0.5), y);
}

void paint_band_off(Painter& p, int band);

void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  if (design.rfind("off", 0) == 0) {
    paint_band_off(p, design[3] - '0');
    return;
  }
  if (design == "curve") {
    // A small dark screen with the type's transfer curve.
    p.inset(0.5, 0.5, w - 1, h - 1, 2, 0x140E0B, 1.0);
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i <= 24; ++i) {
      const double x = -1.0 + 2.0 * i / 24.0;
      const double px = 2.5 + (w - 5) * (x + 1) / 2, py = h / 2 - (h / 2 - 2.5) * hand_curve(job._frame, x);
      if (i == 0) cairo_move_to(cr, px, py);
      else cairo_line_to(cr, px, py);
    }
    p.colour(r._colour);
    cairo_stroke(cr);
  } else if (design == "band scale") {
    // Ticks left of the band fader's slot over its travel.
    for (int i = 0; i <= 4; ++i) {
      const double y = std::round(3 + S::BAND_TRAVEL * i / 4.0) + 0.5;
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, i % 2 == 0 ? 4 : 3, y);
      cairo_move_to(cr, w - (i % 2 == 0 ? 4 : 3), y);
      cairo_line_to(cr, w, y);
    }
    cairo_set_line_width(cr, 1);
    p.colour(r._colour, 0.9);
    cairo_stroke(cr);
  } else if (design == "sine") {
    const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
    cairo_set_line_width(cr, 2.0);
    for (int i = 0; i <= 40; ++i) {
      const double x = hx - 20 + i, y = hy - 12 * std::sin(2 * PI * i / 40.0);
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    p.colour(INK, 0.85);
    cairo_stroke(cr);
  } else if (design == "sparks") {
    // A clipped wave: flat tops where the sine was cut.
    const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i <= 36; ++i) {
      const double x = hx - 18 + i;
      const double s = std::clamp(1.8 * std::sin(2 * PI * i / 36.0), -1.0, 1.0);
      const double y = hy - 11 * s;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    p.colour(r._colour);
    cairo_stroke(cr);
  } else if (design == "glow") {
    const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
    p.glow(hx, hy - 2, 2, std::min(w, h) / 2 - 1, r._colour, 0.55);
  }
}

void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

void title(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = ORANGE) {
  p.label(s, x, y, 8, ink, align);
}

void well(Painter& p, double x, double y, double w, double h, std::uint32_t fill) { p.inset(x, y, w, h, 2.5, fill, 1.2); }

void plate(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 1, w, h, 5, 2, 0.45);
  p.gradient_box(x, y, w, h, 5, PLATE_TOP, PLATE_BOTTOM);
}

void paint_presets(Painter& p) {
  title(p, "PRESETS", 8, 4, 0);
  label(p, "FADE", S::PRESET_FADE.x, S::PRESET_FADE.y - 19, 0, INK_DIM);
  p.inset(S::PRESET_FADE.x - 2, S::PRESET_FADE.y - 2, S::PRESET_FADE_TRAVEL + 12, 4, 1.5, 0x0E0A08);
  well(p, S::PRESET_FADE_TB.x - 10, S::PRESET_FADE_TB.y - 1, 20, 15, LCD);
  label(p, "S", S::PRESET_FADE_TB.x + 13, S::PRESET_FADE_TB.y + 3, 0, INK_DIM);
  label(p, "STORE", S::PRESET_STORE.x + 23, S::PRESET_STORE.y + 6, 0, INK_DIM);
}

void paint_edit(Painter& p) {
  const double x = S::EDIT.x;
  title(p, "CLAWMERE", x + S::EDIT.w / 2.0, 4);
  well(p, x + S::EDIT_VAL_TB.x - S::EDIT_VAL_W / 2 - 2, S::EDIT_VAL_TB.y - 2, S::EDIT_VAL_W + S::EDIT_UNIT_W + 6,
       S::EDIT_TB_H + 3, 0x1A0E0A);
  well(p, x + S::EDIT_NAME_TB.x - S::EDIT_NAME_W / 2 - 2, S::EDIT_NAME_TB.y - 1, S::EDIT_NAME_W + 4, S::EDIT_TB_H + 3,
       0x1A0E0A);
}

void paint_setup(Painter& p) {
  const double x = S::SETUP.x;
  p.label("ZOLT WERKS", x + 10, 8, 8, INK_DIM, 0);
  p.label("FOUR-BAND DISTORTION", x + 10, 22, 7, ORANGE, 0);
}

struct Lab {
  const char* text;
  int x, y, align;
};

// off_band: the band (1 to 3) drawn as the splits leave it unused: its title and the reason in
// place of its slots and labels; -1 for none.
void paint_main(Painter& p, int off_band) {
  const double y0 = S::MAIN.y;
  // The global controls on the left and the four bands' staggered columns on one plate.
  plate(p, 4, y0 + 4, S::MAIN.w - 8, S::MAIN.h - 8);
  // Slots of the faders, wells of the meters, seats of the knobs.
  auto slot = [&](S::Pt at, int travel) { p.inset(at.x - 2, y0 + at.y - 3, 5, travel + 6, 2, 0x0E0A08, 1.2); };
  slot(S::MASTER_VOL, S::MASTER_TRAVEL);
  for (int b = 0; b < S::NBR_BANDS; ++b) {
    if (b == off_band) continue;
    slot(S::VOLUME[b], S::BAND_TRAVEL);
    const S::Pt m = S::METER[b];
    p.inset(m.x - 5, y0 + m.y - S::METER_H - 1, 11, S::METER_H + 3, 2, 0x0E0A08, 1.2);
  }
  for (S::Pt k : {S::TONE_FREQ, S::TONE_SHAPE}) p.round_well(k.x + 0.5, y0 + k.y + 0.5, 17.5);
  p.round_well(S::FDBK_AMNT.x + 0.5, y0 + S::FDBK_AMNT.y + 0.5, 17.5);
  p.round_well(S::FDBK_FREQ.x + 0.5, y0 + S::FDBK_FREQ.y + 0.5, 13.5);
  // Labels, in master-group coordinates.
  static const Lab LABS[] = {
    {"PHASE", 35, 37, 1},      {"OVERSAMPLE", 84, 37, 1},  {"BOOST", 56, 78, 1},     {"MASTER", 23, 142, 1},
    {"TONE FREQ", 58, 145, 1}, {"TONE SHAPE", 51, 244, 1}, {"FEEDBACK", 67, 259, 1}, {"FB FREQ", 106, 321, 1},
    {"SPLIT 1", 152, 65, 1},   {"SPLIT 2", 276, 42, 1},    {"SPLIT 3", 398, 44, 1},
  };
  for (const Lab& l : LABS) label(p, l.text, l.x, y0 + l.y, l.align);
  for (int b = 0; b < S::NBR_BANDS; ++b) {
    const std::string n = "BAND " + std::to_string(b + 1);
    title(p, n.c_str(), S::PICTO[b].x, y0 + S::PICTO[b].y - 36, 1, BAND[b]);
    if (b == off_band) {
      // Band b is used once split b is below its top.
      const std::string why = "LOWER SPLIT " + std::to_string(b);
      label(p, "OFF", S::PICTO[b].x, y0 + S::PICTO[b].y - 8, 1);
      label(p, why.c_str(), S::PICTO[b].x, y0 + S::PICTO[b].y + 3, 1, INK_DIM);
      continue;
    }
    const S::Pt c = S::CHARACTER[b], i = S::INTENSITY[b], a = S::DIST_AMNT[b], t = S::DIST_TYPE[b];
    const S::Pt v = S::VOLUME[b], s = S::SOLO[b];
    label(p, "CHARACTER", c.x, y0 + c.y - 33, 1);
    label(p, "INTENSITY", i.x - 22, y0 + i.y - 4, 2);
    label(p, "TYPE", t.x - 12, y0 + t.y - 4, 2);
    label(p, "AMOUNT", a.x - 15, y0 + a.y - 4, 2);
    label(p, "SOLO", s.x - 14, y0 + s.y - 4, 2);
    label(p, "VOL", v.x, y0 + v.y - 16, 1, INK_DIM);
  }
}

void paint_area(Painter& p, const char* name, int off_band) {
  struct Item {
    const char* name;
    S::Area at;
  };
  static const Item ITEMS[] = {{"bkg_22_preset", S::PRESETS}, {"bkg_22_edit", S::EDIT}, {"bkg_22_setup", S::SETUP},
                               {"bkg_22_main", S::MAIN}};
  S::Area at{0, 0, S::W_TOTAL, S::H_TOTAL};
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) == 0) at = i.at;
  }
  p.panel_part(at.x, at.y, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, [&] {
    paint_presets(p);
    paint_edit(p);
    paint_setup(p);
    paint_main(p, off_band);
  });
}

void paint_background(Painter& p, const char* name) { paint_area(p, name, -1); }

// The cover of an unused band, the box BAND_OFF of the main background: opaque where the band's
// slots, labels and reason differ from the background, clear elsewhere, so that the other bands'
// controls show through it.
void paint_band_off(Painter& p, int band) {
  auto main_bkg = [&](int off_band) {
    return paint_image(p.fonts(), S::MAIN.w, S::MAIN.h, 0, seed_of("bkg_22_main"),
                       [&](Painter& q) { paint_area(q, "bkg_22_main", off_band); });
  };
  const Image on = main_bkg(-1), off = main_bkg(band);
  const S::Area box = S::BAND_OFF[band];
  std::vector<std::uint32_t> px(std::size_t(box.w) * std::size_t(box.h), 0);
  const int w = S::MAIN.w, h = S::MAIN.h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A pixel that differs, and its neighbours, so that no fringe of a label stays.
      bool differs = false;
      for (int dy = -1; dy <= 1 && !differs; ++dy) {
        for (int dx = -1; dx <= 1 && !differs; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u < 0 || v < 0 || u >= w || v >= h) continue;
          const std::size_t i = std::size_t(v) * std::size_t(w) + std::size_t(u);
          differs = on._argb[i] != off._argb[i];
        }
      }
      if (!differs) continue;
      const int bx = x - box.x, by = y - box.y;
      if (bx < 0 || by < 0 || bx >= box.w || by >= box.h) {
        throw std::runtime_error("band " + std::to_string(band) + " off reaches past its cover at " +
                                 std::to_string(x) + "," + std::to_string(y));
      }
      px[std::size_t(by) * std::size_t(box.w) + std::size_t(bx)] =
          off._argb[std::size_t(y) * std::size_t(w) + std::size_t(x)] | 0xFF000000u;
    }
  }
  p.put_pixels(px);
}

const Product CLAWMERE_1 = {
  "clawmere",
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

const Product& clawmere_edition_1() { return CLAWMERE_1; }

}  // namespace skingen
