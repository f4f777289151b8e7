// The Clawmere second-edition skin: recipes for the 192 rows of the editor's picture list, its two
// bitmap fonts and the backgrounds that tile the 609 x 282 window, drawn from the edition's
// position header. Anthracite with a crimson accent: a master plate at the left, one plate per
// band with a cream needle meter scaled -30 to +10 dB, steel knob caps on ticked seats, lamp keys
// for the presets and red lamps for the indicators. A band out of use shows its plate dimmed
// with a hint in place of its controls.

#include "LineWidgets.h"
#include "Painter.h"
#include "Skin.h"

#include "clawmere/gui/ed2/ClawmereSkinPos2.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

namespace skingen {

namespace {

namespace S = clawmere_2_skin;

constexpr double PI = 3.14159265358979323846;

const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "clawmere/gui/ed2/ClawmereSkinPics2.h"
#undef ZW_PIC
};

constexpr std::uint32_t PANEL_TOP = 0x34363C;
constexpr std::uint32_t PANEL_BOTTOM = 0x1E1F23;
constexpr std::uint32_t PLATE_TOP = 0x2A2C31;
constexpr std::uint32_t PLATE_BOTTOM = 0x1A1B1F;
constexpr std::uint32_t CRIMSON = 0xFF4A3A;
constexpr std::uint32_t INK = 0xE4E6EA;
constexpr std::uint32_t INK_DIM = 0x9AA0AA;
constexpr std::uint32_t CAP = 0x666B73;
constexpr std::uint32_t CAP_DARK = 0x43474E;
constexpr std::uint32_t LCD = 0x0B1409;        // under the green name
constexpr std::uint32_t LCD_LIGHT = 0xA9C77A;  // under the dark value and unit
constexpr std::uint32_t LCD_CYAN = 0x071418;   // under the cyan fade time
// One colour per band, band 0 first: the band titles.
constexpr std::uint32_t BAND[4] = {0xFF6A4A, 0xFFB43C, 0x8AE05A, 0x4CC8FF};
constexpr double LABEL = 7;

const Recipe RECIPES[] = {
  {"bkg_24_band1", nullptr, Look::BACKGROUND, S::band(0).w, S::band(0).h, 0, nullptr},
  {"bkg_24_band2", nullptr, Look::BACKGROUND, S::band(1).w, S::band(1).h, 0, nullptr},
  {"bkg_24_band3", nullptr, Look::BACKGROUND, S::band(2).w, S::band(2).h, 0, nullptr},
  {"bkg_24_band4", nullptr, Look::BACKGROUND, S::band(3).w, S::band(3).h, 0, nullptr},
  {"bkg_24_tip1", nullptr, Look::BACKGROUND, S::band(1).w, S::band(1).h, 0, nullptr},
  {"bkg_24_tip2pc", nullptr, Look::BACKGROUND, S::band(2).w, S::band(2).h, 0, nullptr},
  {"bkg_24_tip3", nullptr, Look::BACKGROUND, S::band(3).w, S::band(3).h, 0, nullptr},
  {"bkg_24_edit", nullptr, Look::BACKGROUND, S::EDIT.w, S::EDIT.h, 0, nullptr},
  {"bkg_24_info", nullptr, Look::BACKGROUND, S::INFO.w, S::INFO.h, 0, nullptr},
  {"bkg_24_master", nullptr, Look::BACKGROUND, S::MASTER.w, S::MASTER.h, 0, nullptr},
  {"bkg_24_presets", nullptr, Look::BACKGROUND, S::PRESETS.w, S::PRESETS.h, 0, nullptr},
  {"bkg_24_top", nullptr, Look::BACKGROUND, S::BAND_TOP.w, S::BAND_TOP.h, 0, nullptr},
  // The preset fade knob: a dark cap, its lamp turning at radius 8.
  {"kn_08", nullptr, Look::KNOB_DOME, 27, 27, CAP_DARK, nullptr},
  {"kn_08_spn", nullptr, Look::KNOB_SPOT, 10, 11, CRIMSON, "dot"},
  // Stereo Boost: a lamp key, dark at frame 0, lit at the last.
  {"ff_04_0", "ff_04_4", Look::PRODUCT, 17, 17, CRIMSON, "toggle"},
  {"pb_11_0", "pb_11_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:1"},
  {"pb_12_0", "pb_12_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:2"},
  {"pb_13_0", "pb_13_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:3"},
  {"pb_14_0", "pb_14_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:4"},
  {"pb_15_0", "pb_15_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:5"},
  {"pb_16_0", "pb_16_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:6"},
  {"pb_17_0", "pb_17_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:7"},
  {"pb_18_0", "pb_18_4", Look::PRODUCT, 13, 13, CRIMSON, "mem:8"},
  // The band splits' handle and its selection mark.
  {"fd_09", nullptr, Look::PRODUCT, 9, 7, INK, "split"},
  {"fd_09_s", nullptr, Look::PRODUCT, 7, 5, CRIMSON, "split_mark"},
  // Oversampling: a slide from off to 4x; its scale names the lit end.
  {"ff_16_0", "ff_16_4", Look::PRODUCT, 30, 14, AMBER, "slide"},
  {"ff_16_p", nullptr, Look::PRODUCT, 12, 9, INK_DIM, "slide_scale"},
  // Solo: a small dark key, then the key lighting up in a larger glow.
  {"ff_17_0", nullptr, Look::PRODUCT, 26, 12, GREEN, "solo"},
  {"ff_17_1", "ff_17_4", Look::PRODUCT, 31, 18, GREEN, "solo"},
  // 97 frames over the three-quarter sweep.
  {"kn_26_00", "kn_26_96", Look::PRODUCT, 26, 26, CRIMSON, "knob_sweep"},
  {"kn_26_p", nullptr, Look::PRODUCT, 35, 28, INK_DIM, "ends"},
  {"kn_26_s", nullptr, Look::KNOB_SELECT, 39, 39, CRIMSON, nullptr},
  {"pb_53_0", "pb_53_1", Look::PUSH_BUTTON, S::SETUP_HIT.r, S::SETUP_PIC_H, CRIMSON, "SETUP"},
  {"vn_01", nullptr, Look::METER_NEEDLE, 20, 3, 0, nullptr},
  {"vn_01_o", nullptr, Look::METER_COVER, 47, 30, 0, "housing"},
  {"vn_01_p", nullptr, Look::PRODUCT, 47, 62, BAND[0], "face"},
  {"vn_02", nullptr, Look::METER_NEEDLE, 20, 3, 0, nullptr},
  {"vn_02_o", nullptr, Look::METER_COVER, 47, 30, 0, "housing"},
  {"vn_02_p", nullptr, Look::PRODUCT, 47, 62, BAND[1], "face"},
  {"vn_03", nullptr, Look::METER_NEEDLE, 20, 3, 0, nullptr},
  {"vn_03_o", nullptr, Look::METER_COVER, 47, 30, 0, "housing"},
  {"vn_03_p", nullptr, Look::PRODUCT, 47, 62, BAND[2], "face"},
  {"vn_04", nullptr, Look::METER_NEEDLE, 20, 3, 0, nullptr},
  {"vn_04_o", nullptr, Look::METER_COVER, 47, 30, 0, "housing"},
  {"vn_04_p", nullptr, Look::PRODUCT, 47, 62, BAND[3], "face"},
  // The LEDs, the peak lamp and the preset keys' lamps: a small dark lamp, then four glows.
  {"ff_18_0", nullptr, Look::PRODUCT, 11, 11, RED, "lamp"},
  {"ff_18_1", "ff_18_4", Look::PRODUCT, 17, 17, RED, "lamp"},
  {"tl_01_0", nullptr, Look::PRODUCT, 11, 11, RED, "corner"},
  {"tl_01_1", nullptr, Look::PRODUCT, 11, 11, CRIMSON, "corner"},
};

const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 8, 10},
  {"font_04", "DejaVuSansCondensed.ttf", 12, 15},
};

constexpr int NO_WAVES[10] = {};
const LineWidgetStyle STYLE = {CAP, NO_WAVES, 1, 1, 1, 1};

// The meter's scale position of a level in dB: -30 dB at 0, +10 dB at 1.
double meter_pos(double db) { return (db + 30.0) / 40.0; }

// The needle's angle (turns) at a scale position, as the editor sets the meters up.
double meter_turn(double pos) { return 0.3175 - 0.135 * pos; }

void paint_face(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const double w = p.width(), h = p.height();
  const double cx = job._row->_hot_x + 0.5, cy = job._row->_hot_y + 0.5;
  p.rounded(0.5, 0.5, w - 1, h - 1, 4);
  p.colour(0x101113);
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 4, cx, cy, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.97, 0.87);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.81, 0.67);
  p.rounded(2.5, 2.5, w - 5, h - 5, 3);
  p.fill_with(g);
  const double rr = 40;
  auto at = [&](double pos, double r, double& x, double& y) {
    const double a = 2 * PI * meter_turn(pos);
    x = cx + r * std::cos(a);
    y = cy - r * std::sin(a);
  };
  // The scale's arc and the red zone above 0 dB.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, rr, -2 * PI * meter_turn(0), -2 * PI * meter_turn(1));
  cairo_set_line_width(cr, 0.8);
  p.colour(0x2A241C);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, rr + 1.5, -2 * PI * meter_turn(meter_pos(0)), -2 * PI * meter_turn(1));
  cairo_set_line_width(cr, 2.5);
  p.colour(0xC8281E, 0.9);
  cairo_stroke(cr);
  const struct {
    double db;
    const char* t;
  } marks[] = {{-30, nullptr}, {-20, "\xE2\x88\x92" "20"}, {-10, "10"}, {-5, nullptr}, {0, "0"}, {5, nullptr}, {10, "+10"}};
  for (const auto& m : marks) {
    double x0, y0, x1, y1;
    at(meter_pos(m.db), rr - 1, x0, y0);
    at(meter_pos(m.db), rr + (m.t != nullptr ? 4 : 2.5), x1, y1);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, m.t != nullptr ? 1.1 : 0.8);
    p.colour(m.db > 0 ? 0xB0201A : 0x2A241C);
    cairo_stroke(cr);
  }
  // Figures above the scale.
  for (const auto& m : marks) {
    if (m.t == nullptr || m.db == -10) continue;
    double x, y;
    at(meter_pos(m.db), rr + 9, x, y);
    // The scale's top end sits at the face's edge: its figure ends on the cream, left of it,
    // and the "0" beside it gives it room.
    const bool last = m.db > 0;
    const double fx = last ? w - 4 : (m.db == 0 ? x - 2.5 : x);
    p.text(m.t, fx, y - 3, last ? 5.0 : 5.5, last ? 0xB0201A : 0x3A3226, last ? 2 : 1, Face::CONDENSED);
  }
  p.text("dB", cx, 40, 6, 0x3A3226, 1, Face::CONDENSED);
  // The band's colour along the bottom lip.
  p.gradient_box(4, h - 8, w - 8, 2, 1, job._recipe->_colour, shade(job._recipe->_colour, 0.6));
}

void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  const double level = job._nbr_frames > 1 ? double(job._frame) / double(job._nbr_frames - 1) : 0.0;
  if (design.rfind("mem:", 0) == 0) {
    // The key's hot spot is its corner: draw it about its centre.
    PicRow centred{job._row->_name, 6, 6};
    Job j = job;
    j._row = &centred;
    paint_line_widget(p, j, STYLE);
  } else if (design == "split") {
    // A small steel wedge pointing down at the split's place.
    p.shadow(0.5, 0.5, w - 1, h - 1, 1.5, 1, 0.5);
    p.raised(0.5, 0.5, w - 1.5, h - 1.5, 1.5, 0xD8DBE0, 0x7C8088);
    cairo_move_to(cr, 4.5, 1);
    cairo_line_to(cr, 4.5, h - 1.5);
    cairo_set_line_width(cr, 1.2);
    p.colour(CRIMSON);
    cairo_stroke(cr);
  } else if (design == "split_mark") {
    p.glow(w / 2, h / 2, 0.5, w / 2, r._colour, 0.9);
  } else if (design == "slide") {
    // A dark slot with a steel tab sliding from the left (off) to the right (4X), lit when right.
    p.inset(0.5, 2.5, w - 1, h - 5, 4, 0x0C0D0F, 1.0);
    if (level > 0) p.glow(w / 2, h / 2, 1, w / 2, r._colour, 0.3 * level);
    const double tx = 1.5 + (w - 16) * level;
    p.shadow(tx, 1, 13, h - 2, 2, 1, 0.5);
    p.raised(tx, 1, 13, h - 2.5, 2, 0x8A8F97, 0x40444B);
    cairo_rectangle(cr, tx + 5, 4, 3, h - 8);
    p.colour(shade(r._colour, 0.3 + 0.7 * level));
    cairo_fill(cr);
  } else if (design == "slide_scale") {
    p.text("4X", 0, 0, 7, r._colour, 0);
  } else if (design == "solo") {
    // A small oblong key: frame 0 dark and smaller, frames 1 to 4 lighting up.
    const bool dark = job._row->_name[6] == '0';
    const double lit = dark ? 0.0 : 0.25 + 0.75 * level;
    const double x = dark ? 0.5 : 3.5, y = dark ? 0.5 : 3.5;
    p.shadow(x, y, 24, 10, 2, 1, 0.4);
    p.raised(x, y, 24, 10, 2, 0x5A606A, 0x2E3238);
    cairo_rectangle(cr, x + 4, y + 4, 16, 2.5);
    p.colour(shade(r._colour, 0.25 + 0.75 * lit));
    cairo_fill(cr);
    if (lit > 0) p.glow(x + 12, y + 5, 1, 12, r._colour, 0.3 * lit);
  } else if (design == "face") {
    paint_face(p, job);
  } else {
    paint_line_widget(p, job, STYLE);
  }
}

void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

void title(Painter& p, const char* s, double x, double y, std::uint32_t ink = CRIMSON, int align = 0) {
  p.label(s, x, y, 8, ink, align);
}

void lcd(Painter& p, double x, double y, double w, double h, std::uint32_t fill) {
  p.inset(x - 2, y - 2, w + 4, h + 4, 2.5, fill, 1.2);
}

void plate(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 1, w, h, 4, 1.5, 0.45);
  p.gradient_box(x, y, w, h, 4, PLATE_TOP, PLATE_BOTTOM);
}

// A knob's seat in master-group coordinates, with its name under it.
void knob_seat(Painter& p, S::Pt at, const char* text) {
  const S::Pt w = S::in_master(at);
  const double x = w.x + 0.5, y = w.y + 0.5;
  p.round_well(x, y, 13.5);
  p.ticks_ring(x, y, 14.5, 17, 0.625, 11);
  label(p, text, x, y + 17);
}

// The recess a lamp key or an LED sits in, in window coordinates.
void key_seat(Painter& p, double x, double y, double r) { p.inset(x - r, y - r, 2 * r + 1, 2 * r + 1, 3, 0x141518); }

void paint_presets(Painter& p) {
  const S::Area& a = S::PRESETS;
  plate(p, a.x + 3, a.y + 3, a.w - 6, a.h - 6);
  title(p, "PRESETS", 14, 5);
  // The keys' lamps sit in the middle of their hit boxes: a plate under each, its name below.
  struct Key {
    S::Pt at;
    const char* text;
  };
  for (const Key& k : {Key{S::PRESET_STORE, "STORE"}, Key{S::PRESET_LOAD, "LOAD"}, Key{S::PRESET_SAVE, "SAVE"}}) {
    const double x = a.x + k.at.x + 0.5, y = a.y + k.at.y + 0.5;
    p.shadow(x - 12, y - 9, 25, 28, 3, 1, 0.45);
    p.raised(x - 12, y - 9, 25, 28, 3, 0x4A4F57, 0x2A2D33);
    key_seat(p, x, y, 6);
    label(p, k.text, x, y + 9);
  }
  label(p, "BANK", a.x + (S::PRESET_LOAD.x + S::PRESET_SAVE.x) / 2.0 + 0.5, 3, 1, INK_DIM);
  const double fx = a.x + S::FADE_KNOB.x + 0.5, fy = a.y + S::FADE_KNOB.y + 0.5;
  p.round_well(fx, fy, 14.5);
  p.ticks_ring(fx, fy, 15.5, 17.5, 0.625, 7);
  label(p, "FADE", fx, 3, 1, INK_DIM);
  lcd(p, a.x + S::FADE_TB.x - S::FADE_TB_W, a.y + S::FADE_TB.y, S::FADE_TB_W, S::FADE_TB_H, LCD_CYAN);
  label(p, "SEC", a.x + S::FADE_TB.x - S::FADE_TB_W / 2.0, a.y + S::FADE_TB.y - 10, 1, INK_DIM);
}

void paint_edit(Painter& p) {
  const S::Area& a = S::EDIT;
  plate(p, a.x + 3, a.y + 3, a.w - 6, a.h - 6);
  title(p, "PARAMETER", a.x + a.w / 2.0, 5, CRIMSON, 1);
  const double nx = a.x + S::EDIT_NAME_TB.x - S::EDIT_NAME_W / 2.0;
  p.inset(nx - 2, a.y + S::EDIT_NAME_TB.y - 2, S::EDIT_NAME_W + 4, S::EDIT_NAME_H + 2, 2, LCD, 1.2);
  const double vx = a.x + S::EDIT_VAL_TB.x;
  p.inset(vx - 2, a.y + S::EDIT_VAL_TB.y - 1, S::EDIT_VAL_HIT_W + S::EDIT_UNIT_W + 4, S::EDIT_VAL_H + 3, 2,
          LCD_LIGHT, 1.2);
}

void paint_info(Painter& p) {
  const S::Area& a = S::INFO;
  p.label("CLAWMERE", a.x + 12, 6, 17, IVORY, 0);
  p.label("FOUR-BAND DISTORTION", a.x + 13, 27, 7, CRIMSON, 0);
  p.label("ZOLT WERKS", a.x + 13, 39, 6.5, INK_DIM, 0);
  p.label("EDITION 2", a.x + a.w - 12, 8, 6.5, INK_DIM, 2);
}

void paint_master(Painter& p) {
  const S::Area& a = S::MASTER;
  plate(p, a.x + 3, a.y + 3, a.w - 6, a.h - 6);
  // Oversampling: the slide's slot, its name under it.
  const S::Pt os = S::in_master(S::OVERSAMPLING);
  label(p, "OVERSAMPLE", os.x + 4, os.y + 11, 1, INK_DIM);
  knob_seat(p, S::MASTER_VOL, "MASTER");
  knob_seat(p, S::TONE_FREQ, "TONE FREQ");
  knob_seat(p, S::TONE_SHAPE, "TONE SHAPE");
  knob_seat(p, S::FDBK_FREQ, "FDBK FREQ");
  knob_seat(p, S::FDBK_AMNT, "FEEDBACK");
  knob_seat(p, S::STEREO_PHASE, "PHASE");
  for (const S::Pt& l : S::LED) {
    const S::Pt w = S::in_master(l);
    key_seat(p, w.x + 0.5, w.y + 0.5, 5);
  }
  const S::Pt pk = S::in_master(S::PEAK);
  key_seat(p, pk.x + 0.5, pk.y + 0.5, 5);
  label(p, "CLIP", pk.x + 0.5, pk.y + 9, 1, INK_DIM);
  // Stereo Boost: the key's seat, its name under it.
  const S::Pt sb = S::in_master(S::STEREO_BOOST);
  p.inset(sb.x - 1, sb.y - 1, 19, 19, 3, 0x141518);
  label(p, "BOOST", sb.x + 8.5, sb.y + 21);
}

void paint_band_top(Painter& p) {
  const S::Area& a = S::BAND_TOP;
  plate(p, a.x + 3, a.y + 2, a.w - 6, a.h - 4);
  for (int s = 0; s < 3; ++s) {
    const S::Pt at = S::in_master(S::SPLIT[s]);
    p.inset(at.x - 1, at.y - 1, S::SPLIT_TRAVEL + 2, 3, 1.5, 0x0B0C0E, 1.0);
    // The split's number at the left of its rail.
    const std::string n = std::to_string(s + 1);
    p.text(n.c_str(), a.x + 8, at.y - 4, 6.5, BAND[s + 1], 1, Face::CONDENSED_BOLD);
  }
  // Ticks every tenth of the travel over the first rail.
  const S::Pt first = S::in_master(S::SPLIT[0]);
  for (int k = 0; k <= 10; ++k) {
    const double x = first.x + S::SPLIT_TRAVEL * k / 10.0 + 0.5;
    cairo_move_to(p.cr(), x, first.y - 5);
    cairo_line_to(p.cr(), x, first.y - 3);
  }
  cairo_set_line_width(p.cr(), 1);
  p.colour(INK_DIM, 0.8);
  cairo_stroke(p.cr());
  // Right-aligned clear of the handles standing at the rails' ends.
  label(p, "SPLITS", a.x + a.w - 20, a.y + 1, 2, INK_DIM);
}

void paint_band(Painter& p, int b, bool in_use) {
  const S::Area a = S::band(b);
  plate(p, a.x + 3, a.y + 3, a.w - 6, a.h - 6);
  const std::string n = "BAND " + std::to_string(b + 1);
  title(p, n.c_str(), a.x + 9, a.y + 6, in_use ? BAND[b] : shade(BAND[b], 0.45));
  if (!in_use) {
    // The strip's place, dimmed, with a hint at what brings the band back.
    p.inset(a.x + 10, a.y + 24, a.w - 20, a.h - 34, 4, 0x17181B, 1.0);
    const std::string hint = "LOWER SPLIT " + std::to_string(b);
    label(p, "BAND OFF", a.x + a.w / 2.0, a.y + a.h / 2.0 - 12, 1, INK_DIM);
    label(p, hint.c_str(), a.x + a.w / 2.0, a.y + a.h / 2.0, 1, INK_DIM);
    label(p, "TO USE IT", a.x + a.w / 2.0, a.y + a.h / 2.0 + 10, 1, INK_DIM);
    return;
  }
  const S::Pt so = S::in_master(S::solo(b));
  label(p, "SOLO", so.x - 5, so.y, 2, INK_DIM);
  const S::Pt m = S::in_master(S::meter(b));
  p.inset(m.x - 25, m.y - 61, 51, 66, 4, 0x0B0C0E, 1.0);
  knob_seat(p, S::volume(b), "VOLUME");
  knob_seat(p, S::character(b), "CHARACTER");
  knob_seat(p, S::intensity(b), "INTENSITY");
  knob_seat(p, S::dist_amnt(b), "DIST AMNT");
  knob_seat(p, S::dist_type(b), "DIST TYPE");
}

// Which picture is being drawn and which bands it shows as not in use.
void paint_window(Painter& p, int band_off) {
  paint_presets(p);
  paint_edit(p);
  paint_info(p);
  paint_master(p);
  paint_band_top(p);
  for (int b = 0; b < S::NBR_BANDS; ++b) paint_band(p, b, b != band_off);
}

void paint_background(Painter& p, const char* name) {
  struct Item {
    const char* name;
    S::Area at;
    int band_off;
  };
  static const Item ITEMS[] = {
      {"bkg_24_presets", S::PRESETS, -1}, {"bkg_24_edit", S::EDIT, -1},    {"bkg_24_info", S::INFO, -1},
      {"bkg_24_master", S::MASTER, -1},   {"bkg_24_top", S::BAND_TOP, -1}, {"bkg_24_band1", S::band(0), -1},
      {"bkg_24_band2", S::band(1), -1},   {"bkg_24_band3", S::band(2), -1}, {"bkg_24_band4", S::band(3), -1},
      {"bkg_24_tip1", S::band(1), 1},     {"bkg_24_tip2pc", S::band(2), 2}, {"bkg_24_tip3", S::band(3), 3}};
  Item it{name, {0, 0, S::W_TOTAL, S::H_TOTAL}, -1};
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) == 0) it = i;
  }
  p.panel_part(it.at.x, it.at.y, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM,
               [&] { paint_window(p, it.band_off); });
}

const Product CLAWMERE_2 = {
  "clawmere",
  2,
  ROWS,
  int(sizeof ROWS / sizeof ROWS[0]),
  RECIPES,
  int(sizeof RECIPES / sizeof RECIPES[0]),
  FONTS,
  2,
  &paint_background,
  &paint_picture,
};

}  // namespace

const Product& clawmere_edition_2() { return CLAWMERE_2; }

}  // namespace skingen
