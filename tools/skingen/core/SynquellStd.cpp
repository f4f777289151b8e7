// The Synquell standard-edition skin: recipes for the rows of the window's picture table, the
// two bitmap fonts and the eleven background tiles, drawn from the edition's position constants.

#include "Painter.h"
#include "Skin.h"
#include "SynquellShared.h"
#include "SynquellStd.h"

#include "synquell/gui/std/FbtSkinPosStd.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace skingen {

namespace {

const PicRow STD_ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "synquell/gui/std/FbtSkinPicsStd.h"
#undef ZW_PIC
};

constexpr std::uint32_t SLATE = 0x4C5868;
constexpr std::uint32_t PLATE = 0xE0D8C4; // preset buttons of the lower row

using P = FbtSkinPosStd;

// Preset buttons: three frames each (rest, press, lit), dark plates where a keyboard's black keys
// would be.
#define PRESET(n, colour, text) {"pb_" #n "_0", "pb_" #n "_2", Look::PRESET_KEY, 15, 14, colour, text}

const Recipe STD_RECIPES[] = {
  // Wheels and faders.
  {"fc_01_0", "fc_01_4", Look::WHEEL, 13, 72, 0, nullptr},
  {"fc_01_o", nullptr, Look::WHEEL_MARK, 13, 21, AMBER, nullptr},
  {"fc_01_p", nullptr, Look::WHEEL_SLOT, 15, 79, 0, nullptr},
  {"fd_32", nullptr, Look::FADER_WHEEL, 7, 11, AMBER, nullptr},
  {"fd_32_h", nullptr, Look::FADER_GLOW, 25, 23, CYAN, nullptr},
  {"fd_32_s", nullptr, Look::FADER_SELECT, 7, 9, AMBER, nullptr},
  {"fd_33", nullptr, Look::FADER_HANDLE, 12, 9, AMBER, nullptr},
  {"fd_33_h", nullptr, Look::FADER_GLOW, 7, 9, CYAN, nullptr},
  {"fd_33_p", nullptr, Look::FADER_SCALE, 41, 3, 0, nullptr},
  {"fd_33_s", nullptr, Look::FADER_SELECT, 7, 9, AMBER, nullptr},
  {"fd_34", nullptr, Look::FADER_HANDLE, 17, 21, AMBER, nullptr},
  {"fd_34_h", nullptr, Look::FADER_GLOW, 31, 9, CYAN, nullptr},
  {"fd_34_p", nullptr, Look::FADER_SCALE, 61, 9, 0, nullptr},
  {"fd_34_s", nullptr, Look::FADER_SELECT, 7, 7, AMBER, nullptr},
  // Flip-flops: lamps with five glow frames, the link lamps, preset memory and hold.
  {"ff_04_0", "ff_04_4", Look::LED, 15, 13, AMBER, nullptr},
  {"ff_18_0", nullptr, Look::LED, 11, 11, RED, "0"},
  {"ff_18_1", "ff_18_4", Look::LED, 17, 17, RED, "0.25"},
  {"ff_47_0", "ff_47_1", Look::LIT_BUTTON, 60, 19, AMBER, "MEMORY"},
  {"ff_48_0", "ff_48_1", Look::LIT_BUTTON, 15, 29, AMBER, nullptr},
  // Knobs. Cap texts: frame base, frame period (turns), cap radius.
  {"kn_01f_0", "kn_01f_3", Look::KNOB_CAP, 75, 73, SLATE, "0.0078125,0.125,29"},
  {"kn_01f_p", nullptr, Look::KNOB_SCALE, 89, 86, 0, nullptr},
  {"kn_01f_spn", nullptr, Look::KNOB_SPOT, 37, 23, AMBER, "dot"},
  {"kn_37_h", nullptr, Look::HIGHLIGHT_BAR, 51, 16, CYAN, nullptr},
  {"kn_37_p", nullptr, Look::KNOB_SCALE, 51, 45, 0, nullptr},
  {"kn_37_s", nullptr, Look::KNOB_SELECT, 51, 45, AMBER, nullptr},
  {"kn_37_000", "kn_37_127", Look::KNOB_POINTER_CAP, 31, 31, STEEL, "0.625,-1,14"},
  {"kn_47", nullptr, Look::KNOB_BODY_SCALE, 33, 30, 0x30343A, nullptr},
  {"kn_47_h", nullptr, Look::HIGHLIGHT_BAR, 31, 10, CYAN, nullptr},
  {"kn_47_s", nullptr, Look::KNOB_SELECT, 27, 27, AMBER, nullptr},
  {"kn_47_spn", nullptr, Look::KNOB_SPOT, 7, 3, AMBER, nullptr},
  {"kn_47_sps", nullptr, Look::KNOB_NEEDLE_SHADOW, 8, 3, 0, nullptr},
  {"kn_48", nullptr, Look::KNOB_WHOLE, 15, 15, ALU, nullptr},
  {"kn_48_h", nullptr, Look::HIGHLIGHT_BAR, 21, 8, CYAN, nullptr},
  {"kn_48_p", nullptr, Look::KNOB_SCALE, 23, 22, 0, nullptr},
  {"kn_48_s", nullptr, Look::KNOB_SELECT, 19, 19, AMBER, nullptr},
  {"kn_49", nullptr, Look::KNOB_DOME, 21, 21, 0x46525E, nullptr},
  {"kn_49_h", nullptr, Look::HIGHLIGHT_BAR, 25, 8, CYAN, nullptr},
  {"kn_49_s", nullptr, Look::KNOB_SELECT, 31, 30, AMBER, nullptr},
  {"kn_49_spn", nullptr, Look::KNOB_SPOT, 7, 3, AMBER, nullptr},
  {"kn_49_sps", nullptr, Look::KNOB_NEEDLE_SHADOW, 9, 3, 0, nullptr},
  // Oscilloscope glass over the opaque trace.
  {"os_03", nullptr, Look::SCOPE_GLASS, 118, 50, GREEN, nullptr},
  // Push buttons.
  {"pb_103_0", "pb_103_1", Look::PUSH_BUTTON, 36, 15, AMBER, "COPY"},
  {"pb_105_0", "pb_105_1", Look::PUSH_BUTTON, 36, 15, AMBER, "PASTE"},
  {"pb_106_0", "pb_106_1", Look::PUSH_BUTTON, 17, 15, AMBER, "\xE2\x96\xBE"},
  {"pb_108_0", "pb_108_1", Look::PUSH_BUTTON, 36, 15, AMBER, "SETUP"},
  {"pb_131_0", "pb_131_2", Look::PRESET_KEY, 16, 15, PLATE, "ALL"},
  PRESET(132, PLATE, "1"),
  PRESET(133, EBONY, "2"),
  PRESET(134, PLATE, "3"),
  PRESET(135, EBONY, "4"),
  PRESET(136, PLATE, "5"),
  PRESET(137, PLATE, "6"),
  PRESET(138, EBONY, "7"),
  PRESET(139, PLATE, "8"),
  PRESET(140, EBONY, "9"),
  PRESET(141, PLATE, "10"),
  PRESET(142, EBONY, "11"),
  PRESET(143, PLATE, "12"),
  // The refresh button's hit box runs over the tree's scroll bar: its picture stops short of it.
  {"pb_144_0", "pb_144_1", Look::PUSH_BUTTON, 19, 12, AMBER, "\xE2\x86\xBB"},
  {"pb_145_0", "pb_145_1", Look::PUSH_BUTTON, 12, 39, AMBER, "LOAD"},
  {"pb_146_0", "pb_146_1", Look::PUSH_BUTTON, 12, 53, AMBER, "SAVE AS"},
  {"pb_147_0", "pb_147_1", Look::PUSH_BUTTON, 12, 38, AMBER, "SAVE"},
  // Keys: C D E F G A B of the 86-pixel octave, the black key and the lowest A.
  {"pb_148_0", "pb_148_1", Look::PIANO_WHITE, 12, 75, IVORY, "0"},
  {"pb_149_0", "pb_149_1", Look::PIANO_WHITE, 12, 75, IVORY, "2"},
  {"pb_150_0", "pb_150_1", Look::PIANO_WHITE, 12, 75, IVORY, "4"},
  {"pb_151_0", "pb_151_1", Look::PIANO_WHITE, 12, 75, IVORY, "5"},
  {"pb_152_0", "pb_152_1", Look::PIANO_WHITE, 12, 75, IVORY, "7"},
  {"pb_153_0", "pb_153_1", Look::PIANO_WHITE, 12, 75, IVORY, "9"},
  {"pb_154_0", "pb_154_1", Look::PIANO_WHITE, 12, 75, IVORY, "11"},
  {"pb_155_0", "pb_155_1", Look::PIANO_BLACK, 8, 48, EBONY, nullptr},
  {"pb_156_0", "pb_156_1", Look::PIANO_WHITE, 12, 75, IVORY, "L"},
  {"pb_157_0", "pb_157_1", Look::PUSH_BUTTON, 27, 29, RED, "PANIC"},
  {"pb_157_p", nullptr, Look::TEXT_WELL, 27, 32, 0, nullptr},
  {"pb_158_0", "pb_158_1", Look::PUSH_BUTTON, 12, 85, AMBER, "AUTOSCAN"},
  // Picture layers: sample state lamps, MIDI response curves, oscillator waves, Tess masks.
  {"pl_02_0", nullptr, Look::LED, 17, 17, GREEN, "0"},
  {"pl_02_1", nullptr, Look::LED, 17, 17, AMBER, "1"},
  {"pl_02_2", nullptr, Look::LED, 17, 17, GREEN, "1"},
  {"pl_02_3", nullptr, Look::LED, 17, 17, RED, "1"},
  {"pl_03_00", "pl_03_25", Look::CURVE, 55, 29, GREEN, nullptr},
  {"pl_04_0", "pl_04_1", Look::WAVE_LAYER, 55, 42, CYAN, "24"},
  {"pl_04_2", "pl_04_3", Look::WAVE_LAYER, 55, 42, AMBER, "24"},
  {"pl_05_0", nullptr, Look::KEY_MASK, 86, 77, 0xFFB43C, nullptr},
  {"pl_05_1", nullptr, Look::KEY_MASK, 86, 77, 0xFF7A3C, nullptr},
  {"pl_05_2", nullptr, Look::KEY_MASK, 86, 77, 0x4CC8FF, nullptr},
  {"pl_05_3", nullptr, Look::KEY_MASK, 86, 77, 0x52E06E, nullptr},
  {"pl_05_4", nullptr, Look::KEY_MASK, 86, 77, 0xC070FF, nullptr},
  {"pl_05_5", nullptr, Look::KEY_MASK, 86, 77, 0xFF5080, nullptr},
  // Scroll bar and spin.
  {"sb_01_dwn_0", nullptr, Look::SCROLL_BUTTON, 12, 10, AMBER, nullptr},
  {"sb_01_dwn_1", nullptr, Look::SCROLL_BUTTON, 12, 9, AMBER, nullptr},
  {"sb_01_hnd_0", nullptr, Look::SCROLL_HANDLE, 12, 30, AMBER, nullptr},
  {"sb_01_up_0", nullptr, Look::SCROLL_BUTTON, 12, 10, AMBER, nullptr},
  {"sb_01_up_1", nullptr, Look::SCROLL_BUTTON, 12, 9, AMBER, nullptr},
  {"sp_07_dwn_0", "sp_07_dwn_1", Look::SPIN, 10, 6, AMBER, nullptr},
  {"sp_07_hnd_0", "sp_07_hnd_1", Look::SPIN, 5, 15, AMBER, nullptr},
  {"sp_07_up_0", "sp_07_up_1", Look::SPIN, 10, 7, AMBER, nullptr},
  // Switches: lit positions over the unlit scale.
  {"sw_06_0", "sw_06_2", Look::LED_STACK, 15, 47, AMBER, "3"},
  {"sw_11_0", "sw_11_9", Look::SWITCH_POS, 15, 11, AMBER, "1|2|3|4|5|6|7|8|9|10"},
  {"sw_11_p", nullptr, Look::SWITCH_SCALE, 31, 55, 0, nullptr},
  {"sw_32_0", "sw_32_2", Look::SWITCH_POS, 72, 18, AMBER, "BROWSER|OSCILLATORS|EFFECT"},
  {"sw_32_p", nullptr, Look::SWITCH_SCALE, 236, 18, 0, nullptr},
  // In the order of the filter-type parameter: Low, High, Band.
  {"sw_33_0", "sw_33_2", Look::SWITCH_POS, 15, 14, AMBER, "LP|HP|BP"},
  {"sw_33_p", nullptr, Look::SWITCH_SCALE, 48, 16, 0, nullptr},
  {"sw_34_0", "sw_34_7", Look::SWITCH_POS, 13, 13, AMBER, "LP|HP|BP|BR|PK|CB|FM|--"},
  {"sw_34_p", nullptr, Look::SWITCH_SCALE, 103, 13, 0, nullptr},
  // The filter's sub-type and slope pills are 13 high, below their hit boxes, so that their
  // figures get 7 pixels.
  {"sw_35_0", nullptr, Look::SWITCH_POS, 8, 13, AMBER, "6"},
  {"sw_35_1", nullptr, Look::SWITCH_POS, 12, 13, AMBER, "12"},
  {"sw_35_2", nullptr, Look::SWITCH_POS, 13, 13, AMBER, "24"},
  {"sw_35_3", nullptr, Look::SWITCH_POS, 14, 13, AMBER, "36"},
  {"sw_35_p", nullptr, Look::SWITCH_SCALE, 46, 14, 0, nullptr},
  {"sw_36_0", "sw_36_1", Look::SWITCH_POS, 20, 13, AMBER, "NRM|SHP"},
  {"sw_36_p", nullptr, Look::SWITCH_SCALE, 40, 14, 0, nullptr},
  {"sw_37_0", "sw_37_1", Look::SWITCH_POS, 20, 13, AMBER, "+|-"},
  {"sw_37_p", nullptr, Look::SWITCH_SCALE, 40, 14, 0, nullptr},
  {"sw_38_0", "sw_38_7", Look::PATH, 82, 98, AMBER, nullptr},
  {"sw_39_0", "sw_39_2", Look::SWITCH_POS, 15, 15, AMBER, "2|7|12"},
  {"sw_39_p", nullptr, Look::SWITCH_SCALE, 15, 47, 0, nullptr},
  {"sw_40_0", nullptr, Look::SWITCH_POS, 8, 13, AMBER, "6"},
  {"sw_40_1", nullptr, Look::SWITCH_POS, 11, 13, AMBER, "12"},
  {"sw_40_2", nullptr, Look::SWITCH_POS, 14, 13, AMBER, "18"},
  {"sw_40_p", nullptr, Look::SWITCH_SCALE, 32, 14, 0, nullptr},
  {"sw_41_0", "sw_41_1", Look::SWITCH_POS, 14, 13, AMBER, "2P|4P"},
  {"sw_41_p", nullptr, Look::SWITCH_SCALE, 26, 14, 0, nullptr},
  // The waveform pictures in skin order; the switch shows picture k at position 0 1 3 5 4 6 2 7 8 9.
  {"sw_42_0", "sw_42_9", Look::SWITCH_POS, 14, 8, CYAN, "SIN|TRI|RMP|PLS|SQR|S&H|SAW|RND|NOI|EXP"},
  {"sw_42_p", nullptr, Look::SWITCH_SCALE, 29, 41, 0, nullptr},
  // Tree marks, key LEDs, rails, overlays.
  {"tv_01_exp", nullptr, Look::TREE_MARK, 9, 9, 0, nullptr},
  {"tv_01_fol", nullptr, Look::TREE_MARK, 9, 9, 0, nullptr},
  {"vl_01_0", nullptr, Look::LED, 7, 10, GREEN, "1"},
  {"vl_01_p", nullptr, Look::LED, 7, 10, GREEN, "0"},
  {"vr_06", nullptr, Look::RAIL, 58, 9, 0, nullptr},
  {"vr_07", nullptr, Look::RAIL, 5, 30, 0, nullptr},
  {"tl_01_0", "tl_01_1", Look::OVERLAY_DOT, 10, 10, CYAN, nullptr},
  {"tl_02_0", "tl_02_1", Look::OVERLAY_DOT, 7, 7, CYAN, nullptr},
  // Backgrounds.
  {"bkg_41", nullptr, Look::BACKGROUND, P::BS_W_TOP_LEFT, P::BS_H_LOGO, 0, nullptr},
  {"bkg_42", nullptr, Look::BACKGROUND, P::BS_W_TOP_RIGHT, P::BS_H_TOP, 0, nullptr},
  {"bkg_43", nullptr, Look::BACKGROUND, P::BS_W_TOP_LEFT, P::BS_H_BLANK, 0, nullptr},
  {"bkg_44_0", "bkg_44_2", Look::BACKGROUND, P::W_TOTAL, P::BS_H_MID, 0, nullptr},
  {"bkg_45", nullptr, Look::BACKGROUND, P::BS_W_BTM_RIGHT, P::BS_H_BTM, 0, nullptr},
  {"bkg_46_0", "bkg_46_2", Look::BACKGROUND, P::BS_W_BTM_LEFT, P::BS_H_MAIN_EDIT, 0, nullptr},
  {"bkg_47", nullptr, Look::BACKGROUND, P::BS_W_BTM_LEFT, P::BS_H_KBD, 0, nullptr},
  // Needle meters: needle outside its pivot, face and lower cover.
  {"vn_07", nullptr, Look::METER_NEEDLE, 26, 2, 0, nullptr},
  {"vn_07_o", nullptr, Look::METER_COVER, 46, 13, 0, "housing"},
  {"vn_07_p", nullptr, Look::METER_FACE, 46, 45, 0, "0.3175,-0.135"},
  {"vn_08", nullptr, Look::METER_NEEDLE, 26, 2, 0, nullptr},
  {"vn_08_o", nullptr, Look::METER_COVER, 46, 13, 0, "housing"},
  {"vn_08_p", nullptr, Look::METER_FACE, 46, 45, 0, "0.3175,-0.135"},
};

#undef PRESET

// Every text box of the edition is 10 pixels high or more. The texts of the boxes are drawn in
// the bold face too: the thin strokes of the book face never reach their colour at this size.
const FontRecipe STD_FONTS[] = {
  {"font_04", "DejaVuSansCondensed-Bold.ttf", 8, 10},
  {"font_05", "DejaVuSansCondensed-Bold.ttf", 8, 10},
};

}  // namespace

StdBox std_box_of(const FbtSkinStdCtrl& c) {
  const struct { const char* _d; StdBox _b; } boxes[] = {
      {"kn_37", {-25, -22, 24, 26}}, {"kn_47", {-16, -14, 17, 19}}, {"kn_48", {-11, -10, 12, 13}},
      {"kn_49", {-15, -14, 16, 16}}, {"kn_01f", {-43, -42, 46, 44}}, {"fd_32", {-4, -7, 4, 40}},
      {"fd_33", {-6, -4, 41, 7}},    {"fd_34", {-15, -10, 46, 13}},  {"fc_01", {-1, -4, 14, 75}},
      {"ff_04", {-7, -6, 8, 12}},    {"ff_18", {-8, -8, 9, 9}},      {"ff_47", {1, -1, 61, 19}},
      {"ff_48", {0, -2, 15, 29}},    {"sw_06", {-7, -6, 8, 42}},     {"sw_32", {0, 0, 236, 18}},
      {"sw_33", {0, 0, 47, 16}},     {"sw_34", {0, 0, 103, 13}},     {"sw_35", {1, 1, 49, 10}},
      {"sw_36", {3, 1, 45, 9}},      {"sw_38", {5, 0, 87, 98}},      {"sw_39", {0, 0, 15, 47}},
      {"sw_42", {0, 0, 29, 41}},     {"sp_07", {-13, -7, 3, 8}},     {"vr_06", {0, -4, 58, 5}},
      {"vr_07", {-2, -29, 3, 1}},    {"vn_07", {-23, -59, 33, 1}},   {"vn_08", {-23, -59, 33, 1}},
      {"pb_106", {0, 0, 17, 15}},    {"pb_103", {0, 0, 36, 15}},     {"pb_105", {0, 0, 36, 15}},
      {"pb_108", {0, 0, 36, 15}},    {"pb_131", {2, 3, 19, 18}},     {"pb_144", {-1, -1, 55, 11}},
      {"pb_157", {0, 0, 27, 32}},    {"pl_02", {-8, -8, 9, 9}},      {"pl_03", {-1, -1, 55, 29}},
      {"pl_04", {-36, -19, 51, 23}}, {"os_03", {0, 0, 118, 50}},
  };
  if (c._w > 0) {
    return {0, 0, double(c._w), double(c._h)};
  }
  for (const auto& b : boxes) {
    if (std::strcmp(b._d, c._design) == 0) {
      return b._b;
    }
  }
  return {0, 0, 12, 12};
}

bool std_label_at(const FbtSkinStdCtrl& c, StdLabelAt& at) {
  if (c._label[0] == 0 || c._label_at == FbtSkinStdLabel_NONE || c._label_at == FbtSkinStdLabel_SIDE) {
    return false;
  }
  const StdBox b = std_box_of(c);
  // A text box's well reaches two pixels past its frame.
  const double clear = std::strcmp(c._design, "tb") == 0 ? 2 : 0;
  at = {c._x + (b.l + b.r) / 2 + c._label_dx, 0, 1};
  switch (c._label_at) {
    case FbtSkinStdLabel_ABOVE: at.y = c._y + b.t - 8 - clear; break;
    case FbtSkinStdLabel_BELOW: at.y = c._y + b.b + 1 + clear; break;
    case FbtSkinStdLabel_LEFT: at = {c._x + b.l - 2, c._y + (b.t + b.b) / 2 - 4.5, 2}; break;
    default: at = {c._x + b.r + 1, c._y + (b.t + b.b) / 2 - 4.5, 0}; break;
  }
  at.y += c._label_dy;
  return true;
}

namespace {

void paint_keybed(Painter& p) {
  cairo_t* cr = p.cr();
  const double x = P::KBD_X - 3, y = P::KBD_Y - 4, w = P::KBD_W + 6, h = P::KBD_H + 7;
  p.keybed(x, y, w, h, 2);
  // A white ground under the keys, so the gaps between them read as lines.
  cairo_rectangle(cr, P::KBD_X, P::KBD_Y, P::KBD_W, P::KBD_H - 1);
  p.colour(0x2A2826);
  cairo_fill(cr);
}

constexpr std::uint32_t LABEL_INK = 0xD9D4C8;
constexpr std::uint32_t WELL_CREAM = 0xD6CEB4;
constexpr std::uint32_t TREE_WELL = 0x060708;
constexpr std::uint32_t WELL_INK = 0x3A3630; // labels printed on a cream well

// The tree view's well: its first line and the root line share it.
bool in_tree_well(const FbtSkinStdCtrl& c) {
  for (const FbtSkinStdCtrl& t : FBT_SKIN_STD_CTRLS) {
    if (std::strcmp(t._design, "tv_01") == 0 && &t != &c && c._pane == t._pane && c._x >= t._x &&
        c._x < t._x + t._w && c._y >= t._y && c._y < t._y + t._h) {
      return true;
    }
  }
  return false;
}

// A knob of the modulation editors while no modulated parameter is selected: a flat, unlit
// cap without pointer, so the row reads as switched off rather than missing.
void ghost_knob(Painter& p, double x, double y) {
  cairo_t* cr = p.cr();
  cairo_arc(cr, x, y, 9.5, 0, 2 * 3.14159265358979);
  p.colour(0x4E5157);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  p.colour(0x6A6D73);
  cairo_stroke(cr);
  cairo_arc(cr, x, y, 6.5, 0, 2 * 3.14159265358979);
  p.colour(0x585B61);
  cairo_fill(cr);
}

// The well of a text box: flat inside the box, its shading in the margin around it, so that
// the box's dark text reads the same on every row.
void text_well(Painter& p, double x, double y, double w, double h) {
  cairo_t* cr = p.cr();
  p.rounded(x - 2.5, y - 2.5, w + 5.5, h + 5.5, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
  cairo_fill(cr);
  p.rounded(x - 2.5, y - 2.5, w + 5, h + 5, 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_fill(cr);
  p.rounded(x - 1.5, y - 1.5, w + 3, h + 3, 2);
  p.colour(shade(WELL_CREAM, 0.8));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 1, y - 0.5, w + 2, h + 1.5);
  p.colour(WELL_CREAM);
  cairo_fill(cr);
}

// The seat of one control on its background.
void control_seat(Painter& p, const FbtSkinStdCtrl& c, bool inactive) {
  cairo_t* cr = p.cr();
  const StdBox b = std_box_of(c);
  const double x = c._x, y = c._y;
  const char* d = c._design;
  if (starts(d, "kn_49")) {
    p.round_well(x + 0.5, y + 0.5, 11);
    p.ticks_ring(x + 0.5, y + 0.5, 11, 13.5, 0.625, 9);
    if (inactive) {
      ghost_knob(p, x + 0.5, y + 0.5);
    }
  } else if (starts(d, "kn_01f")) {
    p.shadow_circle(x + 0.5, y + 0.5, 40, 4, 0.5);
  } else if (starts(d, "kn_37")) {
    // Clear of the frames above and below the oscillators' second knob row.
    p.round_well(x + 0.5, y + 0.5, 20);
  } else if (starts(d, "kn_")) {
    p.round_well(x + 0.5, y + 0.5, std::min(b.r - b.l, b.b - b.t) / 2.0 - 2);
  } else if (starts(d, "tv_01")) {
    // Dark, under the programs' grey lines (the folders' and banks' get their own light plate).
    p.inset(x - 1, y - 1, c._w + 2, c._h + 2, 2, TREE_WELL);
  } else if (std::strcmp(d, "tb") == 0) {
    if (c._pane == FbtSkinStdPane_EDIT && c._y == P::CG_PARAM_Y + 53) {
      return; // the editors' yellow texts lie on their scope's glass
    }
    if (in_tree_well(c)) {
      // On the tree's dark well: a cream well of its own, for its dark text.
      p.inset(x - 1, y - 1, c._w + 2, c._h + 2, 2, WELL_CREAM, 0.3);
      return;
    }
    if (c._pane == FbtSkinStdPane_EDIT && c._y == P::CG_PARAM_Y + 96) {
      return; // the value and unit share the name's well
    }
    if (c._pane == FbtSkinStdPane_EDIT && c._y == P::CG_PARAM_Y + 83) {
      // Name above, value and unit below, edge to edge: one well with hairlines between them.
      text_well(p, x, y, c._w, 2 * c._h);
      p.colour(shade(WELL_CREAM, 0.86));
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, x + 2, y + c._h - 0.5);
      cairo_line_to(cr, x + c._w - 2, y + c._h - 0.5);
      const double seam = x + 89.5; // the value box is 90 wide
      cairo_move_to(cr, seam, y + c._h + 1);
      cairo_line_to(cr, seam, y + 2 * c._h - 1);
      cairo_stroke(cr);
      return;
    }
    text_well(p, x, y, c._w, c._h);
  } else if (starts(d, "sb_01")) {
    p.inset(x + 1, y, c._w - 2, c._h, 3, 0x141517);
  } else if (starts(d, "fd_32")) {
    p.inset(x - 1.5, y - 3, 4, 35, 1.5, 0x0A0A0B, 1.0);
  } else if (starts(d, "fc_01")) {
    p.inset(x - 3, y - 6, 20, 83, 3, 0x121314, 1.3);
  } else if (starts(d, "os_03")) {
    p.shadow(x - 2, y - 2, 122, 54, 5, 3, 0.5);
    p.raised(x - 4, y - 4, 126, 58, 4, 0x4A4D53, 0x26282C);
    cairo_rectangle(cr, x, y, 118, 50);
    p.colour(0x123212);
    cairo_fill(cr);
  } else if (starts(d, "vn_")) {
    p.shadow(x - 23, y - 59, 46, 45, 4, 3, 0.6);
  } else if (starts(d, "vr_06")) {
    p.inset(x - 1, y - 5, 60, 11, 2, 0x0B0C0D);
  } else if (starts(d, "vr_07")) {
    p.inset(x - 3, y - 30, 7, 32, 2, 0x0B0C0D);
  } else if (starts(d, "pl_04")) {
    // The waves keep to the rows under the balance fader, which crosses the picture's top.
    p.inset(x + b.l - 1, y + 4, b.r - b.l + 2, b.b - 3, 3, 0x101214, 1.2);
  } else if (starts(d, "sw_38")) {
    p.inset(x + b.l - 1, y + b.t - 1, b.r - b.l + 2, b.b - b.t + 2, 3, 0x101214, 1.2);
  } else if (starts(d, "sp_07")) {
    // The tempo spin hides while the host gives the tempo: it gets no seat of its own.
    if (c._pane != FbtSkinStdPane_GLOBAL || c._x != P::CG_TEMPO_X + 85) {
      p.inset(x - 14, y - 8, 18, 17, 2, 0x17181B, 0.8);
    }
  } else if (starts(d, "sw_06")) {
    p.inset(x - 9, y - 8, 19, 51, 3, 0x17181B, 0.8);
  } else if (std::strcmp(d, "kbd") == 0) {
    paint_keybed(p);
  }
}

constexpr double LABEL_SIZE = STD_LABEL_SIZE;

void label_of(Painter& p, const FbtSkinStdCtrl& c) {
  if (c._label[0] == 0 || c._label_at == FbtSkinStdLabel_NONE) {
    return;
  }
  if (c._label_at == FbtSkinStdLabel_SIDE) {
    // Read upwards, centred on the control's height, in the frame's margin left of it.
    const StdBox b = std_box_of(c);
    cairo_t* cr = p.cr();
    cairo_save(cr);
    cairo_translate(cr, c._x + b.l - 9, c._y + (b.t + b.b) / 2);
    cairo_rotate(cr, -3.14159265358979 / 2);
    p.label(c._label, 0, 0, LABEL_SIZE, LABEL_INK, 1);
    cairo_restore(cr);
    return;
  }
  StdLabelAt at{};
  std_label_at(c, at);
  if (in_tree_well(c)) {
    p.text(c._label, at.x, at.y, LABEL_SIZE, WELL_INK, at.align);
    return;
  }
  p.label(c._label, at.x, at.y, LABEL_SIZE, LABEL_INK, at.align);
}

// The plate a band's changing knob name is printed on, in its dark ink.
void fatness_plate(Painter& p, int band) {
  const double x = P::BAND_X + P::BAND_W * band + 79, y = P::CG_PANE_Y + 77;
  text_well(p, x, y, 35, 11);
}

// Section titles: a plate at the top-left corner of their frame.
void title(Painter& p, const char* text, double x, double y, bool lit) {
  p.title_plate(text, x, y, 7, 5, lit ? 0x6A5A3A : 0x55585E, lit ? 0x3E3320 : 0x33353A, lit ? 0xFFD890 : 0xF0E6CC);
}

void panel(Painter& p, const FbtSkinStdPanel& f, std::uint32_t fill, bool lit) {
  const double w = f._r - f._l, h = f._b - f._t;
  p.shadow(f._l + 1, f._t + 2, w, h, 5, 3, 0.35);
  p.inset(f._l, f._t, w, h, 5, fill, 1.1);
  if (f._title[0] != 0) {
    title(p, f._title, f._l + 6, f._t - 1, lit);
  }
}

// Paints the part [ox, ox + width) x [oy, oy + height) of the window for one state: the
// panels, seats and labels of the global controls and of the given pane's.
void paint_area(Painter& p, int ox, int oy, int pane, std::uint32_t top, std::uint32_t bottom, bool modulated) {
  cairo_t* cr = p.cr();
  p.metal(0, 0, p.width(), p.height(), top, bottom, 9.0);
  cairo_save(cr);
  cairo_translate(cr, -ox, -oy);
  auto shown = [pane](int item) { return item == FbtSkinStdPane_GLOBAL || item == pane; };
  auto mod_editors = [](const FbtSkinStdPanel& f) { return f._pane == FbtSkinStdPane_EDIT && f._l == P::CG_LFO_X + 2; };
  for (const FbtSkinStdPanel& f : FBT_SKIN_STD_PANELS) {
    if (shown(f._pane)) {
      panel(p, f, shade(bottom, 0.72), mod_editors(f) && modulated);
    }
  }
  for (const FbtSkinStdCaption& t : FBT_SKIN_STD_CAPTIONS) {
    if (shown(t._pane) && t._title) {
      title(p, t._text, t._x - p.text_width(t._text, 7) / 2 - 5, t._y, pane == FbtSkinStdPane_EDIT && modulated);
    }
  }
  if (pane == FbtSkinStdPane_EFFECT) {
    for (int band = 0; band < 4; ++band) {
      fatness_plate(p, band);
    }
  }
  const bool inactive = pane == FbtSkinStdPane_EDIT && !modulated;
  // Wells that other controls sit on first.
  for (const bool under : {true, false}) {
    for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
      if (shown(c._pane) && starts(c._design, "tv_01") == under) {
        control_seat(p, c, inactive && starts(c._design, "kn_49"));
      }
    }
  }
  for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
    if (shown(c._pane)) {
      label_of(p, c);
    }
  }
  for (const FbtSkinStdCaption& t : FBT_SKIN_STD_CAPTIONS) {
    if (shown(t._pane) && !t._title && t._text[0] != 0) {
      p.label(t._text, t._x, t._y, LABEL_SIZE, LABEL_INK, 1);
    }
  }
  if (inactive) {
    // The LFO and envelope of a parameter without modulation stand dimmed.
    for (const FbtSkinStdPanel& f : FBT_SKIN_STD_PANELS) {
      if (mod_editors(f)) {
        p.rounded(f._l + 1, f._t + 10, f._r - f._l - 2, f._b - f._t - 11, 4);
        p.colour(0x000000, 0.38);
        cairo_fill(cr);
      }
    }
  }
  cairo_restore(cr);
}

void paint_logo(Painter& p, double x, double y) {
  const SynquellLogoLine lines[] = {{"STANDARD", 4, AMBER}, {"ZOLT WERKS", 13, 0xB8B4AA}};
  paint_synquell_logo(p, x, y, 22, lines, 2);
}

void paint_std_background(Painter& p, const char* name) {
  const std::string n(name);
  if (n == "bkg_41") {
    paint_area(p, 0, 0, FbtSkinStdPane_GLOBAL, 0x3C3F45, 0x2C2E33, false);
    paint_logo(p, 16, 30);
    p.screw(7, 7, 3);
  } else if (n == "bkg_43") {
    paint_area(p, 0, P::BS_H_LOGO, FbtSkinStdPane_GLOBAL, 0x2C2E33, 0x2A2C31, false);
  } else if (n == "bkg_42") {
    paint_area(p, P::BS_W_TOP_LEFT, 0, FbtSkinStdPane_GLOBAL, 0x3C3F45, 0x2A2C31, false);
    // The voice-mode switch's three lamps, 16 pixels apart from its position.
    const char* modes[3] = {"POLY", "MONO", "LEGATO"};
    for (int i = 0; i < 3; ++i) {
      p.label(modes[i], 451 - 11 - P::BS_W_TOP_LEFT, 53 + 16 * i - 4, 7, 0xD9D4C8, 2);
    }
    p.screw(P::BS_W_TOP_RIGHT - 7, 7, 3);
  } else if (n.rfind("bkg_44_", 0) == 0) {
    // Tile 0 browser, 1 effect, 2 oscillators.
    const int tile = n[7] - '0';
    const int pane = tile == 0 ? FbtSkinStdPane_BROWSER : (tile == 1 ? FbtSkinStdPane_EFFECT : FbtSkinStdPane_OSC);
    const std::uint32_t tops[3] = {0x3A4048, 0x45433F, 0x3B4542};
    const std::uint32_t bottoms[3] = {0x2A2E34, 0x2D2B28, 0x262D2B};
    paint_area(p, 0, P::CG_PANE_Y, pane, tops[tile], bottoms[tile], false);
  } else if (n.rfind("bkg_46_", 0) == 0) {
    // Tile 0 under the browser, 1 the editors of a modulated parameter, 2 of a plain one.
    const int tile = n[7] - '0';
    if (tile == 0) {
      paint_area(p, 0, P::CG_PARAM_Y, FbtSkinStdPane_BROWSER, 0x2A2E34, 0x24272C, false);
    } else {
      paint_area(p, 0, P::CG_PARAM_Y, FbtSkinStdPane_EDIT, 0x33363B, 0x26282C, tile == 1);
    }
  } else if (n == "bkg_47") {
    paint_area(p, 0, P::BS_H_TOP + P::BS_H_MID + P::BS_H_MAIN_EDIT, FbtSkinStdPane_GLOBAL, 0x303338, 0x222428, false);
  } else {
    paint_area(p, P::BS_W_BTM_LEFT, P::CG_PARAM_Y, FbtSkinStdPane_GLOBAL, 0x363A40, 0x24262A, false);
  }
}

const Product SYNQUELL_2 = synquell_product(2, STD_ROWS, STD_RECIPES, STD_FONTS, &paint_std_background);

}  // namespace

const Product& synquell_edition_2() { return SYNQUELL_2; }

}  // namespace skingen
