// The Sanguel second-edition skin: recipes for the 179 rows of the editor's picture list, its two
// bitmap fonts and the 642 x 130 background, drawn from the edition's position header. The first
// edition's graphite and copper in a long strip: eight recessed plates in two rows, steel knob
// caps with copper pointers on ticked seats, lamp keys for the selectors and the preset keys,
// LCD wells for the texts (dark under the cyan and green ones, pale under the dark ones).

#include "LineWidgets.h"
#include "Painter.h"
#include "Skin.h"

#include "sanguel/gui/ed2/SanguelSkinPos2.h"

#include <cairo.h>

#include <cstdint>

namespace skingen {

namespace {

namespace S = sanguel_2_skin;

// The include expands to one {name, x, y} entry per picture, so the table keeps the include's
// order. That order matters: a recipe with a last name takes every row between its two names.
const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "sanguel/gui/ed2/SanguelSkinPics2.h"
#undef ZW_PIC
};

// Colours are 0xRRGGBB words. The PANEL and PLATE pairs are the top and bottom of a gradient.
constexpr std::uint32_t PANEL_TOP = 0x3A3D44;
constexpr std::uint32_t PANEL_BOTTOM = 0x24262B;
constexpr std::uint32_t PLATE_TOP = 0x2C2F35;
constexpr std::uint32_t PLATE_BOTTOM = 0x1D1F23;
constexpr std::uint32_t COPPER = 0xE8924A;
constexpr std::uint32_t INK = 0xDCDFE4;
constexpr std::uint32_t INK_DIM = 0x9CA3AE;
constexpr std::uint32_t LCD = 0x0A1416;        // under the cyan and green texts
constexpr std::uint32_t LCD_LIGHT = 0xB4CB86;  // under the dark texts
constexpr std::uint32_t CAP = 0x62676F;
constexpr std::uint32_t CAP_DARK = 0x3E4249;
constexpr std::uint32_t LAMP = 0xFFB052;
constexpr double LABEL = 7;

// resolve() fails on a row without a recipe and on a recipe without a row, so this table and the
// picture include have to change together.
const Recipe RECIPES[] = {
  {"bkg_23", nullptr, Look::BACKGROUND, S::W_TOTAL, S::H_TOTAL, 0, nullptr},
  {"arw_05", nullptr, Look::KNOB_ARROW, 13, 13, COPPER, nullptr},
  {"arw_06", nullptr, Look::KNOB_ARROW, 19, 19, COPPER, nullptr},
  {"arw_07", nullptr, Look::KNOB_ARROW, 27, 27, COPPER, nullptr},
  // The selectors: lit at picture 0, which the lit (1) position shows.
  {"ff_04_0", "ff_04_4", Look::PRODUCT, 15, 13, LAMP, "toggle_lit_first"},
  {"ff_18_0", nullptr, Look::PRODUCT, 11, 11, LAMP, "lamp"},
  {"ff_18_1", "ff_18_4", Look::PRODUCT, 17, 17, LAMP, "lamp"},
  {"pb_11_0", "pb_11_4", Look::PRODUCT, 13, 13, COPPER, "mem:1"},
  {"pb_12_0", "pb_12_4", Look::PRODUCT, 13, 13, COPPER, "mem:2"},
  {"pb_13_0", "pb_13_4", Look::PRODUCT, 13, 13, COPPER, "mem:3"},
  {"pb_14_0", "pb_14_4", Look::PRODUCT, 13, 13, COPPER, "mem:4"},
  {"pb_15_0", "pb_15_4", Look::PRODUCT, 13, 13, COPPER, "mem:5"},
  {"pb_16_0", "pb_16_4", Look::PRODUCT, 13, 13, COPPER, "mem:6"},
  {"pb_17_0", "pb_17_4", Look::PRODUCT, 13, 13, COPPER, "mem:7"},
  {"pb_18_0", "pb_18_4", Look::PRODUCT, 13, 13, COPPER, "mem:8"},
  {"pb_53_0", "pb_53_1", Look::PUSH_BUTTON, S::SETUP_PIC_W, S::SETUP.h, COPPER, "SETUP"},
  {"sp_02_dwn_0", "sp_02_dwn_1", Look::SPIN, 9, 8, COPPER, nullptr},
  {"sp_02_hnd_0", "sp_02_hnd_1", Look::PRODUCT, 9, 25, COPPER, "spin_handle"},
  {"sp_02_up_0", "sp_02_up_1", Look::SPIN, 9, 8, COPPER, nullptr},
  {"kn_05", nullptr, Look::KNOB_DOME, 17, 17, CAP, nullptr},
  {"kn_05_spn", nullptr, Look::KNOB_SPOT, 8, 3, COPPER, nullptr},
  {"kn_05_s", nullptr, Look::HIGHLIGHT_BAR, 17, 5, COPPER, nullptr},
  {"kn_08", nullptr, Look::KNOB_DOME, 27, 27, CAP_DARK, nullptr},
  {"kn_08_spn", nullptr, Look::KNOB_SPOT, 10, 9, COPPER, "dot"},
  // 97 frames over the three-quarter sweep.
  {"kn_26_00", "kn_26_96", Look::PRODUCT, 26, 26, COPPER, "knob_sweep"},
  {"kn_26_p", nullptr, Look::PRODUCT, 35, 28, INK_DIM, "ends"},
  {"kn_26_s", nullptr, Look::KNOB_SELECT, 39, 39, COPPER, nullptr},
  {"sw_04_0", "sw_04_9", Look::PRODUCT, S::LFO_WF_CELL_W - 3, S::LFO_WF_CELL_H - 3, GREEN, "wave"},
  {"sw_04_p", nullptr, Look::PRODUCT, S::LFO_WF_W, S::LFO_WF_H, GREEN, "waves"},
  {"tl_01_0", nullptr, Look::PRODUCT, 11, 11, RED, "corner"},
  {"tl_01_1", nullptr, Look::PRODUCT, 11, 11, COPPER, "corner"},
};

// The product entry below gives this table's length as a literal 2, unlike the rows and recipes,
// whose counts come from sizeof. A font added here needs that number raised too.
const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 8, 10},
  {"font_04", "DejaVuSansCondensed.ttf", 12, 15},
};

// The last two values repeat the size of the sw_04 frames in the recipes, the cell less 3 pixels
// each way. Change both places together, or the lit and unlit waveform keys stop matching.
const LineWidgetStyle STYLE = {CAP, S::LFO_WF_ORDER, S::LFO_WF_CELL_W, S::LFO_WF_CELL_H, S::LFO_WF_CELL_W - 3,
                               S::LFO_WF_CELL_H - 3};

// Reached only for recipes with the look PRODUCT. It binds STYLE to the shared line-widget
// painter, since the product's function pointer has no parameter for a style.
void paint_picture(Painter& p, const Job& job) { paint_line_widget(p, job, STYLE); }

// With the default align of 1 the text is centred on x, so callers pass the middle of a box or a
// control's own point.
void label(Painter& p, const char* s, double x, double y, int align = 1, std::uint32_t ink = INK) {
  p.label(s, x, y, LABEL, ink, align);
}

// x counts from the group's left edge. Groups with an LED at their head pass 24 to start the title
// to the right of it.
void title(Painter& p, const S::Group& g, const char* s, double x) { p.label(s, g.x + x, g.y + 4, 7.5, COPPER, 0); }

// A knob's seat with its ticks and its name under it.
void knob_seat(Painter& p, const S::Group& g, S::Pt at, const char* text) {
  // The half pixel moves the centre from the corner of the hot-spot pixel to its middle, which
  // keeps the well symmetric around it.
  const double x = g.x + at.x + 0.5, y = g.y + at.y + 0.5;
  p.round_well(x, y, 13.5);
  p.ticks_ring(x, y, 14.5, 17, 0.625, 11);
  label(p, text, x, y + 17);
}

// x and y are panel coordinates, so callers add the group's origin first. The well reaches 2
// pixels past the text box on each side: a box 40 wide gets a well 44 wide.
void lcd(Painter& p, double x, double y, double w, double h, std::uint32_t fill) { p.inset(x - 2, y - 2, w + 4, h + 4, 2.5, fill, 1.2); }

// The recess a lamp key or LED sits in.
void key_seat(Painter& p, const S::Group& g, S::Pt at, double r) {
  // The extra pixel counts the centre itself: r = 9 gives 19 pixels, from at - 9 to at + 9, so no
  // half-pixel shift is needed.
  p.inset(g.x + at.x - r, g.y + at.y - r, 2 * r + 1, 2 * r + 1, 3, 0x141518);
}

void plate(Painter& p, const S::Group& g) {
  // The shadow goes first so that the plate's fill covers its inner part. The plate stays 2 pixels
  // inside the group, which leaves panel metal showing between neighbours.
  p.shadow(g.x + 3, g.y + 3, g.w - 6, g.h - 5, 4, 1.5, 0.45);
  p.gradient_box(g.x + 2, g.y + 2, g.w - 4, g.h - 4, 4, PLATE_TOP, PLATE_BOTTOM);
}

// Later drawing covers earlier, so the order is metal, grain, plates, then wells and texts. The
// name goes unused because this edition has a single background.
void paint_background(Painter& p, const char*) {
  p.metal(0, 0, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, 0.0);
  p.grain(0, 0, p.width(), p.height(), 5.0);
  for (const S::Group& g : {S::CG_EDIT, S::CG_TEMPO, S::CG_PRESETS, S::CG_EFFECT, S::CG_LFO, S::CG_ENV, S::CG_DLY}) {
    plate(p, g);
  }
  // The logo.
  p.label("SANGUEL", 8, 5, 17, IVORY, 0);
  p.label("FREQUENCY SHIFTER", 9, 27, 7, COPPER, 0);
  p.label("ZOLT WERKS", 9, 40, 6.5, INK_DIM, 0);
  // Edit.
  const S::Group& ed = S::CG_EDIT;
  title(p, ed, "PARAMETER", 17);
  lcd(p, ed.x + S::EDIT_NAME_TB.x, ed.y + S::EDIT_NAME_TB.y, S::EDIT_NAME_TB.w, S::EDIT_NAME_TB.h, LCD);
  // One well serves the value and its unit: it runs from the value box's left edge to the unit
  // box's right edge. With the value at 10 and a unit box at 60, 30 wide, the width is 60 + 30 -
  // 10 = 80.
  lcd(p, ed.x + S::EDIT_VAL_TB.x, ed.y + S::EDIT_VAL_TB.y,
      S::EDIT_UNIT_TB.x + S::EDIT_UNIT_TB.w - S::EDIT_VAL_TB.x, S::EDIT_VAL_TB.h, LCD_LIGHT);
  // Tempo.
  const S::Group& t = S::CG_TEMPO;
  title(p, t, "TEMPO", 10);
  key_seat(p, t, S::TEMPO_UNIT, 9);
  label(p, "BEATS", t.x + S::TEMPO_UNIT.x, t.y + S::TEMPO_UNIT.y + 13);
  lcd(p, t.x + S::TEMPO_TB.x, t.y + S::TEMPO_TB.y, S::TEMPO_TB.w, S::TEMPO_TB.h, LCD);
  label(p, "BPM", t.x + S::TEMPO_TB.x + S::TEMPO_TB.w / 2, t.y + S::TEMPO_TB.y + S::TEMPO_TB.h + 3);
  // Presets.
  const S::Group& pr = S::CG_PRESETS;
  title(p, pr, "PRESETS", 10);
  // std::pair deduces its types by value, so literals of different lengths all become const char*
  // and the three pairs share the one type the braced list needs.
  for (const auto& [at, text] : {std::pair{S::PRESET_MEM, "STORE"}, std::pair{S::BANK_LOAD, "LOAD"},
                                 std::pair{S::BANK_SAVE, "SAVE"}}) {
    key_seat(p, pr, at, 10);
    label(p, text, pr.x + at.x, pr.y + at.y + 14);
  }
  // This knob does without knob_seat: its well is a pixel larger, it has no tick ring, and its
  // name stands above it at the group's top.
  p.round_well(pr.x + S::FADE_KNOB.x + 0.5, pr.y + S::FADE_KNOB.y + 0.5, 14.5);
  label(p, "FADE", pr.x + S::FADE_KNOB.x, pr.y + 4);
  // FADE_TB.x is the right edge of the box, unlike the other text boxes, so the width is
  // subtracted. With x = 100 and a width of 30 the box spans 70 to 100 and its well 68 to 102.
  lcd(p, pr.x + S::FADE_TB.x - S::FADE_TB_W, pr.y + S::FADE_TB.y, S::FADE_TB_W, S::FADE_TB_H, LCD);
  label(p, "SEC", pr.x + S::FADE_TB.x - S::FADE_TB_W / 2, pr.y + 4);
  // Effect.
  const S::Group& e = S::CG_EFFECT;
  title(p, e, "SHIFTER", 10);
  knob_seat(p, e, S::MIX_KNOB, "DRY / WET");
  knob_seat(p, e, S::AMOUNT_KNOB, "AMOUNT");
  // LFO.
  const S::Group& l = S::CG_LFO;
  // S::LED is one offset used by the LFO, envelope and delay groups, each adding its own origin.
  // Moving it moves all three seats.
  key_seat(p, l, S::LED, 7);
  title(p, l, "AMOUNT LFO", 24);
  knob_seat(p, l, S::LFO_PER, "PERIOD");
  knob_seat(p, l, S::LFO_DEPTH, "DEPTH");
  label(p, "WAVEFORM", l.x + S::LFO_WF.x + S::LFO_WF_W / 2, l.y + S::LFO_WF.y + S::LFO_WF_H + 6);
  // Envelope.
  const S::Group& en = S::CG_ENV;
  key_seat(p, en, S::LED, 7);
  title(p, en, "ENVELOPE", 24);
  knob_seat(p, en, S::ENV_AMOUNT, "AMOUNT");
  knob_seat(p, en, S::ENV_ATK, "ATTACK");
  knob_seat(p, en, S::ENV_REL, "RELEASE");
  // Delay.
  const S::Group& d = S::CG_DLY;
  key_seat(p, d, S::LED, 7);
  title(p, d, "DELAY", 24);
  knob_seat(p, d, S::DLY_TIME, "TIME");
  knob_seat(p, d, S::DLY_FDBK, "FEEDBACK");
  key_seat(p, d, S::DLY_ROUTING, 9);
  label(p, "DIRECT", d.x + S::DLY_ROUTING.x, d.y + S::DLY_ROUTING.y - 21);
  // The alignment is spelled out only to reach the ink argument after it.
  label(p, "(OFF: LOOP)", d.x + S::DLY_ROUTING.x, d.y + S::DLY_ROUTING.y + 13, 1, INK_DIM);
}

// The fields are filled by position, so their order must follow Product in Skin.h.
const Product SANGUEL_2 = {
  "sanguel",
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

// SANGUEL_2 is local to this source, so this function is the way to reach it from elsewhere. The
// reference stays valid for the whole run because the object is static.
const Product& sanguel_edition_2() { return SANGUEL_2; }

}  // namespace skingen
