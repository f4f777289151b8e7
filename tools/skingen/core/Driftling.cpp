// The Driftling skin: recipes for the 220 rows of the editor's picture list, its two bitmap
// fonts and the backgrounds, drawn from the editor's position header. A slate-blue panel with
// four recessed voice plates; steel knob caps with amber pointers on ticked seats, cyan LCD
// wells for the texts, green lamps.

#include "LfoWaves.h"
#include "LineWidgets.h"
#include "Painter.h"
#include "Skin.h"

#include "driftling/gui/DriftlingSkinPos.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace skingen {

namespace {

namespace S = driftling_skin;

// Tables and two painters for one skin: each recipe ties a picture name, or a first and last
// frame, to a look, a size and a colour, and the product record at the end bundles them for the
// generator. Small pictures go to the shared line-widget painter with this skin's style. Each
// background picture is made by painting the entire window with the origin shifted, so one set of
// drawing code in window coordinates serves all six. Sizes and places come mostly from the
// editor's position header, which keeps the drawn labels and wells under the controls.
const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "driftling/gui/DriftlingSkinPics.h"
#undef ZW_PIC
};

// Colours are 0xRRGGBB. The panel and plate pairs are gradient ends; the plates are darker than
// the panel at both ends, which makes them look recessed.
constexpr std::uint32_t PANEL_TOP = 0x3B4656;
constexpr std::uint32_t PANEL_BOTTOM = 0x262D38;
constexpr std::uint32_t PLATE_TOP = 0x2A313C;
constexpr std::uint32_t PLATE_BOTTOM = 0x1E232B;
// INK is what label() uses by default; INK_DIM is passed for secondary texts and for the heading
// of an absent LFO.
constexpr std::uint32_t INK = 0xD9DEE6;
constexpr std::uint32_t INK_DIM = 0x9AA6B6;
constexpr std::uint32_t LCD = 0x0C1A1E;        // under the cyan texts
constexpr std::uint32_t LCD_LIGHT = 0xA9C27C;  // under the dark texts
// CAP also goes into STYLE, so a change here reaches the line widgets as well as the kn_05 dome.
constexpr std::uint32_t CAP = 0x5A616C;
constexpr std::uint32_t CAP_DARK = 0x3A3F47;
constexpr std::uint32_t LAMP = 0x5CF07A;
// Text size used by label(). Group headings call Painter::label with their own 8, so changing this
// leaves them as they are.
constexpr double LABEL = 7;

// Recipe texts name the design the product painter draws.
const Recipe RECIPES[] = {
  {"bkg_25_cells", nullptr, Look::BACKGROUND, S::BG_CELLS.w, S::BG_CELLS.h, 0, nullptr},
  {"bkg_25_lfo_avec", nullptr, Look::BACKGROUND, S::BG_LFO.w, S::BG_LFO.h, 0, nullptr},
  {"bkg_25_lfo_sans", nullptr, Look::BACKGROUND, S::BG_LFO.w, S::BG_LFO.h, 0, nullptr},
  {"bkg_25_logo", nullptr, Look::BACKGROUND, S::BG_LOGO.w, S::BG_LOGO.h, 0, nullptr},
  {"bkg_25_main", nullptr, Look::BACKGROUND, S::BG_MAIN.w, S::BG_MAIN.h, 0, nullptr},
  {"bkg_25_presets", nullptr, Look::BACKGROUND, S::BG_PRESETS.w, S::BG_PRESETS.h, 0, nullptr},
  {"arw_05", nullptr, Look::KNOB_ARROW, 13, 13, AMBER, nullptr},
  {"arw_06", nullptr, Look::KNOB_ARROW, 19, 19, AMBER, nullptr},
  {"arw_07", nullptr, Look::KNOB_ARROW, 27, 27, AMBER, nullptr},
  {"arw_08", nullptr, Look::KNOB_ARROW, 13, 13, CYAN, nullptr},
  {"arw_09", nullptr, Look::KNOB_ARROW, 19, 19, CYAN, nullptr},
  {"arw_10", nullptr, Look::KNOB_ARROW, 27, 27, CYAN, nullptr},
  {"ff_04_0", "ff_04_4", Look::PRODUCT, 15, 13, AMBER, "toggle"},
  {"ff_18_0", nullptr, Look::PRODUCT, 11, 11, LAMP, "lamp"},
  {"ff_18_1", "ff_18_4", Look::PRODUCT, 17, 17, LAMP, "lamp"},
  {"pb_11_0", "pb_11_4", Look::PRODUCT, 13, 13, AMBER, "mem:1"},
  {"pb_12_0", "pb_12_4", Look::PRODUCT, 13, 13, AMBER, "mem:2"},
  {"pb_13_0", "pb_13_4", Look::PRODUCT, 13, 13, AMBER, "mem:3"},
  {"pb_14_0", "pb_14_4", Look::PRODUCT, 13, 13, AMBER, "mem:4"},
  {"pb_15_0", "pb_15_4", Look::PRODUCT, 13, 13, AMBER, "mem:5"},
  {"pb_16_0", "pb_16_4", Look::PRODUCT, 13, 13, AMBER, "mem:6"},
  {"pb_17_0", "pb_17_4", Look::PRODUCT, 13, 13, AMBER, "mem:7"},
  {"pb_18_0", "pb_18_4", Look::PRODUCT, 13, 13, AMBER, "mem:8"},
  {"pb_53_0", "pb_53_1", Look::PUSH_BUTTON, S::SETUP_BUTTON.w + 1, S::SETUP_BUTTON.h + 1, AMBER, "SETUP"},
  {"sp_02_dwn_0", "sp_02_dwn_1", Look::SPIN, 9, 8, AMBER, nullptr},
  {"sp_02_hnd_0", "sp_02_hnd_1", Look::PRODUCT, 9, 25, AMBER, "spin_handle"},
  {"sp_02_up_0", "sp_02_up_1", Look::SPIN, 9, 8, AMBER, nullptr},
  {"kn_05", nullptr, Look::KNOB_DOME, 17, 17, CAP, nullptr},
  {"kn_05_spn", nullptr, Look::KNOB_SPOT, 8, 3, AMBER, nullptr},
  {"kn_08", nullptr, Look::KNOB_DOME, 27, 27, CAP_DARK, nullptr},
  {"kn_08_spn", nullptr, Look::KNOB_SPOT, 10, 9, AMBER, "dot"},
  // 128 frames over a full turn, frame k with its pointer k / 128 of a turn clockwise from the
  // knobs' start at 0.625 of a turn.
  {"kn_26_000", "kn_26_127", Look::PRODUCT, 26, 26, AMBER, "knob"},
  {"kn_26_p", nullptr, Look::PRODUCT, 35, 28, INK_DIM, "ends"},
  {"kn_26_s", nullptr, Look::KNOB_SELECT, 39, 39, CYAN, nullptr},
  {"sw_04_0", "sw_04_9", Look::PRODUCT, 17, 13, CYAN, "wave"},
  {"sw_04_p", nullptr, Look::PRODUCT, S::LFO_TYPE_W, S::LFO_TYPE_H, CYAN, "waves"},
  {"sw_06_0", "sw_06_2", Look::LED_STACK, 15, 43, LAMP, "3"},
  {"tl_01_0", nullptr, Look::PRODUCT, 11, 11, RED, "corner"},
  {"tl_01_1", nullptr, Look::PRODUCT, 11, 11, AMBER, "corner"},
};

// The product record gives the length of this table as a literal 2; a new row needs that number
// raised too.
const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 8, 10},
  {"font_04", "DejaVuSansCondensed.ttf", 11, 14},
};

// The closing 17 and 13 equal the size of the sw_04 frames in RECIPES. Order and cell size of the
// waveforms come from the position header.
const LineWidgetStyle STYLE = {CAP, S::LFO_TYPE_ORDER, S::LFO_TYPE_CELL_W, S::LFO_TYPE_CELL_H, 17, 13};

// Adapter with the signature the product record stores: it adds STYLE, which the shared painter
// needs and a Job does not bring.
void paint_picture(Painter& p, const Job& job) { paint_line_widget(p, job, STYLE); }

// The background of the whole window; each background picture is its own part of it.
struct Cell {
  const char* text;
  // Relative to the control group's origin, not the window; the drawing loops add the group's x
  // and y.
  S::Pt at;
};

// (x, y) is the knob's centre. The half pixel moves it from a pixel edge to a pixel's middle, and
// the ticks begin one pixel outside the well's radius of 13.5.
void knob_seat(Painter& p, double x, double y) {
  p.round_well(x + 0.5, y + 0.5, 13.5);
  p.ticks_ring(x + 0.5, y + 0.5, 14.5, 17, 0.625, 11);
}

// align says what x means: 0 is the text's left end, 1 its middle, 2 its right end.
void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

// The box is drawn exactly as given, so callers widen the text area themselves: x - 3 with w + 6
// leaves 3 pixels on either side. Pass LCD_LIGHT where the text on it is dark.
void lcd(Painter& p, double x, double y, double w, double h, std::uint32_t fill = LCD) { p.inset(x, y, w, h, 2.5, fill, 1.2); }

// Draws all four voices in window coordinates. Only the group origin differs between them, so an
// offset changed here moves in every voice.
void paint_cells(Painter& p) {
  for (int v = 0; v < 4; ++v) {
    const S::Group g = S::cell_group(v);
    const double x = g.x, y = g.y;
    // The shadow has to come before its plate; painted afterwards it would darken the plate's
    // face.
    p.shadow(x + 4, y + 3, g.w - 8, g.h - 6, 5, 2, 0.45);
    p.gradient_box(x + 3, y + 2, g.w - 7, g.h - 5, 5, PLATE_TOP, PLATE_BOTTOM);
    char title[24];
    std::snprintf(title, sizeof title, "VOICE %d", v + 1);
    p.label(title, x + 30, y + 4, 8, AMBER, 0);
    const Cell knobs[] = {{"GAIN", S::CELL_GAIN},         {"PERIOD", S::CELL_OSCRATE},    {"MAN PHASE", S::CELL_MAN_PHASE},
                          {"PAN", S::CELL_PAN},           {"FDBK LVL", S::CELL_FDBK_LVL}, {"FDBK COL", S::CELL_FDBK_COL},
                          {"BPF FREQ", S::CELL_FILT_FREQ}, {"BPF Q", S::CELL_FILT_Q}};
    for (const Cell& k : knobs) {
      knob_seat(p, x + k.at.x, y + k.at.y);
      // 25 above the centre keeps the name outside the seat's ring.
      label(p, k.text, x + k.at.x, y + k.at.y - 25);
    }
    label(p, "HOLD", x + S::CELL_OSC_HOLD.x, y + S::CELL_OSC_HOLD.y - 17);
    label(p, "DEPTH", x + S::CELL_DEPTH.x + 18, y + S::CELL_DEPTH.y - 18);
    const char* depths[3] = {"DIRTY BIRD", "FAT CAT", "MAD COW"};
    for (int i = 0; i < 3; ++i) {
      // Rows step by the lamps' own spacing from the header: name 0 is at y - 5, name 2 two steps
      // lower. The order of the names must follow the order of the lamps.
      label(p, depths[i], x + S::CELL_DEPTH.x + 10, y + S::CELL_DEPTH.y - 5 + S::DEPTH_LAMP_STEP * i, 0, INK_DIM);
    }
  }
}

// The master group is two plates, one above the other, split at CG_H_MASTER.
void paint_master(Painter& p) {
  const S::Group g = S::CG_MASTER;
  const double x = g.x, y = g.y;
  p.shadow(x + 4, y + 3, g.w - 7, S::CG_H_MASTER - 6, 5, 2, 0.45);
  p.gradient_box(x + 3, y + 2, g.w - 6, S::CG_H_MASTER - 5, 5, PLATE_TOP, PLATE_BOTTOM);
  p.shadow(x + 4, y + S::CG_H_MASTER + 1, g.w - 7, g.h - S::CG_H_MASTER - 4, 5, 2, 0.45);
  // The upper plate ends at y + CG_H_MASTER - 3 and this one starts at y + CG_H_MASTER, leaving 3
  // pixels of panel between them. It takes the rest of the group's height, so g.h must exceed
  // CG_H_MASTER by more than 3.
  p.gradient_box(x + 3, y + S::CG_H_MASTER, g.w - 6, g.h - S::CG_H_MASTER - 3, 5, PLATE_TOP, PLATE_BOTTOM);
  p.label("OUTPUT", x + 38, y + 6, 8, AMBER, 1);
  label(p, "CLIP", x + S::CLIP_LED.x, y + S::CLIP_LED.y - 17);
  const Cell knobs[] = {{"MASTER", S::MASTER_VOL}, {"COLORED", S::TONE_GAIN}, {"TONE X", S::TONE_X}, {"TONE Y", S::TONE_Y}};
  for (const Cell& k : knobs) {
    knob_seat(p, x + k.at.x, y + k.at.y);
    label(p, k.text, x + k.at.x, y + k.at.y - 25);
  }
  p.label("TONE", x + S::TONE_LED.x + 10, y + S::TONE_LED.y - 5, 8, AMBER, 0);
}

// The LFO group must stay last: without an LFO the function returns early, and anything added
// after that point would be missing from that picture.
void paint_top(Painter& p, bool with_lfo) {
  // The logo and the setup button.
  p.label("DRIFTLING", 14, 18, 20, IVORY, 0);
  p.label("PHASER VOICES", 16, 44, 8, AMBER, 0);
  p.label("ZOLT WERKS", 16, 86, 8, INK_DIM, 0);
  // The tempo.
  const S::Group t = S::CG_TEMPO;
  p.label("TEMPO", t.x + S::TEMPO_TB.x + S::TEMPO_TB.w / 2, t.y + 8, 8, AMBER, 1);
  lcd(p, t.x + S::TEMPO_TB.x - 3, t.y + S::TEMPO_TB.y - 2, S::TEMPO_TB.w + 6, S::TEMPO_TB.h + 4);
  label(p, "BPM", t.x + S::TEMPO_TB.x + S::TEMPO_TB.w / 2, t.y + S::TEMPO_TB.y + S::TEMPO_TB.h + 4, 1, INK_DIM);
  // The time-unit lamp shows its frames reversed: lit while the times are in seconds.
  label(p, "SEC", t.x + S::TEMPO_UNIT.x, t.y + S::TEMPO_UNIT.y + 11);
  // The presets.
  const S::Group pr = S::CG_PRESETS;
  p.label("PRESETS", pr.x + 40, pr.y + 8, 8, AMBER, 1);
  label(p, "STORE", pr.x + S::PRESET_STORE.x, pr.y + S::PRESET_STORE.y + 12);
  label(p, "LOAD", pr.x + S::PRESET_LOAD.x, pr.y + S::PRESET_LOAD.y + 12);
  label(p, "SAVE", pr.x + S::PRESET_SAVE.x, pr.y + S::PRESET_SAVE.y + 12);
  // Centred midway between the LOAD and SAVE buttons, so it follows if either moves.
  p.label("BANK", pr.x + (S::PRESET_LOAD.x + S::PRESET_SAVE.x) / 2, pr.y + 8, 8, AMBER, 1);
  label(p, "FADE", pr.x + S::PRESET_FADE_KNOB.x, pr.y + S::PRESET_FADE_KNOB.y - 25);
  lcd(p, pr.x + S::PRESET_FADE_TB.x - 3, pr.y + S::PRESET_FADE_TB.y - 2, S::PRESET_FADE_TB.w + 6, S::PRESET_FADE_TB.h + 4);
  label(p, "SEC", pr.x + S::PRESET_FADE_TB.x + S::PRESET_FADE_TB.w / 2, pr.y + S::PRESET_FADE_TB.y - 11);
  // The selected parameter.
  const S::Group e = S::CG_EDIT;
  p.label("PARAMETER", e.x + e.w / 2 - 4, e.y + 5, 8, AMBER, 1);
  // The name on a dark strip (its text is light), the value and unit on a light display.
  lcd(p, e.x + 10, e.y + S::EDIT_NAME_TB.y - 3, 112, S::EDIT_NAME_TB.h + 4);
  // One well serves both value and unit: its top comes from the value box and its height from the
  // unit box.
  lcd(p, e.x + 10, e.y + S::EDIT_VAL_TB.y, 112, S::EDIT_UNIT_TB.h + 2, LCD_LIGHT);
  // The LFO of the selected parameter.
  const S::Group l = S::CG_LFO;
  if (!with_lfo) {
    p.label("LFO", l.x + 8, l.y + 5, 8, INK_DIM, 0);
    return;
  }
  p.label("LFO", l.x + 8, l.y + 5, 8, AMBER, 0);
  label(p, "PER", l.x + S::LFO_PER_CTRL.x, l.y + S::LFO_PER_CTRL.y + 10);
  label(p, "DEPTH", l.x + S::LFO_AMP_CTRL.x, l.y + S::LFO_AMP_CTRL.y + 10);
  // A single well behind both number boxes, period above depth. With boxes 10 high it is 25 high:
  // 2 above, 20 for the boxes, 3 for the rest.
  lcd(p, l.x + S::LFO_PER_TB.x - 2, l.y + S::LFO_PER_TB.y - 2, S::LFO_PER_TB.w + 4, 2 * S::LFO_PER_TB.h + 5, LCD_LIGHT);
  // Right-aligned 4 pixels left of the box, which leaves 2 pixels to the well's edge.
  label(p, "PERIOD", l.x + S::LFO_PER_TB.x - 4, l.y + S::LFO_PER_TB.y, 2, INK_DIM);
  label(p, "DEPTH", l.x + S::LFO_AMP_TB.x - 4, l.y + S::LFO_AMP_TB.y, 2, INK_DIM);
  label(p, "WAVEFORM", l.x + S::LFO_TYPE_CTRL.x + S::LFO_TYPE_W / 2, l.y + 7);
}

void paint_background(Painter& p, const char* name) {
  struct Item {
    const char* name;
    S::Group at;
  };
  // Both LFO pictures share one rectangle; they differ only through the flag given to paint_top
  // below.
  static const Item ITEMS[] = {{"bkg_25_cells", S::BG_CELLS},      {"bkg_25_lfo_avec", S::BG_LFO}, {"bkg_25_lfo_sans", S::BG_LFO},
                               {"bkg_25_logo", S::BG_LOGO},        {"bkg_25_main", S::BG_MAIN},    {"bkg_25_presets", S::BG_PRESETS}};
  // A name not in the table keeps this rectangle and gets the window from its top left corner.
  S::Group at{0, 0, S::W_TOTAL, S::H_TOTAL};
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) == 0) at = i.at;
  }
  cairo_t* cr = p.cr();
  cairo_save(cr);
  // The negative shift brings the part's corner to the picture's (0, 0): for a part at x = 200,
  // window x 214 lands on 14. What falls outside the picture is dropped by cairo.
  cairo_translate(cr, -at.x, -at.y);
  // The same panel under every part, so that the parts join without a seam.
  p.metal(0, 0, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, 0.0);
  cairo_restore(cr);
  // Grain is laid in picture coordinates, hence the restore before it and the second translate
  // after it. It comes before the rule, plates and texts, so those are drawn over it.
  p.grain(0, 0, p.width(), p.height(), 5.0);
  cairo_save(cr);
  cairo_translate(cr, -at.x, -at.y);
  // A rule between the top strip and the voices.
  cairo_rectangle(cr, 6, 106, S::W_TOTAL - 12, 1);
  p.colour(0x000000, 0.35);
  cairo_fill(cr);
  paint_cells(p);
  paint_master(p);
  // True for every name except the one without an LFO, so the other parts are painted with the
  // full LFO group.
  paint_top(p, std::strcmp(name, "bkg_25_lfo_sans") != 0);
  cairo_restore(cr);
}

// Filled by position, so the order must match Product's fields. The row and recipe counts follow
// their arrays.
const Product DRIFTLING_1 = {
  "driftling",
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

// The record has internal linkage, so other source files reach it through this function. The
// reference stays valid for the whole run.
const Product& driftling_edition_1() { return DRIFTLING_1; }

}  // namespace skingen
