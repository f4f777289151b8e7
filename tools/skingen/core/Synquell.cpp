// The Synquell first-edition skin: recipes for the rows of the editor's picture table, the
// bitmap fonts and the five backgrounds, drawn from the editor's own position constants.

#include "Painter.h"
#include "Skin.h"
#include "SynquellShared.h"

#include "synquell/FbtSkinPos.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace skingen {

namespace {

constexpr double PI = 3.14159265358979323846;

const PicRow SYNQUELL_ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "synquell/FbtSkinPics.h"
#undef ZW_PIC
};

constexpr std::uint32_t TESS_IVORY = 0xF4CC8C;
constexpr std::uint32_t TESS_EBONY = 0x4A3416;

// Keys: the three sets of twelve (normal, Tess octave, LED overlay), two frames each.
#define WKEY(n, look, c) {"pb_" #n "_0", "pb_" #n "_1", look, 11, 46, c, nullptr}
#define DKEY(n, look, c) {"pb_" #n "_0", "pb_" #n "_1", look, 11, 23, c, nullptr}
#define BKEY(n, look, c) {"pb_" #n "_0", "pb_" #n "_1", look, 11, 27, c, nullptr}
#define OCTAVE(a, b, c, d, e, f, g, h, i, j, k, l, W, B, CW, CB)                                              \
  WKEY(a, W, CW), BKEY(b, B, CB), DKEY(c, W, CW), BKEY(d, B, CB), WKEY(e, W, CW), WKEY(f, W, CW),             \
      BKEY(g, B, CB), DKEY(h, W, CW), BKEY(i, B, CB), DKEY(j, W, CW), BKEY(k, B, CB), WKEY(l, W, CW)

const Recipe SYNQUELL_RECIPES[] = {
  // Faders: the wheels and the oscillator's horizontal fader.
  {"fd_37", nullptr, Look::FADER_WHEEL, 19, 9, AMBER, nullptr},
  {"fd_38", nullptr, Look::FADER_HANDLE, 12, 13, AMBER, nullptr},
  {"fd_38_h", nullptr, Look::FADER_GLOW, 12, 13, CYAN, nullptr},
  {"fd_38_p", nullptr, Look::FADER_SCALE, 48, 13, 0, nullptr},
  {"fd_38_s", nullptr, Look::FADER_SELECT, 48, 13, AMBER, nullptr},
  // Flip-flops and the clipping LED.
  {"ff_66_0", "ff_66_1", Look::LIT_BUTTON, 36, 18, AMBER, "HOLD"},
  {"ff_67_0", "ff_67_5", Look::LED, 13, 12, GREEN, nullptr},
  {"ff_68_0", "ff_68_5", Look::LED, 13, 12, GREEN, nullptr},
  {"ff_69_0", "ff_69_5", Look::LED, 13, 12, GREEN, nullptr},
  {"ff_70_0", "ff_70_5", Look::LED, 13, 12, GREEN, nullptr},
  {"ff_71_0", "ff_71_4", Look::LED, 11, 11, RED, nullptr},
  {"ff_72_0", "ff_72_1", Look::LIT_BUTTON, 60, 16, AMBER, "FREQ SYNC"},
  {"ff_73_0", "ff_73_1", Look::LIT_BUTTON, 60, 16, AMBER, "TIME SYNC"},
  {"ff_74_0", "ff_74_1", Look::LIT_BUTTON, 14, 14, AMBER, nullptr},
  {"ff_75_0", "ff_75_1", Look::LIT_BUTTON, 26, 27, CYAN, nullptr},
  {"ff_76_0", "ff_76_1", Look::LIT_BUTTON, 43, 8, GREEN, nullptr},
  {"ff_77_0", "ff_77_1", Look::LIT_BUTTON, 83, 16, AMBER, "KEY TRACK"},
  {"ff_78_0", "ff_78_1", Look::LIT_BUTTON, 84, 16, AMBER, "SYNC"},
  {"ff_79_0", "ff_79_1", Look::LIT_BUTTON, 33, 20, CYAN, "1-2"},
  {"ff_80_0", "ff_80_1", Look::LIT_BUTTON, 36, 21, CYAN, "3-4"},
  {"ff_81_0", "ff_81_1", Look::LIT_BUTTON, 48, 20, CYAN, "12-34"},
  {"ff_82_0", "ff_82_1", Look::LIT_BUTTON, 93, 32, AMBER, "BYPASS"},
  {"ff_83_0", "ff_83_1", Look::LIT_BUTTON, 74, 19, AMBER, "SERIAL"},
  {"ff_84_0", "ff_84_1", Look::LIT_BUTTON, 58, 21, AMBER, "LINK"},
  // Knobs. Cap texts: frame base, frame period (turns), cap radius.
  {"kn_54_0", "kn_54_7", Look::KNOB_CAP, 40, 40, STEEL, "0,0.142857,17"},
  {"kn_54_a", nullptr, Look::KNOB_ARROW, 9, 18, AMBER, nullptr},
  {"kn_54_h", nullptr, Look::KNOB_HALO, 53, 53, CYAN, nullptr},
  {"kn_54_p", nullptr, Look::KNOB_SCALE, 47, 47, 0, nullptr},
  {"kn_54_s", nullptr, Look::KNOB_SELECT, 51, 51, AMBER, nullptr},
  {"kn_54_spn", nullptr, Look::KNOB_SPOT, 5, 3, AMBER, nullptr},
  {"kn_55_01", "kn_55_15", Look::KNOB_CAP, 34, 34, 0x4C5868, "0.625,-0.125,13"},
  {"kn_55_a", nullptr, Look::KNOB_ARROW, 9, 18, AMBER, nullptr},
  {"kn_55_h", nullptr, Look::KNOB_HALO, 49, 49, CYAN, nullptr},
  {"kn_55_p", nullptr, Look::KNOB_SCALE, 49, 47, 0, nullptr},
  {"kn_55_s", nullptr, Look::KNOB_SELECT, 49, 47, AMBER, nullptr},
  {"kn_55_spn", nullptr, Look::KNOB_SPOT, 5, 5, AMBER, nullptr},
  {"kn_56_00", "kn_56_29", Look::KNOB_CAP, 21, 21, STEEL, "1,-0.25"},
  {"kn_56_h", nullptr, Look::KNOB_HALO, 30, 32, CYAN, nullptr},
  {"kn_56_s", nullptr, Look::KNOB_SELECT, 30, 32, AMBER, nullptr},
  {"kn_56_spn", nullptr, Look::KNOB_SPOT, 5, 3, AMBER, nullptr},
  {"kn_57_a", nullptr, Look::KNOB_ARROW, 9, 18, AMBER, nullptr},
  {"kn_57_p", nullptr, Look::KNOB_BODY_SCALE, 42, 45, 0x30343A, nullptr},
  {"kn_57_s", nullptr, Look::KNOB_SELECT, 42, 45, AMBER, nullptr},
  {"kn_57_spn", nullptr, Look::KNOB_NEEDLE, 16, 5, AMBER, nullptr},
  {"kn_57_sps", nullptr, Look::KNOB_NEEDLE_SHADOW, 16, 7, 0, nullptr},
  {"kn_57_top", nullptr, Look::KNOB_DOME, 17, 17, ALU, nullptr},
  {"kn_58_01", "kn_58_10", Look::KNOB_CAP, 71, 69, ALU, "0,-0.0555556,26"},
  {"kn_58_p", nullptr, Look::KNOB_SCALE, 72, 75, 0, nullptr},
  {"kn_58_spn", nullptr, Look::KNOB_NEEDLE, 29, 5, AMBER, nullptr},
  {"kn_59_01", "kn_59_25", Look::KNOB_CAP, 34, 34, 0x5A4E48, "1,-0.25,11"},
  {"kn_59_h", nullptr, Look::KNOB_HALO, 37, 42, CYAN, nullptr},
  {"kn_59_p", nullptr, Look::KNOB_SCALE, 37, 42, 0, nullptr},
  {"kn_59_s", nullptr, Look::KNOB_SELECT, 37, 42, AMBER, nullptr},
  {"kn_59_spn", nullptr, Look::KNOB_SPOT, 5, 5, AMBER, nullptr},
  {"kn_60_p", nullptr, Look::KNOB_BODY_SCALE, 21, 21, 0x30343A, "0.375"},
  {"kn_60_spn", nullptr, Look::KNOB_WHOLE, 13, 13, STEEL, nullptr},
  {"kn_61_s", nullptr, Look::KNOB_SELECT, 29, 28, AMBER, nullptr},
  {"kn_61_spn", nullptr, Look::KNOB_WHOLE, 25, 25, STEEL, nullptr},
  {"kn_62_00", "kn_62_29", Look::KNOB_CAP, 21, 21, 0x46525E, "1,-0.25"},
  {"kn_62_s", nullptr, Look::KNOB_SELECT, 23, 23, AMBER, nullptr},
  {"kn_62_spn", nullptr, Look::KNOB_SPOT, 5, 3, CYAN, nullptr},
  // Oscilloscope screen.
  {"os_09", nullptr, Look::SCOPE_GLASS, 89, 89, GREEN, nullptr},
  // Push buttons.
  {"pb_197_0", "pb_197_1", Look::PUSH_BUTTON, 11, 61, AMBER, "REFRESH"},
  {"pb_199_0", "pb_199_3", Look::PUSH_BUTTON, 32, 33, RED, "PANIC"},
  {"pb_200_0", "pb_200_1", Look::PUSH_BUTTON, 19, 18, CYAN, nullptr},
  {"pb_201_0", "pb_201_1", Look::PUSH_BUTTON, 24, 69, AMBER, "SETUP"},
  OCTAVE(202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, Look::KEY_WHITE, Look::KEY_BLACK, IVORY, EBONY),
  OCTAVE(214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, Look::KEY_WHITE, Look::KEY_BLACK, TESS_IVORY,
         TESS_EBONY),
  {"pb_226_0", "pb_226_1", Look::PUSH_BUTTON, 28, 22, AMBER, "LOAD"},
  {"pb_227_0", "pb_227_1", Look::PUSH_BUTTON, 46, 22, AMBER, "SAVE AS"},
  {"pb_228_0", "pb_228_1", Look::PUSH_BUTTON, 43, 22, AMBER, "SAVE"},
  // The morph box's program keys, one octave: C to B are programs 1 to 12.
  {"pb_229_0", "pb_229_13", Look::NUMBER_KEY, 10, 10, AMBER, "1|3|5|6|8|10|12"},
  {"pb_230_0", "pb_230_9", Look::NUMBER_KEY, 9, 10, AMBER, "2|4|7|9|11"},
  {"pb_231_0", "pb_231_1", Look::PUSH_BUTTON, 23, 14, AMBER, "ALL"},
  {"pb_232_0", "pb_232_1", Look::PUSH_BUTTON, 27, 17, AMBER, "COPY"},
  {"pb_233_0", "pb_233_1", Look::PUSH_BUTTON, 37, 19, AMBER, "PASTE"},
  {"pb_234_0", "pb_234_1", Look::PUSH_BUTTON, 19, 18, CYAN, nullptr},
  OCTAVE(235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, Look::KEY_LED, Look::KEY_LED, CYAN, CYAN),
  {"pb_247_0", "pb_247_1", Look::PUSH_BUTTON, 11, 106, AMBER, "AUTOSCAN"},
  // Picture layers.
  {"pl_10_0", "pl_10_3", Look::LAYER, 16, 12, CYAN, nullptr},
  {"pl_11_00", "pl_11_25", Look::CURVE, 32, 33, GREEN, nullptr},
  {"pl_07_0_0", "pl_07_0_3", Look::LAYER, 37, 16, AMBER, nullptr},
  {"pl_07_1_0", "pl_07_1_3", Look::LAYER, 37, 16, AMBER, nullptr},
  {"pl_07_2_0", "pl_07_2_3", Look::LAYER, 37, 16, AMBER, nullptr},
  {"pl_07_3_0", "pl_07_3_3", Look::LAYER, 37, 16, AMBER, nullptr},
  {"pl_08_00", "pl_08_06", Look::LAYER, 45, 80, CYAN, nullptr},
  {"pl_09_00", "pl_09_06", Look::LAYER, 100, 55, AMBER, "1|2|3|4|5|6|7"},
  // Scroll bar and spin.
  {"sb_02_dwn_0", nullptr, Look::SCROLL_BUTTON, 34, 24, AMBER, nullptr},
  {"sb_02_dwn_1", nullptr, Look::SCROLL_BUTTON, 24, 14, AMBER, nullptr},
  {"sb_02_hnd_0", nullptr, Look::SCROLL_HANDLE, 34, 60, AMBER, nullptr},
  {"sb_02_up_0", nullptr, Look::SCROLL_BUTTON, 34, 24, AMBER, nullptr},
  {"sb_02_up_1", nullptr, Look::SCROLL_BUTTON, 24, 14, AMBER, nullptr},
  {"sp_11_dwn_0", "sp_11_dwn_1", Look::SPIN, 9, 5, AMBER, nullptr},
  {"sp_11_hnd_0", "sp_11_hnd_1", Look::SPIN, 9, 5, AMBER, nullptr},
  {"sp_11_up_0", "sp_11_up_1", Look::SPIN, 9, 6, AMBER, nullptr},
  // Switches: lit positions over the unlit scale.
  {"sw_47_0", "sw_47_2", Look::SWITCH_POS, 89, 28, AMBER, "BROWSER|OSCILLATORS|EFFECTS"},
  {"sw_47_p", nullptr, Look::SWITCH_SCALE, 269, 28, 0, nullptr},
  {"sw_48_0", "sw_48_9", Look::SWITCH_POS, 20, 18, CYAN, "SIN|TRI|SAW|RMP|SQR|PLS|S&H|RND|NOI|EXP"},
  {"sw_48_p", nullptr, Look::SWITCH_SCALE, 208, 48, 0, nullptr},
  {"sw_49_0", "sw_49_7", Look::SWITCH_POS, 23, 20, AMBER,
   "route:0|route:1|route:2|route:3|route:4|route:5|route:6|route:7"},
  {"sw_49_p", nullptr, Look::SWITCH_SCALE, 46, 80, 0, nullptr},
  {"sw_50_0", "sw_50_2", Look::SWITCH_POS, 18, 28, AMBER, "2|12|24"},
  {"sw_50_p", nullptr, Look::SWITCH_SCALE, 54, 28, 0, nullptr},
  {"sw_51_0", "sw_51_2", Look::SWITCH_POS, 45, 21, AMBER, "POLY|MONO|LEGATO"},
  {"sw_51_p", nullptr, Look::SWITCH_SCALE, 45, 65, 0, nullptr},
  {"sw_52_0", "sw_52_2", Look::SWITCH_POS, 41, 13, AMBER, "I|II|III"},
  {"sw_52_p", nullptr, Look::SWITCH_SCALE, 41, 39, 0, nullptr},
  {"sw_53_0", "sw_53_2", Look::SWITCH_POS, 16, 18, AMBER, "0|-1|-2"},
  {"sw_53_p", nullptr, Look::SWITCH_SCALE, 49, 18, 0, nullptr},
  {"sw_54_0", "sw_54_7", Look::SWITCH_POS, 22, 31, AMBER, "LP|HP|BP|BR|PK|CMB|FRM|OFF"},
  {"sw_54_p", nullptr, Look::SWITCH_SCALE, 180, 31, 0, nullptr},
  {"sw_55_0", "sw_55_1", Look::SWITCH_POS, 24, 12, AMBER, "I|II"},
  {"sw_55_p", nullptr, Look::SWITCH_SCALE, 49, 12, 0, nullptr},
  {"sw_56_0", "sw_56_3", Look::SWITCH_POS, 15, 13, AMBER, "6|12|24|36"},
  {"sw_56_p", nullptr, Look::SWITCH_SCALE, 62, 13, 0, nullptr},
  {"sw_57_0", "sw_57_1", Look::SWITCH_POS, 24, 10, AMBER, "+|-"},
  {"sw_57_p", nullptr, Look::SWITCH_SCALE, 49, 10, 0, nullptr},
  {"sw_58_0", "sw_58_2", Look::SWITCH_POS, 16, 13, AMBER, "6|12|18"},
  {"sw_58_p", nullptr, Look::SWITCH_SCALE, 50, 13, 0, nullptr},
  {"sw_59_0", "sw_59_1", Look::SWITCH_POS, 27, 13, AMBER, "2P|4P"},
  {"sw_59_p", nullptr, Look::SWITCH_SCALE, 55, 13, 0, nullptr},
  // Text box.
  {"tb_03_0", nullptr, Look::TEXT_GLASS, 60, 14, 0, nullptr},
  {"tb_03_p", nullptr, Look::TEXT_WELL, 60, 14, 0, nullptr},
  // LED meters: lit ring over its unlit graduation.
  {"vl_02_0", nullptr, Look::LED_METER, 33, 33, GREEN, nullptr},
  {"vl_02_p", nullptr, Look::LED_METER, 33, 33, GREEN, nullptr},
  {"vl_03_0", nullptr, Look::LED_METER, 50, 49, GREEN, nullptr},
  {"vl_03_p", nullptr, Look::LED_METER, 50, 49, GREEN, nullptr},
  {"vl_04_0", nullptr, Look::LED_METER, 52, 49, GREEN, nullptr},
  {"vl_04_p", nullptr, Look::LED_METER, 52, 49, GREEN, nullptr},
  {"vl_05_0", nullptr, Look::LED_METER, 52, 49, GREEN, nullptr},
  {"vl_05_p", nullptr, Look::LED_METER, 52, 49, GREEN, nullptr},
  {"vl_06_0", nullptr, Look::LED_METER, 52, 49, GREEN, nullptr},
  {"vl_06_p", nullptr, Look::LED_METER, 52, 49, GREEN, nullptr},
  {"vl_07_0", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_07_p", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_08_0", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_08_p", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_09_0", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_09_p", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_10_0", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  {"vl_10_p", nullptr, Look::LED_METER, 54, 54, GREEN, nullptr},
  // Needle meters: needle pointing right from its pivot, cream face, light, cover.
  {"vn_09", nullptr, Look::METER_NEEDLE, 56, 3, 0, nullptr},
  {"vn_09_o", nullptr, Look::METER_COVER, 79, 65, 0, nullptr},
  {"vn_09_p", nullptr, Look::METER_FACE, 79, 65, 0, "0.3425,-0.185"},
  {"vn_10", nullptr, Look::METER_NEEDLE, 52, 3, 0, nullptr},
  {"vn_10_o", nullptr, Look::METER_COVER, 83, 63, 0, nullptr},
  {"vn_10_p", nullptr, Look::METER_FACE, 83, 63, 0, "0.3425,-0.185"},
  {"vn_11", nullptr, Look::METER_NEEDLE, 46, 3, 0, nullptr},
  {"vn_11_h", nullptr, Look::METER_LIGHT, 68, 66, 0, nullptr},
  {"vn_11_o", nullptr, Look::METER_COVER, 68, 66, 0, nullptr},
  {"vn_11_p", nullptr, Look::METER_FACE, 68, 66, 0, "0.35,-0.2"},
  {"vn_12", nullptr, Look::METER_NEEDLE, 46, 3, 0, nullptr},
  {"vn_12_h", nullptr, Look::METER_LIGHT, 68, 66, 0, nullptr},
  {"vn_12_o", nullptr, Look::METER_COVER, 68, 66, 0, nullptr},
  {"vn_12_p", nullptr, Look::METER_FACE, 68, 66, 0, "0.35,-0.2"},
  {"vn_13", nullptr, Look::METER_NEEDLE, 46, 3, 0, nullptr},
  {"vn_13_h", nullptr, Look::METER_LIGHT, 68, 66, 0, nullptr},
  {"vn_13_o", nullptr, Look::METER_COVER, 68, 66, 0, nullptr},
  {"vn_13_p", nullptr, Look::METER_FACE, 68, 66, 0, "0.35,-0.2"},
  {"vn_14", nullptr, Look::METER_NEEDLE, 46, 3, 0, nullptr},
  {"vn_14_h", nullptr, Look::METER_LIGHT, 68, 66, 0, nullptr},
  {"vn_14_o", nullptr, Look::METER_COVER, 68, 66, 0, nullptr},
  {"vn_14_p", nullptr, Look::METER_FACE, 68, 66, 0, "0.35,-0.2"},
  // Overlays and tree marks.
  {"tl_01_0", "tl_01_1", Look::OVERLAY_DOT, 10, 10, CYAN, nullptr},
  {"tl_02_0", "tl_02_1", Look::OVERLAY_DOT, 8, 8, CYAN, nullptr},
  {"tv_01_exp", nullptr, Look::TREE_MARK, 9, 9, 0, nullptr},
  {"tv_01_fol", nullptr, Look::TREE_MARK, 9, 9, 0, nullptr},
  // Backgrounds.
  {"bkg_53", nullptr, Look::BACKGROUND, FbtSkinPos::W_TOTAL, FbtSkinPos::BS_H_TOP, 0, nullptr},
  {"bkg_54", nullptr, Look::BACKGROUND, FbtSkinPos::BS_W_BTM_LEFT, FbtSkinPos::BS_H_BTM, 0, nullptr},
  {"bkg_55_0", "bkg_55_2", Look::BACKGROUND, FbtSkinPos::BS_W_BTM_RIGHT, FbtSkinPos::BS_H_BTM, 0, nullptr},
};

const FontRecipe SYNQUELL_FONTS[] = {
  {"font_05", "DejaVuSansCondensed-Bold.ttf", 9, 12},
  {"font_08", "DejaVuSansCondensed.ttf", 8, 10},
};

// Does a pane-tagged item show on this background?
bool shows(int item_pane, int bkg_pane) {
  if (bkg_pane == FbtSkinPane_GLOBAL) {
    return item_pane == FbtSkinPane_GLOBAL || item_pane == FbtSkinPane_GLOBAL_AT_TIMES;
  }
  const bool strip = item_pane == FbtSkinPane_STRIP || item_pane == FbtSkinPane_SELECTED;
  return item_pane == bkg_pane || (strip && bkg_pane != FbtSkinPane_BROWSER);
}

// The fill of a text well: dark under light text, light under dark text, the panel's beige for
// boxes whose text colour is not fixed.
std::uint32_t well_fill(long text_rgb) {
  if (text_rgb < 0) {
    return 0xCFC6AA;
  }
  return luminance(std::uint32_t(text_rgb)) > 0.18 ? 0x121315 : 0xFBF9F3;
}

// The seat of one control on its background.
void control_seat(Painter& p, const FbtSkinCtrl& c) {
  const double l = c._x + c._l, t = c._y + c._t, w = c._r - c._l, h = c._b - c._t;
  const char* d = c._design;
  if (c._pane == FbtSkinPane_GLOBAL_AT_TIMES) {
    // Shown only in some states; it brings its own face.
  } else if (c._pane == FbtSkinPane_SELECTED && starts(d, "kn_61")) {
    // The editors of the selected parameter: an empty socket until a parameter is chosen.
    p.round_well(c._x + 0.5, c._y + 0.5, 10.5);
    cairo_arc(p.cr(), c._x + 0.5, c._y + 0.5, 12.5, 0, 2 * PI);
    cairo_set_line_width(p.cr(), 1);
    p.colour(0xFFFFFF, 0.06);
    cairo_stroke(p.cr());
  } else if (starts(d, "kn_61")) {
    p.round_well(c._x + 0.5, c._y + 0.5, 12.5);
    p.ticks_ring(c._x + 0.5, c._y + 0.5, 11.5, 14.0, 0.375, 9);
  } else if (starts(d, "kn_56")) {
    p.round_well(c._x + 0.5, c._y + 0.5, 11.5);
    p.ticks_ring(c._x + 0.5, c._y + 0.5, 10.0, 13.0, 0.625, 11);
  } else if (starts(d, "kn_")) {
    p.round_well(c._x + 0.5, c._y + 0.5, std::min(w, h) / 2.0 - 1);
  } else if (starts(d, "kbd") || starts(d, "tb_03_p")) {
    // The keybed is painted on its own; the fatness box draws its own well.
  } else if (starts(d, "kn_62")) {
    p.round_well(c._x + 0.5, c._y + 0.5, 9.5);
  } else if (starts(d, "tv_01")) {
    // The tree's well: dark under the programs' grey lines (the folders' and banks' dark lines
    // get a light plate of their own).
    p.inset(l - 1, t - 1, w + 2, h + 2, 2, 0x060708, 0.3);
  } else if (starts(d, "tb_03")) {
    // Wells under text of a fixed colour keep their shadow shallow, so the text reads to its top.
    p.inset(l - 1, t - 1, w + 2, h + 2, 2, well_fill(c._text_rgb), c._text_rgb < 0 ? 1.0 : 0.3);
  } else if (starts(d, "fd_37")) {
    p.inset(l, t, w, h, 3, 0x0C0C0D, 1.3);
    // The wheel inside its slot: a cylinder lit from above.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, t + 2, 0, t + h - 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.08, 0.08, 0.09);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.30, 0.31, 0.33);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.06, 0.07);
    p.rounded(l + 3, t + 2, w - 6, h - 4, 2);
    cairo_set_source(p.cr(), g);
    cairo_fill(p.cr());
    cairo_pattern_destroy(g);
    for (double y = t + 5; y < t + h - 4; y += 3) {
      cairo_move_to(p.cr(), l + 4, y + 0.5);
      cairo_line_to(p.cr(), l + w - 4, y + 0.5);
    }
    cairo_set_line_width(p.cr(), 1);
    p.colour(0x000000, 0.35);
    cairo_stroke(p.cr());
  } else if (starts(d, "os_09")) {
    p.shadow(l - 2, t - 2, w + 4, h + 4, 5, 3, 0.5);
    p.raised(l - 3, t - 3, w + 6, h + 6, 5, 0x4A4D53, 0x26282C);
    // The screen itself: the trace draws on it, under the glass picture.
    p.inset(l + 0.5, t + 0.5, w - 1, h - 1, 3, 0x06120C, 1.5);
  } else if (starts(d, "sw_49")) {
    // The routing display lights one of its eight cells (two columns of four, 23 by 20): the
    // others show as unlit plates, so that it reads as the choice of routings it is.
    p.inset(l - 1, t - 1, w + 2, h + 2, 3, 0x17181B, 0.8);
    for (int k = 0; k < 8; ++k) {
      p.raised(l + 23 * (k % 2) + 1.5, t + 20 * (k / 2) + 1.5, 20, 17, 2, 0x2C2E33, 0x1E1F23);
    }
  } else if (starts(d, "ff_71")) {
    // The clipping LED between the output meters: a small socket, clear of both.
    p.round_well(c._x + 0.5, c._y + 0.5, 6.0);
  } else if (starts(d, "sw_52")) {
    // The filter-type switch's buttons end above the resonance knob that its box reaches:
    // the seat holds the three buttons (41 by 39 from 7, 10 above-left of its point).
    p.inset(c._x - 8, c._y - 11, 43, 41, 3, 0x17181B, 0.8);
  } else if (starts(d, "vn_")) {
    p.shadow(l, t, w, h, 5, 4, 0.6);
  } else if (starts(d, "sb_02")) {
    p.inset(l, t, w, h, 3, 0x141517);
  } else if (starts(d, "pl_10")) {
    // The sample's status light: an unlit lamp until the light shows a state.
    p.inset(l - 1, t - 1, w + 2, h + 2, 3, 0x0E0F11, 0.8);
    cairo_arc(p.cr(), l + w / 2.0, t + h / 2.0, 3, 0, 2 * PI);
    p.colour(0x2A4A52, 0.9);
    cairo_fill(p.cr());
  } else if (starts(d, "pl_") || starts(d, "pb_")) {
    // Picture layers and buttons draw their own faces and shadows.
  } else {
    p.inset(l - 1, t - 1, w + 2, h + 2, 3, 0x17181B, 0.8);
  }
}

void frame(Painter& p, const FbtSkinFrame& f, std::uint32_t tint) {
  const double w = f._r - f._l, h = f._b - f._t;
  p.shadow(f._l + 1, f._t + 2, w, h, 6, 3, 0.35);
  p.inset(f._l, f._t, w, h, 6, shade(tint, 0.78), 1.2);
  // Title plate on an edge.
  const double tw = p.text_width(f._title, 8) + 12;
  const bool right = f._title_at == FbtSkinTitle_TOP_RIGHT || f._title_at == FbtSkinTitle_BOTTOM_RIGHT;
  const bool bottom = f._title_at == FbtSkinTitle_BOTTOM_LEFT || f._title_at == FbtSkinTitle_BOTTOM_RIGHT;
  const double x = right ? f._r - 8 - tw : f._l + 8;
  const double y = bottom ? f._b - 11 : f._t - 1;
  p.title_plate(f._title, x, y, 8, 6, 0x55585E, 0x33353A, 0xF0E6CC);
}

// Background of the whole window area [ox, ox + w) x [oy, oy + h), for one pane.
void paint_area(Painter& p, int ox, int oy, int pane, std::uint32_t top, std::uint32_t bottom, std::uint32_t tint) {
  cairo_t* cr = p.cr();
  p.metal(0, 0, p.width(), p.height(), top, bottom, 9.0);
  cairo_save(cr);
  cairo_translate(cr, -ox, -oy);
  // Edges: light line on top and left, dark on bottom and right.
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, ox, oy + 0.5);
  cairo_line_to(cr, ox + p.width(), oy + 0.5);
  p.colour(0xFFFFFF, 0.12);
  cairo_stroke(cr);
  cairo_move_to(cr, ox, oy + p.height() - 0.5);
  cairo_line_to(cr, ox + p.width(), oy + p.height() - 0.5);
  p.colour(0x000000, 0.5);
  cairo_stroke(cr);
  for (const FbtSkinFrame& f : FBT_SKIN_FRAMES) {
    if (shows(f._pane, pane)) {
      frame(p, f, tint);
    }
  }
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (shows(c._pane, pane)) {
      control_seat(p, c);
    }
  }
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (shows(c._pane, pane) && c._label[0] != 0) {
      p.label(c._label, c._label_x, c._label_y, 8, 0xD9D4C8);
    }
  }
  for (const FbtSkinCaption& t : FBT_SKIN_CAPTIONS) {
    if (shows(t._pane, pane)) {
      p.label(t._text, t._x, t._y, 8, 0xD9D4C8);
    }
  }
  cairo_restore(cr);
}

void paint_keybed(Painter& p) {
  cairo_t* cr = p.cr();
  const double x = FbtSkinPos::KBD_X - 3, y = FbtSkinPos::KBD_Y - 3;
  const double w = FbtSkinPos::KBD_W + 6, h = FbtSkinPos::WHITE_KEY_H + 8;
  p.keybed(x, y, w, h, 3);
  // Octave marks under the keybed.
  for (int o = 0; o <= 9; ++o) {
    const double mx = FbtSkinPos::KBD_X + o * FbtSkinPos::OCTAVE_W + 0.5;
    cairo_move_to(cr, mx, y + h + 1);
    cairo_line_to(cr, mx, y + h + 4);
  }
  cairo_set_line_width(cr, 1);
  p.colour(0xBDB8AC, 0.6);
  cairo_stroke(cr);
}

void paint_logo(Painter& p, double x, double y) {
  const SynquellLogoLine lines[] = {{"ZOLT WERKS", 6, AMBER}};
  paint_synquell_logo(p, x, y, 15, lines, 1);
}

// The left part of an oscillator panel: the oscillator's sample screen, a dark glass with the
// outline of a played sample, its number engraved below.
void paint_sample_screen(Painter& p, double x, double y, double w, double h, int k) {
  cairo_t* cr = p.cr();
  p.shadow(x - 1, y - 1, w + 2, h + 2, 5, 3, 0.5);
  p.raised(x - 3, y - 3, w + 6, h + 6, 5, 0x4A4D53, 0x26282C);
  p.inset(x, y, w, h, 3, 0x0A1512, 1.4);
  // Grid lines.
  cairo_set_line_width(cr, 1);
  for (int i = 1; i < 4; ++i) {
    cairo_move_to(cr, x + 2, y + std::floor(h * i / 4.0) + 0.5);
    cairo_line_to(cr, x + w - 2, y + std::floor(h * i / 4.0) + 0.5);
  }
  for (int i = 1; i < 6; ++i) {
    cairo_move_to(cr, x + std::floor(w * i / 6.0) + 0.5, y + 2);
    cairo_line_to(cr, x + std::floor(w * i / 6.0) + 0.5, y + h - 2);
  }
  p.colour(0x3FD08A, 0.08);
  cairo_stroke(cr);
  // A decaying tone around the centre line, mirrored: the sample's envelope.
  const double cy = y + h / 2 - 6, amp = h / 2 - 14;
  cairo_move_to(cr, x + 4, cy);
  for (int i = 0; i <= 120; ++i) {
    const double u = i / 120.0;
    const double env = std::exp(-3.2 * u) * (1 - std::exp(-40 * u));
    cairo_line_to(cr, x + 4 + u * (w - 8), cy - amp * env * std::sin(2 * PI * (k == 0 ? 7.0 : 11.0) * u));
  }
  cairo_set_line_width(cr, 1.2);
  p.colour(0x3FD08A, 0.55);
  cairo_stroke(cr);
  const std::string num = k == 0 ? "OSC 1" : "OSC 2";
  p.text(num.c_str(), x + w / 2, y + h - 14, 9, 0x3FD08A, 1, Face::CONDENSED_BOLD, 0.45);
}

void paint_synquell_background(Painter& p, const char* name) {
  if (std::strcmp(name, "bkg_53") == 0) {
    paint_area(p, 0, 0, FbtSkinPane_GLOBAL, 0x3C3F45, 0x2A2C31, 0x2E3035);
    cairo_t* cr = p.cr();
    // Groove between the left column and the top strip.
    cairo_move_to(cr, 116.5, 0);
    cairo_line_to(cr, 116.5, 147);
    cairo_set_line_width(cr, 1);
    p.colour(0x000000, 0.45);
    cairo_stroke(cr);
    paint_keybed(p);
    paint_logo(p, 532, 116);
    p.screw(6, 6, 3);
    p.screw(958, 6, 3);
  } else if (std::strcmp(name, "bkg_54") == 0) {
    paint_area(p, 0, FbtSkinPos::BS_H_TOP, FbtSkinPane_GLOBAL, 0x33363B, 0x24262A, 0x2E3035);
    p.screw(6, 410, 3);
    p.screw(110, 410, 3);
  } else {
    const int pane = name[7] - '0';
    const std::uint32_t tops[3] = {0x3A4048, 0x45433F, 0x3B4542};
    const std::uint32_t bottoms[3] = {0x262A30, 0x2D2B28, 0x262D2B};
    paint_area(p, FbtSkinPos::BS_W_BTM_LEFT, FbtSkinPos::BS_H_TOP, pane, tops[pane], bottoms[pane], bottoms[pane]);
    if (pane == FbtSkinPane_OSC) {
      for (int k = 0; k < 2; ++k) {
        paint_sample_screen(p, 129 - FbtSkinPos::BS_W_BTM_LEFT, 270 + 156 * k - FbtSkinPos::BS_H_TOP, 114, 96, k);
      }
    }
    if (pane == FbtSkinPane_BROWSER) {
      // Engraved name in the free part of the browser.
      const double x = 760 - FbtSkinPos::BS_W_BTM_LEFT, y = 230 - FbtSkinPos::BS_H_TOP;
      p.text("SYNQUELL", x + 1, y + 2, 40, 0x000000, 1, Face::CONDENSED_BOLD, 0.35);
      p.text("SYNQUELL", x, y, 40, 0xFFFFFF, 1, Face::CONDENSED_BOLD, 0.07);
      p.text("POLYPHONIC SYNTHESIZER", x, y + 44, 10, 0xFFFFFF, 1, Face::CONDENSED_BOLD, 0.12);
    }
    p.screw(842, 412, 3);
  }
}

const Product SYNQUELL_1 =
    synquell_product(1, SYNQUELL_ROWS, SYNQUELL_RECIPES, SYNQUELL_FONTS, &paint_synquell_background);

}  // namespace

const Product& synquell_edition_1() { return SYNQUELL_1; }

}  // namespace skingen
