// The Fourbrine first-edition skin: recipes for the 288 rows of the editor's picture list, its
// three bitmap fonts and the nine background tiles, drawn from the editor's position header. A
// deep teal panel: a plate per band, the global column on the right, the shared editor row
// (parameter texts and scope, LFO, envelope follower, ADSR) across the middle, the expert area,
// tempo and presets along the top.

#include "LedButtonRecipes.h"
#include "LfoWaves.h"
#include "Painter.h"
#include "Skin.h"

#include "fourbrine/gui/FourbrineSkinPos.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace skingen {

namespace {

namespace S = fourbrine_skin;

const PicRow ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "fourbrine/gui/FourbrineSkinPics.h"
#undef ZW_PIC
};
constexpr int NBR_ROWS = int(sizeof ROWS / sizeof ROWS[0]);

constexpr std::uint32_t PANEL_TOP = 0x1F3A40;
constexpr std::uint32_t PANEL_BOTTOM = 0x122429;
constexpr std::uint32_t PLATE_TOP = 0x2A4A52;
constexpr std::uint32_t PLATE_BOTTOM = 0x1A3036;
constexpr std::uint32_t TEAL = 0x3EE0C8;
constexpr std::uint32_t INK = 0xE6F2EE;
constexpr std::uint32_t INK_DIM = 0x9EB8B2;
constexpr std::uint32_t CAP = 0x34383C;
constexpr std::uint32_t BAND[4] = {0xFF7A4C, 0xFFC83C, 0x8AE05A, 0x4CB8FF};

// The fixed recipes; the LED buttons' rows are added by recipes() below.
const Recipe FIXED[] = {
  {"arw_11", nullptr, Look::KNOB_ARROW, 19, 19, TEAL, nullptr},
  {"bkg_35_0", nullptr, Look::BACKGROUND, S::BS_W_TL, S::BS_H_TL, 0, nullptr},
  {"bkg_35_1", nullptr, Look::BACKGROUND, S::BS_W_TL, S::BS_H_TL, 0, nullptr},
  {"bkg_36", nullptr, Look::BACKGROUND, S::BS_W_TR, S::BS_H_TL, 0, nullptr},
  {"bkg_37", nullptr, Look::BACKGROUND, S::W_TOTAL, S::BS_H_MOD, 0, nullptr},
  {"bkg_42", nullptr, Look::BACKGROUND, S::BS_W_SUB_L, S::BS_H_SUB_L_T, 0, nullptr},
  {"bkg_43", nullptr, Look::BACKGROUND, S::BS_W_SUB_L, S::BS_H_SUB_L_M, 0, nullptr},
  {"bkg_44", nullptr, Look::BACKGROUND, S::BS_W_SUB_L, S::BS_H_SUB_L_B, 0, nullptr},
  {"bkg_45", nullptr, Look::BACKGROUND, S::BS_W_SUB_R, S::BS_H_SUB_R_T, 0, nullptr},
  {"bkg_46", nullptr, Look::BACKGROUND, S::BS_W_SUB_R, S::BS_H_SUB_R_B, 0, nullptr},
  // Band gain: a wheel handle over its slot, travel 42.
  {"fd_30", nullptr, Look::FADER_WHEEL, 21, 13, TEAL, nullptr},
  {"fd_30_h", nullptr, Look::FADER_GLOW, 21, 21, TEAL, nullptr},
  {"fd_30_p", nullptr, Look::WHEEL_SLOT, 15, 52, 0, nullptr},
  {"fd_30_s", nullptr, Look::FADER_SELECT, 25, 19, INK, nullptr},
  // Master volume, travel 95.
  {"fd_31", nullptr, Look::FADER_WHEEL, 21, 13, AMBER, nullptr},
  {"fd_31_s", nullptr, Look::FADER_SELECT, 25, 17, INK, nullptr},
  // Link levers: off and on.
  {"ff_35_0", "ff_35_1", Look::LIT_BUTTON, 24, 37, TEAL, nullptr},
  // Clip and activity LED: dark to full.
  {"ff_36_0", "ff_36_4", Look::LED, 7, 7, RED, nullptr},
  {"ff_37_0", "ff_37_1", Look::LED, 11, 11, GREEN, nullptr},
  {"ff_38_0", "ff_38_1", Look::LIT_BUTTON, 19, 18, AMBER, nullptr},
  // Store mode.
  {"ff_39_0", "ff_39_1", Look::LIT_BUTTON, 19, 18, RED, nullptr},
  // Band power: four frames from dark to lit.
  {"ff_40_0", "ff_40_3", Look::LED, 17, 18, GREEN, nullptr},
  // Serial/parallel flags of bands 1-2, 12-34 and 3-4 ("Band 1-2", "Band 12-34", "Band 3-4"):
  // caps with the pair's name, lit while serial. The path display comes within a few pixels on
  // their left, so the name is printed on the cap, which reaches to the plate's edge.
  {"ff_41_0", "ff_41_1", Look::PRODUCT, 20, 13, TEAL, "flag|1-2"},
  {"ff_42_0", "ff_42_1", Look::PRODUCT, 20, 13, TEAL, "flag|12-34"},
  {"ff_43_0", "ff_43_1", Look::PRODUCT, 20, 13, TEAL, "flag|3-4"},
  // Unit toggles (time, frequency).
  {"ff_44_0", "ff_44_1", Look::LIT_BUTTON, 28, 15, AMBER, "UNIT"},
  // The expert area's switch: too low for a LED beside its name.
  {"ff_45_0", "ff_45_1", Look::PRODUCT, 28, 10, AMBER, "flag|EXPERT"},
  {"ff_46_0", "ff_46_1", Look::LIT_BUTTON, 16, 13, AMBER, nullptr},
  // Preset fade: a small cap and its spot.
  {"kn_41", nullptr, Look::KNOB_DOME, 21, 23, CAP, nullptr},
  {"kn_41_spn", nullptr, Look::KNOB_SPOT, 7, 7, AMBER, nullptr},
  // Band and block knobs: thirty cap frames, halo, selection, spot.
  {"kn_42_00", "kn_42_29", Look::KNOB_CAP, 21, 21, CAP, "0,-0.0333333"},
  {"kn_42_h", nullptr, Look::KNOB_HALO, 29, 31, TEAL, nullptr},
  {"kn_42_s", nullptr, Look::KNOB_SELECT, 29, 31, INK, nullptr},
  {"kn_42_spn", nullptr, Look::KNOB_SPOT, 6, 3, TEAL, nullptr},
  // LFO and modulation page knobs.
  {"kn_43_00", "kn_43_29", Look::KNOB_CAP, 21, 21, 0x403A34, "0,-0.0333333"},
  {"kn_43_s", nullptr, Look::KNOB_SELECT, 29, 31, INK, nullptr},
  {"kn_43_spn", nullptr, Look::KNOB_SPOT, 6, 3, AMBER, nullptr},
  // Resonance, cutoff, delay/fatness: whole caps with their pointers.
  {"kn_44_0", nullptr, Look::KNOB_WHOLE, 29, 29, CAP, nullptr},
  {"kn_44_h", nullptr, Look::KNOB_HALO, 31, 31, AMBER, nullptr},
  {"kn_44_s", nullptr, Look::KNOB_SELECT, 31, 31, INK, nullptr},
  {"kn_45_0", nullptr, Look::KNOB_WHOLE, 29, 29, CAP, nullptr},
  {"kn_45_h", nullptr, Look::KNOB_HALO, 31, 31, TEAL, nullptr},
  {"kn_45_s", nullptr, Look::KNOB_SELECT, 31, 31, INK, nullptr},
  {"kn_46_0", nullptr, Look::KNOB_WHOLE, 21, 20, CAP, nullptr},
  {"kn_46_h", nullptr, Look::KNOB_HALO, 27, 25, TEAL, nullptr},
  {"kn_46_s", nullptr, Look::KNOB_SELECT, 27, 27, INK, nullptr},
  // Scope screens.
  {"os_05_s", nullptr, Look::SCOPE, S::PARAM_SCOPE.w, S::PARAM_SCOPE.h, TEAL, nullptr},
  {"os_06_s", nullptr, Look::SCOPE, S::LFO_SCOPE.w, S::LFO_SCOPE.h, TEAL, nullptr},
  {"os_07_s", nullptr, Look::SCOPE, S::EF_SCOPE.w, S::EF_SCOPE.h, TEAL, nullptr},
  {"os_08_s", nullptr, Look::SCOPE, S::ADSR_SCOPE.w, S::ADSR_SCOPE.h, TEAL, nullptr},
  // Preset memories 6, 7, 8 (pb_113 to pb_115) and 1 to 5 (pb_122 to pb_126).
  {"pb_113_0", "pb_113_2", Look::PRESET_KEY, 19, 19, EBONY, "6"},
  {"pb_114_0", "pb_114_2", Look::PRESET_KEY, 19, 19, EBONY, "7"},
  {"pb_115_0", "pb_115_2", Look::PRESET_KEY, 19, 19, EBONY, "8"},
  {"pb_116_0", "pb_116_1", Look::PUSH_BUTTON, 12, 34, TEAL, "COPY"},
  {"pb_117_0", "pb_117_2", Look::PUSH_BUTTON, 32, 19, TEAL, "LOAD"},
  {"pb_118_0", "pb_118_1", Look::PUSH_BUTTON, 12, 34, TEAL, "PASTE"},
  {"pb_119_0", "pb_119_1", Look::PUSH_BUTTON, 18, 16, AMBER, nullptr},
  {"pb_120_0", "pb_120_2", Look::PUSH_BUTTON, 32, 17, TEAL, "SAVE"},
  {"pb_121_0", "pb_121_1", Look::PUSH_BUTTON, 18, 18, AMBER, nullptr},
  {"pb_122_0", "pb_122_2", Look::PRESET_KEY, 19, 19, EBONY, "1"},
  {"pb_123_0", "pb_123_2", Look::PRESET_KEY, 19, 19, EBONY, "2"},
  {"pb_124_0", "pb_124_2", Look::PRESET_KEY, 19, 19, EBONY, "3"},
  {"pb_125_0", "pb_125_2", Look::PRESET_KEY, 19, 19, EBONY, "4"},
  {"pb_126_0", "pb_126_2", Look::PRESET_KEY, 19, 19, EBONY, "5"},
  // Tempo spin: arrows below and above, the handle between.
  {"sp_08_dwn_0", "sp_08_dwn_1", Look::SPIN, 9, 5, TEAL, nullptr},
  {"sp_08_hnd_0", "sp_08_hnd_1", Look::SPIN, 5, 5, TEAL, nullptr},
  {"sp_08_up_0", "sp_08_up_1", Look::SPIN, 9, 5, TEAL, nullptr},
  // Filter sub-types: two stacked cells, one lit ("_0" the lower, "_1" the upper).
  {"sw_20_0", "sw_20_1", Look::PRODUCT, 15, 28, TEAL, "SVF|STD"},
  {"sw_20_p", nullptr, Look::PRODUCT, 15, 28, TEAL, "SVF|STD"},
  {"sw_21_0", "sw_21_1", Look::PRODUCT, 15, 28, TEAL, "+|-"},
  {"sw_21_p", nullptr, Look::PRODUCT, 15, 28, TEAL, "+|-"},
  // Slopes.
  {"sw_22_0", "sw_22_2", Look::SWITCH_POS, 16, 11, TEAL, "6|12|18"},
  {"sw_22_p", nullptr, Look::SWITCH_SCALE, 66, 15, TEAL, nullptr},
  {"sw_23_0", "sw_23_1", Look::SWITCH_POS, 20, 11, TEAL, "2P|4P"},
  {"sw_23_p", nullptr, Look::SWITCH_SCALE, 66, 15, TEAL, nullptr},
  // Modulation sources 1 to 6.
  {"sw_24_0", "sw_24_5", Look::SWITCH_POS, 15, 16, AMBER, "1|2|3|4|5|6"},
  {"sw_24_p", nullptr, Look::SWITCH_SCALE, 36, 66, AMBER, nullptr},
  {"sw_25_0", "sw_25_5", Look::SWITCH_POS, 15, 16, AMBER, "1|2|3|4|5|6"},
  {"sw_25_p", nullptr, Look::SWITCH_SCALE, 36, 66, AMBER, nullptr},
  // Filter type (low-pass, high-pass, band-pass, peak, notch, ladder, comb, ring): picture i
  // shows position 0, 1, 6, 7, 5, 2, 3, 4.
  {"sw_28_0", "sw_28_7", Look::SWITCH_POS, 16, 12, TEAL, "LP|HP|CB|RM|LD|BP|PK|NT"},
  {"sw_28_p", nullptr, Look::SWITCH_SCALE, 65, 27, TEAL, nullptr},
  // LFO waveforms: icons in two columns, picture i showing waveform 0, 3, 1, 5, 2, 4, 8, 6, 9, 7.
  {"sw_29_0", "sw_29_9", Look::PRODUCT, 17, 14, AMBER, "wave"},
  {"sw_29_p", nullptr, Look::PRODUCT, 34, 70, AMBER, "wave scale"},
  // Routing display, one routing per picture.
  {"sw_30_0", "sw_30_7", Look::PRODUCT, 48, 42, TEAL, "path"},
  {"sw_31_0", "sw_31_3", Look::SWITCH_POS, 13, 11, TEAL, "6|12|24|36"},
  {"sw_31_p", nullptr, Look::SWITCH_SCALE, 66, 15, TEAL, nullptr},
  // Process mode.
  {"sw_46_0", "sw_46_2", Look::SWITCH_POS, 16, 13, AMBER, "MO|ST|DM"},
  {"sw_46_p", nullptr, Look::SWITCH_SCALE, 52, 30, AMBER, nullptr},
  {"vr_04", nullptr, Look::RAIL, 9, 92, 0, nullptr},
  {"vr_05", nullptr, Look::RAIL, 7, 55, 0, nullptr},
  {"vr_09", nullptr, Look::RAIL, 7, 55, 0, nullptr},
  {"tl_01_0", "tl_01_1", Look::OVERLAY_DOT, 11, 11, CYAN, nullptr},
  {"tl_02_0", "tl_02_1", Look::OVERLAY_DOT, 7, 7, CYAN, nullptr},
};

// The LED buttons' rows: off (unlit, then half) and on (lit, then full), each row its own level.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all = [] {
    std::vector<Recipe> r(std::begin(FIXED), std::end(FIXED));
    add_led_button_recipes(ROWS, NBR_ROWS, 17, 17, TEAL, r);
    return r;
  }();
  return all;
}

const FontRecipe FONTS[] = {
  {"font_03", "DejaVuSansCondensed-Bold.ttf", 9, 11},
  {"font_04", "DejaVuSans-Bold.ttf", 11, 13},
  {"font_05", "DejaVuSansCondensed.ttf", 8, 10},
};

std::string part_of(const char* text, int k) {
  std::string t = text != nullptr ? text : "";
  for (int i = 0; i < k; ++i) {
    const std::size_t bar = t.find('|');
    if (bar == std::string::npos) return "";
    t = t.substr(bar + 1);
  }
  return t.substr(0, t.find('|'));
}

// LFO waveform order of the switch's pictures.
constexpr int WAVE_OF_PIC[10] = {0, 3, 1, 5, 2, 4, 8, 6, 9, 7};

void paint_picture(Painter& p, const Job& job) {
  const Recipe& r = *job._recipe;
  const std::string design = r._text != nullptr ? r._text : "";
  const double w = p.width(), h = p.height();
  if (design.rfind("flag|", 0) == 0) {
    // A cap with its name, a long name smaller; frame 1 lit.
    const bool lit = job._frame == 1;
    p.raised(0.5, 0.5, w - 1, h - 1, 2, lit ? shade(r._colour, 0.8) : 0x3A4246, lit ? shade(r._colour, 0.5) : 0x22282B);
    const std::string t = part_of(r._text, 1);
    const double size = t.size() > 3 ? 6 : 7;
    p.text(t.c_str(), w / 2, (h - size * 1.15) / 2, size, lit ? 0x0A1A18 : INK, 1);
  } else if (design == "path") {
    // The four bands as numbered boxes, 1-2 above 3-4. Bit 2 of the routing runs bands 1 and 2
    // side by side, bit 0 bands 3 and 4, bit 1 the two pairs; a clear bit chains them.
    cairo_t* cr = p.cr();
    const int code = job._frame;
    const bool par12 = (code & 4) != 0, par_pairs = (code & 2) != 0, par34 = (code & 1) != 0;
    const double bw = 13, bh = 11, xl = 7, xr = w - 7 - bw, yt = 6, yb = h - 6 - bh;
    cairo_set_line_width(cr, 1.2);
    p.colour(r._colour, 0.9);
    auto pair = [&](double y, bool par) {
      if (par) {
        // A bracket on each side joins both boxes to one feed and one output.
        cairo_move_to(cr, xl, y + bh / 2);
        cairo_line_to(cr, 3, y + bh / 2);
        cairo_move_to(cr, xr + bw, y + bh / 2);
        cairo_line_to(cr, w - 3, y + bh / 2);
        cairo_move_to(cr, 3, y - 2);
        cairo_line_to(cr, 3, y + bh + 2);
        cairo_move_to(cr, w - 3, y - 2);
        cairo_line_to(cr, w - 3, y + bh + 2);
      } else {
        cairo_move_to(cr, xl + bw, y + bh / 2);
        cairo_line_to(cr, xr, y + bh / 2);
      }
    };
    pair(yt, par12);
    pair(yb, par34);
    if (par_pairs) {
      cairo_move_to(cr, 1, yt + bh / 2);
      cairo_line_to(cr, 1, yb + bh / 2);
      cairo_move_to(cr, w - 1, yt + bh / 2);
      cairo_line_to(cr, w - 1, yb + bh / 2);
    } else {
      cairo_move_to(cr, w / 2, yt + bh);
      cairo_line_to(cr, w / 2, yb);
    }
    cairo_stroke(cr);
    const double xs[2] = {xl, xr}, ys[2] = {yt, yb};
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 2; ++col) {
        p.raised(xs[col], ys[row], bw, bh, 2, 0x4A5A5E, 0x26302F);
        const char label[2] = {char('1' + row * 2 + col), 0};
        p.text(label, xs[col] + bw / 2, ys[row] + 1.5, 7, INK, 1);
      }
    }
  } else if (design == "wave") {
    lfo_wave_icon(p, 0.5, 0.5, w - 1, h - 1, WAVE_OF_PIC[job._frame], true, r._colour);
  } else if (design == "wave scale") {
    // Every waveform unlit at its picture's place.
    for (int i = 0; i < 10; ++i) {
      const double x = (i % 2) * 17, y = (i / 2) * 14;
      lfo_wave_icon(p, x + 0.5, y + 0.5, 16, 13, WAVE_OF_PIC[i], false, r._colour);
    }
  } else {
    // Two stacked cells: the graduation shows both unlit, frame 0 lights the lower, frame 1
    // the upper.
    const bool scale = std::strstr(job._row->_name, "_p") != nullptr;
    for (int cell = 0; cell < 2; ++cell) {
      const bool lit = !scale && ((job._frame == 0 && cell == 1) || (job._frame == 1 && cell == 0));
      const double y = cell * (h / 2);
      p.raised(0.5, y + 0.5, w - 1, h / 2 - 1, 2, lit ? shade(r._colour, 0.8) : 0x3A4246, lit ? shade(r._colour, 0.5) : 0x22282B);
      const std::string t = part_of(r._text, cell);
      p.text(t.c_str(), w / 2, y + 3, 6, lit ? 0x0A1A18 : INK_DIM, 1);
    }
  }
}

void title(Painter& p, const char* s, double x, double y, std::uint32_t ink = TEAL) { p.label(s, x, y, 8, ink, 0); }
void label(Painter& p, const char* s, double x, double y, int align = 1) { p.label(s, x, y, 7, INK_DIM, align); }
// Where a control group leaves only a few pixels beside a control.
void small_label(Painter& p, const char* s, double x, double y) { p.label(s, x, y, 6, INK_DIM, 1); }

// A label read upwards, its middle at (x, y).
void up_label(Painter& p, const char* s, double x, double y) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  cairo_translate(cr, x - 4, y);
  cairo_rotate(cr, -1.5707963267948966);
  p.label(s, 0, 0, 7, INK_DIM, 1);
  cairo_restore(cr);
}

void plate(Painter& p, double x, double y, double w, double h) {
  p.shadow(x + 1, y + 1, w, h, 5, 2, 0.45);
  p.gradient_box(x, y, w, h, 5, PLATE_TOP, PLATE_BOTTOM);
}

void screen_well(Painter& p, const S::Area& group, const S::Area& a) {
  p.inset(group.x + a.x - 2, group.y + a.y - 2, a.w + 4, a.h + 4, 3, 0x061210, 1.2);
}

// The whole window in window coordinates; each tile is its part of it.
// The unlit face of a rail meter (w x h at x, y, as its lit picture): a dark well with its
// segments dimmed, so that a meter at silence still reads as one.
void meter_face(Painter& p, double x, double y, double w, double h) {
  p.inset(x - 1, y - 1, w + 2, h + 2, 1.5, 0x07100F, 1.0);
  cairo_t* cr = p.cr();
  const int segs = int(h / 3.0);
  for (int i = 0; i < segs; ++i) {
    const double f = (i + 0.5) / segs;
    const std::uint32_t col = f < 0.7 ? 0x39E05A : (f < 0.88 ? 0xF2D43A : 0xFF4A32);
    const double a = i * h / segs + 0.5, b = (i + 1) * h / segs - 0.5;
    cairo_rectangle(cr, x + 0.5, y + h - b, w - 1, b - a);
    p.colour(mix(col, 0x07100F, 0.82));
    cairo_fill(cr);
  }
}

void paint_window(Painter& p, bool expert) {
  // Top row: expert area, tempo, presets. The plates reach 2 pixels into the middle row's
  // margin so that the expert switch and the frequency unit toggle (bottoms at 86 and 85) stand
  // on them.
  const double top_h = S::CG_H_TEMPO - 2;
  plate(p, S::EXPERT.x + 4, 4, S::EXPERT.w - 8, top_h);
  if (expert) {
    // The block selectors fill the plate's left edge: the title starts past them.
    title(p, "MODULATION BLOCKS", S::EXPERT.x + 60, 7);
    title(p, "ROUTING", S::EXPERT.x + 232, 7);
    // Block numbers beside their selectors (two staggered columns of 17-pixel buttons), the
    // knobs' names ("Pb<n> src", "atk", "hld", "rel", "sens", "dens") above or below them.
    for (int n = 0; n < 6; ++n) {
      const char num[2] = {char('1' + n), 0};
      const bool left = n % 2 == 0;
      const double y = left ? 11 + (n / 2) * 19 : 19 + ((n - 1) / 2) * 19;
      label(p, num, S::EXPERT.x + (left ? 11 : 55), y + 5);
    }
    label(p, "SOURCE", S::EXPERT.x + 82, 38);
    const char* const knob[5] = {"ATK", "HOLD", "REL", "SENS", "DENS"};
    const int knob_x[5] = {82, 106, 130, 171, 195};
    for (int k = 0; k < 5; ++k) label(p, knob[k], S::EXPERT.x + knob_x[k], 48);
  } else {
    p.label("FOURBRINE", S::EXPERT.x + 14, 18, 20, INK, 0);
    p.label("FOUR-BAND MULTI-EFFECT", S::EXPERT.x + 16, 46, 8, TEAL, 0);
  }
  plate(p, S::TEMPO.x + 3, 4, S::TEMPO.w - 6, top_h);
  title(p, "TEMPO", S::TEMPO.x + 10, 8);
  // The setup button (15 x 17 at 73, 38 in the group) with its name above it.
  small_label(p, "SETUP", S::TEMPO.x + 80, 31);
  // The time and frequency unit toggles.
  label(p, "TIME", S::TEMPO.x + 41, 59, 0);
  label(p, "FREQ", S::TEMPO.x + 41, 73, 0);
  plate(p, S::PRESETS.x + 3, 4, S::PRESETS.w - 7, top_h);
  title(p, "PRESETS", S::PRESETS.x + 10, 8);
  // Between the memory row and the name box: the store light (at 3, 39) and the fade knob
  // with its time display (34, 48 and 45, 40); the menu button (0, 63) named below it.
  small_label(p, "STORE", S::PRESETS.x + 12, 58);
  small_label(p, "FADE", S::PRESETS.x + 35, 58);
  small_label(p, "MENU", S::PRESETS.x + 10, 79);
  // Middle row: the selected value's texts and scope, its LFO, follower and ADSR pages.
  const S::Area mid[4] = {S::EDIT, S::LFO, S::PARAM_EF, S::PARAM_ADSR};
  const char* const mid_title[4] = {"PARAMETER", "LFO", "ENVELOPE FOLLOWER", "ADSR"};
  for (int i = 0; i < 4; ++i) {
    plate(p, mid[i].x + 3, mid[i].y + 3, mid[i].w - 6, mid[i].h - 6);
    title(p, mid_title[i], mid[i].x + 10, mid[i].y + 7);
  }
  screen_well(p, S::EDIT, S::PARAM_SCOPE);
  screen_well(p, S::LFO, S::LFO_SCOPE);
  screen_well(p, S::PARAM_EF, S::EF_SCOPE);
  screen_well(p, S::PARAM_ADSR, S::ADSR_SCOPE);
  for (const S::Area& tb : {S::EDIT_NAME_TB, S::EDIT_VAL_TB, S::EDIT_UNIT_TB}) {
    p.inset(S::EDIT.x + tb.x - 1, S::EDIT.y + tb.y, tb.w + 2, tb.h, 2, 0x0C1A18, 1.0);
  }
  // Band row: a plate per band with its title, the global column.
  for (int b = 0; b < 4; ++b) {
    const S::Area a = S::band(b);
    plate(p, a.x + 3, a.y + 3, a.w - 6, a.h - 6);
    p.rounded(a.x + 8, a.y + 4, a.w - 16, 2, 1);
    p.colour(BAND[b], 0.8);
    cairo_fill(p.cr());
    char name[24];
    std::snprintf(name, sizeof name, "BAND %d", b + 1);
    p.label(name, a.x + 8, a.y + 6, 7, BAND[b], 0);
    // Labels beside or below the controls the band pane places.
    auto at = [&](S::Pt c, int dx, int dy) { return std::pair<double, double>(a.x + c.x + dx, a.y + c.y + dy); };
    const auto [dlx, dly] = at(S::BAND_DELAY, 0, 16);
    label(p, "DELAY", dlx, dly);
    const auto [fx, fy] = at(S::BAND_TYPE, 32, -13);
    label(p, "FILTER", fx, fy);
    const auto [cx, cy] = at(S::BAND_CUTOFF, 0, -25);
    label(p, "FREQ", cx, cy);
    const auto [rx, ry] = at(S::BAND_RES, 0, -25);
    label(p, "RESO", rx, ry);
    const auto [tx, ty] = at(S::BAND_FATNESS, 0, 15);
    label(p, "FAT", tx, ty);
    const auto [dx, dy] = at(S::BAND_DIST_GAIN, 31, -27);
    label(p, "DISTORTION", dx, dy);
    const auto [mx, my] = at(S::BAND_MUTE, 0, -18);
    label(p, "ON", mx, my);
    // Read upwards: the distortion knobs' names on the plate's left edge, pan and gain on its
    // right edge.
    const double left = a.x + 9, right = a.x + a.w - 8;
    up_label(p, "DRIVE", left, a.y + S::BAND_DIST_GAIN.y);
    up_label(p, "TYPE", left, a.y + S::BAND_DIST_TYPE.y);
    up_label(p, "DENS", left, a.y + S::BAND_DIST_DENS.y - 2);
    up_label(p, "PAN", right, a.y + S::BAND_PAN.y);
    up_label(p, "GAIN", right, a.y + S::BAND_GAIN.y + 20);
    // The output meters' faces (the band pane's rails of 7 x 55 at 84 and 94, 243).
    for (int x : {84, 94}) meter_face(p, a.x + x, a.y + 243, 7, 55);
  }
  const S::Area g = S::GLOBAL;
  plate(p, g.x + 3, g.y + 3, g.w - 6, g.h - 6);
  title(p, "GLOBAL", g.x + 30, g.y + 6, AMBER);
  label(p, "DLY LINK", g.x + 30, g.y + S::GLOBAL_DELAY_LNK.y + 2, 0);
  label(p, "FRQ LINK", g.x + 30, g.y + S::GLOBAL_CUTOFF_LNK.y - 4, 0);
  label(p, "LINK MODE", g.x + 30, g.y + S::GLOBAL_CUTOFF_LNK_MODE.y - 4, 0);
  label(p, "RATIO", g.x + 30, g.y + S::GLOBAL_CUTOFF_LNK_VAL.y - 4, 0);
  label(p, "MASTER", g.x + S::GLOBAL_MASTER_VOL.x, g.y + 302);
  label(p, "OUT", g.x + S::GLOBAL_VU_L.x + 8, g.y + 302);
  // The output meters' faces (the global pane's rails of 9 x 92 at 45 and 56, 196).
  for (int x : {45, 56}) meter_face(p, g.x + x, g.y + 196, 9, 92);
}

void paint_background(Painter& p, const char* name) {
  struct Item {
    const char* name;
    S::Area at;
  };
  static const Item ITEMS[] = {
    {"bkg_35_0", S::BKG_TOP_LEFT}, {"bkg_35_1", S::BKG_TOP_LEFT}, {"bkg_36", S::BKG_TOP_RIGHT},
    {"bkg_37", S::BKG_MOD},        {"bkg_42", S::BKG_SUB_L_T},    {"bkg_43", S::BKG_SUB_L_M},
    {"bkg_44", S::BKG_SUB_L_B},    {"bkg_45", S::BKG_SUB_R_T},    {"bkg_46", S::BKG_SUB_R_B},
  };
  S::Area at{0, 0, S::W_TOTAL, S::H_TOTAL};
  for (const Item& i : ITEMS) {
    if (std::strcmp(i.name, name) == 0) at = i.at;
  }
  // "bkg_35_0" stands behind the expert pane, "bkg_35_1" shows the product's name instead.
  const bool expert = std::strcmp(name, "bkg_35_1") != 0;
  p.panel_part(at.x, at.y, S::W_TOTAL, S::H_TOTAL, PANEL_TOP, PANEL_BOTTOM, [&] { paint_window(p, expert); });
}

}  // namespace

const Product& fourbrine_edition_1() {
  static const Product product = {
    "fourbrine", 1, ROWS, NBR_ROWS, recipes().data(), int(recipes().size()), FONTS, 3, &paint_background,
    &paint_picture,
  };
  return product;
}

}  // namespace skingen
