// The second-edition Tapfellows skin: recipes for the 105 rows of the editor's picture list, its
// two bitmap fonts and the backgrounds, drawn from the editor's position header. A compact slate
// panel in four bands: setup, tempo and presets over the taps, the first delay line, the
// parameter strip with its LFO, and the second delay line or its empty band; pewter knob faces
// with lit pointers, dark wells under the cyan texts and pale wells under the dark ones.

#include "LfoWaves.h"
#include "Painter.h"
#include "Skin.h"

#include "tapfellows/gui/ed2/TapfellowsSkinPosEd2.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace skingen {

namespace {

namespace S = tapfellows_skin_ed2;

// Holds one skin as tables and drawing callbacks, bundled in the Product that
// tapfellows_edition_2() hands out. ROWS lists the pictures, and RECIPES ties a picture name or a
// run of frames to a look, a size, a colour and an optional text. paint_picture draws the looks
// that belong to this skin and picks the design by the recipe's text; paint_background draws a
// window band picked by picture name. The band painters work in window coordinates from the
// position header, and paint_background shifts the context so that the right band lands on the
// picture. Names, frame order and cell positions therefore have to agree between the tables, the
// header and the painters.
constexpr double PI = 3.14159265358979323846;

// The included list is a run of ZW_PIC lines, and the macro turns each into an initialiser here.
// The row count in TAPFELLOWS_2 comes from sizeof, so it follows the list by itself.
const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/ed2/TapfellowsSkinPicsEd2.h"
#undef ZW_PIC
};

// The plates take a darker pair than the panel at both ends of the gradient, so the groups stand
// out as sunken areas of the same slate.
constexpr std::uint32_t PANEL_TOP = 0x3A4250;
constexpr std::uint32_t PANEL_BOTTOM = 0x262C36;
constexpr std::uint32_t PLATE_TOP = 0x313846;
constexpr std::uint32_t PLATE_BOTTOM = 0x222833;
constexpr std::uint32_t INK = 0xE6E8EE;
constexpr std::uint32_t INK_DIM = 0xA6AEBC;
constexpr std::uint32_t DARK_WELL = 0x10141A; // under the cyan texts
constexpr std::uint32_t PALE_WELL = 0xD6DCCB; // under the dark and green texts
constexpr std::uint32_t PEWTER = 0x7C8494;
constexpr std::uint32_t LIME = 0x9BE05A;
// Indexed by the same k as S::tap_group(k) in paint_top, so the order here is the order of the
// taps.
constexpr std::uint32_t TAP_COLOURS[4] = {0xE4574A, 0x4C9BE8, 0x56C46E, 0xF09A3A};
constexpr double LABEL = 7;

// Filter type of each switch position: lower left, upper left, upper right, lower right.
const char* const FILT_NAMES[4] = {"LP", "HP", "RES", "BP"};

// Fields run: first picture, last picture (null for a single one), look, width, height, colour,
// text. With Look::PRODUCT the text is a design word that paint_picture compares, and a word
// without a branch there draws nothing. The size of sw_04 is that of a grid of two rows of five
// wave cells: five column steps less 1 px, and one row step plus a cell height.
const Recipe RECIPES[] = {
  {"arw_07", nullptr, Look::KNOB_ARROW, 27, 27, AMBER, nullptr},
  {"arw_06", nullptr, Look::KNOB_ARROW, 21, 21, AMBER, nullptr},
  {"arw_05", nullptr, Look::KNOB_ARROW, 13, 13, AMBER, nullptr},
  {"bkg_02_top", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_TOP_H, 0, nullptr},
  {"bkg_02_delay1", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_DELAY_H, 0, nullptr},
  {"bkg_02_main", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_MAIN_H, 0, nullptr},
  {"bkg_02_delay2", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_DELAY_H, 0, nullptr},
  {"bkg_02_nodelay2", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BG_DELAY_H, 0, nullptr},
  // Faces that stay put under a turning pointer; the selection is a lit arc below the face.
  {"kn_05", nullptr, Look::KNOB_DOME, S::KN_05_SIZE, S::KN_05_SIZE, PEWTER, nullptr},
  {"kn_05_spn", nullptr, Look::KNOB_SPOT, 8, 3, LIME, nullptr},
  {"kn_05_s", nullptr, Look::PRODUCT, S::KN_05_SIZE, 10, CYAN, "under"},
  {"kn_06", nullptr, Look::KNOB_DOME, S::KN_06_SIZE, S::KN_06_SIZE, PEWTER, nullptr},
  {"kn_06_spn", nullptr, Look::KNOB_SPOT, 12, 3, LIME, nullptr},
  {"kn_06_s", nullptr, Look::PRODUCT, S::KN_06_SIZE, 15, CYAN, "under"},
  {"kn_07", nullptr, Look::KNOB_DOME, S::KN_07_SIZE, S::KN_07_SIZE, 0x8A7A62, nullptr},
  {"kn_07_spn", nullptr, Look::KNOB_SPOT, 17, 5, AMBER, nullptr},
  {"kn_07_s", nullptr, Look::PRODUCT, S::KN_07_SIZE, 20, CYAN, "under"},
  {"kn_08", nullptr, Look::KNOB_DOME, 27, 28, 0x5E6676, nullptr},
  {"kn_08_spn", nullptr, Look::KNOB_SPOT, 11, 11, AMBER, nullptr},
  // Preset keys: five frames from dark to a lit lamp.
  {"pb_11_0", "pb_11_4", Look::PRESET_KEY, 13, 13, EBONY, "1"},
  {"pb_12_0", "pb_12_4", Look::PRESET_KEY, 13, 13, EBONY, "2"},
  {"pb_13_0", "pb_13_4", Look::PRESET_KEY, 13, 13, EBONY, "3"},
  {"pb_14_0", "pb_14_4", Look::PRESET_KEY, 13, 13, EBONY, "4"},
  {"pb_15_0", "pb_15_4", Look::PRESET_KEY, 13, 13, EBONY, "5"},
  {"pb_16_0", "pb_16_4", Look::PRESET_KEY, 13, 13, EBONY, "6"},
  {"pb_17_0", "pb_17_4", Look::PRESET_KEY, 13, 13, EBONY, "7"},
  {"pb_18_0", "pb_18_4", Look::PRESET_KEY, 13, 13, EBONY, "8"},
  {"pb_19_0", "pb_19_4", Look::PRESET_KEY, 24, 25, EBONY, "LOAD"},
  {"pb_20_0", "pb_20_4", Look::PRESET_KEY, 24, 25, EBONY, "SAVE"},
  {"pb_53_0", "pb_53_1", Look::PUSH_BUTTON, 35, 14, AMBER, "SETUP"},
  {"sp_02_up_0", "sp_02_up_1", Look::SPIN, 18, 11, CYAN, nullptr},
  {"sp_02_hnd_0", "sp_02_hnd_1", Look::SPIN, 9, 19, CYAN, nullptr},
  {"sp_02_dwn_0", "sp_02_dwn_1", Look::SPIN, 18, 11, CYAN, nullptr},
  {"ff_04_0", "ff_04_4", Look::LED, 17, 17, LIME, nullptr},
  {"ff_05_0", "ff_05_4", Look::LED, 28, 28, 0xFF5A4A, nullptr},
  {"sw_03", nullptr, Look::PRODUCT, 51, 33, AMBER, "filters"},
  {"sw_03_0", "sw_03_3", Look::PRODUCT, S::FILT_CELL_W, S::FILT_CELL_H, AMBER, "filter"},
  {"sw_04", nullptr, Look::PRODUCT, 5 * S::WAVE_CELL_DX - 1, S::WAVE_CELL_DY + S::WAVE_CELL_H, LIME, "waves"},
  {"sw_04_0", "sw_04_9", Look::PRODUCT, S::WAVE_CELL_W, S::WAVE_CELL_H, LIME, "wave"},
  {"tl_01_0", nullptr, Look::LED, 11, 11, RED, "1"},
  {"tl_01_1", nullptr, Look::LED, 11, 11, AMBER, "1"},
};

// The number of fonts is written by hand in TAPFELLOWS_2, so a new entry here needs that number
// raised too.
const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 7, 9},
  {"font_04", "DejaVuSansCondensed-Bold.ttf", 11, 15},
};

// A filter-type key: dark when unlit, the accent with dark ink when lit.
void filter_key(Painter& p, double x, double y, double w, double h, const char* text, bool lit, std::uint32_t accent) {
  // Both states use the same box, half a pixel inside the cell on each side (from x + 0.5 to x + w
  // - 0.5), so a lit frame covers the dark key beneath it without shifting its outline.
  if (lit) {
    p.gradient_box(x + 0.5, y + 0.5, w - 1, h - 1, 2, mix(accent, 0xFFFFFF, 0.3), shade(accent, 0.75));
  } else {
    p.raised(x + 0.5, y + 0.5, w - 1, h - 1, 2, 0x4A5262, 0x2A303B);
  }
  p.text(text, x + w / 2, y + (h - 7) / 2 - 1, 6, lit ? 0x1E1208 : INK_DIM, 1);
}

// A recipe may have no text, and std::string must not be built from a null pointer, hence the
// replacement before the comparisons.
void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width();
  if (design == "under") {
    // The lower half of a lit ring about the knob's centre, the picture's top edge.
    const double cx = job._row->_hot_x + 0.5, rad = w / 2 - 1.5;
    // Goes from wide to narrow: strokes of 3.4, 2.3 and 1.2 px. The first two are faint and build
    // up a glow; the last is nearly opaque and whitened, and has to come last to lie on top. The
    // widest stroke reaches w / 2 - 0.3 from the centre, just inside the half width.
    for (int pass = 2; pass >= 0; --pass) {
      cairo_new_path(cr);
      // Cairo's angles grow clockwise on a surface whose y points down, so 0.15 to 0.85 pi (27 to
      // 153 degrees) is the arc below the centre. With the centre at y = 0 it falls inside the
      // picture.
      cairo_arc(cr, cx, 0, rad - 0.5, 0.15 * PI, 0.85 * PI);
      cairo_set_line_width(cr, 1.2 + pass * 1.1);
      p.colour(pass == 0 ? mix(r._colour, 0xFFFFFF, 0.5) : r._colour, pass == 0 ? 0.95 : 0.25);
      cairo_stroke(cr);
    }
  } else if (design == "filter") {
    // The frame indexes FILT_NAMES unchecked, so the recipe's run sw_03_0 to sw_03_3 must keep to
    // four frames in that order.
    filter_key(p, 0, 0, w, p.height(), FILT_NAMES[job._frame], true, r._colour);
  } else if (design == "filters") {
    // The base picture with the four keys unlit. The hot spots are offsets from a cell back to the
    // anchor, so their negation is the cell's corner: a hot x of -20 puts the key at x = 20.
    // FILT_NAMES and FILT_TYPE_HOT must share one order, or a lit frame would show another name
    // than the key under it.
    for (int k = 0; k < 4; ++k) {
      filter_key(p, -S::FILT_TYPE_HOT[k].x, -S::FILT_TYPE_HOT[k].y, S::FILT_CELL_W, S::FILT_CELL_H, FILT_NAMES[k], false,
                 r._colour);
    }
  } else if (design == "wave") {
    // WAVE_ORDER turns a switch position into an LFO type. The base picture below uses the same
    // table, so frame k shows the waveform that stands in cell k.
    lfo_wave_icon(p, 0, 0, w, p.height(), S::WAVE_ORDER[job._frame], true, r._colour);
  } else if (design == "waves") {
    // Fills the grid row by row: k = 7 gives column 2, row 1, at (2 * WAVE_CELL_DX, WAVE_CELL_DY).
    for (int k = 0; k < 10; ++k) {
      lfo_wave_icon(p, S::WAVE_CELL_DX * (k % 5), S::WAVE_CELL_DY * (k / 5), S::WAVE_CELL_W, S::WAVE_CELL_H,
                    S::WAVE_ORDER[k], false, r._colour);
    }
  }
}

// The backgrounds: one panel for the whole window, each background picture its own band.
void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  // Callers pass a middle x with align 1, a left edge with 0 and a right edge with 2. The default
  // here is 1, whereas title() defaults to 0.
  p.label(s, x, y, LABEL, ink, align);
}

void title(Painter& p, const char* s, double x, double y, int align = 0) { p.label(s, x, y, 8, AMBER, align); }

// Stays 2 px inside the group on each side, which leaves a 4 px gap of panel between groups that
// touch. The shadow goes first so that the plate covers its middle.
void plate(Painter& p, const S::Group& g) {
  p.shadow(g.x + 2, g.y + 2, g.w - 4, g.h - 4, 4, 1.5, 0.45);
  p.gradient_box(g.x + 2, g.y + 2, g.w - 4, g.h - 4, 4, PLATE_TOP, PLATE_BOTTOM);
}

// The radius comes from the box's width alone: a box 30 px wide gives a well of 13.5 and ticks
// from 14 to 16, so the ticks reach 1 px past the box's sides. The added 0.5 puts the centre in
// the middle of a pixel.
void seat(Painter& p, double x, double y, const S::Rect& box) {
  const double r = (box.r - box.l) / 2.0 - 1.5;
  p.round_well(x + 0.5, y + 0.5, r);
  p.ticks_ring(x + 0.5, y + 0.5, r + 0.5, r + 2.5, 0.625, 11);
}

// The rectangle holds edges relative to (x, y), not a size. The well goes 2 px beyond it on each
// side: l = -20 and r = 20 give a well from x - 22, 44 px wide.
void box_well(Painter& p, double x, double y, const S::Rect& b, std::uint32_t fill) {
  p.inset(x + b.l - 2, y + b.t - 2, b.r - b.l + 4, b.b - b.t + 4, 2, fill, 1.0);
}

// A knob's seat with its label under its box.
void knob(Painter& p, const S::Group& g, const S::Pt& k, const S::Rect& box, const char* text) {
  // The knob's point is relative to its group and the box is relative to that point, so both
  // offsets are added to reach window coordinates.
  seat(p, g.x + k.x, g.y + k.y, box);
  label(p, text, g.x + k.x, g.y + k.y + box.b + 1);
}

// Draws in window coordinates. A group's plate has to come before its wells, seats and labels,
// since it would paint over them.
void paint_top(Painter& p) {
  // Logo and setup.
  const S::Group s = S::CG_SETUP;
  p.label("TAPFELLOWS", s.x + 8, s.y + 8, 13, IVORY, 0);
  p.label("TAP DELAY", s.x + 9, s.y + 25, 7, AMBER, 0);
  p.label("ZOLT WERKS", s.x + 9, s.y + 38, 6, INK_DIM, 0);
  // Tempo.
  const S::Group t = S::CG_TEMPO;
  plate(p, t);
  title(p, "TEMPO", t.x + S::TEMPO_TB.x, t.y + 7, 1);
  box_well(p, t.x + S::TEMPO_TB.x, t.y + S::TEMPO_TB.y, S::TEMPO_TB_BOX, DARK_WELL);
  label(p, "BPM", t.x + S::TEMPO_TB.x, t.y + S::TEMPO_TB.y + 19, 1, INK_DIM);
  label(p, "BEAT", t.x + S::TIME_DISPLAY_FF.x + 8, t.y + S::TIME_DISPLAY_FF.y + 20);
  // Presets.
  const S::Group pr = S::CG_PRESET;
  plate(p, pr);
  title(p, "PRESETS", pr.x + 7, pr.y + 4);
  label(p, "STORE", pr.x + S::PRESET_MODE_FF.x + 14, pr.y + S::PRESET_MODE_FF.y + 31);
  knob(p, pr, S::FADE_KNOB, S::KN_08_BOX, "FADE");
  box_well(p, pr.x + S::FADE_TB.x, pr.y + S::FADE_TB.y, S::FADE_TB_BOX, DARK_WELL);
  label(p, "SEC", pr.x + S::FADE_TB.x - 12, pr.y + S::FADE_TB.y + 19, 1, INK_DIM);
  // Positions of keys are left edges, so 24, the key width in the pb_19 and pb_20 recipes, is
  // added to reach the right edge of the second. With LOAD at 10 and SAVE at 40 the label is
  // centred on 37, the middle of 10 to 64.
  label(p, "BANK", pr.x + (S::BANK_LOAD.x + S::BANK_SAVE.x + 24) / 2, pr.y + 4);
  // The misc section's tap group.
  const S::Group m = S::CG_MISC_TAP;
  plate(p, m);
  knob(p, m, S::PREDLY_KNOB, S::KN_06_BOX, "DRY LEVEL");
  label(p, "SUSTAIN", m.x + S::SUST_LOOP_FF.x + 8, m.y + S::SUST_LOOP_FF.y + 20);
  // The taps.
  for (int k = 0; k < 4; ++k) {
    // The groups differ by tap, while TAP_LEVEL, TAP_TIME and TAP_PAN are offsets shared by the
    // four of them.
    const S::Group g = S::tap_group(k);
    plate(p, g);
    cairo_rectangle(p.cr(), g.x + 6, g.y + 5, 3, 8);
    p.colour(TAP_COLOURS[k], 0.9);
    cairo_fill(p.cr());
    char name[16];
    std::snprintf(name, sizeof name, "TAP %d", k + 1);
    title(p, name, g.x + 12, g.y + 4);
    knob(p, g, S::TAP_LEVEL, S::KN_05_BOX, "LEVEL");
    knob(p, g, S::TAP_TIME, S::KN_05_BOX, "TIME");
    knob(p, g, S::TAP_PAN, S::KN_05_BOX, "PAN");
  }
}

// The index l counts from 0, and the caption shows l + 1. Both lines use the same LINE_ offsets,
// so moving a control in the header moves it in both bands.
void paint_line(Painter& p, int l) {
  const S::Group g = S::line_group(l);
  plate(p, g);
  char name[32];
  std::snprintf(name, sizeof name, "DELAY LINE %d", l + 1);
  p.label(name, g.x + 425, g.y + 12, 10, AMBER, 1);
  knob(p, g, S::LINE_LEVEL, S::KN_06_BOX, "LEVEL");
  knob(p, g, S::LINE_PAN, S::KN_06_BOX, "PAN");
  knob(p, g, S::LINE_TIME, S::KN_06_BOX, "TIME");
  knob(p, g, S::LINE_FDBK, S::KN_06_BOX, "FEEDBACK");
  title(p, "FILTER", g.x + 190, g.y + 6, 1);
  knob(p, g, S::LINE_RESO, S::KN_06_BOX, "RESO");
  knob(p, g, S::LINE_Q, S::KN_06_BOX, "Q");
  knob(p, g, S::LINE_CUTOFF, S::KN_07_BOX, "CUTOFF");
  label(p, "TYPE", g.x + S::LINE_FILT_TYPE.x + S::FILT_TYPE_BOX.r / 2, g.y + S::LINE_FILT_TYPE.y + S::FILT_TYPE_BOX.b + 3);
  // Knob positions are centres, so their plain average is the middle of the pair, with no width to
  // add.
  title(p, "DRIVE", g.x + (S::LINE_DIST_LVL.x + S::LINE_DIST_TYPE.x) / 2, g.y + 6, 1);
  knob(p, g, S::LINE_DIST_LVL, S::KN_06_BOX, "AMOUNT");
  knob(p, g, S::LINE_DIST_TYPE, S::KN_06_BOX, "MODE");
  title(p, "HIGH", g.x + S::LINE_HS_CUTOFF.x + S::KN_06_BOX.r + 6, g.y + S::LINE_HS_CUTOFF.y - 9);
  title(p, "SHELF", g.x + S::LINE_HS_CUTOFF.x + S::KN_06_BOX.r + 6, g.y + S::LINE_HS_CUTOFF.y + 1);
  knob(p, g, S::LINE_HS_LEVEL, S::KN_06_BOX, "GAIN");
  knob(p, g, S::LINE_HS_CUTOFF, S::KN_06_BOX, "FREQ");
}

void paint_main(Painter& p) {
  const S::Group d = S::CG_DELAY_2;
  plate(p, d);
  label(p, "TWO", d.x + S::DUAL_DELAY_FF.x + 8, d.y + 6);
  label(p, "LINES", d.x + S::DUAL_DELAY_FF.x + 8, d.y + S::DUAL_DELAY_FF.y + 20);
  // The selected parameter: name, value, unit.
  const S::Group v = S::CG_PARAM;
  plate(p, v);
  box_well(p, v.x + S::NAME_TB.x, v.y + S::NAME_TB.y, S::NAME_TB_BOX, PALE_WELL);
  box_well(p, v.x + S::VALUE_TB.x, v.y + S::VALUE_TB.y, S::VALUE_TB_BOX, PALE_WELL);
  box_well(p, v.x + S::UNIT_TB.x, v.y + S::UNIT_TB.y, S::UNIT_TB_BOX, PALE_WELL);
  title(p, "PARAMETER", v.x + S::NAME_TB.x, v.y + 4, 1);
  // Right-aligned, so the text ends 3 px before the value's anchor however long it is.
  label(p, "VALUE", v.x + S::VALUE_TB.x - 3, v.y + S::VALUE_TB.y, 2);
  label(p, "UNIT", v.x + S::UNIT_TB.x + S::UNIT_TB_BOX.r / 2, v.y + S::UNIT_TB.y + 12);
  // The LFO of the selected parameter.
  const S::Group l = S::CG_LFO;
  plate(p, l);
  title(p, "LFO", l.x + 50, l.y + 4);
  knob(p, l, S::PERIOD_KNOB, S::KN_05_BOX, "RATE");
  knob(p, l, S::DEPTH_KNOB, S::KN_05_BOX, "DEPTH");
  box_well(p, l.x + S::PERIOD_TB.x, l.y + S::PERIOD_TB.y, S::LFO_TB_BOX, PALE_WELL);
  box_well(p, l.x + S::DEPTH_TB.x, l.y + S::DEPTH_TB.y, S::LFO_TB_BOX, PALE_WELL);
  label(p, "PERIOD", l.x + S::PERIOD_TB.x + S::LFO_TB_BOX.l - 4, l.y + S::PERIOD_TB.y, 2);
  label(p, "DEPTH", l.x + S::DEPTH_TB.x + S::LFO_TB_BOX.l - 4, l.y + S::DEPTH_TB.y, 2);
  label(p, "WAVEFORM", l.x + S::WAVEFORM_SW.x + S::WAVEFORM_BOX.r / 2, l.y + S::WAVEFORM_SW.y + S::WAVEFORM_BOX.b + 3);
  // Feedback separation.
  const S::Group f = S::CG_FDBK_SEP;
  plate(p, f);
  knob(p, f, S::FDBK_SEP_KNOB, S::KN_06_BOX, "FDBK SEP");
}

// Uses the group of the second line, because this picture takes the place of bkg_02_delay2 in the
// same band.
void paint_no_line(Painter& p) {
  const S::Group g = S::line_group(1);
  p.inset(g.x + 5, g.y + 5, g.w - 10, g.h - 10, 5, 0x1C2129, 1.0);
  p.label("SECOND DELAY LINE OFF", g.x + g.w / 2, g.y + g.h / 2 - 12, 10, INK_DIM, 1);
  p.label("SWITCH ON TWO LINES TO SHOW IT", g.x + g.w / 2, g.y + g.h / 2 + 6, 7, INK_DIM, 1);
}

// A name that is not in the table leaves the picture unpainted, without an error.
void paint_background(Painter& p, const char* name) {
  struct Item {
    const char* name;
    int y;
    void (*paint)(Painter&);
  };
  // The y is the band's top in the window. The lambdas capture nothing, which lets them convert to
  // the plain function pointer while fixing the line's index.
  static const Item ITEMS[] = {{"bkg_02_top", 0, &paint_top},
                               {"bkg_02_delay1", S::Y_DELAY1, [](Painter& q) { paint_line(q, 0); }},
                               {"bkg_02_main", S::Y_MAIN, &paint_main},
                               {"bkg_02_delay2", S::Y_DELAY2, [](Painter& q) { paint_line(q, 1); }},
                               {"bkg_02_nodelay2", S::Y_DELAY2, &paint_no_line}};
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) != 0) continue;
    cairo_t* cr = p.cr();
    cairo_save(cr);
    // Moves the band's top to the picture's y = 0. The metal is drawn at the full window height,
    // so its gradient runs on from one band to the next without a seam.
    cairo_translate(cr, 0, -i.y);
    p.metal(0, 0, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, 0.0);
    cairo_restore(cr);
    // Laid in the picture's own coordinates, hence between the two shifts, and before the plates
    // so that it lies under them.
    p.grain(0, 0, p.width(), p.height(), 4.0);
    cairo_save(cr);
    cairo_translate(cr, 0, -i.y);
    i.paint(p);
    cairo_restore(cr);
  }
}

const Product TAPFELLOWS_2 = {
  "tapfellows",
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

// The product and its tables have static storage, so the reference stays valid while the program
// runs.
const Product& tapfellows_edition_2() { return TAPFELLOWS_2; }

}  // namespace skingen
