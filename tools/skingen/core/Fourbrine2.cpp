// The Fourbrine second-edition skin: recipes for the 333 rows of the edition's picture list, its
// two bitmap fonts and the three background tiles (751 x 504 together), drawn from the edition's
// position header. A light sand-coloured panel with dark ink, as the edition's dark text colours
// want: recessed plates for the tempo, expert and preset strip, the parameter, LFO, follower and
// ADSR editors across the middle and a tall plate per band with the global column on the right.

#include "LedButtonRecipes.h"
#include "LfoWaves.h"
#include "LineWidgets.h"
#include "Painter.h"
#include "Skin.h"

#include "fourbrine/gui/ed2/FourbrineSkinPos2.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace skingen {

namespace {

namespace S = fourbrine_2_skin;

const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "fourbrine/gui/ed2/FourbrineSkinPics2.h"
#undef ZW_PIC
};
constexpr int NBR_ROWS = int(sizeof ROWS / sizeof ROWS[0]);

constexpr std::uint32_t PANEL_TOP = 0xD9CFB8;
constexpr std::uint32_t PANEL_BOTTOM = 0xBFB398;
constexpr std::uint32_t PLATE_TOP = 0xEAE2CF;
constexpr std::uint32_t PLATE_BOTTOM = 0xD3C8AE;
constexpr std::uint32_t INK = 0x191610;
constexpr std::uint32_t INK_DIM = 0x4A4436;
constexpr std::uint32_t SEA = 0x1E7A6C;
constexpr std::uint32_t CAP = 0x3C3F44;
constexpr std::uint32_t BAND[4] = {0xC8501E, 0xB88A10, 0x4E8C2A, 0x2A6CB0};

// The order of the LFO waveform switch: picture k stands at position FRAME_ORDER[k].
constexpr int FRAME_ORDER[10] = {0, 1, 3, 5, 4, 6, 2, 7, 8, 9};

// The fixed recipes; the LED buttons' rows are added by recipes() below.
const Recipe FIXED[] = {
  {"arw_06", nullptr, Look::KNOB_ARROW, 19, 19, SEA, nullptr},
  {"bkg_29_0", nullptr, Look::BACKGROUND, S::BS_W_TL, S::BS_H_TL, 0, nullptr},
  {"bkg_29_1", nullptr, Look::BACKGROUND, S::BS_W_TL, S::BS_H_TL, 0, nullptr},
  {"bkg_30", nullptr, Look::BACKGROUND, S::BS_W_TR, S::BS_H_TR, 0, nullptr},
  {"bkg_31", nullptr, Look::BACKGROUND, S::BS_W_MAIN, S::BS_H_MAIN, 0, nullptr},
  // Band delay time: a horizontal fader, travel 64.
  {"fd_28", nullptr, Look::FADER_HANDLE, 17, 21, SEA, nullptr},
  {"fd_28_h", nullptr, Look::HIGHLIGHT_BAR, 94, 9, SEA, nullptr},
  {"fd_28_p", nullptr, Look::PRODUCT, 94, 9, INK_DIM, "track"},
  {"fd_28_s", nullptr, Look::FADER_SELECT, 9, 9, SEA, nullptr},
  // Master volume: a vertical wheel, travel 117.
  {"fd_29", nullptr, Look::FADER_WHEEL, 43, 28, SEA, nullptr},
  {"fd_29_s", nullptr, Look::FADER_SELECT, 9, 9, SEA, nullptr},
  // Link, unit, expert and serial switches: dark at frame 0, lit at frame 4.
  {"ff_04_0", "ff_04_4", Look::PRODUCT, 15, 17, AMBER, "toggle"},
  // Link indicators and the clip LED: a small dark lamp, then four glowing ones.
  {"ff_18_0", nullptr, Look::PRODUCT, 11, 11, RED, "lamp"},
  {"ff_18_1", "ff_18_4", Look::PRODUCT, 17, 17, RED, "lamp"},
  // Block activity LED.
  {"ff_29_0", "ff_29_1", Look::LED, 11, 11, GREEN, nullptr},
  {"ff_30_0", "ff_30_1", Look::LIT_BUTTON, 36, 29, AMBER, nullptr},
  // Preset store mode.
  {"ff_31_0", "ff_31_1", Look::LIT_BUTTON, 37, 30, RED, "STORE"},
  // Preset fade time.
  {"kn_08", nullptr, Look::KNOB_DOME, 27, 29, CAP, nullptr},
  {"kn_08_spn", nullptr, Look::KNOB_SPOT, 11, 11, AMBER, nullptr},
  // Band and global knobs: a lit bar under the knob, the graduation, the selection and 128
  // cap frames over a full turn.
  {"kn_37_h", nullptr, Look::HIGHLIGHT_BAR, 49, 8, SEA, nullptr},
  {"kn_37_p", nullptr, Look::KNOB_SCALE, 49, 48, INK_DIM, nullptr},
  {"kn_37_s", nullptr, Look::KNOB_SELECT, 51, 39, SEA, nullptr},
  {"kn_37_000", "kn_37_127", Look::PRODUCT, 31, 31, AMBER, "knob"},
  // Band resonance: the same caps with their own graduation and selection.
  {"kn_38_h", nullptr, Look::HIGHLIGHT_BAR, 49, 8, AMBER, nullptr},
  {"kn_38_p", nullptr, Look::KNOB_SCALE, 49, 48, BAND[0], nullptr},
  {"kn_38_s", nullptr, Look::KNOB_SELECT, 39, 39, AMBER, nullptr},
  // LFO, ADSR, follower and block knobs: a dome with a rotating spot and its shadow.
  {"kn_39", nullptr, Look::KNOB_DOME, 33, 30, CAP, nullptr},
  {"kn_39_s", nullptr, Look::KNOB_SELECT, 27, 27, SEA, nullptr},
  {"kn_39_spn", nullptr, Look::KNOB_SPOT, 12, 3, AMBER, nullptr},
  {"kn_39_sps", nullptr, Look::KNOB_NEEDLE_SHADOW, 13, 5, 0, nullptr},
  {"kn_40", nullptr, Look::KNOB_DOME, 27, 27, CAP, nullptr},
  {"kn_40_p", nullptr, Look::KNOB_SCALE, 35, 31, INK_DIM, nullptr},
  {"kn_40_spn", nullptr, Look::KNOB_SPOT, 12, 11, AMBER, "dot"},
  // Scope screens: the parameter scope and the three editors' scopes.
  {"os_01_s", nullptr, Look::SCOPE, S::PARAM_SCOPE.w, S::PARAM_SCOPE.h, GREEN, nullptr},
  {"os_02_s", nullptr, Look::SCOPE, S::LFO_SCOPE.w, S::LFO_SCOPE.h, GREEN, nullptr},
  // Preset memories 1 to 8: idle, pressed, lit.
  {"pb_95_0", "pb_95_2", Look::PRESET_KEY, 15, 15, EBONY, "1"},
  {"pb_96_0", "pb_96_2", Look::PRESET_KEY, 15, 15, EBONY, "2"},
  {"pb_97_0", "pb_97_2", Look::PRESET_KEY, 15, 15, EBONY, "3"},
  {"pb_98_0", "pb_98_2", Look::PRESET_KEY, 15, 15, EBONY, "4"},
  {"pb_99_0", "pb_99_2", Look::PRESET_KEY, 15, 15, EBONY, "5"},
  {"pb_100_0", "pb_100_2", Look::PRESET_KEY, 15, 15, EBONY, "6"},
  {"pb_101_0", "pb_101_2", Look::PRESET_KEY, 15, 15, EBONY, "7"},
  {"pb_102_0", "pb_102_2", Look::PRESET_KEY, 15, 15, EBONY, "8"},
  {"pb_103_0", "pb_103_1", Look::PUSH_BUTTON, 37, 16, SEA, "COPY"},
  {"pb_104_0", "pb_104_1", Look::PUSH_BUTTON, 37, 16, SEA, "LOAD"},
  {"pb_105_0", "pb_105_1", Look::PUSH_BUTTON, 37, 16, SEA, "PASTE"},
  {"pb_106_0", "pb_106_1", Look::PUSH_BUTTON, 18, 16, AMBER, nullptr},
  {"pb_107_0", "pb_107_1", Look::PUSH_BUTTON, 37, 16, SEA, "SAVE"},
  {"pb_108_0", "pb_108_1", Look::PUSH_BUTTON, 40, 14, SEA, "SETUP"},
  // Tempo spin: arrows at the left, the handle at the right.
  {"sp_07_dwn_0", "sp_07_dwn_1", Look::SPIN, 9, 6, SEA, nullptr},
  {"sp_07_hnd_0", "sp_07_hnd_1", Look::SPIN, 6, 14, SEA, nullptr},
  {"sp_07_up_0", "sp_07_up_1", Look::SPIN, 9, 6, SEA, nullptr},
  // Filter main type, one cell per position.
  {"sw_10_0", "sw_10_7", Look::SWITCH_POS, 15, 14, SEA, "LP|HP|BP|PK|NT|LD|CB|RM"},
  {"sw_10_p", nullptr, Look::SWITCH_SCALE, 129, 16, SEA, nullptr},
  // LFO waveform: two columns of icons.
  {"sw_11_0", "sw_11_9", Look::PRODUCT, 14, 10, SEA, "wave"},
  {"sw_11_p", nullptr, Look::PRODUCT, 31, 55, SEA, "wave scale"},
  // Band routing display, one routing per picture.
  {"sw_12_0", nullptr, Look::PRODUCT, 46, 8, INK, "path"},
  {"sw_12_1", nullptr, Look::PRODUCT, 44, 20, INK, "path"},
  {"sw_12_2", nullptr, Look::PRODUCT, 42, 22, INK, "path"},
  {"sw_12_3", nullptr, Look::PRODUCT, 42, 34, INK, "path"},
  {"sw_12_4", nullptr, Look::PRODUCT, 44, 20, INK, "path"},
  {"sw_12_5", nullptr, Look::PRODUCT, 36, 20, INK, "path"},
  {"sw_12_6", nullptr, Look::PRODUCT, 42, 32, INK, "path"},
  {"sw_12_7", nullptr, Look::PRODUCT, 26, 40, INK, "path"},
  // Slopes and filter sub-types.
  {"sw_13_0", "sw_13_3", Look::SWITCH_POS, 10, 9, SEA, "6|12|24|36"},
  {"sw_13_p", nullptr, Look::SWITCH_SCALE, 62, 13, SEA, nullptr},
  {"sw_14_0", "sw_14_1", Look::SWITCH_POS, 24, 9, SEA, "STD|SVF"},
  {"sw_14_p", nullptr, Look::SWITCH_SCALE, 62, 13, SEA, nullptr},
  {"sw_15_0", "sw_15_1", Look::SWITCH_POS, 24, 9, SEA, "NEG|POS"},
  {"sw_15_p", nullptr, Look::SWITCH_SCALE, 62, 13, SEA, nullptr},
  {"sw_16_0", "sw_16_2", Look::SWITCH_POS, 10, 9, SEA, "6|12|18"},
  {"sw_16_p", nullptr, Look::SWITCH_SCALE, 62, 13, SEA, nullptr},
  {"sw_17_0", "sw_17_1", Look::SWITCH_POS, 16, 9, SEA, "2P|4P"},
  {"sw_17_p", nullptr, Look::SWITCH_SCALE, 62, 13, SEA, nullptr},
  // Modulation sources 1 to 6 in two staggered columns.
  {"sw_18_0", "sw_18_5", Look::SWITCH_POS, 15, 15, AMBER, "1|2|3|4|5|6"},
  {"sw_18_p", nullptr, Look::SWITCH_SCALE, 33, 56, AMBER, nullptr},
  {"sw_19_0", "sw_19_5", Look::SWITCH_POS, 15, 15, AMBER, "1|2|3|4|5|6"},
  {"sw_19_p", nullptr, Look::SWITCH_SCALE, 33, 56, AMBER, nullptr},
  // Process mode.
  {"sw_45_0", "sw_45_2", Look::SWITCH_POS, 14, 14, AMBER, "MO|ST|DM"},
  {"sw_45_p", nullptr, Look::SWITCH_SCALE, 49, 17, AMBER, nullptr},
  {"vr_02", nullptr, Look::RAIL, 12, 119, 0, nullptr},
  {"vr_03", nullptr, Look::RAIL, 12, 51, 0, nullptr},
  {"vr_08", nullptr, Look::RAIL, 5, 51, 0, nullptr},
  {"tl_01_0", "tl_01_1", Look::OVERLAY_DOT, 11, 11, CYAN, nullptr},
  {"tl_02_0", "tl_02_1", Look::OVERLAY_DOT, 7, 7, CYAN, nullptr},
};

// The LED buttons' rows: off (unlit, then half) and on (lit, then full), each row its own level.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all = [] {
    std::vector<Recipe> r(std::begin(FIXED), std::end(FIXED));
    add_led_button_recipes(ROWS, NBR_ROWS, 17, 17, SEA, r);
    return r;
  }();
  return all;
}

const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 9, 11},
  {"font_04", "DejaVuSans-Bold.ttf", 11, 13},
};

const LineWidgetStyle STYLE = {CAP, FRAME_ORDER, 15, 11, 14, 10};

// The routing of frame `code` as a grid of band boxes: a set bit runs that part in parallel
// (bit 2 bands 1-2, bit 1 the two pairs, bit 0 bands 3-4), stacked; a clear bit chains it,
// side by side.
void paint_path(Painter& p, const Job& job) {
  const int code = job._frame + int(job._row - &ROWS[0]) - [] {
    for (int i = 0; i < NBR_ROWS; ++i) {
      if (std::strcmp(ROWS[i]._name, "sw_12_0") == 0) return i;
    }
    return 0;
  }();
  const bool par12 = (code & 4) != 0, par_pairs = (code & 2) != 0, par34 = (code & 1) != 0;
  struct Cell {
    int band, col, row;
  };
  std::vector<Cell> cells;
  auto pair = [](int first, bool par, int col0, int row0, std::vector<Cell>& out) {
    out.push_back({first, col0, row0});
    out.push_back({first + 1, par ? col0 : col0 + 1, par ? row0 + 1 : row0});
  };
  const int a_cols = par12 ? 1 : 2, a_rows = par12 ? 2 : 1;
  pair(0, par12, 0, 0, cells);
  pair(2, par34, par_pairs ? 0 : a_cols, par_pairs ? a_rows : 0, cells);
  int cols = 0, rows = 0;
  for (const Cell& c : cells) {
    cols = std::max(cols, c.col + 1);
    rows = std::max(rows, c.row + 1);
  }
  const double cw = p.width() / double(cols), ch = p.height() / double(rows);
  for (const Cell& c : cells) {
    const double x = c.col * cw + 1, y = c.row * ch + 0.5, bw = cw - 2, bh = ch - 1;
    p.raised(x, y, bw, bh, 1.5, shade(BAND[c.band], 1.2), shade(BAND[c.band], 0.8));
    if (bh >= 7) {
      const char label[2] = {char('1' + c.band), 0};
      p.text(label, x + bw / 2, y + (bh - 7.5) / 2, 6.5, 0xFFFFFF, 1);
    }
  }
}

void paint_picture(Painter& p, const Job& job) {
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  if (design == "path") {
    paint_path(p, job);
  } else if (design == "track") {
    // The delay fader's slot from the hot spot over its 64-pixel travel, ticks above and below.
    cairo_t* cr = p.cr();
    const double x0 = job._row->_hot_x, y = job._row->_hot_y;
    p.inset(x0 - 2, y - 1.5, 68, 4, 1.5, 0x2A261E);
    for (int i = 0; i <= 8; ++i) {
      const double x = x0 + 8 * i + 0.5;
      const double len = i % 4 == 0 ? 2.5 : 1.5;
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, len);
      cairo_move_to(cr, x, p.height() - len);
      cairo_line_to(cr, x, p.height());
    }
    cairo_set_line_width(cr, 1);
    p.colour(r._colour, 0.9);
    cairo_stroke(cr);
  } else if (design == "wave") {
    lfo_wave_icon(p, 0.5, 0.5, p.width() - 1, p.height() - 1, FRAME_ORDER[job._frame], true, r._colour);
  } else if (design == "wave scale") {
    // Every waveform unlit at its picture's place (the pictures' hot spots give the places).
    for (int k = 0; k < 10; ++k) {
      const double x = (k % 2) == 0 ? 1 : 16, y = 1 + 11 * (k / 2);
      lfo_wave_icon(p, x + 0.5, y + 0.5, 13, 9, FRAME_ORDER[k], false, r._colour);
    }
  } else {
    paint_line_widget(p, job, STYLE);
  }
}

void title(Painter& p, const char* s, double x, double y, std::uint32_t ink = SEA) { p.label(s, x, y, 8, ink, 0); }
void label(Painter& p, const char* s, double x, double y, int align = 1) { p.label(s, x, y, 7, INK_DIM, align); }

void plate(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 1, w, h, 5, 2, 0.3);
  p.gradient_box(x, y, w, h, 5, PLATE_TOP, PLATE_BOTTOM);
}

void well(Painter& p, const S::Area& group, const S::Area& a, std::uint32_t fill = 0x0C1410) {
  p.inset(group.x + a.x - 2, group.y + a.y - 2, a.w + 4, a.h + 4, 3, fill, 1.0);
}

void box(Painter& p, const S::Area& group, const S::Area& a) {
  p.inset(group.x + a.x - 1, group.y + a.y - 1, a.w + 2, a.h + 2, 2, 0xF6F1E4, 0.8);
}

// The parameter pane's readouts under its scope, inside the boxes' frames and clear of the
// plate's edges: the name on a dark strip (its text is light), value and unit side by side on
// one lit strip (their text is dark), parted by a rule.
void readouts(Painter& p) {
  const S::Area& g = S::EDIT;
  const S::Area& name = S::EDIT_NAME_TB;
  const S::Area& val = S::EDIT_VAL_TB;
  const S::Area& unit = S::EDIT_UNIT_TB;
  p.inset(g.x + name.x, g.y + name.y, name.w - 2, name.h - 2, 2, 0x0C1410, 1.0);
  const double lit_w = unit.x + unit.w - val.x;
  p.inset(g.x + val.x, g.y + val.y, lit_w, val.h - 3, 2, 0xCFDDB4, 0.8);
  p.colour(0x7A8A66, 0.8);
  cairo_rectangle(p.cr(), g.x + unit.x, g.y + val.y + 3, 1, val.h - 9);
  cairo_fill(p.cr());
}

// The whole window in window coordinates; each tile is its part of it.
void paint_window(Painter& p, bool expert) {
  // Row 1: tempo, expert area, presets.
  plate(p, S::TEMPO.x + 4, 4, S::TEMPO.w - 6, S::TEMPO.h - 8);
  title(p, "TEMPO", S::TEMPO.x + 10, 7);
  // The tempo pane's column of switches at x 84 (frequency unit at y 16, time unit at 33, the
  // expert area at 70), each named at its left.
  label(p, "FREQ", S::TEMPO.x + 75, S::TEMPO.y + 15, 2);
  label(p, "TIME", S::TEMPO.x + 75, S::TEMPO.y + 32, 2);
  label(p, "EXPERT", S::TEMPO.x + 75, S::TEMPO.y + 68, 2);
  plate(p, S::EXPERT.x + 2, 4, S::EXPERT.w - 4, S::EXPERT.h - 8);
  if (expert) {
    title(p, "MODULATION BLOCKS", S::EXPERT.x + 8, 7);
    const S::Area e = S::EXPERT;
    label(p, "SOURCE", e.x + S::BLOCK_SRC.x + 16, e.y + 26);  // clear of the knob's ring
    // The six block selectors (16 x 16, blocks 1, 3, 5 at x 7 from y 18 and 2, 4, 6 at x 23
    // from y 25, 16 apart): their numbers beside the two columns.
    for (int k = 0; k < 6; ++k) {
      const char num[2] = {char('1' + k), 0};
      const bool left = k % 2 == 0;
      const double cx = e.x + (left ? 7 - 4 : 23 + 16 + 4);
      const double cy = e.y + (left ? 18 : 25) + (k / 2) * 16 + 8;
      label(p, num, cx, cy - 4);
    }
    label(p, "ATK", e.x + S::BLOCK_EF_ATK.x, e.y + 31);
    label(p, "HOLD", e.x + S::BLOCK_EF_SUS.x, e.y + 31);  // the follower's hold time
    label(p, "REL", e.x + S::BLOCK_EF_RLS.x, e.y + 31);
    label(p, "SENS", e.x + S::BLOCK_EG_SENS.x, e.y + 31);
    label(p, "DENS", e.x + S::BLOCK_EG_DENS.x, e.y + 31);
    box(p, e, {S::BLOCK_VAL_TB.x, S::BLOCK_VAL_TB.y, S::BLOCK_UNIT_TB.x + S::BLOCK_UNIT_TB.w - S::BLOCK_VAL_TB.x, S::BLOCK_VAL_TB.h});
    title(p, "ROUTING", e.x + S::PATH_SER_12.x - 8, 7);
    label(p, "1-2", e.x + S::PATH_SER_12.x, e.y + S::PATH_SER_12.y + 14);
    label(p, "ALL", e.x + S::PATH_SER_GLOBAL.x, e.y + S::PATH_SER_GLOBAL.y + 14);
    label(p, "3-4", e.x + S::PATH_SER_34.x, e.y + S::PATH_SER_34.y + 14);
    label(p, "SERIAL", e.x + S::PATH_SER_GLOBAL.x, e.y + 45);
  } else {
    p.label("FOURBRINE", S::EXPERT.x + 18, 16, 22, INK, 0);
    p.label("FOUR-BAND MULTI-EFFECT", S::EXPERT.x + 20, 46, 8, SEA, 0);
  }
  plate(p, S::PRESETS.x + 2, 4, S::PRESETS.w - 6, S::PRESETS.h - 8);
  title(p, "PRESETS", S::PRESETS.x + 8, 7);
  label(p, "FADE", S::PRESETS.x + 167, S::PRESETS.y + 58);
  // The presets pane's store switch (36 x 29 at 69, 21) and its menu button (at 17, 55).
  label(p, "STORE", S::PRESETS.x + 69 + 18, S::PRESETS.y + 54);
  label(p, "MENU", S::PRESETS.x + 40, S::PRESETS.y + 59, 0);
  // Row 2: the selected value's texts and scope, its LFO, follower and ADSR editors.
  const S::Area mid[4] = {S::EDIT, S::LFO, S::PARAM_EF, S::PARAM_ADSR};
  const char* const mid_title[4] = {"PARAMETER", "LFO", "ENVELOPE FOLLOWER", "ADSR"};
  for (int i = 0; i < 4; ++i) {
    plate(p, mid[i].x + 3, mid[i].y + 2, mid[i].w - 6, mid[i].h - 4);
    title(p, mid_title[i], mid[i].x + 10, mid[i].y + 6);
  }
  well(p, S::EDIT, S::PARAM_SCOPE);
  well(p, S::LFO, S::LFO_SCOPE);
  well(p, S::PARAM_EF, S::EF_SCOPE);
  well(p, S::PARAM_ADSR, S::ADSR_SCOPE);
  readouts(p);
  // Row 3: a plate per band with its labels, the global column.
  for (int b = 0; b < 4; ++b) {
    const S::Area a = S::band(b);
    plate(p, a.x + 2, a.y + 2, a.w - 4, a.h - 4);
    p.rounded(a.x + 8, a.y + 3, a.w - 16, 2, 1);
    p.colour(BAND[b], 0.9);
    cairo_fill(p.cr());
    char name[24];
    std::snprintf(name, sizeof name, "BAND %d", b + 1);
    p.label(name, a.x + 8, a.y + 6, 8, BAND[b], 0);
    box(p, a, S::BAND_INPUT_TB);
    auto at = [&](S::Pt c, const char* s, int dx, int dy) { label(p, s, a.x + c.x + dx, a.y + c.y + dy); };
    p.label("DELAY", a.x + 10, a.y + S::BAND_DELAY.y - 4, 7, INK_DIM, 0);
    at(S::BAND_DELAY_LNK, "LNK", 0, 10);
    p.label("FILTER", a.x + S::BAND_TYPE.x, a.y + S::BAND_TYPE.y - 9, 7, INK_DIM, 0);
    at(S::BAND_CUTOFF_LNK, "LNK", 14, -4);
    at(S::BAND_CUTOFF, "FREQ", 0, 27);
    at(S::BAND_RES, "RESO", 0, 27);
    at(S::BAND_FATNESS, "FAT", 0, 27);
    at(S::BAND_DIST_GAIN, "DRIVE", 0, 27);
    at(S::BAND_DIST_TYPE, "DIST TYPE", 0, 27);
    at(S::BAND_DIST_DENS, "DENSITY", 0, 27);
    at(S::BAND_PAN, "PAN", 0, 27);
    at(S::BAND_GAIN, "GAIN", 0, 27);
    at(S::BAND_MUTE, "ON", 0, 10);
  }
  const S::Area g = S::GLOBAL;
  plate(p, g.x + 2, g.y + 2, g.w - 4, g.h - 4);
  title(p, "GLOBAL", g.x + 10, g.y + 6);
  label(p, "DELAY LINK", g.x + S::GLOBAL_DELAY_LNK.x + 12, g.y + S::GLOBAL_DELAY_LNK.y + 10, 0);
  // Above its switch, clear of the ratio knob's ring.
  label(p, "FREQ LINK", g.x + S::GLOBAL_CUTOFF_LNK.x + 12, g.y + S::GLOBAL_CUTOFF_LNK.y - 14, 0);
  label(p, "MODE", g.x + S::GLOBAL_CUTOFF_LNK_MODE.x + 12, g.y + S::GLOBAL_CUTOFF_LNK_MODE.y - 4, 0);
  label(p, "RATIO", g.x + S::GLOBAL_CUTOFF_LNK_VAL.x, g.y + S::GLOBAL_CUTOFF_LNK_VAL.y + 27);
  label(p, "STEREO", g.x + S::GLOBAL_STEREO_MODE.x + 24, g.y + S::GLOBAL_STEREO_MODE.y + 18);
  // The master volume's wheel travels 117 pixels down from its place: its slot, named above.
  p.inset(g.x + S::GLOBAL_MASTER_VOL.x - 3, g.y + S::GLOBAL_MASTER_VOL.y - 6, 6, 117 + 12, 3, 0x0C1410, 1.0);
  label(p, "MASTER", g.x + S::GLOBAL_MASTER_VOL.x, g.y + S::GLOBAL_MASTER_VOL.y - 26);
  label(p, "CLIP", g.x + S::GLOBAL_CLIP_LED.x, g.y + S::GLOBAL_CLIP_LED.y + 10);
  label(p, "OUT", g.x + S::GLOBAL_VU_R.x - 6, g.y + 270);
}

void paint_background(Painter& p, const char* name) {
  S::Area at = S::BKG_MAIN;
  if (std::strncmp(name, "bkg_29", 6) == 0) {
    at = S::BKG_TOP_LEFT;
  } else if (std::strcmp(name, "bkg_30") == 0) {
    at = S::BKG_TOP_RIGHT;
  }
  // "bkg_29_0" stands behind the expert pane, "bkg_29_1" shows the product's name instead.
  const bool expert = std::strcmp(name, "bkg_29_1") != 0;
  p.panel_part(at.x, at.y, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, [&] { paint_window(p, expert); });
}

}  // namespace

const Product& fourbrine_edition_2() {
  static const Product product = {
    "fourbrine", 2, ROWS, NBR_ROWS, recipes().data(), int(recipes().size()), FONTS, 2, &paint_background,
    &paint_picture,
  };
  return product;
}

}  // namespace skingen
