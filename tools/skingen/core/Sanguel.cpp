// The Sanguel skin: recipes for the 107 rows of the editor's picture list, its bitmap font and
// the background, drawn from the editor's position header. A graphite panel with recessed
// section plates and copper titles; steel knobs on ticked wells, green LCD wells for the texts,
// a lever for the delay routing and lit waveform keys for the LFO.

#include "Painter.h"
#include "Skin.h"
#include "LfoWaves.h"

#include "sanguel/gui/SanguelSkinPos.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace skingen {

namespace {

namespace S = sanguel_skin;

constexpr double PI = 3.14159265358979323846;

const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "sanguel/gui/SanguelSkinPics.h"
#undef ZW_PIC
};

constexpr std::uint32_t PANEL_TOP = 0x3A3D44;
constexpr std::uint32_t PANEL_BOTTOM = 0x24262B;
constexpr std::uint32_t PLATE_TOP = 0x2C2F35;
constexpr std::uint32_t PLATE_BOTTOM = 0x1D1F23;
constexpr std::uint32_t COPPER = 0xE8924A;
constexpr std::uint32_t INK = 0xDCDFE4;
constexpr std::uint32_t INK_DIM = 0x9CA3AE;
constexpr std::uint32_t LCD = 0x08130A;  // under the green texts (0x50A534)
constexpr std::uint32_t CAP = 0x62676F;
constexpr std::uint32_t LEVER = 0xC9CDD3;
constexpr double LABEL = 7;

// The name plates of the edit group: each one reaches 40 pixels right of and 30 below the
// name box's place, whatever its hot spot.
#define PLATE(n, x, y) {"tb_02_" n, nullptr, Look::PRODUCT, (x) + 40, (y) + 30, COPPER, "plate"}

const Recipe RECIPES[] = {
  {"arw_05", nullptr, Look::KNOB_ARROW, 13, 13, COPPER, nullptr},
  {"arw_06", nullptr, Look::KNOB_ARROW, 19, 19, COPPER, nullptr},
  {"arw_07", nullptr, Look::KNOB_ARROW, 27, 27, COPPER, nullptr},
  {"fd_13", nullptr, Look::FADER_HANDLE, 19, 17, COPPER, nullptr},
  {"fd_13_p", nullptr, Look::PRODUCT, S::MIX_TRAVEL + 28, 17, INK_DIM, "slot:108"},
  {"fd_13_s", nullptr, Look::FADER_SELECT, 27, 15, COPPER, nullptr},
  {"fd_12", nullptr, Look::FADER_HANDLE, 11, 15, COPPER, nullptr},
  {"fd_12_p", nullptr, Look::PRODUCT, S::FADE_TRAVEL + 16, 17, INK_DIM, "slot:85"},
  {"ff_19_0", "ff_19_4", Look::PRODUCT, 40, 50, LEVER, "lever"},
  {"ff_19_p", nullptr, Look::PRODUCT, 47, 85, INK_DIM, "lever_seat"},
  {"ff_20_0", "ff_20_2", Look::PRODUCT, 19, 24, RED, "mem"},
  {"ff_21_0", "ff_21_1", Look::PRODUCT, 76, 29, COPPER, "unit"},
  {"kn_27", nullptr, Look::KNOB_DOME, 39, 39, CAP, nullptr},
  {"kn_27_s", nullptr, Look::KNOB_SELECT, 39, 37, COPPER, nullptr},
  {"sp_05_dwn_0", "sp_05_dwn_1", Look::SPIN, 23, 10, COPPER, nullptr},
  {"sp_05_hnd_0", "sp_05_hnd_1", Look::SPIN, 23, 15, COPPER, nullptr},
  {"sp_05_up_0", "sp_05_up_1", Look::SPIN, 23, 9, COPPER, nullptr},
  {"pb_56_0", "pb_56_3", Look::PRESET_KEY, 21, 22, EBONY, "1"},
  {"pb_57_0", "pb_57_3", Look::PRESET_KEY, 21, 22, EBONY, "2"},
  {"pb_58_0", "pb_58_3", Look::PRESET_KEY, 21, 22, EBONY, "3"},
  {"pb_59_0", "pb_59_3", Look::PRESET_KEY, 21, 22, EBONY, "4"},
  {"pb_60_0", "pb_60_3", Look::PRESET_KEY, 21, 22, EBONY, "5"},
  {"pb_61_0", "pb_61_3", Look::PRESET_KEY, 21, 22, EBONY, "6"},
  {"pb_62_0", "pb_62_3", Look::PRESET_KEY, 21, 22, EBONY, "7"},
  {"pb_63_0", "pb_63_3", Look::PRESET_KEY, 21, 22, EBONY, "8"},
  {"pb_64_0", "pb_64_3", Look::PUSH_BUTTON, S::BANK_LOAD.w, S::BANK_LOAD.h, COPPER, "LOAD"},
  {"pb_65_0", "pb_65_3", Look::PUSH_BUTTON, S::BANK_SAVE.w, S::BANK_SAVE.h, COPPER, "SAVE"},
  {"pb_66_0", "pb_66_3", Look::PUSH_BUTTON, S::SETUP.w, S::SETUP.h, COPPER, "SETUP"},
  {"sw_05_0", "sw_05_9", Look::PRODUCT, S::LFO_WF_CELL_W - 1, S::LFO_WF_CELL_H - 1, GREEN, "wave"},
  {"sw_05_p", nullptr, Look::PRODUCT, S::LFO_WF_W, S::LFO_WF_H, GREEN, "waves"},
  PLATE("00", 31, 30), PLATE("01", 29, 34), PLATE("02", 28, 34), PLATE("03", 29, 33),
  PLATE("04", 29, 33), PLATE("05", 27, 32), PLATE("06", 28, 34), PLATE("07", 28, 34),
  PLATE("08", 28, 34), PLATE("09", 28, 31), PLATE("10", 26, 33),
  // Eight frames over a seventh of a turn: the cap's seven grips turn with the value.
  {"kn_28_0", "kn_28_7", Look::KNOB_CAP, 40, 40, CAP, "0,0.142857,13"},
  {"kn_28_p", nullptr, Look::KNOB_SCALE, 47, 47, 0, nullptr},
  {"kn_28_s", nullptr, Look::KNOB_SELECT, 51, 51, COPPER, nullptr},
  {"kn_28_spn", nullptr, Look::KNOB_SPOT, 7, 3, 0xFFC27A, nullptr},
  {"bkg_26", nullptr, Look::BACKGROUND, S::W_TOTAL, S::H_TOTAL, 0, nullptr},
  {"tl_01_0", nullptr, Look::PRODUCT, 11, 11, RED, "corner"},
  {"tl_01_1", nullptr, Look::PRODUCT, 11, 11, COPPER, "corner"},
};

#undef PLATE

const FontRecipe FONTS[] = {
  {"font_02", "DejaVuSansCondensed.ttf", 10, 12},
};

// The name on plate k, broken into at most two lines at its first space.
void plate_text(Painter& p, const char* name, double cx, double cy, std::uint32_t ink) {
  const std::string s = name;
  const std::size_t sp = s.find(' ');
  if (sp == std::string::npos || p.text_width(name, 11) < 58) {
    p.text(name, cx, cy - 7, 11, ink, 1);
    return;
  }
  p.text(s.substr(0, sp).c_str(), cx, cy - 13, 11, ink, 1);
  p.text(s.substr(sp + 1).c_str(), cx, cy + 1, 11, ink, 1);
}

void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
  if (design.rfind("slot:", 0) == 0) {
    // A fader's slot from its hot spot over its travel, with ticks above and below.
    const double x0 = job._row->_hot_x, x1 = x0 + std::atoi(design.c_str() + 5);
    p.inset(x0 - 3, hy - 2.5, x1 - x0 + 6, 5, 2, 0x0C0D0F);
    for (int i = 0; i <= 10; ++i) {
      const double x = std::round(x0 + (x1 - x0) * i / 10.0) + 0.5;
      const double len = i % 5 == 0 ? 3.5 : 2.0;
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, len);
      cairo_move_to(cr, x, h - len);
      cairo_line_to(cr, x, h);
    }
    cairo_set_line_width(cr, 1);
    p.colour(r._colour, 0.85);
    cairo_stroke(cr);
  } else if (design == "lever") {
    // The routing lever from its pivot: down at frame 0 (Feedback), up at the last (Direct),
    // through the right.
    const double t = double(job._frame) / double(job._nbr_frames - 1);
    const double len = 16;
    const double tx = hx + len * std::sin(PI * t), ty = hy + len * std::cos(PI * t);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, tx, ty);
    cairo_set_line_width(cr, 5);
    p.colour(0x000000, 0.5);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    p.colour(r._colour);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    p.knob_cap(tx, ty, 4.5, 0.75 * PI, 0x8E939B, false, 0);
  } else if (design == "lever_seat") {
    // The lever's plate and pivot; its ends are labelled on the background.
    p.inset(hx - 7, hy - 23, 14, 46, 6, 0x141518);
    p.knob_cap(hx, hy, 5, 0.75 * PI, 0x50545B, false, 0);
  } else if (design == "mem") {
    // The store/load key of the presets: a small key, its lamp dark, armed, then lit.
    const double level = double(job._frame) / double(job._nbr_frames - 1);
    p.shadow(1, 1, w - 2, h - 2, 2, 1, 0.4);
    p.raised(1, 1, w - 3, h - 3, 2, 0x5A5E66, 0x2E3036);
    p.led(hx, hy + 1, 3.5, r._colour, level);
  } else if (design == "unit") {
    // The time-unit switch: two segments, seconds and beats, the current one lit.
    const bool beats = job._frame == 1;
    p.inset(0.5, 0.5, w - 1, h - 1, 4, 0x141518);
    for (int seg = 0; seg < 2; ++seg) {
      const double x = 3 + seg * (w - 6) / 2, sw = (w - 6) / 2;
      const bool lit = (seg == 1) == beats;
      p.raised(x + 0.5, 3.5, sw - 1, h - 7, 3, lit ? 0x5E636B : 0x33363C, lit ? 0x3C3F45 : 0x26282D);
      p.text(seg == 0 ? "SEC" : "BEAT", x + sw / 2, (h - 9) / 2, 8, lit ? r._colour : INK_DIM, 1);
    }
  } else if (design == "wave") {
    lfo_wave_icon(p, 0, 0, w, h, S::LFO_WF_ORDER[job._frame], true, r._colour);
  } else if (design == "waves") {
    for (int k = 0; k < 10; ++k) {
      lfo_wave_icon(p, S::LFO_WF_CELL_W * (k % 5), S::LFO_WF_CELL_H * (k / 5), S::LFO_WF_CELL_W - 1,
                    S::LFO_WF_CELL_H - 1, S::LFO_WF_ORDER[k], false, r._colour);
    }
  } else if (design == "plate") {
    // A parameter's name on a copper-edged plate, centred on the name box's place.
    const int k = std::atoi(job._row->_name + 6);
    p.shadow(2, 2, w - 4, h - 4, 4, 1.5, 0.45);
    p.gradient_box(1.5, 1.5, w - 3, h - 3, 4, 0x33363C, 0x222428);
    p.rounded(1.5, 1.5, w - 3, h - 3, 4);
    cairo_set_line_width(cr, 1);
    p.colour(r._colour, 0.8);
    cairo_stroke(cr);
    plate_text(p, S::PLATE_NAMES[k], w / 2, h / 2, IVORY);
  } else if (design == "corner") {
    // A top-layer mark: a lit corner triangle over a control.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    p.colour(r._colour, 0.9);
    cairo_fill(cr);
  }
}

void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

void title(Painter& p, const char* s, double x, double y) { p.label(s, x, y, 8, COPPER, 0); }

void knob_seat(Painter& p, const S::Group& g, S::Pt at, const char* text) {
  const double x = g.x + at.x + 0.5, y = g.y + at.y + 0.5;
  p.round_well(x, y, 21);
  label(p, text, x, y - 31);
}

void lcd(Painter& p, const S::Group& g, const S::Box& b) { p.inset(g.x + b.x - 2, g.y + b.y - 2, b.w + 4, b.h + 4, 2.5, LCD, 1.2); }

void plate(Painter& p, const S::Group& g) {
  p.shadow(g.x + 4, g.y + 4, g.w - 8, g.h - 7, 5, 2, 0.45);
  p.gradient_box(g.x + 3, g.y + 3, g.w - 6, g.h - 6, 5, PLATE_TOP, PLATE_BOTTOM);
}

void paint_background(Painter& p, const char*) {
  p.metal(0, 0, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, 0.0);
  p.grain(0, 0, p.width(), p.height(), 5.0);
  for (const S::Group& g : {S::CG_PRESETS, S::CG_TEMPO, S::CG_EFFECT, S::CG_EDIT, S::CG_DLY, S::CG_ENV, S::CG_LFO}) {
    plate(p, g);
  }
  // The logo.
  p.label("SANGUEL", 16, 14, 24, IVORY, 0);
  p.label("FREQUENCY SHIFTER", 18, 46, 8, COPPER, 0);
  p.label("ZOLT WERKS", 18, 64, 7, INK_DIM, 0);
  for (double sx : {8.0, 182.0}) {
    p.screw(sx, 8, 3);
    p.screw(sx, 77, 3);
  }
  // Presets.
  const S::Group& pr = S::CG_PRESETS;
  label(p, "STORE", pr.x + S::PRESET_MEM.x, pr.y + S::PRESET_MEM.y + 14);
  label(p, "PRESET FADE", pr.x + S::FADE_FADER.x + S::FADE_TRAVEL / 2, pr.y + S::FADE_FADER.y + 14);
  lcd(p, pr, S::FADE_TB);
  label(p, "SEC", pr.x + S::FADE_TB.x + S::FADE_TB.w / 2, pr.y + S::FADE_TB.y + S::FADE_TB.h + 4);
  // Tempo.
  const S::Group& t = S::CG_TEMPO;
  title(p, "TEMPO", t.x + 12, t.y + 9);
  lcd(p, t, S::TEMPO_TB);
  label(p, "BPM", t.x + S::TEMPO_TB.x + S::TEMPO_TB.w / 2, t.y + S::TEMPO_TB.y + S::TEMPO_TB.h + 5);
  label(p, "TIME UNIT", t.x + S::TEMPO_UNIT.x, t.y + S::TEMPO_UNIT.y - 26);
  // Effect.
  const S::Group& e = S::CG_EFFECT;
  label(p, "DRY", e.x + S::MIX_FADER.x, e.y + S::MIX_FADER.y + 15);
  label(p, "DRY / WET MIX", e.x + S::MIX_FADER.x + S::MIX_TRAVEL / 2, e.y + S::MIX_FADER.y + 15);
  label(p, "WET", e.x + S::MIX_FADER.x + S::MIX_TRAVEL, e.y + S::MIX_FADER.y + 15);
  knob_seat(p, e, S::AMOUNT_KNOB, "AMOUNT");
  // Edit.
  const S::Group& ed = S::CG_EDIT;
  title(p, "PARAMETER", ed.x + 12, ed.y + 9);
  // The value and unit boxes sit at the group's left edge and reach its bottom: their well keeps
  // to the plate (a pixel inside its rim), under the boxes' texts.
  {
    const double x1 = std::max(ed.x + S::EDIT_VAL_TB.x - 2, ed.x + 4);
    const double y1 = ed.y + S::EDIT_VAL_TB.y - 2;
    const double x2 = ed.x + S::EDIT_VAL_TB.x + S::EDIT_VAL_TB.w + 2;
    const double y2 = std::min(ed.y + S::EDIT_UNIT_TB.y + S::EDIT_UNIT_TB.h + 2, ed.y + ed.h - 4);
    p.inset(x1, y1, x2 - x1, y2 - y1, 2.5, LCD, 1.2);
  }
  // Delay.
  const S::Group& d = S::CG_DLY;
  title(p, "DELAY", d.x + 16, d.y + 10);
  knob_seat(p, d, S::DLY_TIME, "TIME");
  knob_seat(p, d, S::DLY_FDBK, "FEEDBACK");
  label(p, "DIRECT", d.x + S::DLY_ROUTING.x, d.y + S::DLY_ROUTING.y - 33);
  label(p, "LOOP", d.x + S::DLY_ROUTING.x, d.y + S::DLY_ROUTING.y + 25);
  // Envelope.
  const S::Group& en = S::CG_ENV;
  title(p, "ENVELOPE", en.x + 16, en.y + 10);
  knob_seat(p, en, S::ENV_AMOUNT, "AMOUNT");
  knob_seat(p, en, S::ENV_ATK, "ATTACK");
  knob_seat(p, en, S::ENV_REL, "RELEASE");
  // LFO.
  const S::Group& l = S::CG_LFO;
  title(p, "AMOUNT LFO", l.x + 16, l.y + 10);
  knob_seat(p, l, S::LFO_PER, "PERIOD");
  knob_seat(p, l, S::LFO_DEPTH, "DEPTH");
  label(p, "WAVEFORM", l.x + S::LFO_WF.x + S::LFO_WF_W / 2, l.y + S::LFO_WF.y - 11);
}

const Product SANGUEL_1 = {
  "sanguel",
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

const Product& sanguel_edition_1() { return SANGUEL_1; }

}  // namespace skingen
