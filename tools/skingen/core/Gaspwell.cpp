// The Gaspwell skin: recipes for the 230 rows of the editor's picture list, its two bitmap fonts
// and the four backgrounds, drawn from the editor's position header. A dark graphite-green panel
// with recessed plates; smoked knob caps with copper pointers on ticked seats, pale displays for
// the dark texts, amber lamps.

#include "LfoWaves.h"
#include "Painter.h"
#include "Skin.h"

#include "gaspwell/gui/GaspwellSkinPos.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <string>

namespace skingen {

namespace {

namespace S = gaspwell_skin;

constexpr double PI = 3.14159265358979323846;

// Expands the included list into one row per picture: its name and the x and y of its hot spot,
// read back as _name, _hot_x and _hot_y. ZW_PIC has to be defined before the include and is
// dropped right after it, so the next list can define it anew.
const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "gaspwell/gui/GaspwellSkinPics.h"
#undef ZW_PIC
};

constexpr std::uint32_t PANEL_TOP = 0x35403B;
constexpr std::uint32_t PANEL_BOTTOM = 0x1F2623;
constexpr std::uint32_t PLATE_TOP = 0x29312D;
constexpr std::uint32_t PLATE_BOTTOM = 0x1A201D;
constexpr std::uint32_t COPPER = 0xE58F45;
constexpr std::uint32_t LAMP = 0xFFB43C;
constexpr std::uint32_t INK = 0xE4E1D4;
constexpr std::uint32_t INK_DIM = 0x9CA69E;
constexpr std::uint32_t CAP = 0x4A524E;
constexpr std::uint32_t LCD_DARK = 0x101712;   // under the light texts
constexpr std::uint32_t LCD_LIGHT = 0xBFCB98;  // under the dark texts
// Text size that label() passes for every small caption; titles use 8 instead.
constexpr double LABEL = 7;

// Recipe texts name the design the product painter draws.
const Recipe RECIPES[] = {
  {"arw_06", nullptr, Look::KNOB_ARROW, 19, 19, COPPER, nullptr},
  {"bkg_38", nullptr, Look::BACKGROUND, S::INFO.w, S::INFO.h, 0, nullptr},
  {"bkg_39", nullptr, Look::BACKGROUND, S::PRESETS.w, S::PRESETS.h, 0, nullptr},
  {"bkg_40_0", nullptr, Look::BACKGROUND, S::LFO.w, S::LFO.h, 0, nullptr},
  {"bkg_40_1", nullptr, Look::BACKGROUND, S::LFO.w, S::LFO.h, 0, nullptr},
  {"bkg_41", nullptr, Look::BACKGROUND, S::EFFECT.w, S::EFFECT.h, 0, nullptr},
  {"fd_29", nullptr, Look::PRODUCT, 43, 28, COPPER, "fader"},
  {"fd_29_s", nullptr, Look::FADER_SELECT, 9, S::MASTER_TRAVEL + 8, COPPER, nullptr},
  {"ff_04_0", "ff_04_4", Look::LED, 15, 13, LAMP, nullptr},
  {"ff_18_0", nullptr, Look::LED, 11, 11, 0xFF4A32, "0"},
  {"ff_18_1", "ff_18_4", Look::LED, 17, 17, 0xFF4A32, "0.25"},
  {"ff_31_0", "ff_31_1", Look::LIT_BUTTON, S::PRESET_STORE_W + 1, S::PRESET_STORE_H + 1, LAMP, "STORE"},
  // 128 frames over a full turn, frame k with its pointer k / 128 of a turn clockwise from the
  // knobs' start at 0.625 of a turn.
  {"kn_37_000", "kn_37_127", Look::PRODUCT, 31, 31, COPPER, "knob"},
  {"kn_37_h", nullptr, Look::HIGHLIGHT_BAR, 51, 8, COPPER, nullptr},
  {"kn_37_p", nullptr, Look::KNOB_SCALE, 51, 50, INK_DIM, nullptr},
  {"kn_37_s", nullptr, Look::KNOB_SELECT, 51, 39, COPPER, nullptr},
  {"kn_39", nullptr, Look::KNOB_DOME, 33, 28, CAP, nullptr},
  {"kn_39_s", nullptr, Look::KNOB_SELECT, 27, 27, COPPER, nullptr},
  {"kn_39_spn", nullptr, Look::KNOB_SPOT, 10, 3, COPPER, nullptr},
  {"kn_39_sps", nullptr, Look::KNOB_SPOT, 11, 5, 0x000000, nullptr},
  {"kn_40", nullptr, Look::KNOB_DOME, 27, 27, CAP, nullptr},
  {"kn_40_p", nullptr, Look::KNOB_SCALE, 33, 31, INK_DIM, nullptr},
  {"kn_40_spn", nullptr, Look::LED, 9, 9, COPPER, "1"},
  {"pb_95_0", "pb_95_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "1"},
  {"pb_96_0", "pb_96_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "2"},
  {"pb_97_0", "pb_97_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "3"},
  {"pb_98_0", "pb_98_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "4"},
  {"pb_99_0", "pb_99_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "5"},
  {"pb_100_0", "pb_100_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "6"},
  {"pb_101_0", "pb_101_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "7"},
  {"pb_102_0", "pb_102_2", Look::PRESET_KEY, S::PRESET_W, S::PRESET_H - 1, EBONY, "8"},
  {"pb_103_0", "pb_103_1", Look::PUSH_BUTTON, S::BANK_W + 1, S::BANK_H + 1, COPPER, "PREV"},
  {"pb_104_0", "pb_104_1", Look::PUSH_BUTTON, S::BANK_W + 1, S::BANK_H + 1, COPPER, "LOAD"},
  {"pb_105_0", "pb_105_1", Look::PUSH_BUTTON, S::BANK_W + 1, S::BANK_H + 1, COPPER, "NEXT"},
  {"pb_106_0", "pb_106_1", Look::PUSH_BUTTON, 18, 16, COPPER, "..."},
  {"pb_107_0", "pb_107_1", Look::PUSH_BUTTON, S::BANK_W + 1, S::BANK_H + 1, COPPER, "SAVE"},
  {"pb_108_0", "pb_108_1", Look::PUSH_BUTTON, S::SETUP_W + 1, S::SETUP_H + 1, COPPER, "SETUP"},
  {"sp_07_dwn_0", "sp_07_dwn_1", Look::SPIN, 11, 6, COPPER, nullptr},
  {"sp_07_hnd_0", "sp_07_hnd_1", Look::PRODUCT, 5, 15, COPPER, "grip"},
  {"sp_07_up_0", "sp_07_up_1", Look::SPIN, 11, 6, COPPER, nullptr},
  {"sw_06_0", "sw_06_2", Look::LED_STACK, 15, 43, LAMP, "3"},
  {"sw_11_0", "sw_11_9", Look::PRODUCT, S::LFO_TYPE_CELL_W - 1, S::LFO_TYPE_CELL_H - 1, CYAN, "wave"},
  {"sw_11_p", nullptr, Look::PRODUCT, 31, 56, CYAN, "waves"},
  {"sw_26_0", "sw_26_1", Look::LED, 15, 13, LAMP, nullptr},
  {"sw_27_0", "sw_27_3", Look::SWITCH_POS, S::FILTER_TYPE_CELL, S::FILTER_TYPE_CELL, COPPER, "LP|HP|BP|PK"},
  {"sw_27_p", nullptr, Look::SWITCH_SCALE, 2 * S::FILTER_TYPE_CELL + 2, 2 * S::FILTER_TYPE_CELL + 2, 0, nullptr},
  {"tl_01_0", "tl_01_1", Look::OVERLAY_DOT, 11, 11, CYAN, nullptr},
  {"vn_05", nullptr, Look::METER_NEEDLE, 20, 3, COPPER, nullptr},
  {"vn_05_o", nullptr, Look::METER_LIGHT, 47, 30, LAMP, nullptr},
  {"vn_05_p", nullptr, Look::METER_FACE, 47, 62, COPPER, nullptr},
  {"vn_06", nullptr, Look::METER_NEEDLE, 20, 3, COPPER, nullptr},
  {"vn_06_o", nullptr, Look::METER_LIGHT, 47, 30, LAMP, nullptr},
  {"vn_06_p", nullptr, Look::METER_FACE, 47, 62, COPPER, nullptr},
  {"vr_02", nullptr, Look::RAIL, 12, S::METER_H, 0, nullptr},
};

// Each entry holds the output name, the typeface file, the size and the line height. Since this
// table is not empty, generate() refuses to write this skin as png.
const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 8, 10},
  {"font_04", "DejaVuSansCondensed.ttf", 11, 14},
};

// Painter for the recipes marked Look::PRODUCT, which picks a design by the recipe's text. The
// pictures keep their hot point at the value point or pivot, so the knob and fader are built
// around it and not around the picture's middle.
void paint_picture(Painter& p, const Job& job) {
  cairo_t* cr = p.cr();
  const Recipe& r = *job._recipe;
  // A std::string must not be built from a null pointer, and a recipe may carry a null text.
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  // Half a pixel is added to reach the centre of the hot pixel: a hot spot of 15 gives 15.5, the
  // middle of a 31 pixel knob.
  const double hx = job._row->_hot_x + 0.5, hy = job._row->_hot_y + 0.5;
  if (design == "knob") {
    // A smoked cap with a copper pointer line, turned by its frame.
    const double turn = 2 * PI * (0.625 - double(job._frame) / double(job._nbr_frames));
    const double rad = 12.5;
    p.knob_cap(hx, hy, rad, 0.75 * PI, CAP, false, 0);
    // The sine is negated because cairo's y axis points down. Frame 0 has turn 0.625, or 225
    // degrees, so the pointer aims at the lower left; frame 48 has 0.625 - 0.375 = 0.25 and aims
    // straight up. Dividing by the frame count and not by one less keeps frame 127 one step short
    // of the start, so no position appears twice.
    const double ca = std::cos(turn), sa = -std::sin(turn);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hx + ca * rad * 0.25, hy + sa * rad * 0.25);
    cairo_line_to(cr, hx + ca * (rad - 1.5), hy + sa * (rad - 1.5));
    cairo_set_line_width(cr, 3.2);
    p.colour(0x000000, 0.55);
    // The path is kept for a second stroke. The dark line of 3.2 goes first and the copper one of
    // 2.0 over it, which leaves a dark edge of 0.6 on each side of the pointer.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    p.colour(r._colour);
    cairo_stroke(cr);
    // Line caps are context state, so the default is put back for whatever is stroked next on this
    // context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else if (design == "fader") {
    // A wide cap across the slot with a copper line at its value point.
    const double cw = 30, ch = 15;
    p.shadow(hx - cw / 2 + 1, hy - ch / 2 + 1.5, cw, ch, 2.5, 1.5, 0.5);
    p.raised(hx - cw / 2, hy - ch / 2, cw, ch, 2.5, 0x7C837F, 0x383E3B);
    // Two dark grooves, 4 pixels above and below the value line, inset by 4 at both ends.
    for (double dy : {-4.0, 4.0}) {
      cairo_rectangle(cr, hx - cw / 2 + 4, hy + dy - 0.5, cw - 8, 1);
      p.colour(0x000000, 0.35);
      cairo_fill(cr);
    }
    // This line is centred on the hot point, so it marks the exact place on the slot that the
    // fader's value stands for.
    cairo_rectangle(cr, hx - cw / 2 + 2, hy - 1, cw - 4, 2);
    p.colour(r._colour);
    cairo_fill(cr);
  } else if (design == "grip") {
    // The spin's drag grip: ribs across a narrow plate, darker while pressed.
    const bool down = job._frame == 1;
    // At rest the plate runs from light at the top to dark at the bottom. While pressed the order
    // flips and both shades move closer together, which makes the plate look pushed in.
    p.raised(0.5, 0.5, w - 1, h - 1, 1.5, down ? 0x303633 : 0x59615D, down ? 0x3A403D : 0x2C312F);
    // For the recipe's height of 15 the ribs fall at 3.5, 6.5, 9.5 and 12.5. The half pixels put a
    // line of width 1 on exactly one pixel row, and one stroke after the loop draws them together.
    for (double y = 3.5; y < h - 2; y += 3) {
      cairo_move_to(cr, 1.5, y);
      cairo_line_to(cr, w - 1.5, y);
    }
    cairo_set_line_width(cr, 1);
    p.colour(down ? r._colour : 0x141816, 0.7);
    cairo_stroke(cr);
  } else if (design == "wave") {
    // Picture k: the lit cell k of the two columns of five (its hot point places it).
    lfo_wave_icon(p, 0, 0, w, h, S::LFO_TYPE_ORDER[job._frame], true, r._colour);
  } else if (design == "waves") {
    // All ten cells unlit, filled row by row: k = 7 lands in column 1, row 3. Cell size and
    // LFO_TYPE_ORDER have to stay the same as in the "wave" branch, or a lit cell would show
    // another shape than the dim one it covers.
    for (int k = 0; k < 10; ++k) {
      lfo_wave_icon(p, 1 + S::LFO_TYPE_CELL_W * (k % 2), 1 + S::LFO_TYPE_CELL_H * (k / 2), S::LFO_TYPE_CELL_W - 1,
                    S::LFO_TYPE_CELL_H - 1, S::LFO_TYPE_ORDER[k], false, r._colour);
    }
  }
}

// The align value follows Painter's labels: 0 starts the text at x, 1 centres it on x and 2 ends
// it at x. Centring is the default here, while title() starts at x.
void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

void title(Painter& p, const char* s, double x, double y, int align = 0) { p.label(s, x, y, 8, COPPER, align); }

void well(Painter& p, double x, double y, double w, double h, std::uint32_t fill) { p.inset(x, y, w, h, 2.5, fill, 1.2); }

// The shadow has to come first, because the box covers it. Being shifted one pixel right and down,
// it shows mainly along those two edges.
void plate(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 1, w, h, 5, 2, 0.45);
  p.gradient_box(x, y, w, h, 5, PLATE_TOP, PLATE_BOTTOM);
}

// Seat under a knob, centred on the same half pixel as the hot point of the knob picture. Its
// radius of 15.5 matches the 31 pixel frames, and around the cap's 12.5 it leaves a ring of 3
// pixels.
void knob_seat(Painter& p, double x, double y) { p.round_well(x + 0.5, y + 0.5, 15.5); }

// The upper left: logo, comb mode, setup, tempo and the selected parameter.
void paint_info(Painter& p) {
  // Positions in this section are used as whole-panel coordinates with no area offset added,
  // unlike in the preset and LFO sections.
  p.label("GASPWELL", 14, 14, 20, IVORY, 0);
  p.label("COMB RESONATOR", 16, 40, 8, COPPER, 0);
  p.label("ZOLT WERKS", 16, 52, 7, INK_DIM, 0);
  // Comb mode: three lamps with their names.
  plate(p, 8, 92, 92, 64);
  title(p, "COMB MODE", 14, 96);
  const char* modes[3] = {"CLASSIC", "MIDI MONO", "MIDI POLY"};
  for (int i = 0; i < 3; ++i) {
    // The words start 10 pixels right of the lamp position to clear the lamp, and 5 above it so
    // that text of size 7 sits about level with it. The list order must match the lamp order,
    // since the row comes from the index alone.
    label(p, modes[i], S::COMB_MODE.x + 10, S::COMB_MODE.y - 5 + S::COMB_MODE_STEP * i, 0, INK);
  }
  // Tempo.
  label(p, "TEMPO", S::TEMPO_TB.x - 4, S::TEMPO_TB.y + 3, 2, COPPER);
  // Wells are drawn larger than the text box they hold: 2 pixels on the left, right and top, and 1
  // at the bottom.
  well(p, S::TEMPO_TB.x - 2, S::TEMPO_TB.y - 2, S::TEMPO_TB.w + 4, S::TEMPO_TB.h + 3, LCD_LIGHT);
  label(p, "SEC", S::TEMPO_UNIT.x - 10, S::TEMPO_UNIT.y - 4, 2, INK_DIM);
  // The selected parameter: the name on a dark strip, value and unit on a light one.
  title(p, "PARAMETER", S::EDIT_NAME_TB.x + S::EDIT_NAME_TB.w / 2, 110, 1);
  // Both strips take their left edge from the value box and share the width of 112, so they line
  // up even where the name box starts or ends elsewhere.
  well(p, S::EDIT_VAL_TB.x - 2, S::EDIT_NAME_TB.y - 2, 112, S::EDIT_NAME_TB.h + 3, LCD_DARK);
  well(p, S::EDIT_VAL_TB.x - 2, S::EDIT_VAL_TB.y - 1, 112, S::EDIT_VAL_TB.h + 3, LCD_LIGHT);
}

// Control positions of this section are relative to its area, so the area's corner is added to
// each one to reach panel coordinates.
void paint_presets(Painter& p) {
  const double x = S::PRESETS.x, y = S::PRESETS.y;
  title(p, "PRESETS", x + 11, y + 6);
  // Centred over the middle one of the bank keys, using half the key's width from its left edge.
  title(p, "BANK", x + S::PRESET_LOAD.x + S::BANK_W / 2, y + 8, 1);
  label(p, "FADE", x + S::PRESET_FADE_KNOB.x, y + 8);
  label(p, "STORE", x + S::PRESET_STORE.x + S::PRESET_STORE_W / 2, y + 12);
  well(p, x + S::PRESET_FADE_TB.x - 2, y + S::PRESET_FADE_TB.y - 1, S::PRESET_FADE_TB.w + 3, S::PRESET_FADE_TB.h + 2,
       LCD_DARK);
  label(p, "SEC", x + S::PRESET_FADE_TB.x + S::PRESET_FADE_TB.w / 2, y + S::PRESET_FADE_TB.y - 10, 1, INK_DIM);
  label(p, "NAME", x + S::PRESET_NAME_TB.x - 4, y + S::PRESET_NAME_TB.y + 1, 2, INK_DIM);
  well(p, x + S::PRESET_NAME_TB.x - 2, y + S::PRESET_NAME_TB.y - 2, S::PRESET_NAME_TB.w + 4, S::PRESET_NAME_TB.h + 4,
       LCD_LIGHT);
}

// Draws the LFO strip in one of two states. Plate and title are common to both; without an LFO a
// hint takes the place of the captions and wells, and the early return keeps the two from
// overlapping.
void paint_lfo(Painter& p, bool with_lfo) {
  const double x = S::LFO.x, y = S::LFO.y;
  plate(p, x + 6, y + 3, S::LFO.w - 12, S::LFO.h - 7);
  // Ends the title 14 pixels short of the area's right edge, which is 8 pixels inside the plate.
  title(p, "LFO", x + S::LFO.w - 14, y + 7, 2);
  if (!with_lfo) {
    label(p, "SELECT A KNOB WITH LFO", x + S::LFO.w / 2 + 14, y + S::LFO.h / 2 - 4, 1, INK_DIM);
    return;
  }
  label(p, "WAVE", x + S::LFO_TYPE_CTRL.x + S::LFO_TYPE_CELL_W, y + S::LFO_TYPE_CTRL.y - 10, 1, INK_DIM);
  label(p, "RATE", x + S::LFO_PER_CTRL.x + 22, y + S::LFO_PER_CTRL.y - 4, 0, INK_DIM);
  label(p, "DEPTH", x + S::LFO_AMP_CTRL.x + 20, y + S::LFO_AMP_CTRL.y - 4, 0, INK_DIM);
  well(p, x + S::LFO_PER_TB.x - 2, y + S::LFO_PER_TB.y - 2, S::LFO_TB_W + 4, S::LFO_TB_H + 3, LCD_LIGHT);
  well(p, x + S::LFO_AMP_TB.x - 2, y + S::LFO_AMP_TB.y - 2, S::LFO_TB_W + 4, S::LFO_TB_H + 3, LCD_LIGHT);
}

// Here only the area's y is added; the x positions are used as panel positions as they stand.
void paint_effect(Painter& p) {
  const double y = S::EFFECT.y;
  struct Knob {
    const char* text;
    S::Pt at;
  };
  // Output, resonator, drive and filter plates.
  plate(p, 4, y + 4, 96, S::EFFECT.h - 8);
  // The plates cover x 4 to 100, 104 to 282 and 286 to 461, which leaves a gap of 4 pixels between
  // neighbours.
  plate(p, 104, y + 4, 178, S::EFFECT.h - 8);
  plate(p, 286, y + 4, 175, S::EFFECT.h - 8);
  title(p, "OUTPUT", 52, y + 6, 1);
  title(p, "RESONATOR", 110, y + 6);
  title(p, "DRIVE + FILTER", 292, y + 6);
  // The master fader's slot, its label and the meters' wells.
  const double fx = S::MASTER_VOL.x, fy = y + S::MASTER_VOL.y;
  // The slot runs 4 pixels past both ends of the travel, the same MASTER_TRAVEL + 8 as the height
  // of the select frame "fd_29_s".
  p.inset(fx - 2.5, fy - 4, 6, S::MASTER_TRAVEL + 8, 2.5, 0x0A0D0B, 1.4);
  // Nine ticks split the travel into eighths. Those at i = 0, 4 and 8 are 6 pixels long, the
  // others 4. Rounding and then adding 0.5 centres every line on a pixel row, so it stays sharp
  // for any travel length.
  for (int i = 0; i <= 8; ++i) {
    const double ty = std::round(fy + S::MASTER_TRAVEL * i / 8.0) + 0.5;
    cairo_move_to(p.cr(), fx - 12, ty);
    cairo_line_to(p.cr(), fx - (i % 4 == 0 ? 6 : 8), ty);
  }
  cairo_set_line_width(p.cr(), 1);
  p.colour(INK_DIM, 0.8);
  cairo_stroke(p.cr());
  label(p, "VOL", fx, y + S::EFFECT.h - 11, 1);
  // A meter's position is its lower end: the well starts one pixel above the meter's full height
  // and ends 2 pixels below the position.
  for (const S::Pt& m : {S::METER_L, S::METER_R}) {
    p.inset(m.x - 7, y + m.y - S::METER_H - 1, 14, S::METER_H + 3, 2, 0x0A0D0B, 1.2);
  }
  label(p, "L", S::METER_L.x, y + S::METER_L.y + 4);
  label(p, "R", S::METER_R.x, y + S::METER_R.y + 4);
  label(p, "CLIP", S::CLIP_LED.x, y + S::CLIP_LED.y - 18);
  const Knob knobs[] = {{"COMB", S::COMB},
                        {"FEEDBACK", S::FDBK_AMOUNT},
                        {"FB FILT AMT", S::FDBK_FILT_AMNT},
                        {"FB FILT", S::FDBK_FILT},
                        {"FB RESO", S::FDBK_FILT_RESO},
                        {"DRIVE", S::DIST_GAIN},
                        {"CUTOFF", S::FILT},
                        {"RESO", S::FILT_RESO}};
  // The caption starts 31 pixels above the knob's position while the seat reaches only 15 above
  // it, which leaves room between them for the scale ring.
  for (const Knob& k : knobs) {
    knob_seat(p, k.at.x, y + k.at.y);
    label(p, k.text, k.at.x, y + k.at.y - 31);
  }
  label(p, "POLARITY", S::POLARITY.x, y + S::POLARITY.y - 18);
  // The lamp lights for the negative polarity.
  label(p, "NEG", S::POLARITY.x, y + S::POLARITY.y + 10, 1, INK_DIM);
  // Centres the word over the two by two cells: half of the switch scale's width, 2 * cell + 2, is
  // cell + 1.
  label(p, "TYPE", S::FILTER_TYPE.x + S::FILTER_TYPE_CELL + 1, y + S::FILTER_TYPE.y - 12);
}

// Paints one named background as a part of the full panel. All four sections are drawn in panel
// coordinates whatever the name, and panel_part gets the area's corner and the panel's size, so
// gradients and plates are worked out for the whole panel and continue across neighbouring parts.
void paint_background(Painter& p, const char* name) {
  struct Item {
    const char* name;
    S::Area at;
  };
  static const Item ITEMS[] = {{"bkg_38", S::INFO}, {"bkg_39", S::PRESETS}, {"bkg_40_0", S::LFO}, {"bkg_40_1", S::LFO},
                               {"bkg_41", S::EFFECT}};
  // A name that is not in the table keeps this value, the whole panel.
  S::Area at{0, 0, S::W_TOTAL, S::H_TOTAL};
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) == 0) at = i.at;
  }
  p.panel_part(at.x, at.y, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, [&] {
    paint_info(p);
    paint_presets(p);
    // The LFO controls are left out for "bkg_40_1" alone; the other names draw them as well.
    paint_lfo(p, std::strcmp(name, "bkg_40_1") != 0);
    paint_effect(p);
  });
}

// Rows and recipes are counted from their arrays, but the font count is written as 2 and must
// change together with FONTS.
const Product GASPWELL_1 = {
  "gaspwell",
  1,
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

const Product& gaspwell_edition_1() { return GASPWELL_1; }

}  // namespace skingen
