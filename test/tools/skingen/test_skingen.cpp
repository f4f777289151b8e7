// The built Synquell skins of both editions, read back through the toolkit's own readers. Each
// edition is one entry of the table of skins below; the tests run on every entry.

#include "skingen/core/Fonts.h"
#include "skingen/core/Painter.h"
#include "skingen/core/Skin.h"
#include "skingen/core/SynquellStd.h"
#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaPicData8.h"
#include "direzi/AlphaRGB.h"
#include "direzi/ApicFile.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/PicData24.h"
#include "direzi/PicData8.h"
#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "direzi/UnicolorFont.h"
#include "support/TempHome.h"
#include "support/direzi/PixelBuffer.h"
#include "SkinPixels.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "driftling/gui/DriftlingSkinPos.h"
#include "clawmere/gui/ClawmereSkinPos.h"
#include "clawmere/gui/ed2/ClawmereSkinPos2.h"
#include "fourbrine/gui/FourbrineSkinPos.h"
#include "fourbrine/gui/ed2/FourbrineSkinPos2.h"
#include "gaspwell/gui/GaspwellSkinPos.h"
#include "tapfellows/gui/TapfellowsSkinPos.h"
#include "tapfellows/gui/ed2/TapfellowsSkinPosEd2.h"
#include "grindace/GrindaceSkinPos.h"
#include "sanguel/gui/SanguelSkinPos.h"
#include "sanguel/gui/ed2/SanguelSkinPos2.h"
#include "synquell/FbtSkinPos.h"
#include "synquell/gui/std/FbtSkinPosStd.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Rect;

// One picture of a skin's table: its file name without ".apic" and its hot spot. The hot spot is
// the point of the picture that lands on its control's position, so (19, 20) draws the picture
// from 19 pixels left of the position and 20 above it. A negative value moves the picture right or
// down.
struct Row {
  const char* _name;
  int _x, _y;
};

// The header is a list of ZW_PIC lines, and the macro turns each into a braced Row, so the order
// of lines in the header is the row index the tests check. The macro has to be undefined
// afterwards because the next table defines it again.
const Row ROWS_1[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "synquell/FbtSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_2[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "synquell/gui/std/FbtSkinPicsStd.h"
#undef ZW_PIC
};

const Row ROWS_DRIFTLING[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "driftling/gui/DriftlingSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_GASPWELL[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "gaspwell/gui/GaspwellSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_TAPFELLOWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/TapfellowsSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_TAPFELLOWS_2[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "tapfellows/gui/ed2/TapfellowsSkinPicsEd2.h"
#undef ZW_PIC
};

const Row ROWS_SANGUEL[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "sanguel/gui/SanguelSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_SANGUEL_2[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "sanguel/gui/ed2/SanguelSkinPics2.h"
#undef ZW_PIC
};

const Row ROWS_CLAWMERE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "clawmere/gui/ClawmereSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_CLAWMERE_2[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "clawmere/gui/ed2/ClawmereSkinPics2.h"
#undef ZW_PIC
};

const Row ROWS_FOURBRINE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "fourbrine/gui/FourbrineSkinPics.h"
#undef ZW_PIC
};

const Row ROWS_FOURBRINE_2[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "fourbrine/gui/ed2/FourbrineSkinPics2.h"
#undef ZW_PIC
};

const Row ROWS_GRINDACE[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "grindace/GrindaceSkinPics.h"
#undef ZW_PIC
};

// Backgrounds are the opaque pictures: "bkg" and "bkg_<tile>".
bool is_background(const char* name) { return std::strcmp(name, "bkg") == 0 || std::strncmp(name, "bkg_", 4) == 0; }

// A font file of the skin. Fonts are no rows of the picture table, but their files lie in the same
// folder, so the folder test adds these names to the ones it expects.
struct FontCase {
  const char* _name;
  // Upper bound for the picture's height less one: the last row of a font picture is its marker
  // row and holds no glyph. With 12 here the picture may have 13 rows.
  int _max_line;
};

// An expected hot spot, compared for equality with the row of that name. It pins the number
// itself, where PartCase merely asks for a picture that meets its box.
struct HotSpot {
  const char* _n;
  int _x, _y;
};

// A switch whose position is chosen by clicking one of several pictures that may overlap. Names
// are built as stem, underscore and picture number: "sw_48" with 6 gives "sw_48_6".
struct SwitchCase {
  const char* _stem;
  // The control's hit box relative to its position, with the right and bottom edges excluded. A
  // picture may reach outside it, but the part outside does not count as reachable.
  Rect _box;
  // The order matters, because a picture needs a point that no picture before it in this list
  // covers. In {0, 1, 6, 2} picture 6 is tested against 0 and 1, and picture 2 against 0, 1 and 6.
  std::vector<int> _order; // pictures in the order of the switch's positions
};

// The picture, placed by its hot spot, has to share at least one pixel with the box. Filling the
// box is not required; placements that must match exactly go into _placed.
struct PartCase {
  const char* _name;
  Rect _box;
};

using Placed = std::vector<std::pair<std::string, Rect>>;

// A background picture and the window position of its top left corner. The size is not given here
// but read from the built file, so a picture of the wrong size shows up as a gap or an overlap in
// the tiling.
struct Tile {
  const char* _name;
  int _x, _y;
};

// One edition's skin: where it is built, its rows and what its window object relies on.
struct SkinCase {
  // Also the suffix of the test's name in googletest, so it has to be unique among the cases and
  // made of letters, digits or underscores.
  const char* _label;
  // Product name and edition together are the key given to skingen::find_product; the two Synquell
  // skins share the name and differ in the edition alone.
  const char* _product;
  int _edition;
  const char* _dir;
  // Points to one of the static tables above and is not owned, so copies of a SkinCase share the
  // rows.
  const Row* _rows;
  int _nbr_rows;
  // Written by hand, whereas _nbr_rows is computed from the table. A row added to or dropped from
  // the header therefore fails the test until this number is changed on purpose.
  int _expected_rows;
  std::vector<std::pair<const char*, int>> _row_at; // names at fixed indices of the table
  std::vector<std::pair<const char*, const char*>> _before; // first name stands before the second
  std::vector<std::tuple<const char*, const char*, int>> _run; // second name this many rows after the first
  std::vector<FontCase> _fonts;
  std::vector<HotSpot> _fixed;
  // Window size in pixels. It is the area the backgrounds have to fill in every one of the states
  // below.
  int _w, _h;
  // One inner list for each state of the window, complete in itself: tiles that stay the same in
  // all states are repeated in each list.
  std::vector<std::vector<Tile>> _tilings; // the backgrounds of each window state
  std::vector<SwitchCase> _switches;
  std::vector<PartCase> _parts;            // pictures that must meet their control's box
  Placed _placed;                          // pictures placed exactly there
  // Stems without the frame number, such as "ff_18" for "ff_18_0" and its sisters. They are left
  // out of the size check that goes by name, but not out of the runs named in _series.
  std::vector<const char*> _varying;       // frame series whose frames differ in size
  std::vector<const char*> _needles;       // needle pictures turning about a pivot inside them
  // A lower bound on the number of pictures the pivot test examines, so that a change of the
  // naming scheme cannot leave that test with nothing to check.
  int _min_rotating;
  // Runs are counted in table rows, not in names, so they may pass over a jump in the numbering or
  // cover several designs of the same size.
  std::vector<std::pair<const char*, int>> _series; // frame runs: first name and length, one size and type
  // Either all three are set or none: the test looks at the first for null and then uses the other
  // two without asking.
  const char* _spin[3] = {};               // the spin's up, handle and down pictures, at rest (none: null)
};

// Keys of the first edition: white C E F B (0, 1)-(11, 47), D G A the part below the black
// keys, black (0, 0)-(11, 27), in the normal, Tess and LED sets.
Placed keys_1() {
  Placed out;
  // Key numbers within one octave, split by shape. The three lists together hold each number from
  // 0 to 11 once, so one pass places a whole octave.
  const int white_full[] = {0, 4, 5, 11}, white_low[] = {2, 7, 9}, black[] = {1, 3, 6, 8, 10};
  // First picture number of each of the three sets. Twelve keys with two frames give 24 placements
  // a set, 72 in all; the sets 202 to 213, 214 to 225 and 235 to 246 do not overlap.
  for (int base : {202, 214, 235}) {
    for (int f = 0; f < 2; ++f) {
      auto name = [&](int j) { return "pb_" + std::to_string(base + j) + "_" + std::to_string(f); };
      for (int j : white_full) out.emplace_back(name(j), Rect(0, 1, 11, 47));
      // For base 202 and key 2 this is "pb_204_0" and "pb_204_1". A placement that starts at row
      // 24 means a hot spot of (0, -24) and a picture of 11 by 23 pixels.
      for (int j : white_low) out.emplace_back(name(j), Rect(0, 24, 11, 47));
      for (int j : black) out.emplace_back(name(j), Rect(0, 0, 11, 27));
    }
  }
  return out;
}

// Keys of the standard edition: white pictures inside the white hit box (0, 0)-(12, 76) from
// (1, 1), the black key's rest and pressed frames inside (0, 0)-(8, 49) and one pixel right.
Placed keys_2() {
  Placed out;
  // 155 is left out of the list because it is the black key, whose two frames have places of their
  // own below.
  for (int n : {148, 149, 150, 151, 152, 153, 154, 156}) {
    for (int f = 0; f < 2; ++f) {
      out.emplace_back("pb_" + std::to_string(n) + "_" + std::to_string(f), Rect(1, 1, 13, 76));
    }
  }
  // Both frames are 8 by 48 pixels. The pressed one has a hot spot one less in x, which shifts it
  // a pixel to the right without any change in the drawing code.
  out.emplace_back("pb_155_0", Rect(0, 1, 8, 49));
  out.emplace_back("pb_155_1", Rect(1, 1, 9, 49));
  return out;
}

// Builds the table of skins that drives the parameterised tests. Each skin sits in a block of its
// own, so the names c, G, T, C and F can stand for a different skin each time. A new skin needs a
// block here, a row table above and a folder macro; the tests pick it up through the size of the
// result.
std::vector<SkinCase> make_cases() {
  using P1 = FbtSkinPos;
  using P2 = FbtSkinPosStd;
  std::vector<SkinCase> cases;
  {
    SkinCase c;
    c._label = "Edition1";
    c._product = "synquell";
    c._edition = 1;
    c._dir = SKIN_DIR;
    c._rows = ROWS_1;
    // The division needs the array itself. Through _rows, which is a plain pointer, the number of
    // rows would be lost.
    c._nbr_rows = int(sizeof ROWS_1 / sizeof ROWS_1[0]);
    c._expected_rows = 525;
    // Index 0 and index 524 are the two ends of the 525 rows, so together with the row count they
    // catch an insertion at either end.
    c._row_at = {{"fd_37", 0}, {"bkg_55_2", 524}};
    // Only the relative order is fixed here, not the distance: rows may be added between the two
    // names without touching this line.
    c._before = {{"pl_10_0", "pl_07_0_0"}};
    // Distances between rows. A run like kn_54_0 to kn_54_7 over 7 rows shows that nothing stands
    // between the frames, which code that adds a frame number to the first index relies on;
    // sw_49_p has to follow the last frame directly.
    c._run = {{"kn_54_0", "kn_54_7", 7},
              {"pb_199_0", "pb_199_2", 2},
              {"pb_229_0", "pb_229_13", 13},
              {"pb_230_0", "pb_230_9", 9},
              {"sw_49_7", "sw_49_p", 1}};
    c._fonts = {{"font_05", 12}, {"font_08", 10}};
    // Negative values belong to pictures that start away from their control's position:
    // sb_02_dwn_1 with (-6, -339) begins 6 pixels right of it and 339 below, near the lower end of
    // the scroll bar's box.
    c._fixed = {{"fd_37", 8, 4},        {"kn_54_0", 19, 20},    {"kn_54_2", 20, 19},   {"kn_54_h", 26, 26},
                {"kn_54_a", 4, 9},      {"kn_54_spn", 0, 1},    {"kn_58_05", 35, 34},  {"kn_59_13", 15, 15},
                {"kn_59_01", 17, 17},   {"pb_204_1", 0, -24},   {"pb_244_0", 0, -24},  {"pl_07_3_2", 0, -166},
                {"sw_48_9", -190, -1},  {"sb_02_dwn_1", -6, -339}, {"vn_09_o", 43, 63}, {"tl_01_1", 5, 5},
                {"os_09", 0, 0},        {"bkg_55_1", 0, 0}};
    c._w = P1::W_TOTAL;
    c._h = P1::H_TOTAL;
    // Three window states that differ in the picture at the lower right; the top and lower left
    // tiles are the same in each.
    for (const char* pane : {"bkg_55_0", "bkg_55_1", "bkg_55_2"}) {
      c._tilings.push_back({{"bkg_53", 0, 0}, {"bkg_54", 0, P1::BS_H_TOP}, {pane, P1::BS_W_BTM_LEFT, P1::BS_H_TOP}});
    }
    c._switches = {
        {"sw_47", Rect(-9, -6, 260, 49), {0, 1, 2}},
        {"sw_48", Rect(0, 0, 208, 48), {0, 1, 6, 2, 4, 3, 5, 7, 8, 9}},
        {"sw_49", Rect(0, 0, 46, 80), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"sw_50", Rect(-27, 0, 27, 28), {0, 1, 2}},
        {"sw_51", Rect(-21, 0, 24, 65), {0, 1, 2}},
        {"sw_52", Rect(-7, -13, 39, 41), {0, 1, 2}},
        {"sw_53", Rect(0, 0, 49, 18), {0, 1, 2}},
        {"sw_54", Rect(0, 0, 180, 31), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"sw_55", Rect(0, 0, 49, 12), {0, 1}},
        {"sw_56", Rect(0, 0, 62, 13), {0, 1, 2, 3}},
        {"sw_56", Rect(0, 0, 62, 13), {1, 2, 3}},
        {"sw_57", Rect(0, 0, 49, 10), {0, 1}},
        {"sw_58", Rect(6, 0, 56, 13), {0, 1, 2}},
        {"sw_59", Rect(3, 0, 58, 13), {0, 1}},
    };
    // Boxes are relative to the control's position, like the placed pictures. For example fd_37
    // has the hot spot (8, 4), so its picture starts at (-8, -4), which is also the corner of its
    // box.
    c._parts = {
        {"sp_11_up_0", Rect(-4, 0, 5, 16)},   {"sp_11_up_1", Rect(-4, 0, 5, 16)},
        {"sp_11_hnd_0", Rect(-4, 0, 5, 16)},  {"sp_11_hnd_1", Rect(-4, 0, 5, 16)},
        {"sp_11_dwn_0", Rect(-4, 0, 5, 16)},  {"sp_11_dwn_1", Rect(-4, 0, 5, 16)},
        {"fd_37", Rect(-8, -4, 11, 78)},      {"fd_38", Rect(-6, -5, 42, 8)},
        {"kn_54_0", Rect(-26, -26, 27, 27)},  {"sb_02_hnd_0", Rect(1, 0, 36, 364)},
    };
    c._placed = keys_1();
    // Whole names, compared for equality: "vn_09" is checked for a pivot inside the picture, while
    // "vn_09_o" with its own hot spot is not.
    c._needles = {"vn_09", "vn_10", "vn_11", "vn_12", "vn_13", "vn_14"};
    c._min_rotating = 130;
    c._spin[0] = "sp_11_up_0";
    c._spin[1] = "sp_11_hnd_0";
    c._spin[2] = "sp_11_dwn_0";
    cases.push_back(c);
  }
  {
    SkinCase c;
    c._label = "Edition2";
    c._product = "synquell";
    c._edition = 2;
    c._dir = SKIN_STD_DIR;
    c._rows = ROWS_2;
    c._nbr_rows = int(sizeof ROWS_2 / sizeof ROWS_2[0]);
    c._expected_rows = 412;
    // The first row of every block of the window's table.
    c._row_at = {{"fc_01_0", 0},   {"fd_32", 7},        {"ff_04_0", 18},   {"kn_01f_0", 32},  {"kn_37_000", 41},
                 {"kn_37_127", 168}, {"kn_47", 169},    {"os_03", 183},    {"pb_103_0", 184}, {"pb_131_0", 192},
                 {"pb_132_0", 195}, {"pl_02_0", 262},   {"sb_01_dwn_0", 302}, {"sp_07_dwn_0", 307}, {"sw_06_0", 313},
                 {"tv_01_exp", 385}, {"vl_01_0", 387},  {"vr_06", 389},    {"tl_01_0", 391},  {"bkg_41", 395},
                 {"bkg_47", 405},  {"vn_07", 406},      {"vn_08_p", 411}};
    c._before = {{"pb_158_1", "pl_02_0"}};
    c._run = {{"kn_37_000", "kn_37_127", 127}, {"pb_131_0", "pb_132_0", 3}, {"pb_143_0", "pb_144_0", 3},
              {"pl_05_0", "pl_05_5", 5},        {"sw_42_0", "sw_42_p", 10},  {"ff_18_0", "ff_18_4", 4}};
    c._fonts = {{"font_04", 10}, {"font_05", 10}};
    c._fixed = {{"fc_01_3", 0, 2},     {"fc_01_p", 1, 4},      {"kn_37_031", 15, 15}, {"kn_37_32", 15, 15},
                {"kn_37_h", 25, -9},   {"kn_47_sps", 1, 1},    {"pb_131_2", -1, 0},   {"pb_143_2", -3, -3},
                {"pb_157_0", 0, -3},   {"pl_03_19", 0, -1},    {"pl_04_2", 4, 19},    {"sb_01_dwn_1", -2, -382},
                {"sw_11_9", -16, -44}, {"sw_32_0", -162, 0},   {"sw_35_p", -3, -2},   {"sw_42_9", -14, -32},
                {"tv_01_fol", -2, -1}, {"vr_07", 2, 29},       {"vn_08_p", 23, 59},   {"bkg_46_2", 0, 0}};
    c._w = P2::W_TOTAL;
    c._h = P2::H_TOTAL;
    // Rows where the middle, edit and keyboard parts begin, added up from the heights above them.
    // A changed height moves the tiles below it by itself.
    const int y_mid = P2::BS_H_TOP, y_edit = P2::BS_H_TOP + P2::BS_H_MID, y_kbd = y_edit + P2::BS_H_MAIN_EDIT;
    // The pairs of middle and edit pictures that occur together: bkg_44_0 goes with bkg_46_0
    // alone, while bkg_44_1 and bkg_44_2 each go with bkg_46_1 and bkg_46_2, five states in all.
    for (const auto& state : std::vector<std::pair<const char*, const char*>>{
             {"bkg_44_0", "bkg_46_0"}, {"bkg_44_2", "bkg_46_1"}, {"bkg_44_2", "bkg_46_2"}, {"bkg_44_1", "bkg_46_1"},
             {"bkg_44_1", "bkg_46_2"}}) {
      // Seven tiles a state, of which the two taken from the pair change. Their order has no
      // effect on the test, which compares each tile with those already seen.
      c._tilings.push_back({{"bkg_41", 0, 0},
                            {"bkg_43", 0, P2::BS_H_LOGO},
                            {"bkg_42", P2::BS_W_TOP_LEFT, 0},
                            {state.first, 0, y_mid},
                            {state.second, 0, y_edit},
                            {"bkg_47", 0, y_kbd},
                            {"bkg_45", P2::BS_W_BTM_LEFT, y_edit}});
    }
    // sw_42 lists its pictures out of numerical order: the third position shows picture 6 and the
    // fourth picture 2. sw_11 on the other hand runs straight from 0 to 9.
    c._switches = {
        {"sw_11", Rect(0, 0, 31, 55), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"sw_32", Rect(0, 0, 236, 18), {0, 1, 2}},
        {"sw_33", Rect(0, 0, 47, 16), {0, 1, 2}},
        {"sw_34", Rect(0, 0, 103, 13), {0, 1, 2, 3, 4, 5, 6, 7}},
        {"sw_35", Rect(1, 1, 49, 10), {0, 1, 2, 3}},
        {"sw_35", Rect(1, 1, 49, 10), {1, 2, 3}},
        {"sw_36", Rect(3, 1, 45, 9), {0, 1}},
        {"sw_37", Rect(3, 0, 45, 9), {0, 1}},
        {"sw_39", Rect(0, 0, 15, 47), {0, 1, 2}},
        {"sw_40", Rect(13, 1, 46, 10), {0, 1, 2}},
        {"sw_41", Rect(7, 0, 35, 10), {0, 1}},
        {"sw_42", Rect(0, 0, 29, 41), {0, 1, 6, 2, 4, 3, 5, 7, 8, 9}},
    };
    c._parts = {
        {"sp_07_up_0", Rect(-13, -7, 3, 8)},  {"sp_07_up_1", Rect(-13, -7, 3, 8)},
        {"sp_07_hnd_0", Rect(-13, -7, 3, 8)}, {"sp_07_hnd_1", Rect(-13, -7, 3, 8)},
        {"sp_07_dwn_0", Rect(-13, -7, 3, 8)}, {"sp_07_dwn_1", Rect(-13, -7, 3, 8)},
        {"fc_01_0", Rect(-1, -4, 14, 75)},    {"fc_01_o", Rect(-1, -4, 14, 75)},
        {"fd_32", Rect(-4, -7, 4, 40)},       {"fd_33", Rect(-6, -4, 41, 7)},
        {"fd_34", Rect(-15, -10, 46, 13)},    {"kn_37_000", Rect(-25, -22, 24, 26)},
        {"kn_01f_0", Rect(-43, -42, 46, 44)}, {"kn_47", Rect(-16, -14, 17, 19)},
        {"kn_48", Rect(-11, -10, 12, 13)},    {"kn_49", Rect(-15, -14, 16, 16)},
        {"sb_01_hnd_0", Rect(0, 0, 16, 391)}, {"vr_06", Rect(0, -4, 58, 5)},
        {"vr_07", Rect(-2, -29, 3, 1)},       {"vn_07_p", Rect(-23, -59, 51, 1)},
        {"pb_131_0", Rect(2, 3, 19, 18)},     {"pb_143_2", Rect(2, 3, 19, 18)},
        {"pl_04_0", Rect(-36, -19, 51, 23)},  {"pl_04_3", Rect(-36, -19, 51, 23)},
        {"ff_48_1", Rect(0, -2, 15, 29)},     {"pb_157_p", Rect(0, 0, 27, 32)},
    };
    c._placed = keys_2();
    // Added after keys_2() because that function returns the keys alone. The rectangle fixes both
    // the hot spot, here (0, 0), and the size, here 86 by 77.
    c._placed.emplace_back("pl_05_0", Rect(0, 0, 86, 77));
    c._placed.emplace_back("os_03", Rect(0, 0, 118, 50));
    // The frames of these three designs have different sizes, so comparing them with the first
    // frame would fail.
    c._varying = {"ff_18", "sw_35", "sw_40"};
    // kn_37_000 to kn_37_127 give 128 of these; the other eight have to come from further knobs
    // and their light spots.
    c._min_rotating = 136;
    c._spin[0] = "sp_07_up_0";
    c._spin[1] = "sp_07_hnd_0";
    c._spin[2] = "sp_07_dwn_0";
    cases.push_back(c);
  }
  {
    SkinCase c;
    c._label = "Grindace";
    c._product = "grindace";
    c._edition = 1;
    c._dir = SKIN_GRINDACE_DIR;
    c._rows = ROWS_GRINDACE;
    c._nbr_rows = int(sizeof ROWS_GRINDACE / sizeof ROWS_GRINDACE[0]);
    c._expected_rows = 1450;
    // The indices also give the lengths of the runs: dial00 at 254 and dial96 at 350 are 96 rows
    // apart, which makes the 97 frames listed in the series below.
    c._row_at = {{"bkg", 0},          {"all00", 1},          {"band00", 36},        {"dial00", 254},
                 {"dial96", 350},     {"screen00", 904},     {"screen_mask", 924},  {"pldist_000", 1022},
                 {"pldist_101", 1060}, {"pldist_237", 1133}, {"spdist_d0", 1134},   {"vol00", 1156},
                 {"vudyn45", 1271},   {"alt_sel00", 1272},   {"predisto_sel00", 1424}, {"tl_02_0", 1448},
                 {"tl_02_1", 1449}};
    // The numbers in the names jump while the rows do not. pldist_000 to pldist_037 fill rows 1022
    // to 1059, pldist_101 follows at 1060, and after two groups of 37 the last one, pldist_237,
    // stands at 1133.
    c._run = {{"pldist_037", "pldist_101", 1}, {"pldist_137", "pldist_201", 1}, {"trim_sel00", "trim_sel07", 7}};
    c._fonts = {{"font_08", 12}, {"font_07", 11}};
    // The negative y values stack the spin's parts: up starts at row 0 of the control, the handle
    // at row 8 and down at row 15, all inside the box of 22 rows.
    c._fixed = {{"spdist_d0", 0, -15}, {"spdist_d1", 0, -15}, {"spdist_h0", 0, -8}, {"spdist_h1", 0, -8},
                {"spdist_u0", 0, 0},   {"tl_02_0", 3, 3},     {"tl_02_1", 4, 3},    {"dial00", 0, 0},
                {"vol39", 0, 0},       {"screen_mask", 0, 0}, {"bkg", 0, 0}};
    c._w = GrindaceSkinPos::W_TOTAL;
    c._h = GrindaceSkinPos::H_TOTAL;
    // The outer braces are the list of states, the middle ones a state and the inner ones a tile:
    // a single state in which one picture fills the window.
    c._tilings = {{{"bkg", 0, 0}}};
    // The spin's box (0, 0)-(9, 22): up, handle and down parts.
    c._parts = {{"spdist_u0", Rect(0, 0, 9, 22)}, {"spdist_u1", Rect(0, 0, 9, 22)}, {"spdist_h0", Rect(0, 0, 9, 22)},
                {"spdist_h1", Rect(0, 0, 9, 22)}, {"spdist_d0", Rect(0, 0, 9, 22)}, {"spdist_d1", Rect(0, 0, 9, 22)}};
    c._placed = {{"screen_mask", Rect(0, 0, 386, 122)}, {"screen07", Rect(0, 0, 386, 122)},
                 {"reflect", Rect(0, 0, 388, 62)},      {"backlight01", Rect(0, 0, 24, 57)},
                 {"spotmall01", Rect(0, 0, 86, 41)},    {"pldist_000", Rect(0, 0, 34, 24)}};
    // No minimum here: the pivot test recognises a knob by the prefix "kn_", and the frames of
    // this table have names like "dial00".
    c._min_rotating = 0;
    // These runs must be listed because the check by name does not see them. It wants two
    // underscores and a number after the second, and "dial00" has none, "pldist_000" only one. The
    // 112 rows of pldist_000 are the 38, 37 and 37 pictures of its three number groups.
    c._series = {{"amt00", 31},  {"band00", 97},  {"bias00", 24},     {"body00", 97},    {"dial00", 97},
                 {"fdbk00", 97}, {"freq00", 97},  {"gain00", 97},     {"in00", 97},      {"mix00", 31},
                 {"mode00", 31}, {"pan00", 97},   {"screen00", 20},   {"shape00", 97},   {"pldist_000", 112},
                 {"spot00", 5},  {"spotm00", 5},  {"vol00", 40},      {"vu00", 26},      {"vudyn00", 46},
                 {"all00", 2},   {"mem00", 2},    {"backlight00", 2}, {"spotmall00", 2}, {"spdist_d0", 2},
                 {"spdist_h0", 2}, {"spdist_u0", 2}};
    // The selector pictures come as 22 blocks of 8 rows from row 1272 on. The last block covers
    // rows 1440 to 1447, just before tl_02_0 at 1448, and predisto_sel00 at 1424 begins block 19
    // counted from 0.
    for (int s = 0; s < 22; ++s) {
      // The name is taken from the table at the computed row, so this also depends on the blocks
      // keeping their place and their length of 8.
      c._series.emplace_back(ROWS_GRINDACE[1272 + 8 * s]._name, 8);
    }
    c._spin[0] = "spdist_u0";
    c._spin[1] = "spdist_h0";
    c._spin[2] = "spdist_d0";
    cases.push_back(c);
  }
  {
    namespace D = driftling_skin;
    SkinCase c;
    c._label = "Driftling";
    c._product = "driftling";
    c._edition = 1;
    c._dir = SKIN_DRIFTLING_DIR;
    c._rows = ROWS_DRIFTLING;
    c._nbr_rows = int(sizeof ROWS_DRIFTLING / sizeof ROWS_DRIFTLING[0]);
    c._expected_rows = 220;
    // Between kn_26_000 at 74 and kn_26_127 at 201 lie exactly the 128 frames of the knob, and
    // kn_26_p follows at 202 as a picture of its own.
    c._row_at = {{"bkg_25_cells", 0}, {"arw_05", 6},     {"ff_04_0", 12},  {"ff_18_0", 17},   {"pb_11_0", 22},
                 {"pb_53_0", 62},     {"sp_02_dwn_0", 64}, {"kn_05", 70},  {"kn_26_000", 74}, {"kn_26_127", 201},
                 {"kn_26_p", 202},    {"sw_04_0", 204},  {"sw_04_p", 214}, {"sw_06_0", 215},  {"tl_01_1", 219}};
    c._run = {{"pb_11_0", "pb_12_0", 5}, {"pb_11_0", "pb_16_0", 25}, {"kn_26_000", "kn_26_126", 126}};
    c._fonts = {{"font_03", 10}, {"font_04", 14}};
    // The spin's three kinds of picture share one control position. dwn_0 with y = -8 starts 8
    // rows below it, up_1 with y = 14 starts 14 rows above it, and the handle lies across it.
    c._fixed = {{"sp_02_dwn_0", 4, -8}, {"sp_02_up_1", 4, 14}, {"sp_02_hnd_0", 13, 12}, {"sw_04_9", -72, -15},
                {"kn_26_p", 17, 12},    {"kn_26_s", 19, 19},   {"kn_26_096", 12, 12},  {"ff_04_4", 6, 6}};
    c._w = D::W_TOTAL;
    c._h = D::H_TOTAL;
    // Two states that differ in the LFO panel alone. The panel has one position for both pictures,
    // so they need the same size for both tilings to come out.
    for (const char* lfo : {"bkg_25_lfo_sans", "bkg_25_lfo_avec"}) {
      c._tilings.push_back({{"bkg_25_logo", D::BG_LOGO.x, D::BG_LOGO.y},
                            {"bkg_25_main", D::BG_MAIN.x, D::BG_MAIN.y},
                            {"bkg_25_presets", D::BG_PRESETS.x, D::BG_PRESETS.y},
                            {lfo, D::BG_LFO.x, D::BG_LFO.y},
                            {"bkg_25_cells", D::BG_CELLS.x, D::BG_CELLS.y}});
    }
    // The waveform switch: the pictures of positions 0 to 9.
    c._switches = {{"sw_04", Rect(0, 0, D::LFO_TYPE_W, D::LFO_TYPE_H), {0, 1, 2, 5, 7, 6, 8, 3, 9, 4}}};
    // The setup button's box takes its size from the geometry header, so a change there is tested
    // at once; the other boxes are given around the control's hot spot, hence the negative
    // corners.
    c._parts = {{"pb_53_0", Rect(0, 0, D::SETUP_BUTTON.w, D::SETUP_BUTTON.h)},
                {"pb_16_4", Rect(-6, -6, 7, 7)},
                {"ff_18_3", Rect(-8, -8, 9, 9)},
                {"ff_04_2", Rect(-7, -6, 8, 12)},
                {"sw_06_1", Rect(-7, -6, 8, 42)},
                {"sp_02_hnd_0", Rect(-13, -14, 14, 17)}};
    c._varying = {"ff_18"};
    c._min_rotating = 132;
    // The run from pb_11_0 covers several designs: pb_12_0 stands 5 rows after pb_11_0, so 40 rows
    // are eight buttons of 5 frames, and all of them have to agree in size, type and depth.
    c._series = {{"kn_26_000", 128}, {"pb_11_0", 40}, {"sw_04_0", 10}, {"sw_06_0", 3}, {"ff_04_0", 5}};
    c._spin[0] = "sp_02_up_0";
    c._spin[1] = "sp_02_hnd_0";
    c._spin[2] = "sp_02_dwn_0";
    cases.push_back(c);
  }
  {
    namespace G = gaspwell_skin;
    SkinCase c;
    c._label = "Gaspwell";
    c._product = "gaspwell";
    c._edition = 1;
    c._dir = SKIN_GASPWELL_DIR;
    c._rows = ROWS_GASPWELL;
    c._nbr_rows = int(sizeof ROWS_GASPWELL / sizeof ROWS_GASPWELL[0]);
    c._expected_rows = 230;
    // pb_95_0 at 158 and pb_103_0 at 182 leave 24 rows, the eight preset buttons of three frames
    // that the series below expects to be alike.
    c._row_at = {{"arw_06", 0},     {"bkg_38", 1},     {"fd_29", 6},       {"ff_04_0", 8},   {"ff_18_0", 13},
                 {"ff_31_0", 18},   {"kn_37_000", 20}, {"kn_37_127", 147}, {"kn_37_h", 148}, {"kn_39", 151},
                 {"kn_40", 155},    {"pb_95_0", 158},  {"pb_103_0", 182},  {"sp_07_dwn_0", 194}, {"sw_06_0", 200},
                 {"sw_11_0", 203},  {"sw_11_p", 213},  {"sw_26_0", 214},   {"sw_27_0", 216}, {"sw_27_p", 220},
                 {"tl_01_0", 221},  {"vn_05", 223},    {"vn_06", 226},     {"vr_02", 229}};
    c._run = {{"pb_95_0", "pb_96_0", 3}, {"pb_95_0", "pb_102_2", 23}, {"kn_37_000", "kn_37_127", 127}};
    c._fonts = {{"font_03", 10}, {"font_04", 14}};
    // sw_11_6 and sw_27_2 have hot spots far below zero in y, which puts those pictures well down
    // in their switch; the order list further below says which position they stand for.
    c._fixed = {{"sw_11_6", -1, -33}, {"sw_27_2", -1, -17}, {"kn_37_h", 25, -9}, {"fd_29", 21, 14},
                {"vr_02", 6, 118},    {"pb_97_1", -1, -1},  {"ff_04_4", 6, 6},   {"sp_07_dwn_1", 13, -2}};
    c._w = G::W_TOTAL;
    c._h = G::H_TOTAL;
    // The LFO panel with its two pictures makes the two states; info, presets and effect parts are
    // shared.
    for (const char* lfo : {"bkg_40_1", "bkg_40_0"}) {
      c._tilings.push_back({{"bkg_38", G::INFO.x, G::INFO.y},
                            {"bkg_39", G::PRESETS.x, G::PRESETS.y},
                            {lfo, G::LFO.x, G::LFO.y},
                            {"bkg_41", G::EFFECT.x, G::EFFECT.y}});
    }
    // The filter type and the LFO waveform: the pictures of positions 0 to 3 and 0 to 9.
    c._switches = {{"sw_27", Rect(0, 0, 64, 32), {0, 2, 1, 3}},
                   {"sw_11", Rect(0, -12, 32, 56), {0, 1, 6, 2, 4, 3, 5, 7, 8, 9}}};
    // vr_02 has the hot spot (6, 118) and a box that reaches up from the position by the meter's
    // height, so the picture grows upwards from its control rather than down.
    c._parts = {{"pb_108_0", Rect(0, 0, G::SETUP_W, G::SETUP_H)},
                {"pb_95_0", Rect(0, 0, G::PRESET_W, G::PRESET_H)},
                {"ff_31_0", Rect(0, 0, G::PRESET_STORE_W, G::PRESET_STORE_H)},
                {"pb_104_0", Rect(0, 0, G::BANK_W, G::BANK_H)},
                {"pb_106_0", Rect(0, 0, 17, 15)},
                {"fd_29", Rect(-21, -14, 22, 128)},
                {"vr_02", Rect(-6, -G::METER_H, 6, 1)},
                {"ff_18_3", Rect(-8, -8, 9, 9)},
                {"ff_04_2", Rect(-7, -6, 8, 12)},
                {"kn_37_000", Rect(-25, -22, 24, 26)},
                {"kn_39", Rect(-16, -14, 17, 19)},
                {"kn_40", Rect(-17, -15, 18, 20)},
                {"sp_07_hnd_0", Rect(-13, -7, 3, 8)}};
    c._varying = {"ff_18"};
    // 128 frames of kn_37 and at least five more pictures with a pivot.
    c._min_rotating = 133;
    c._series = {{"kn_37_000", 128}, {"pb_95_0", 24}, {"sw_11_0", 10}, {"sw_27_0", 4}, {"sw_06_0", 3}, {"ff_04_0", 5}};
    c._spin[0] = "sp_07_up_0";
    c._spin[1] = "sp_07_hnd_0";
    c._spin[2] = "sp_07_dwn_0";
    cases.push_back(c);
  }
  {
    namespace T = tapfellows_skin;
    SkinCase c;
    c._label = "Tapfellows";
    c._product = "tapfellows";
    c._edition = 1;
    c._dir = SKIN_TAPFELLOWS_DIR;
    c._rows = ROWS_TAPFELLOWS;
    c._nbr_rows = int(sizeof ROWS_TAPFELLOWS / sizeof ROWS_TAPFELLOWS[0]);
    c._expected_rows = 91;
    // pb_01_0 at 49 and pb_08_1 at 64 enclose 16 rows, eight buttons with two frames, which is the
    // length used in the series.
    c._row_at = {{"arw_bigsize", 0}, {"bkg_top", 3},   {"bkg_nodelay2", 7}, {"kn_01e_0", 8}, {"kn_02_0", 15},
                 {"kn_03r", 26},     {"kn_04", 35},    {"fd_01", 36},       {"pb_01_0", 49}, {"pb_08_1", 64},
                 {"pb_54_0", 69},    {"sp_01_up_0", 71}, {"ff_01_0", 77},   {"sw_01_0", 83}, {"sw_02_p", 88},
                 {"tl_01_1", 90}};
    c._run = {{"pb_01_0", "pb_02_0", 2}, {"pb_01_0", "pb_08_1", 15}, {"kn_02_0", "kn_02_7", 7}};
    c._fonts = {{"font_02", 12}};
    // The two frames of the down arrow have hot spots one pixel apart, (9, -13) and (8, -14), so
    // the pressed arrow is drawn one pixel right and one down.
    c._fixed = {{"sp_01_dwn_0", 9, -13}, {"sp_01_dwn_1", 8, -14}, {"kn_01e_p", 43, 42}, {"kn_02_0", 19, 20},
                {"kn_02_2", 20, 19},     {"fd_05", 9, 28},        {"kn_01e_spn", 0, 1}, {"tl_01_0", 5, 5}};
    c._w = T::W_TOTAL;
    c._h = T::H_TOTAL;
    // The lowest part of the window has two pictures. The other three tiles are stacked under each
    // other from the row constants of the geometry header.
    for (const char* last : {"bkg_delay2", "bkg_nodelay2"}) {
      c._tilings.push_back({{"bkg_top", 0, 0},
                            {"bkg_delay1", 0, T::Y_DELAY1},
                            {"bkg_main", 0, T::Y_MAIN},
                            {last, 0, T::Y_DELAY2}});
    }
    c._parts = {{"pb_54_0", Rect(0, 0, T::SETUP_W, T::SETUP_H)},
                {"pb_09_0", Rect(0, 0, 37, 16)},
                {"pb_03_1", Rect(-9, -9, 8, 8)},
                {"ff_01_0", Rect(-12, -11, 12, 10)},
                {"ff_02_1", Rect(-20, -18, 20, 19)},
                {"ff_03_0", Rect(-12, -16, 11, 15)},
                {"kn_04", Rect(-25, -25, 25, 25)},
                {"sw_01_0", Rect(0, -19, 142, 25)},
                {"sw_02_0", Rect(0, 0, 101, 55)},
                {"sp_01_hnd_0", Rect(-21, -32, 25, 34)}};
    c._min_rotating = 18;
    c._series = {{"kn_01e_0", 4}, {"kn_02_0", 8}, {"pb_01_0", 16}, {"sw_02_0", 4}, {"fd_04r", 4}};
    c._spin[0] = "sp_01_up_0";
    c._spin[1] = "sp_01_hnd_0";
    c._spin[2] = "sp_01_dwn_0";
    cases.push_back(c);
  }
  {
    namespace T = tapfellows_skin_ed2;
    SkinCase c;
    c._label = "Tapfellows2";
    c._product = "tapfellows";
    c._edition = 2;
    c._dir = SKIN_TAPFELLOWS_2_DIR;
    c._rows = ROWS_TAPFELLOWS_2;
    c._nbr_rows = int(sizeof ROWS_TAPFELLOWS_2 / sizeof ROWS_TAPFELLOWS_2[0]);
    c._expected_rows = 105;
    // The preset buttons fill rows 19 to 58 and the two bank buttons rows 59 to 68, five frames
    // each, so pb_53_0 has to stand at 69.
    c._row_at = {{"arw_07", 0},   {"bkg_02_top", 3}, {"bkg_02_nodelay2", 7}, {"kn_05", 8},    {"kn_06", 11},
                 {"kn_07", 14},   {"kn_08", 17},     {"pb_11_0", 19},       {"pb_18_4", 58}, {"pb_19_0", 59},
                 {"pb_20_0", 64}, {"pb_53_0", 69},   {"sp_02_up_0", 71},    {"ff_04_0", 77}, {"ff_05_0", 82},
                 {"sw_03", 87},   {"sw_04", 92},     {"sw_04_0", 93},       {"tl_01_0", 103}, {"tl_01_1", 104}};
    c._run = {{"pb_11_0", "pb_12_0", 5}, {"pb_11_0", "pb_18_4", 39}, {"sw_04_0", "sw_04_9", 9}};
    c._fonts = {{"font_03", 9}, {"font_04", 15}};
    c._fixed = {{"sp_02_up_1", -9, -1}, {"sp_02_hnd_0", 0, -3}, {"sp_02_dwn_0", -9, -23}, {"kn_07_spn", 1, 2},
                {"kn_06_s", 13, 0},     {"kn_08", 13, 14},      {"kn_08_spn", 5, 5},      {"tl_01_1", 5, 5}};
    c._w = T::W_TOTAL;
    c._h = T::H_TOTAL;
    for (const char* last : {"bkg_02_delay2", "bkg_02_nodelay2"}) {
      c._tilings.push_back({{"bkg_02_top", 0, 0},
                            {"bkg_02_delay1", 0, T::Y_DELAY1},
                            {"bkg_02_main", 0, T::Y_MAIN},
                            {last, 0, T::Y_DELAY2}});
    }
    // The geometry header has a rectangle type of its own with the fields l, t, r and b. This
    // turns it into the toolkit's Rect, edge by edge, so the boxes need not be repeated here as
    // numbers.
    auto box = [](const T::Rect& r) { return Rect(r.l, r.t, r.r, r.b); };
    c._parts = {{"kn_05", box(T::KN_05_BOX)}, {"kn_06", box(T::KN_06_BOX)}, {"kn_07", box(T::KN_07_BOX)},
                {"kn_08", box(T::KN_08_BOX)}, {"sw_04", box(T::WAVEFORM_BOX)}, {"sp_02_hnd_0", box(T::TEMPO_SPIN_BOX)}};
    // Buttons and switches fill their boxes exactly.
    c._placed = {{"pb_11_0", box(T::PRESET_BOX)},      {"pb_19_4", box(T::BANK_BOX)}, {"pb_53_1", box(T::SETUP_BOX)},
                 {"ff_04_0", box(T::FF_04_BOX)},       {"ff_05_4", box(T::PRESET_MODE_BOX)},
                 {"sw_03", box(T::FILT_TYPE_BOX)}};
    // Knobs with a single picture count as well: in "kn_05" the part after the last underscore is
    // a number, which is what the pivot test asks for.
    c._min_rotating = 8;
    c._series = {{"pb_11_0", 40}, {"pb_19_0", 10}, {"ff_04_0", 5}, {"ff_05_0", 5}, {"sw_03_0", 4}, {"sw_04_0", 10}};
    c._spin[0] = "sp_02_up_0";
    c._spin[1] = "sp_02_hnd_0";
    c._spin[2] = "sp_02_dwn_0";
    cases.push_back(c);
  }
  {
    namespace G = sanguel_skin;
    SkinCase c;
    c._label = "Sanguel";
    c._product = "sanguel";
    c._edition = 1;
    c._dir = SKIN_SANGUEL_DIR;
    c._rows = ROWS_SANGUEL;
    c._nbr_rows = int(sizeof ROWS_SANGUEL / sizeof ROWS_SANGUEL[0]);
    c._expected_rows = 107;
    c._row_at = {{"arw_05", 0},   {"ff_19_0", 8},   {"ff_19_p", 13},  {"ff_20_0", 14},  {"ff_21_0", 17},
                 {"kn_27", 19},   {"sp_05_dwn_0", 21}, {"pb_56_0", 27}, {"pb_64_0", 59}, {"pb_66_0", 67},
                 {"sw_05_0", 71}, {"sw_05_p", 81},  {"tb_02_00", 82}, {"tb_02_10", 92}, {"kn_28_0", 93},
                 {"kn_28_spn", 103}, {"bkg_26", 104}, {"tl_01_0", 105}, {"tl_01_1", 106}};
    c._run = {{"pb_56_0", "pb_57_0", 4}, {"pb_56_0", "pb_63_3", 31}, {"ff_19_0", "ff_19_4", 4}};
    c._fonts = {{"font_02", 12}};
    // tb_02_00 and tb_02_10 have different hot spots, (31, 30) and (26, 33). The plates differ in
    // size, and the hot spot keeps each of them in place around the same point.
    c._fixed = {{"ff_19_3", 18, 21}, {"ff_19_p", 21, 42}, {"sp_05_dwn_0", 11, -8}, {"sp_05_up_1", 11, 16},
                {"sw_05_9", -76, -18}, {"tb_02_00", 31, 30}, {"tb_02_10", 26, 33}, {"kn_28_2", 20, 19},
                {"kn_28_spn", 0, 1}, {"tl_01_1", 5, 5}};
    c._w = G::W_TOTAL;
    c._h = G::H_TOTAL;
    c._tilings = {{{"bkg_26", 0, 0}}};
    c._switches = {{"sw_05", Rect(0, 0, G::LFO_WF_W, G::LFO_WF_H), {0, 1, 2, 5, 7, 6, 8, 3, 9, 4}}};
    // The buttons' boxes, the routing lever's and the name plates' place in the edit group.
    c._parts = {{"pb_64_0", Rect(0, 0, G::BANK_LOAD.w, G::BANK_LOAD.h)},
                {"pb_66_3", Rect(0, 0, G::SETUP.w, G::SETUP.h)},
                {"pb_59_2", Rect(-11, -10, 11, 13)},
                {"ff_20_1", Rect(-9, -11, 10, 13)},
                {"ff_21_1", Rect(-37, -14, 39, 15)},
                {"ff_19_0", Rect(-21, -42, 26, 43)},
                {"ff_19_4", Rect(-21, -42, 26, 43)},
                {"tb_02_05", Rect(-31, -34, 43, 32)}};
    // The name plates differ in size from one to the next, so they are kept out of the comparison
    // of frames.
    c._varying = {"tb_02"};
    c._min_rotating = 9;
    c._series = {{"kn_28_0", 8}, {"pb_56_0", 32}, {"sw_05_0", 10}, {"ff_19_0", 5}, {"ff_20_0", 3}};
    c._spin[0] = "sp_05_up_0";
    c._spin[1] = "sp_05_hnd_0";
    c._spin[2] = "sp_05_dwn_0";
    cases.push_back(c);
  }
  {
    namespace G = sanguel_2_skin;
    SkinCase c;
    c._label = "Sanguel2";
    c._product = "sanguel";
    c._edition = 2;
    c._dir = SKIN_SANGUEL_2_DIR;
    c._rows = ROWS_SANGUEL_2;
    c._nbr_rows = int(sizeof ROWS_SANGUEL_2 / sizeof ROWS_SANGUEL_2[0]);
    c._expected_rows = 179;
    // Three points along the knob's run pin it: kn_26_00 at 67, kn_26_48 at 115 and kn_26_96 at
    // 163, each at 67 plus its frame number.
    c._row_at = {{"bkg_23", 0},    {"arw_05", 1},     {"ff_04_0", 4},    {"ff_18_0", 9},   {"pb_11_0", 14},
                 {"pb_18_4", 53},  {"pb_53_0", 54},   {"sp_02_dwn_0", 56}, {"kn_05", 62},  {"kn_08", 65},
                 {"kn_26_00", 67}, {"kn_26_48", 115}, {"kn_26_96", 163}, {"kn_26_p", 164}, {"kn_26_s", 165},
                 {"sw_04_0", 166}, {"sw_04_p", 176},  {"tl_01_0", 177},  {"tl_01_1", 178}};
    c._run = {{"pb_11_0", "pb_12_0", 5}, {"pb_11_0", "pb_18_4", 39}, {"kn_26_00", "kn_26_96", 96},
              {"ff_18_0", "ff_18_4", 4}};
    c._fonts = {{"font_03", 11}, {"font_04", 15}};
    // Hot spots within one knob are not constant: frame 06 has (13, 13), frame 58 (12, 14) and
    // frame 96 (12, 12). The frames still have one size, as the series below demands.
    c._fixed = {{"ff_04_3", 7, 6},      {"ff_18_0", 5, 5},     {"sp_02_dwn_0", 4, -8}, {"sp_02_hnd_1", 13, 12},
                {"kn_05_s", 8, 0},      {"kn_08_spn", 5, 4},   {"kn_26_06", 13, 13},   {"kn_26_58", 12, 14},
                {"kn_26_96", 12, 12},   {"kn_26_p", 17, 12},   {"sw_04_9", -72, -15},  {"tl_01_1", 5, 5}};
    c._w = G::W_TOTAL;
    c._h = G::H_TOTAL;
    c._tilings = {{{"bkg_23", 0, 0}}};
    // The list gives the picture for each position: position 3 shows picture 5, position 4 picture
    // 7 and position 9 picture 4.
    c._switches = {{"sw_04", Rect(0, 0, G::LFO_WF_W, G::LFO_WF_H), {0, 1, 2, 5, 7, 6, 8, 3, 9, 4}}};
    // The controls' hit boxes around their hot spots.
    auto hit = [](G::Hit h) { return Rect(h.l, h.t, h.r, h.b); };
    // ff_18 serves two controls with different hit boxes, frame 3 as the LED and frame 1 as the
    // preset key, so the design is tested against both.
    c._parts = {{"pb_53_0", Rect(0, 0, G::SETUP.w, G::SETUP.h)},
                {"pb_14_2", hit(G::PRESET_HIT)},
                {"ff_18_3", hit(G::LED_HIT)},
                {"ff_18_1", hit(G::PRESET_KEY_HIT)},
                {"ff_04_2", hit(G::SELECTOR_HIT)},
                {"kn_26_40", hit(G::KNOB_HIT)},
                {"kn_08", hit(G::FADE_KNOB_HIT)},
                {"sp_02_hnd_0", hit(G::TEMPO_SPIN_HIT)}};
    c._varying = {"ff_18"};
    // The 97 frames of kn_26 alone reach this number.
    c._min_rotating = 97;
    c._series = {{"kn_26_00", 97}, {"pb_11_0", 40}, {"sw_04_0", 10}, {"ff_04_0", 5}};
    c._spin[0] = "sp_02_up_0";
    c._spin[1] = "sp_02_hnd_0";
    c._spin[2] = "sp_02_dwn_0";
    cases.push_back(c);
  }
  {
    namespace C = clawmere_skin;
    SkinCase c;
    c._label = "Clawmere";
    c._product = "clawmere";
    c._edition = 1;
    c._dir = SKIN_CLAWMERE_DIR;
    c._rows = ROWS_CLAWMERE;
    c._nbr_rows = int(sizeof ROWS_CLAWMERE / sizeof ROWS_CLAWMERE[0]);
    c._expected_rows = 147;
    // The frames of kn_25 stand in falling order: kn_25_11 at row 71 and kn_25_00 at row 82. The
    // handle sp_04_hnd runs the usual way, from 00 at 39 to 11 at 50.
    c._row_at = {{"bkg_22_edit", 0},   {"ff_13_0", 4},      {"kn_14", 15},     {"sp_04_dwn_1", 35},
                 {"sp_04_hnd_00", 39}, {"sp_04_hnd_11", 50}, {"fd_08_p", 52},  {"vr_01", 63},
                 {"kn_25_p", 70},      {"kn_25_11", 71},    {"kn_25_00", 82},  {"kn_13_p", 85},
                 {"kn_23", 100},       {"pb_41_0", 102},    {"pb_48_3", 133},  {"pb_49_0", 134},
                 {"ff_12_1", 138},     {"pb_52_1", 141},    {"tl_01_0", 142},  {"tl_01_1", 143}};
    // For kn_13 the run goes from frame 11 to frame 00 because the first of them in the table is
    // the one with the highest number.
    c._run = {{"sp_04_hnd_00", "sp_04_hnd_11", 11}, {"pb_41_0", "pb_42_0", 4}, {"kn_13_11", "kn_13_00", 11}};
    c._fonts = {{"font_02", 12}};
    c._fixed = {{"sp_04_dwn_0", 9, -8}, {"sp_04_up_1", 9, 14}, {"sp_04_hnd_05", 9, 8}, {"sp_04_hnd_10", 9, 7},
                {"fd_08", 6, -1},       {"kn_13_10", 11, 13},  {"kn_20_p", 28, 24},   {"vr_01", 3, 48},
                {"pl_01_0", 23, 26},    {"ff_15_0", 3, 4},     {"tl_01_1", 5, 5}};
    c._w = C::W_TOTAL;
    c._h = C::H_TOTAL;
    // One state with four panels, whose positions come from the geometry header while their sizes
    // come from the built pictures.
    c._tilings = {{{"bkg_22_preset", C::PRESETS.x, C::PRESETS.y},
                   {"bkg_22_edit", C::EDIT.x, C::EDIT.y},
                   {"bkg_22_setup", C::SETUP.x, C::SETUP.y},
                   {"bkg_22_main", C::MAIN.x, C::MAIN.y}}};
    c._parts = {{"pb_52_0", Rect(0, 0, C::SETUP_W, C::SETUP_H)},
                {"pb_49_0", Rect(0, 0, C::LOAD_W, C::BANK_H)},
                {"pb_50_0", Rect(0, 0, C::SAVE_W, C::BANK_H)},
                {"pb_41_0", Rect(-7, -8, 6, 8)},
                {"ff_12_0", Rect(0, 0, 20, 20)},
                {"fd_11", Rect(-5, -8, 73, 9)},
                {"fd_10", Rect(-6, -5, 7, 56)},
                {"fd_08", Rect(-6, -4, 7, 52)},
                {"vr_01", Rect(-4, -49, 4, 0)},
                {"ff_13_0", Rect(-16, -16, 16, 16)},
                {"ff_15_1", Rect(-16, -16, 16, 16)},
                {"kn_18", Rect(-29, -29, 29, 29)},
                {"kn_22", Rect(-13, -13, 14, 14)},
                {"pl_01_1", Rect(-25, -25, 25, 25)}};
    c._varying = {"ff_13", "ff_15", "pl_01", "pl_off"};
    c._min_rotating = 36;
    // The falling runs are named by their first row, so they begin with kn_25_11 and kn_13_11;
    // starting at frame 00 would run on into unrelated rows.
    c._series = {{"kn_25_11", 12}, {"kn_13_11", 12}, {"sp_04_hnd_00", 12}, {"pb_41_0", 32}};
    c._spin[0] = "sp_04_up_0";
    // This handle has twelve frames with two digits, so its first frame is sp_04_hnd_00 and not
    // sp_04_hnd_0 as in other skins.
    c._spin[1] = "sp_04_hnd_00";
    c._spin[2] = "sp_04_dwn_0";
    cases.push_back(c);
  }
  {
    namespace C = clawmere_2_skin;
    SkinCase c;
    c._label = "Clawmere2";
    c._product = "clawmere";
    c._edition = 2;
    c._dir = SKIN_CLAWMERE_2_DIR;
    c._rows = ROWS_CLAWMERE_2;
    c._nbr_rows = int(sizeof ROWS_CLAWMERE_2 / sizeof ROWS_CLAWMERE_2[0]);
    c._expected_rows = 192;
    // kn_26_00 at 71 and kn_26_96 at 167 fix the 97 frames between them, and the run below states
    // the same distance again on its own.
    c._row_at = {{"kn_08", 0},         {"kn_08_spn", 1},     {"ff_04_0", 2},    {"pb_11_0", 7},    {"pb_18_4", 46},
                 {"bkg_24_band2", 47}, {"bkg_24_tip3", 56},  {"bkg_24_top", 57}, {"fd_09", 58},    {"ff_16_p", 65},
                 {"ff_17_0", 66},      {"kn_26_00", 71},     {"kn_26_96", 167}, {"kn_26_p", 168},  {"pb_53_0", 170},
                 {"vn_01", 172},       {"vn_04_p", 183},     {"ff_18_0", 184},  {"bkg_24_band1", 189},
                 {"tl_01_0", 190},     {"tl_01_1", 191}};
    c._run = {{"pb_11_0", "pb_12_0", 5}, {"pb_11_0", "pb_18_4", 39}, {"kn_26_00", "kn_26_96", 96}};
    c._fonts = {{"font_03", 11}, {"font_04", 15}};
    c._fixed = {{"kn_08", 13, 14},    {"kn_08_spn", 5, 5}, {"fd_09", 4, 3},     {"fd_09_s", 1, 0},   {"ff_16_2", 16, 5},
                {"ff_16_p", -14, 3},  {"ff_17_0", 1, 0},   {"ff_17_3", 4, 3},   {"kn_26_12", 14, 13}, {"kn_26_58", 12, 14},
                {"kn_26_96", 12, 12}, {"kn_26_p", 17, 12}, {"kn_26_s", 19, 19}, {"vn_03", -25, 0},   {"vn_03_o", 23, 27},
                {"vn_03_p", 23, 59},  {"ff_18_0", 5, 5},   {"ff_18_4", 8, 8},   {"tl_01_1", 5, 5}};
    c._w = C::W_TOTAL;
    c._h = C::H_TOTAL;
    // All four bands, and each of bands 1 to 3 out of use.
    const char* const own[4] = {"bkg_24_band1", "bkg_24_band2", "bkg_24_band3", "bkg_24_band4"};
    // Replacement pictures by band, counted from 0. The first entry stays null because band 0 is
    // never out of use, and the condition in the loop keeps it from being read.
    const char* const tip[4] = {nullptr, "bkg_24_tip1", "bkg_24_tip2pc", "bkg_24_tip3"};
    // off = 0 is the state with all four bands; 1 to 3 name the band that is replaced. With off =
    // 1 the second band shows bkg_24_tip1 and the others keep bkg_24_band1, bkg_24_band3 and
    // bkg_24_band4.
    for (int off = 0; off < 4; ++off) {
      std::vector<Tile> t = {{"bkg_24_presets", C::PRESETS.x, C::PRESETS.y}, {"bkg_24_edit", C::EDIT.x, C::EDIT.y},
                             {"bkg_24_info", C::INFO.x, C::INFO.y},          {"bkg_24_master", C::MASTER.x, C::MASTER.y},
                             {"bkg_24_top", C::BAND_TOP.x, C::BAND_TOP.y}};
      // Adds the four bands to the five fixed tiles, nine in all. The test on off > 0 is needed
      // because band 0 equals off in the first state and would otherwise take the null name.
      for (int b = 0; b < 4; ++b) t.push_back({b == off && off > 0 ? tip[b] : own[b], C::band(b).x, C::band(b).y});
      c._tilings.push_back(t);
    }
    auto hit = [](C::Hit h) { return Rect(h.l, h.t, h.r, h.b); };
    // ff_18 is tested against three hit boxes, with frame 2 as preset key, frame 0 as LED and
    // frame 4 as peak light, because one design serves three kinds of control.
    c._parts = {{"pb_11_0", hit(C::PRESET_HIT)}, {"ff_18_2", hit(C::PRESET_KEY_HIT)}, {"ff_18_0", hit(C::LED_HIT)},
                {"ff_18_4", hit(C::PEAK_HIT)},   {"ff_04_1", hit(C::BOOST_HIT)},      {"ff_16_3", hit(C::OVERSAMPLING_HIT)},
                {"ff_17_0", hit(C::SOLO_HIT)},   {"ff_17_4", hit(C::SOLO_HIT)},       {"kn_26_40", hit(C::KNOB_HIT)},
                {"kn_08", hit(C::FADE_KNOB_HIT)}, {"fd_09", hit(C::SPLIT_HIT)},       {"pb_53_1", hit(C::SETUP_HIT)},
                {"vn_02_p", hit(C::METER_HIT)}};
    c._varying = {"ff_17", "ff_18"};
    c._min_rotating = 98;
    // ff_17 is exempt from the comparison by name, yet its frames 1 to 4 still have to match each
    // other; frame 0 is the one left out of the run.
    c._series = {{"kn_26_00", 97}, {"pb_11_0", 40}, {"ff_04_0", 5}, {"ff_16_0", 5}, {"ff_17_1", 4}};
    // _spin is left as it was initialised, null, and the test for overlapping spin parts is
    // skipped for this skin.
    cases.push_back(c);
  }
  {
    namespace F = fourbrine_skin;
    SkinCase c;
    c._label = "Fourbrine";
    c._product = "fourbrine";
    c._edition = 1;
    c._dir = SKIN_FOURBRINE_DIR;
    c._rows = ROWS_FOURBRINE;
    c._nbr_rows = int(sizeof ROWS_FOURBRINE / sizeof ROWS_FOURBRINE[0]);
    c._expected_rows = 288;
    // lb_12_off_0 at 121 and lb_23_on_1 at 168 enclose 48 rows: twelve lamps, each with two frames
    // off and two frames on.
    c._row_at = {{"arw_11", 0},     {"bkg_35_0", 1},    {"bkg_46", 9},      {"fd_30", 10},     {"kn_41", 45},
                 {"kn_42_00", 47},  {"kn_42_spn", 79},  {"kn_43_00", 80},   {"lb_12_off_0", 121}, {"lb_23_on_1", 168},
                 {"os_05_s", 169},  {"pb_113_0", 173},  {"pb_126_2", 210},  {"sp_08_dwn_0", 211}, {"sw_20_0", 217},
                 {"sw_29_0", 253},  {"sw_30_0", 264},   {"vr_04", 281},     {"tl_01_0", 284},  {"tl_02_1", 287}};
    c._run = {{"pb_113_0", "pb_113_2", 2}, {"lb_12_on_0", "lb_12_on_1", 1}, {"kn_42_00", "kn_42_29", 29},
              {"sw_31_0", "sw_31_3", 3}};
    c._fonts = {{"font_03", 11}, {"font_04", 13}, {"font_05", 12}};
    // ff_35_0 and ff_35_1 share their x but not their y, 15 and 11, so the second frame starts 4
    // rows lower.
    c._fixed = {{"pb_120_0", -2, 0},  {"sw_29_9", -17, -56}, {"sw_30_7", 13, 20}, {"kn_42_h", 14, 15},
                {"sp_08_dwn_0", 13, -2}, {"tl_02_1", 3, 3},  {"ff_35_0", 11, 15}, {"ff_35_1", 11, 11}};
    c._w = F::W_TOTAL;
    c._h = F::H_TOTAL;
    // Two pictures for the top left corner give two states; the remaining seven tiles are the same
    // in both.
    for (const char* top_left : {"bkg_35_0", "bkg_35_1"}) {
      c._tilings.push_back({{top_left, F::BKG_TOP_LEFT.x, F::BKG_TOP_LEFT.y},
                            {"bkg_36", F::BKG_TOP_RIGHT.x, F::BKG_TOP_RIGHT.y},
                            {"bkg_37", F::BKG_MOD.x, F::BKG_MOD.y},
                            {"bkg_42", F::BKG_SUB_L_T.x, F::BKG_SUB_L_T.y},
                            {"bkg_43", F::BKG_SUB_L_M.x, F::BKG_SUB_L_M.y},
                            {"bkg_44", F::BKG_SUB_L_B.x, F::BKG_SUB_L_B.y},
                            {"bkg_45", F::BKG_SUB_R_T.x, F::BKG_SUB_R_T.y},
                            {"bkg_46", F::BKG_SUB_R_B.x, F::BKG_SUB_R_B.y}});
    }
    // Several switches are not in numerical order. For sw_29 the second position shows picture 2
    // and the fourth picture 1, so picture 1 needs a point outside pictures 0, 2 and 4.
    c._switches = {{"sw_28", Rect(0, -1, 64, 26), {0, 1, 5, 6, 7, 4, 2, 3}},
                   {"sw_29", Rect(0, 0, 33, 68), {0, 2, 4, 1, 5, 3, 7, 9, 6, 8}},
                   {"sw_22", Rect(0, 0, 65, 14), {0, 1, 2}},
                   {"sw_31", Rect(0, 0, 65, 14), {0, 1, 2, 3}},
                   {"sw_46", Rect(0, 0, 51, 29), {0, 1, 2}},
                   {"sw_24", Rect(0, 0, 35, 65), {0, 1, 2, 3, 4, 5}}};
    c._parts = {{"pb_113_0", Rect(0, 0, 18, 18)},  {"pb_116_0", Rect(0, 0, 11, 33)},  {"pb_117_0", Rect(0, 0, 31, 18)},
                {"pb_120_0", Rect(2, 0, 33, 16)},  {"ff_35_0", Rect(-11, -15, 12, 21)}, {"ff_40_0", Rect(-7, -8, 9, 9)},
                {"ff_44_0", Rect(0, 0, 27, 14)},   {"ff_45_0", Rect(0, 0, 27, 9)},    {"lb_12_on_0", Rect(0, 0, 16, 16)},
                {"kn_42_00", Rect(-14, -15, 15, 17)}, {"kn_44_0", Rect(-15, -15, 16, 16)}, {"fd_30", Rect(-12, -10, 15, 55)},
                {"vr_04", Rect(0, 0, 8, 91)},      {"vr_05", Rect(0, 0, 6, 54)},      {"sw_30_0", Rect(-23, -20, 25, 21)}};
    c._varying = {"sw_30"};
    c._min_rotating = 67;
    c._series = {{"kn_42_00", 30}, {"kn_43_00", 30}, {"pb_113_0", 3}, {"ff_36_0", 5}, {"sw_30_0", 8}};
    cases.push_back(c);
  }
  {
    namespace F = fourbrine_2_skin;
    SkinCase c;
    c._label = "Fourbrine2";
    c._product = "fourbrine";
    c._edition = 2;
    c._dir = SKIN_FOURBRINE_2_DIR;
    c._rows = ROWS_FOURBRINE_2;
    c._nbr_rows = int(sizeof ROWS_FOURBRINE_2 / sizeof ROWS_FOURBRINE_2[0]);
    c._expected_rows = 333;
    // The knob frames run from 32 to 159 and the lamps from 170 to 217, 48 rows again, which the
    // run from lb_00_off_0 to lb_11_on_1 repeats as a distance of 47.
    c._row_at = {{"arw_06", 0},      {"bkg_29_0", 1},    {"bkg_31", 4},      {"fd_28", 5},       {"ff_04_0", 11},
                 {"kn_37_000", 32},  {"kn_37_127", 159}, {"kn_38_h", 160},   {"kn_40", 167},     {"lb_00_off_0", 170},
                 {"lb_11_on_1", 217}, {"os_01_s", 218},  {"pb_95_0", 220},   {"pb_103_0", 244},  {"sp_07_dwn_0", 256},
                 {"sw_10_0", 262},   {"sw_11_0", 271},   {"sw_12_0", 282},   {"sw_18_0", 308},   {"vr_02", 326},
                 {"tl_02_1", 332}};
    c._run = {{"kn_37_000", "kn_37_127", 127}, {"pb_95_0", "pb_102_2", 23}, {"pb_103_0", "pb_108_1", 11},
              {"lb_00_off_0", "lb_11_on_1", 47}, {"sw_10_0", "sw_10_p", 8}, {"sw_11_0", "sw_11_p", 10}};
    c._fonts = {{"font_03", 11}, {"font_04", 13}};
    c._fixed = {{"kn_37_h", 25, -9},  {"kn_37_064", 15, 15}, {"kn_38_s", 19, 19}, {"kn_39_spn", 0, 1},
                {"pb_95_1", -1, -1},  {"pb_102_2", -1, 0},   {"sw_10_7", -113, -1}, {"sw_11_9", -16, -44},
                {"sw_12_7", 13, 20},  {"sw_19_3", -15, -23}, {"sw_45_p", -1, -1},  {"vr_08", 0, 50}};
    c._w = F::W_TOTAL;
    c._h = F::H_TOTAL;
    // The two states differ in the picture at the top left, so both pictures have to be of one
    // size.
    for (const char* top_left : {"bkg_29_0", "bkg_29_1"}) {
      c._tilings.push_back({{top_left, F::BKG_TOP_LEFT.x, F::BKG_TOP_LEFT.y},
                            {"bkg_30", F::BKG_TOP_RIGHT.x, F::BKG_TOP_RIGHT.y},
                            {"bkg_31", F::BKG_MAIN.x, F::BKG_MAIN.y}});
    }
    // The LFO waveform switch shows picture k at position 0, 1, 3, 5, 4, 6, 2, 7, 8, 9.
    c._switches = {{"sw_10", Rect(0, 0, 128, 16), {0, 1, 2, 3, 4, 5, 6, 7}},
                   {"sw_11", Rect(0, -12, 32, 56), {0, 1, 6, 2, 4, 3, 5, 7, 8, 9}},
                   {"sw_13", Rect(0, 0, 61, 12), {0, 1, 2, 3}},
                   {"sw_14", Rect(0, 0, 61, 12), {0, 1}},
                   {"sw_16", Rect(0, 0, 61, 12), {0, 1, 2}},
                   {"sw_17", Rect(0, 0, 61, 12), {0, 1}},
                   {"sw_19", Rect(0, -7, 32, 55), {0, 1, 2, 3, 4, 5}},
                   {"sw_45", Rect(1, 1, 49, 17), {0, 1, 2}}};
    c._parts = {{"pb_95_0", Rect(0, 0, 15, 15)},      {"pb_103_0", Rect(0, 0, 36, 15)},   {"pb_106_0", Rect(0, 0, 17, 15)},
                {"lb_00_on_0", Rect(0, 0, 16, 16)},   {"kn_37_000", Rect(-25, -22, 24, 26)}, {"kn_39", Rect(-16, -14, 17, 19)},
                {"kn_08", Rect(-13, -13, 14, 14)},    {"fd_28", Rect(-15, -10, 73, 13)},  {"fd_29", Rect(-21, -14, 22, 128)},
                {"ff_04_0", Rect(-7, -6, 8, 12)},     {"ff_18_1", Rect(-8, -8, 9, 9)},    {"ff_29_0", Rect(-5, -5, 6, 6)},
                {"vr_08", Rect(0, -50, 5, 1)},        {"vr_02", Rect(-6, -118, 6, 1)},    {"sw_12_3", Rect(-23, -20, 25, 21)}};
    c._varying = {"ff_18", "sw_12"};
    // The 128 frames of kn_37_000 to kn_37_127 and five more pictures that have their pivot
    // inside.
    c._min_rotating = 128 + 5;
    // ff_18 is among the varying designs, so the comparison by name passes it over. The run from
    // ff_18_1 still demands that frames 1 to 4 agree; frame 0 may differ.
    c._series = {{"kn_37_000", 128}, {"pb_95_0", 3}, {"ff_04_0", 5}, {"ff_18_1", 4}, {"sw_10_0", 8}, {"sw_11_0", 10}};
    c._spin[0] = "sp_07_up_0";
    c._spin[1] = "sp_07_hnd_0";
    c._spin[2] = "sp_07_dwn_0";
    cases.push_back(c);
  }
  return cases;
}

// Built at the first call and kept until the program ends, so references and indices stay valid
// throughout. Being local to the function, it does not depend on the order in which static objects
// of different files are set up.
const std::vector<SkinCase>& cases() {
  static const std::vector<SkinCase> all = make_cases();
  return all;
}

// A file that cannot be opened gives an empty result and no error here, so a failure shows in the
// caller's comparison or in what reads the bytes.
skingen::Bytes read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return skingen::Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Header facts of one built file.
struct Info {
  // Type 0 is an opaque picture, 1 a picture with alpha and 2 a font, as the tests below use them.
  // Depth is 8 or 24 for pictures and 0 for fonts.
  int _type, _depth, _w, _h;
};

// The left and top edges belong to the rectangle, the right and bottom ones do not: Rect(0, 0, 9,
// 22) contains x = 8 but not x = 9.
bool inside(const Rect& r, int x, int y) { return x >= r._x1 && x < r._x2 && y >= r._y1 && y < r._y2; }
// Rectangles that merely touch do not overlap: one that ends at row 8 and one that starts at row 8
// have no pixel in common. A rectangle without width or height can still pass this test inside
// another, so callers that need real pixels check the size as well.
bool overlap(const Rect& a, const Rect& b) { return a._x1 < b._x2 && b._x1 < a._x2 && a._y1 < b._y2 && b._y1 < a._y2; }

// Fixture of the tests that need nothing but the table and the files. The parameter is an index
// into cases(), not a SkinCase, so the test's name comes from the label alone.
class Skin : public ::testing::TestWithParam<int> {
protected:
  const SkinCase& skin() const { return cases()[std::size_t(GetParam())]; }

  // Looks for the name from the top, so the first of two equal names would win; the folder test
  // makes sure names are unique. Gives -1 for an unknown name, which callers have to check before
  // they use it as an index.
  int index_of(const char* name) const {
    for (int i = 0; i < skin()._nbr_rows; ++i) {
      if (std::strcmp(skin()._rows[i]._name, name) == 0) {
        return i;
      }
    }
    return -1;
  }

  // Reads the file again on every call and takes the facts from its header. The bytes stay in
  // scope as long as the ApicFile is used, and the result holds plain numbers.
  Info info_of(const char* name) const {
    const skingen::Bytes b = read_file(std::string(skin()._dir) + "/" + name + ".apic");
    const direzi::ApicFile apic(b.data(), std::int64_t(b.size()), name);
    return {apic.get_type(), apic.get_depth(), apic.get_size()._x, apic.get_size()._y};
  }

  // Placement rectangle of a picture relative to its control's position.
  Rect placed(const char* name) const {
    const int k = index_of(name);
    // A function that returns a value cannot use googletest's ASSERT macros, so an unknown name is
    // recorded here and the function carries on.
    EXPECT_GE(k, 0) << name;
    // For an unknown name the index is -1; row 0 is used in its place to keep the access inside
    // the table. The test has failed already, so the wrong rectangle does no harm.
    const Row& r = skin()._rows[std::max(k, 0)];
    const Info i = info_of(name);
    // The hot spot is the origin. For pb_204_1, a picture of 11 by 23 pixels with the hot spot (0,
    // -24), this gives (0, 24)-(11, 47).
    return Rect(-r._x, -r._y, i._w - r._x, i._h - r._y);
  }
};

// The skin folder as the resources of a bundle, found by name with the one-file method.
class SkinBundle : public Skin {
protected:
  // Makes a bundle in a temporary folder and links the built skin into it as
  // Contents/Resources/apic2. mkdir creates one level at a time, so the parents come first. A
  // failed ASSERT here keeps googletest from running the test body.
  void SetUp() override {
    const std::string bundle = zolt::test::make_temp_dir("skin") + "/Synquell.component";
    ASSERT_EQ(::mkdir(bundle.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((bundle + "/Contents").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((bundle + "/Contents/Resources").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(skin()._dir, (bundle + "/Contents/Resources/apic2").c_str()), 0);
    // Both singletons keep their setting beyond this test, so each test of the fixture sets path
    // and method again for its own skin; the next test would otherwise see the previous bundle.
    sys::VarMac::use_instance().set_plugin_path(bundle);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  }
};

// Draws each picture anew from its recipe and compares it twice: as encoded bytes with the built
// file, and pixel by pixel with what the toolkit's factory makes of that file.
TEST_P(SkinBundle, EveryPictureReadsBackAsDrawnWithItsClassSizeAndHotSpot) {
  const skingen::Product* product = skingen::find_product(skin()._product, skin()._edition);
  ASSERT_NE(product, nullptr);
  std::vector<skingen::Job> jobs;
  std::string error;
  // Turns the product's recipes into one job for each table row. Fatal on failure, since the loop
  // below would otherwise run over an incomplete list.
  ASSERT_TRUE(skingen::resolve(*product, jobs, error)) << error;
  skingen::Renderer renderer(SKIN_FONT_DIR);
  ASSERT_EQ(int(jobs.size()), skin()._nbr_rows);
  for (const skingen::Job& j : jobs) {
    SCOPED_TRACE(j._row->_name);
    // The job carries the index of its row. That both name the same picture is checked at the end
    // of the loop by comparing the two names.
    const Row& row = skin()._rows[j._index];
    const skingen::Image img = renderer.render(*product, jobs, j);
    // The same bytes at every run.
    EXPECT_EQ(read_file(std::string(skin()._dir) + "/" + j._row->_name + ".apic"), skingen::encode(img));
    // The factory is given a name, not a path, and finds the file through the bundle set in SetUp.
    // The unique_ptr takes over the object it returns.
    const std::unique_ptr<direzi::PicDataInterface> data(direzi::PicDataFactory::get_instance().create(j._row->_name));
    ASSERT_NE(data, nullptr);
    // Fatal because the buffer below is sized from the drawn image; a picture of another size
    // would be copied into a buffer that does not fit it.
    ASSERT_EQ(data->get_size(), Coord2D(img._w, img._h));
    const bool bkg = is_background(j._row->_name);
    // Either depth is accepted, since the tool may store a picture with 8 or with 24 bits. What
    // matters is whether the class has alpha: a background must be opaque and any other picture
    // must not be.
    const bool opaque = dynamic_cast<direzi::PicData24*>(data.get()) != nullptr ||
                        dynamic_cast<direzi::PicData8*>(data.get()) != nullptr;
    const bool alpha = dynamic_cast<direzi::AlphaPicData24*>(data.get()) != nullptr ||
                       dynamic_cast<direzi::AlphaPicData8*>(data.get()) != nullptr;
    EXPECT_EQ(opaque, bkg);
    EXPECT_EQ(alpha, !bkg);
    std::vector<direzi::AlphaRGB> px(std::size_t(img._w) * std::size_t(img._h));
    data->copy(px.data());
    bool same = true;
    bool visible = false;
    for (std::size_t k = 0; k < px.size(); ++k) {
      const std::uint32_t v = img._argb[k];
      // A drawn word holds alpha, red, green and blue from the top byte down, so 0xFF102030 has
      // blue 0x30 and red 0x10. Alpha is not compared for backgrounds, whose classes have none to
      // give back.
      same = same && px[k]._b == (v & 255) && px[k]._g == ((v >> 8) & 255) && px[k]._r == ((v >> 16) & 255) &&
             (bkg || px[k]._a == (v >> 24));
      visible = visible || (v >> 24) != 0;
    }
    EXPECT_TRUE(same);
    // At least one pixel must have some alpha, otherwise a recipe that draws nothing would pass as
    // long as the file is equally blank. A picture without pixels is let through.
    EXPECT_TRUE(visible || px.empty()) << "nothing drawn in " << j._row->_name;
    direzi::Picture pic;
    pic.set_data(*data);
    pic.set_hot(Coord2D(row._x, row._y));
    EXPECT_EQ(pic.get_hot(), Coord2D(row._x, row._y));
    EXPECT_EQ(std::strcmp(j._row->_name, row._name), 0);
  }
}

// Checks the font files twice: through the toolkit's font class for the widths, and directly in
// the file's bytes for the ink of single glyphs.
TEST_P(SkinBundle, FontsHoldTwoHundredFiftySixGlyphsWithinTheirLineHeights) {
  for (const FontCase& f : skin()._fonts) {
    SCOPED_TRACE(f._name);
    const Info i = info_of(f._name);
    EXPECT_EQ(i._type, 2);
    EXPECT_EQ(i._depth, 0);
    EXPECT_LE(i._h - 1, f._max_line);
    const std::unique_ptr<direzi::FontInterface> font(direzi::FontFactory::get_instance().create(f._name));
    // The cast gives null both for a font of another class and for no font at all, so one check
    // covers the two.
    ASSERT_NE(dynamic_cast<direzi::UnicolorFont*>(font.get()), nullptr);
    const auto& glyphs = font->use_char_list();
    // Fatal because the lines below index the list up to 255.
    ASSERT_EQ(glyphs.size(), 256u);
    for (std::size_t k = 0; k < 256; ++k) {
      EXPECT_GE(glyphs[k]._width, 1) << k;
    }
    // Control codes are one-pixel blanks; letters, digits and Latin-1 letters are drawn wider.
    EXPECT_EQ(glyphs[10]._width, 1);
    EXPECT_EQ(glyphs[0x85]._width, 1);
    EXPECT_GT(glyphs['W']._width, glyphs['i']._width);
    EXPECT_GT(glyphs[0xC4]._width, 3); // A with diaeresis
    // Coverage: 'A' has ink, the blank below 32 has none, and nothing is drawn in the marker row.
    const skingen::Bytes b = read_file(std::string(skin()._dir) + "/" + f._name + ".apic");
    // Coverage starts 36 bytes into the file and has one byte for each pixel, in rows as long as
    // the whole picture is wide.
    const unsigned char* cov = b.data() + 36;
    // Sums the coverage of one glyph. The glyphs stand side by side in one picture, so a pixel is
    // found at y times the picture's width plus the glyph's start plus x. The last row is left out
    // because it holds the markers.
    auto ink = [&](std::size_t g) {
      int sum = 0;
      for (int y = 0; y < i._h - 1; ++y) {
        for (int x = 0; x < glyphs[g]._width; ++x) {
          sum += cov[std::size_t(y) * std::size_t(i._w) + std::size_t(glyphs[g]._x) + std::size_t(x)];
        }
      }
      return sum;
    };
    // A byte adds 255 at most, so a sum over 500 takes at least two pixels: enough to tell a drawn
    // letter from a blank.
    EXPECT_GT(ink('A'), 500);
    EXPECT_EQ(ink(3), 0);
  }
}

// Holds the table and the folder together: row numbers, distances and hot spots as the skin's
// window object expects them, and a set of files that equals the set of names.
TEST_P(Skin, NamesStandAtTheirRowsAndTheFolderHoldsExactlyThem) {
  ASSERT_EQ(skin()._nbr_rows, skin()._expected_rows);
  for (const auto& at : skin()._row_at) {
    EXPECT_EQ(index_of(at.first), at.second) << at.first;
  }
  for (const auto& b : skin()._before) {
    EXPECT_GE(index_of(b.first), 0) << b.first;
    // The first name is known to exist from the line before, so an unknown second name, with index
    // -1, fails here as well.
    EXPECT_LT(index_of(b.first), index_of(b.second)) << b.first;
  }
  for (const auto& [a, b, n] : skin()._run) {
    EXPECT_GE(index_of(a), 0) << a;
    // If the second name is unknown its index is -1, which the sum on the left cannot reach once
    // the first name has been found.
    EXPECT_EQ(index_of(a) + n, index_of(b)) << a;
  }
  std::set<std::string> expected;
  for (const FontCase& f : skin()._fonts) {
    expected.insert(f._name);
  }
  for (int i = 0; i < skin()._nbr_rows; ++i) {
    // insert reports whether the name was new, so a name used twice in the table, or a row with
    // the name of a font, is caught here.
    EXPECT_TRUE(expected.insert(std::string(skin()._rows[i]._name)).second) << skin()._rows[i]._name;
  }
  std::set<std::string> found;
  DIR* d = ::opendir(skin()._dir);
  ASSERT_NE(d, nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") {
      // Guards the two substr calls: size() is unsigned, and for a name shorter than 5 characters
      // the subtraction would wrap to a huge position.
      ASSERT_GT(n.size(), 5u);
      EXPECT_EQ(n.substr(n.size() - 5), ".apic") << n;
      found.insert(n.substr(0, n.size() - 5));
    }
  }
  ::closedir(d);
  // Equality works both ways: a row without a file fails, and so does a file left over from a
  // picture no longer in the table.
  EXPECT_EQ(found, expected);
  // The hot spots the editor's table fixes.
  for (const HotSpot& f : skin()._fixed) {
    const int k = index_of(f._n);
    ASSERT_GE(k, 0) << f._n;
    EXPECT_EQ(skin()._rows[k]._x, f._x) << f._n;
    EXPECT_EQ(skin()._rows[k]._y, f._y) << f._n;
  }
}

// Works on the file headers alone, in three passes: frames found by their names, frame runs named
// in the case, and the tiles of each window state.
TEST_P(Skin, SeriesAreUniformControlsAreAlphaAndBackgroundsTileTheWindow) {
  std::map<std::string, Info> first_of_series;
  for (int k = 0; k < skin()._nbr_rows; ++k) {
    const Row& r = skin()._rows[k];
    SCOPED_TRACE(r._name);
    const Info i = info_of(r._name);
    EXPECT_TRUE(i._depth == 24 || i._depth == 8) << i._depth;
    const std::string n = r._name;
    if (is_background(r._name)) {
      EXPECT_EQ(i._type, 0);
      // Backgrounds end here: they have no frames to compare, although a name like "bkg_55_0"
      // looks like one.
      continue;
    }
    EXPECT_EQ(i._type, 1);
    // Frames: a numbered last part after the design ("kn_54_3", "pl_07_2_1"). The scroll bar's
    // released and pressed arrows are separate pictures with their own places.
    const std::size_t u = n.rfind('_');
    // The name up to its last underscore: "kn_54_3" gives "kn_54" and "pl_07_2_1" gives "pl_07_2",
    // so each row of a two-level series is a series by itself.
    const std::string stem = n.substr(0, u);
    const bool varying = std::find(skin()._varying.begin(), skin()._varying.end(), stem) != skin()._varying.end();
    // The first underscore must differ from the last, so "kn_54" does not count as frame 54 of
    // "kn", and a name without underscores drops out too. The last condition asks for digits up to
    // the end, which leaves out "kn_54_h".
    if (n.find('_') != u && n.rfind("sb_", 0) != 0 && !varying &&
        n.find_first_not_of("0123456789", u + 1) == std::string::npos) {
      // emplace stores the facts for the first frame of a stem and returns the stored ones for
      // later frames, so all are compared with the first and the first harmlessly with itself.
      const auto ins = first_of_series.emplace(stem, i);
      EXPECT_EQ(ins.first->second._w, i._w);
      EXPECT_EQ(ins.first->second._h, i._h);
      EXPECT_EQ(ins.first->second._depth, i._depth);
    }
  }
  // The frame runs named by the table: one size, one type.
  for (const auto& [first, count] : skin()._series) {
    SCOPED_TRACE(first);
    const int k = index_of(first);
    ASSERT_GE(k, 0);
    // Fatal, since the loop below walks rows by index and a run longer than the rest of the table
    // would read past its end.
    ASSERT_LE(k + count, skin()._nbr_rows);
    const Info i0 = info_of(first);
    for (int f = 1; f < count; ++f) {
      // Goes by row, not by name, so it also follows runs whose numbers jump, such as pldist_037
      // to pldist_101.
      const Info i = info_of(skin()._rows[k + f]._name);
      EXPECT_EQ(i._w, i0._w) << skin()._rows[k + f]._name;
      EXPECT_EQ(i._h, i0._h) << skin()._rows[k + f]._name;
      EXPECT_EQ(i._type, i0._type) << skin()._rows[k + f]._name;
      // A knob's frames are blended with each other, which takes frames of one kind.
      EXPECT_EQ(i._depth, i0._depth) << skin()._rows[k + f]._name;
    }
  }
  // In every window state the backgrounds cover the window exactly once.
  for (const std::vector<Tile>& tiling : skin()._tilings) {
    std::vector<Rect> seen;
    // Tiles inside the window, no two overlapping, with areas that add up to the window's area:
    // together these mean that each pixel is covered exactly once, without a look at single
    // pixels.
    long area = 0;
    for (const Tile& t : tiling) {
      SCOPED_TRACE(t._name);
      const Info i = info_of(t._name);
      const Rect r(t._x, t._y, t._x + i._w, t._y + i._h);
      EXPECT_TRUE(r._x1 >= 0 && r._y1 >= 0 && r._x2 <= skin()._w && r._y2 <= skin()._h);
      for (const Rect& s : seen) {
        EXPECT_FALSE(overlap(r, s));
      }
      seen.push_back(r);
      area += long(i._w) * long(i._h);
    }
    EXPECT_EQ(area, long(skin()._w) * long(skin()._h));
  }
}

// A picture that is turned about its hot spot needs that point on itself. The test finds such
// pictures by their names and counts them, so that the minimum of the case can confirm they were
// found.
TEST_P(Skin, RotatingPicturesHaveTheirPivotInside) {
  int checked = 0;
  for (int k = 0; k < skin()._nbr_rows; ++k) {
    const Row& r = skin()._rows[k];
    const std::string n = r._name;
    // Knob caps: names that begin with "kn_" and end in a number, such as "kn_54_0" or "kn_05".
    // Frames like "kn_54_h", whose hot spot may lie outside, are left out; kn_37_h with y = -9 is
    // one.
    const bool cap = n.rfind("kn_", 0) == 0 && n.find_first_not_of("0123456789", n.rfind('_') + 1) == std::string::npos;
    const bool spot = n.size() > 4 && (n.compare(n.size() - 4, 4, "_spn") == 0 || n.compare(n.size() - 4, 4, "_sps") == 0);
    const bool needle = std::find_if(skin()._needles.begin(), skin()._needles.end(),
                                     [&](const char* s) { return n == s; }) != skin()._needles.end();
    if (!cap && !spot && !needle) {
      continue;
    }
    const Info i = info_of(r._name);
    // 0 is allowed and the width or height is not: kn_54_spn with the hot spot (0, 1) passes as
    // long as it has at least two rows.
    EXPECT_TRUE(r._x >= 0 && r._x < i._w && r._y >= 0 && r._y < i._h) << n;
    ++checked;
  }
  EXPECT_GE(checked, skin()._min_rotating);
}

// For each position, looks for one point that lies in the switch's box and in the position's
// picture but in none of the pictures before it. Without such a point no click could single out
// that position from the earlier ones.
TEST_P(Skin, EverySwitchPositionHasAPointOfItsOwnInsideTheBox) {
  for (const SwitchCase& s : skin()._switches) {
    std::vector<Rect> earlier;
    for (int pic : s._order) {
      const std::string name = std::string(s._stem) + "_" + std::to_string(pic);
      const Rect r = placed(name.c_str());
      bool reachable = false;
      // Both loops stop at the first suitable point. A picture without width or height never
      // enters them and so counts as unreachable.
      for (int y = r._y1; y < r._y2 && !reachable; ++y) {
        for (int x = r._x1; x < r._x2 && !reachable; ++x) {
          reachable = inside(s._box, x, y) &&
                      std::none_of(earlier.begin(), earlier.end(), [&](const Rect& e) { return inside(e, x, y); });
        }
      }
      EXPECT_TRUE(reachable) << name;
      // The whole picture is kept, not just its part in the box. That changes nothing, since
      // points outside the box are refused anyway.
      earlier.push_back(r);
    }
  }
}

TEST_P(Skin, ButtonHandleAndKeyPicturesCoverTheirHitAreas) {
  for (const PartCase& p : skin()._parts) {
    const Rect r = placed(p._name);
    // The size is asked for first because a rectangle without pixels could still pass the overlap
    // test inside the box.
    EXPECT_TRUE(r._x2 > r._x1 && r._y2 > r._y1 && overlap(r, p._box)) << p._name;
  }
  // Spin parts do not cover each other.
  const char* const* spin = skin()._spin;
  // Skins that name no spin pictures skip this. For the others the three pairs are tested
  // separately, so that a click or a redraw of one part does not touch another.
  if (spin[0] != nullptr) {
    EXPECT_FALSE(overlap(placed(spin[0]), placed(spin[1])));
    EXPECT_FALSE(overlap(placed(spin[1]), placed(spin[2])));
    EXPECT_FALSE(overlap(placed(spin[0]), placed(spin[2])));
  }
  for (const auto& p : skin()._placed) {
    // Compares all four edges and so fixes the hot spot and the size of the picture at once.
    EXPECT_EQ(placed(p.first.c_str()), p.second) << p.first;
  }
}

// The range is half open, so the parameters are the valid indices of cases(), and a case added
// there is tested without a change here. The function at the end makes the label the last part of
// the test's name.
INSTANTIATE_TEST_SUITE_P(Editors, Skin, ::testing::Range(0, int(cases().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return cases()[std::size_t(i.param)]._label; });
// A derived fixture is a test suite of its own to googletest and needs its own instantiation, even
// though the parameters are the same.
INSTANTIATE_TEST_SUITE_P(Editors, SkinBundle, ::testing::Range(0, int(cases().size())),
                         [](const ::testing::TestParamInfo<int>& i) { return cases()[std::size_t(i.param)]._label; });

// A push button's text stands inside the button's plate, clear of its bevel: at rest, no pixel
// of the text's light ink (the plate itself is no lighter than 0x8A) in the three columns at
// either end of the button's picture, in every product's skin.
TEST(SkinLayout, PushButtonTextsStayClearOfTheirPlatesEnds) {
  // The installer's pictures are tested here too, although it has no entry in cases(): this test
  // draws from the recipes and needs no built folder.
  const skingen::Product* products[] = {
      &skingen::synquell_edition_1(),   &skingen::synquell_edition_2(),   &skingen::grindace_edition_1(),
      &skingen::driftling_edition_1(),  &skingen::gaspwell_edition_1(),   &skingen::tapfellows_edition_1(),
      &skingen::tapfellows_edition_2(), &skingen::sanguel_edition_1(),    &skingen::sanguel_edition_2(),
      &skingen::clawmere_edition_1(),   &skingen::clawmere_edition_2(),   &skingen::fourbrine_edition_1(),
      &skingen::fourbrine_edition_2(),  &skingen::installer_edition_1()};
  skingen::Renderer renderer(SKIN_FONT_DIR);
  int buttons = 0;
  for (const skingen::Product* p : products) {
    std::vector<skingen::Job> jobs;
    std::string error;
    ASSERT_TRUE(skingen::resolve(*p, jobs, error)) << error;
    for (const skingen::Job& j : jobs) {
      // The condition below keeps push buttons with a text, in their even frames. A button more
      // than twice as high as wide is passed over: 11 by 33 is, since 33 is more than 22, while 18
      // by 18 is not.
      const skingen::Recipe& r = *j._recipe;
      // Upright texts along the width; a tall narrow button prints its text turned.
      if (r._look != skingen::Look::PUSH_BUTTON || r._text == nullptr || r._text[0] == 0 || j._frame % 2 != 0 ||
          r._h > r._w * 2) {
        continue;
      }
      ++buttons;
      const skingen::Image img = renderer.render(*p, jobs, j);
      int ink = 0;
      for (int y = 0; y < img._h; ++y) {
        // The three columns at each end. The indices stay inside the row as long as the picture is
        // at least three pixels wide.
        for (int x : {0, 1, 2, img._w - 3, img._w - 2, img._w - 1}) {
          const std::uint32_t v = img._argb[std::size_t(y) * std::size_t(img._w) + std::size_t(x)];
          // Adds 1 for a pixel that is more than half opaque and lighter than 0xA0 in red, green
          // and blue alike. The limit lies above the plate's lightest 0x8A, so the plate itself
          // does not count.
          ink += (v >> 24) > 128 && ((v >> 16) & 255) > 0xA0 && ((v >> 8) & 255) > 0xA0 && (v & 255) > 0xA0;
        }
      }
      EXPECT_EQ(ink, 0) << p->_name << " edition " << p->_edition << " " << j._row->_name << " \"" << r._text
                        << "\" reaches the plate's end";
    }
  }
  // Keeps the test from passing because the conditions above have filtered out nearly everything.
  EXPECT_GT(buttons, 20);
}

// The first edition's labels, drawn on its backgrounds from the position header.
// The standard edition's filter-type pills (voice filter and sub brightness) are labelled in the
// order of the filter-type parameter's values, "Low Pass", "High Pass", "Band Pass": a click on
// a pill sets the value its label names.
TEST(SkinLayout, StandardFilterTypePillsFollowTheParameterOrder) {
  const skingen::Product& p = skingen::synquell_edition_2();
  const skingen::Recipe* pills = nullptr;
  // Finds the recipe by the name of its first picture; the pointer stays valid because the
  // product's recipes are not copied.
  for (int i = 0; i < p._nbr_recipes; ++i) {
    if (std::string(p._recipes[i]._first) == "sw_33_0") pills = &p._recipes[i];
  }
  ASSERT_NE(pills, nullptr);
  ASSERT_NE(pills->_text, nullptr);
  // One recipe labels all frames, with the texts separated by bars, so the order in this string is
  // the order of the pills.
  EXPECT_STREQ(pills->_text, "LP|HP|BP");
}

// First edition: the morph box's plate stands two pixels clear of the HOLD button beside it;
// its pictures are placed from the left edge of the box, one pixel left of the button's end.
TEST(SkinLayout, TheMorphBoxStandsClearOfTheHoldButton) {
  const FbtSkinCtrl* hold = nullptr;
  const FbtSkinCtrl* morph = nullptr;
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    // Controls are found by the name of their design. If a design occurred more than once, the
    // last control with it would be taken.
    if (std::string(c._design) == "ff_66") hold = &c;
    if (std::string(c._design) == "pl_09") morph = &c;
  }
  ASSERT_NE(hold, nullptr);
  ASSERT_NE(morph, nullptr);
  // _r and _l are offsets from the control's position, so both values are window columns. hold_end
  // is the first column after the button.
  const int hold_end = hold->_x + hold->_r, plate_x = morph->_x + morph->_l;
  for (int k = 0; k <= 6; ++k) {
    const std::string name = "pl_09_0" + std::to_string(k);
    const skingen::Bytes b = read_file(std::string(SKIN_DIR) + "/" + name + ".apic");
    const direzi::ApicFile apic(b.data(), std::int64_t(b.size()), name.c_str());
    // Fatal because the loop reads four bytes for each pixel; a picture stored with a palette has
    // a different layout.
    ASSERT_EQ(apic.get_depth(), 24) << name;
    const int w = apic.get_size()._x, h = apic.get_size()._y;
    // Starts at the width, one past the last column, and falls to the leftmost column that has any
    // alpha.
    int first = w;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::uint32_t argb = 0;
        // Copied byte by byte because the data is a plain byte pointer, which need not be aligned
        // for 32-bit words.
        std::memcpy(&argb, apic.get_image_ptr() + 4 * (std::size_t(y) * std::size_t(w) + std::size_t(x)), 4);
        if ((argb >> 24) != 0) first = std::min(first, x);
      }
    }
    // If HOLD ends at column 100, not included, the plate may begin at 102: columns 100 and 101
    // stay free.
    EXPECT_GE(plate_x + first, hold_end + 2) << name << ": the plate from " << plate_x + first << ", HOLD to "
                                             << hold_end;
  }
}

// Measures each label as the generator would draw it and tests its rectangle against the window,
// its own control and the controls that can be on screen with it.
TEST(SkinLayout, LabelsSitNearTheirControlAndClearOfEveryControl) {
  // A label spans its drawn width (the skin's 8-pixel condensed bold face, one pixel of its
  // engraving's shadow) and 9 rows.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  // The 8 by 8 surface is there because a painter needs one; it serves to measure text and nothing
  // is drawn on it.
  skingen::Painter painter(cr, surface, 8, 8, skingen::Fonts::shared(SKIN_FONT_DIR), 1);
  auto box_of = [](const FbtSkinCtrl& c) { return Rect(c._x + c._l, c._y + c._t, c._x + c._r, c._y + c._b); };
  // Tells whether controls of two panes can be visible together. Global ones go with everything,
  // strip and selected ones with each other and with any pane but the browser, and other panes
  // with themselves alone. Labels may share a place with controls that are never shown beside
  // them.
  auto same_view = [](int a, int b) {
    auto strip = [](int p) { return p == FbtSkinPane_STRIP || p == FbtSkinPane_SELECTED; };
    auto global = [](int p) { return p == FbtSkinPane_GLOBAL || p == FbtSkinPane_GLOBAL_AT_TIMES; };
    if (global(a) || global(b)) return true;
    if (a == b || (strip(a) && strip(b))) return true;
    return (strip(a) && b != FbtSkinPane_BROWSER) || (strip(b) && a != FbtSkinPane_BROWSER);
  };
  int labels = 0;
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (c._label[0] == 0) {
      continue;
    }
    ++labels;
    // Rounded up and one more for the shadow: a drawn width of 23.2 gives 25 columns.
    const int w = int(std::ceil(painter.text_width(c._label, 8))) + 1;
    const Rect lab(c._label_x, c._label_y, c._label_x + w, c._label_y + 9);
    EXPECT_TRUE(lab._x1 >= 0 && lab._x2 <= FbtSkinPos::W_TOTAL && lab._y1 >= 0 && lab._y2 <= FbtSkinPos::H_TOTAL) << c._label;
    const Rect own = box_of(c);
    // The control's box widened by 40 pixels at the sides and 24 above and below; the label has to
    // reach into it somewhere.
    const Rect near(own._x1 - 40, own._y1 - 24, own._x2 + 40, own._y2 + 24);
    EXPECT_TRUE(overlap(lab, near)) << c._label << " is far from its control";
    // The control itself is not left out, so a label may not lie on its own control either.
    for (const FbtSkinCtrl& o : FBT_SKIN_CTRLS) {
      if (same_view(c._pane, o._pane)) {
        EXPECT_FALSE(overlap(lab, box_of(o))) << c._label << " covers " << o._design << " at " << o._x << "," << o._y;
      }
    }
  }
  EXPECT_GT(labels, 30);
  // Captions name a group of controls: in the window and clear of every control too.
  for (const FbtSkinCaption& t : FBT_SKIN_CAPTIONS) {
    // Captions are measured like labels. They belong to no single control, so there is no test of
    // nearness for them.
    const int w = int(std::ceil(painter.text_width(t._text, 8))) + 1;
    const Rect lab(t._x, t._y, t._x + w, t._y + 9);
    EXPECT_TRUE(lab._x1 >= 0 && lab._x2 <= FbtSkinPos::W_TOTAL && lab._y1 >= 0 && lab._y2 <= FbtSkinPos::H_TOTAL) << t._text;
    for (const FbtSkinCtrl& o : FBT_SKIN_CTRLS) {
      if (same_view(t._pane, o._pane)) {
        EXPECT_FALSE(overlap(lab, box_of(o))) << t._text << " covers " << o._design << " at " << o._x << "," << o._y;
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// The standard edition's labels, as the generator prints them: clear of the parameter editors'
// knobs (the seat's well and its ring of ticks) and of each other's
// text, one pixel at least between two labels so that two words never read as one.
TEST(SkinLayout, StandardLabelsStandClearOfTheEditorKnobsAndOfEachOther) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  skingen::Painter painter(cr, surface, 8, 8, skingen::Fonts::shared(SKIN_FONT_DIR), 1);
  // Same idea as in the first edition's test, with this edition's panes: global goes with
  // everything, and the edit pane with any pane except the browser.
  auto same_view = [](int a, int b) {
    auto global = [](int p) { return p == FbtSkinStdPane_GLOBAL; };
    auto edit = [](int p) { return p == FbtSkinStdPane_EDIT; };
    return a == b || global(a) || global(b) || (edit(a) && b != FbtSkinStdPane_BROWSER) ||
           (edit(b) && a != FbtSkinStdPane_BROWSER);
  };
  // A label's inked text: its drawn width and the 7 rows of the face's capitals.
  struct Box {
    double x1, y1, x2, y2;
  };
  // Gives false for a control the generator prints no label for, and leaves the box alone.
  // Otherwise the box comes from the same std_label_at the generator uses, so the test follows any
  // change of placement there.
  auto label_of = [&](const FbtSkinStdCtrl& c, Box& r) {
    skingen::StdLabelAt at{};
    if (!skingen::std_label_at(c, at)) return false;
    const double w = painter.text_width(c._label, 8);
    // The x of the label is its left end, its middle or its right end, depending on the alignment.
    // A text 20 wide at x = 100 starts at 100, 90 or 80.
    const double x = at.align == 0 ? at.x : at.align == 1 ? at.x - w / 2 : at.x - w;
    r = {x, at.y, x + w, at.y + 7};
    return true;
  };
  int labels = 0, knobs = 0;
  for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
    Box lab{};
    if (!label_of(c, lab)) continue;
    ++labels;
    for (const FbtSkinStdCtrl& o : FBT_SKIN_STD_CTRLS) {
      if (&o == &c || !same_view(c._pane, o._pane)) continue;
      if (std::strcmp(o._design, "kn_49") == 0) {
        ++knobs;
        // The knob's centre is the middle of a pixel, hence the half added to its position.
        const double cx = o._x + 0.5, cy = o._y + 0.5;
        // Distance from the centre to the nearest point of the label, 0 along an axis where the
        // centre lies within it. For a label from 10 to 30 and a centre at 40, dx is the largest
        // of -30, 0 and 10.
        const double dx = std::max({lab.x1 - cx, 0.0, cx - lab.x2}), dy = std::max({lab.y1 - cy, 0.0, cy - lab.y2});
        // First the round seat, as a disc of radius 11.5. The ticks reach further out but leave
        // room between them, so they are tested point by point below.
        bool clear = std::hypot(dx, dy) > 11.5;
        // The nine ticks, a quarter of the circle open at the bottom, with their shadow.
        for (int i = 0; i < 9 && clear; ++i) {
          // Angles run from 225 degrees for i = 0 over 90 degrees for i = 4 to -45 degrees for i =
          // 8. y is subtracted below because rows grow downwards while angles grow upwards.
          const double a = 2 * M_PI * (0.625 - 0.75 * i / 8);
          // Samples a tick every half pixel from radius 11 to 14; the limit of 14.01 keeps the
          // last sample in.
          for (double r = 11; r <= 14.01 && clear; r += 0.5) {
            const double px = cx + std::cos(a) * r, py = cy - std::sin(a) * r;
            // The margin is 1 at the right and bottom but 0.5 at the left and top.
            clear = px < lab.x1 - 0.5 || px > lab.x2 + 1 || py < lab.y1 - 0.5 || py > lab.y2 + 1;
          }
        }
        EXPECT_TRUE(clear) << "\"" << c._label << "\" (" << lab.x1 << ".." << lab.x2 << ", " << lab.y1
                           << ") touches the knob at " << o._x << "," << o._y;
      }
      Box other{};
      // Both controls are elements of one array, so comparing their addresses is well defined and
      // takes each pair of labels once.
      if (&o > &c && label_of(o, other)) {
        // Side by side there must be a full pixel between them: a label that ends at 30 allows the
        // next to begin at 31 but not at 30.5. One above the other they may touch.
        const bool apart = lab.x2 + 1 <= other.x1 || other.x2 + 1 <= lab.x1 || lab.y2 <= other.y1 || other.y2 <= lab.y1;
        EXPECT_TRUE(apart) << "\"" << c._label << "\" (" << lab.x1 << ".." << lab.x2 << ") runs into \"" << o._label << "\" (" << other.x1 << ".." << other.x2 << ")";
      }
    }
  }
  EXPECT_GT(labels, 40);
  // Counts pairs of a label and a knob visible together, not the knobs themselves, which is why
  // the number is so much higher than that of the labels.
  EXPECT_GT(knobs, 100);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Controls of one row of a section (the same height, in the same frame) have their labels on
// one baseline when the labels stand on the same side of them: above, below or beside.
TEST(SkinLayout, LabelsOfOneRowOfASectionShareOneBaseline) {
  enum Side { ABOVE, BELOW, BESIDE };
  // A label counts as above only if its 9 rows end at or before the control's top, and as below if
  // it starts at the bottom edge or lower. Anything in between, even a partial overlap in height,
  // is beside.
  auto side_of = [](const FbtSkinCtrl& c) {
    if (c._label_y + 9 <= c._y + c._t) return ABOVE;
    return c._label_y >= c._y + c._b ? BELOW : BESIDE;
  };
  // The first frame that contains the control's position; its box may reach out of the frame.
  // Controls of the selected pane are looked for in the frames of the strip too, because they have
  // their place there.
  auto frame_of = [](const FbtSkinCtrl& c) -> const FbtSkinFrame* {
    for (const FbtSkinFrame& f : FBT_SKIN_FRAMES) {
      const bool pane = f._pane == c._pane || (f._pane == FbtSkinPane_STRIP && c._pane == FbtSkinPane_SELECTED);
      if (pane && c._x >= f._l && c._x < f._r && c._y >= f._t && c._y < f._b) return &f;
    }
    return nullptr;
  };
  int rows = 0;
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (c._label[0] == 0 || frame_of(c) == nullptr) continue;
    for (const FbtSkinCtrl& o : FBT_SKIN_CTRLS) {
      // Pairs are taken once, by address. Frames are compared by pointer, which works because
      // frame_of returns elements of the one static array.
      if (&o <= &c || o._label[0] == 0 || o._y != c._y || frame_of(o) != frame_of(c) || side_of(o) != side_of(c)) continue;
      ++rows;
      EXPECT_EQ(o._label_y, c._label_y) << "\"" << c._label << "\" and \"" << o._label << "\" in \"" << frame_of(c)->_title
                                        << "\"";
    }
  }
  EXPECT_GT(rows, 5);
}

// The same in the standard edition, where the generator places each label from its control's
// hit box. A row of a panel (or of the controls outside every panel of a pane) is its controls
// at one height, and also the controls whose labels on the same side would read as one line of
// text: their lines of 9 pixels overlap.
TEST(SkinLayout, StandardLabelsOfOneRowOfAPanelShareOneBaseline) {
  // Here null is a valid answer: two controls of one pane outside every panel both give null and
  // so count as one group. That is why the loop below also asks for equal panes.
  auto panel_of = [](const FbtSkinStdCtrl& c) -> const FbtSkinStdPanel* {
    for (const FbtSkinStdPanel& f : FBT_SKIN_STD_PANELS) {
      if (f._pane == c._pane && c._x >= f._l && c._x < f._r && c._y >= f._t && c._y < f._b) return &f;
    }
    return nullptr;
  };
  int rows = 0;
  for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
    skingen::StdLabelAt at_c{};
    // Filled by the generator's own placement; false means the control has no label and takes no
    // part.
    if (!skingen::std_label_at(c, at_c)) continue;
    for (const FbtSkinStdCtrl& o : FBT_SKIN_STD_CTRLS) {
      skingen::StdLabelAt at_o{};
      // Controls at different heights still belong to one row if their labels are less than 9
      // pixels apart. Labels at y = 100 and 108 would therefore have to agree, while 100 and 109
      // are two lines.
      if (&o <= &c || !skingen::std_label_at(o, at_o) || o._pane != c._pane || o._label_at != c._label_at ||
          panel_of(o) != panel_of(c) || (o._y != c._y && std::fabs(at_o.y - at_c.y) >= 9)) {
        continue;
      }
      ++rows;
      EXPECT_EQ(at_o.y, at_c.y) << "\"" << c._label << "\" at " << c._x << "," << c._y << " and \"" << o._label
                                << "\" at " << o._x << "," << o._y;
    }
  }
  EXPECT_GT(rows, 5);
}

// Every text box whose text colour the editor fixes reads on the picture under it: inside its
// box (its well's edge of 2 pixels left out), every pixel gives the text a contrast of 4.5:1.
TEST(SkinLayout, TextBoxesOfFixedColourSitOnWellsOfEnoughContrast) {
  auto pixels = [](const std::string& name, int& w, int& h) {
    return skintest::apic_pixels(std::string(SKIN_DIR) + "/" + name + ".apic", w, h);
  };
  int checked = 0;
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    // A negative value marks a control without a fixed text colour.
    if (c._text_rgb < 0) continue;
    SCOPED_TRACE(std::string(c._design) + " at " + std::to_string(c._x) + "," + std::to_string(c._y));
    // The picture under the text, and the box's place on it.
    std::vector<std::pair<std::string, Coord2D>> under;
    if (std::strcmp(c._design, "tb_03_p") == 0) {
      // This box has a picture of its own, so the text is judged against that and not against the
      // background.
      under.emplace_back("tb_03_p", Coord2D(c._x, c._y));
    } else if (c._y < FbtSkinPos::BS_H_TOP) {
      under.emplace_back("bkg_53", Coord2D(0, 0));
    } else if (c._x < FbtSkinPos::BS_W_BTM_LEFT) {
      under.emplace_back("bkg_54", Coord2D(0, FbtSkinPos::BS_H_TOP));
    } else {
      // A strip or selected control stays visible over both the OSC and the EFFECT pane, so its
      // text is tested on both pictures. The value of the pane is the number in the picture's
      // name.
      for (int pane : {FbtSkinPane_BROWSER, FbtSkinPane_OSC, FbtSkinPane_EFFECT}) {
        const bool strip = c._pane == FbtSkinPane_STRIP || c._pane == FbtSkinPane_SELECTED;
        if (c._pane == pane || (strip && pane != FbtSkinPane_BROWSER)) {
          under.emplace_back("bkg_55_" + std::to_string(pane), Coord2D(FbtSkinPos::BS_W_BTM_LEFT, FbtSkinPos::BS_H_TOP));
        }
      }
    }
    // A control at the lower right whose pane fits none of the three would leave the list empty
    // and pass without a test; this makes it fail instead.
    ASSERT_FALSE(under.empty());
    for (const auto& [name, origin] : under) {
      int w = 0, h = 0;
      const std::vector<std::uint32_t> px = pixels(name, w, h);
      ASSERT_FALSE(px.empty()) << name;
      const bool own = name == "tb_03_p";
      // The fatness box draws its picture from its position; others are cut from the tile.
      const int x1 = own ? 2 : c._x + c._l - origin._x + 2, y1 = own ? 2 : c._y + c._t - origin._y + 2;
      const int x2 = own ? w - 2 : c._x + c._r - origin._x - 2, y2 = own ? h - 2 : c._y + c._b - origin._y - 2;
      // 21 to 1, black on white, is the highest contrast there is, so any pixel can only lower it.
      double worst = 21;
      for (int y = std::max(y1, 0); y < std::min(y2, h); ++y) {
        for (int x = std::max(x1, 0); x < std::min(x2, w); ++x) {
          // The mask drops the alpha byte, which contrast is not meant to see.
          worst = std::min(worst, skingen::contrast(px[std::size_t(y) * std::size_t(w) + std::size_t(x)] & 0xFFFFFF,
                                           std::uint32_t(c._text_rgb)));
        }
      }
      EXPECT_GE(worst, 4.5) << name;
    }
    ++checked;
  }
  EXPECT_GE(checked, 20);
}

}  // namespace

// Fourbrine's second edition: the group grid of its geometry header, and the dark text of its
// panes' boxes on the light backgrounds under them.
TEST(Fourbrine2Skin, GroupGridFillsTheWindowAndDarkTextsReadOnTheirGround) {
  namespace F = fourbrine_2_skin;
  // Groups that stand side by side have to add up to the window's width, and those below each
  // other to its height, so one changed constant shows at once.
  EXPECT_EQ(F::CG_W_TEMPO + F::CG_W_EXPERT + F::CG_W_PRESETS, F::W_TOTAL);
  EXPECT_EQ(F::CG_W_EDIT + F::CG_W_LFO + F::CG_W_PARAM_EF + F::CG_W_PARAM_ADSR, F::W_TOTAL);
  EXPECT_EQ(F::CG_W_BAND_OFFSET + 4 * F::CG_W_BAND - F::CG_W_GLOBAL_OFFSET + F::CG_W_GLOBAL, F::W_TOTAL);
  EXPECT_EQ(F::CG_H_TEMPO + F::CG_H_EDIT + F::CG_H_BAND, F::H_TOTAL);
  EXPECT_EQ(F::BS_W_TL + F::BS_W_TR, F::W_TOTAL);
  EXPECT_EQ(F::BS_H_TL + F::BS_H_MAIN, F::H_TOTAL);
  // The bands stand 157 pixels apart, and the global group at 636 follows the last one by the same
  // step.
  const int band_x[4] = {8, 165, 322, 479};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(F::band(b).x, band_x[b]);
    EXPECT_EQ(F::band(b).y, 221);
  }
  EXPECT_EQ(F::GLOBAL.x, 636);
  EXPECT_EQ(F::EXPERT.x, 104);
  EXPECT_EQ(F::PRESETS.x, 516);

  // The band input labels, the filter label and the block value and unit boxes are written in
  // 0x191610: every pixel of their ground keeps a contrast of 4.5 with it.
  struct Box {
    const char* tile;
    // Window row where the tile begins. There is no such value for x because both tiles used here
    // start at the window's left edge.
    int tile_y;
    F::Area group;
    F::Area box;
  };
  std::vector<Box> boxes;
  for (int b = 0; b < 4; ++b) {
    // The boxes are relative to their group, so the same two boxes are tested on each of the four
    // bands, at a different place of the tile every time.
    boxes.push_back({"bkg_31", F::BS_H_TL, F::band(b), F::BAND_INPUT_TB});
    boxes.push_back({"bkg_31", F::BS_H_TL, F::band(b), F::BAND_FATNESS_TB});
  }
  boxes.push_back({"bkg_29_0", 0, F::EXPERT, F::BLOCK_VAL_TB});
  boxes.push_back({"bkg_29_0", 0, F::EXPERT, F::BLOCK_UNIT_TB});
  for (const Box& b : boxes) {
    SCOPED_TRACE(std::string(b.tile) + " at " + std::to_string(b.group.x + b.box.x));
    int w = 0, h = 0;
    const std::vector<std::uint32_t> px = skintest::apic_pixels(std::string(SKIN_FOURBRINE_2_DIR) + "/" + b.tile + ".apic", w, h);
    ASSERT_FALSE(px.empty());
    double worst = 21;
    // Adds group and box to get window rows and takes off the tile's own start. The columns need
    // no such step.
    for (int y = b.group.y + b.box.y - b.tile_y; y < b.group.y + b.box.y + b.box.h - b.tile_y; ++y) {
      for (int x = b.group.x + b.box.x; x < b.group.x + b.box.x + b.box.w; ++x) {
        // The box has to lie on the tile completely. Here a point outside is an error and not cut
        // off, since a shifted group should not shrink what is tested.
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        worst = std::min(worst, skingen::contrast(px[std::size_t(y) * std::size_t(w) + std::size_t(x)] & 0xFFFFFF, 0x191610u));
      }
    }
    EXPECT_GE(worst, 4.5);
  }
}

namespace {

// A built picture of a skin folder; fatal to the test when it cannot be read.
std::vector<std::uint32_t> skin_pixels(const char* dir, const char* name, int& w, int& h) {
  std::vector<std::uint32_t> px = skintest::apic_pixels(std::string(dir) + "/" + name + ".apic", w, h);
  EXPECT_FALSE(px.empty()) << name;
  return px;
}

// The plain mean of red, green and blue, rounded down, without weights for the eye: 0x804020 gives
// (128 + 64 + 32) / 3 = 74.
int luminance(std::uint32_t c) { return int(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3; }

}  // namespace

// Clawmere's second edition: the needle faces' figures stay on the cream, inside the face's dark
// frame (the red "+10" ran into it and lost its "0"); the master panel's names keep clear of the
// window's left edge ("OVERSAMPLE" began on its first column).
TEST(Clawmere2Skin, FiguresAndNamesStayClearOfTheEdges) {
  for (const char* face : {"vn_01_p", "vn_02_p", "vn_03_p", "vn_04_p"}) {
    SCOPED_TRACE(face);
    int w = 0, h = 0;
    const std::vector<std::uint32_t> px = skin_pixels(SKIN_CLAWMERE_2_DIR, face, w, h);
    int red_on_frame = 0;
    // The upper half of the face, where the figures are looked for; for an odd height the middle
    // row is left out.
    for (int y = 0; y < h / 2; ++y) {
      for (const int x : {0, 1, 2, w - 3, w - 2, w - 1}) {
        const std::uint32_t c = px[std::size_t(y * w + x)];
        // Red means more than half opaque, red above 0x80 and green below 0x60. Cream has a high
        // green value and the dark frame a low red one, so neither is counted.
        red_on_frame += (c >> 24) > 0x80 && ((c >> 16) & 0xFF) > 0x80 && ((c >> 8) & 0xFF) < 0x60;
      }
    }
    EXPECT_EQ(red_on_frame, 0);
  }
  int w = 0, h = 0;
  const std::vector<std::uint32_t> px = skin_pixels(SKIN_CLAWMERE_2_DIR, "bkg_24_master", w, h);
  int lit = 0;
  for (int y = 0; y < h; ++y) {
    // Anything brighter than a mean of 70 counts as part of a label, so the panel's own ground has
    // to stay at 70 or below in these columns.
    for (int x = 0; x < 3; ++x) lit += luminance(px[std::size_t(y * w + x)]) > 70;
  }
  EXPECT_EQ(lit, 0) << "label pixels in the three leftmost columns";
}

// Sanguel: the first edition's parameter value well lies on its panel's plate (no pixel of its
// dark green in the gap outside the plate's rim, 3 pixels in from the group's edges); the second
// edition's SETUP button ends before the PARAMETER group's plate begins.
TEST(SanguelSkin, TheValueWellAndTheSetupButtonStayOnTheirPanels) {
  namespace S1 = sanguel_skin;
  int w = 0, h = 0;
  const std::vector<std::uint32_t> px = skin_pixels(SKIN_SANGUEL_DIR, "bkg_26", w, h);
  // Fatal, as the loops below index the picture by the group's edges.
  ASSERT_GE(w, S1::CG_EDIT.x + S1::CG_EDIT.w);
  ASSERT_GE(h, S1::CG_EDIT.y + S1::CG_EDIT.h);
  // Green has to lead both red and blue by more than 4: (40, 50, 40) counts, (40, 44, 40) does
  // not, which leaves out greys with a slight tint.
  const auto well_green = [](std::uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > r + 4 && g > b + 4;
  };
  int outside = 0;
  // Starts two rows above the value's text box, so the well's own edge is included, and goes down
  // to the group's end.
  for (int y = S1::CG_EDIT.y + S1::EDIT_VAL_TB.y - 2; y < S1::CG_EDIT.y + S1::CG_EDIT.h; ++y) {
    for (int x = S1::CG_EDIT.x; x < S1::CG_EDIT.x + S1::CG_EDIT.w; ++x) {
      // The gap is the three columns at the group's left and the three rows at its bottom, the
      // sides this test watches.
      const bool gap = x < S1::CG_EDIT.x + 3 || y >= S1::CG_EDIT.y + S1::CG_EDIT.h - 3;
      outside += gap && well_green(px[std::size_t(y * w + x)]);
    }
  }
  EXPECT_EQ(outside, 0);
  namespace S2 = sanguel_2_skin;
  // SETUP lies relative to its group, so the group's x is added first. The picture may end up to 2
  // pixels past the edit group's left edge.
  EXPECT_LE(S2::CG_INFO.x + S2::SETUP.x + S2::SETUP_PIC_W, S2::CG_EDIT.x + 2);
}

namespace {

// A picture of w x h words with n different colours (opaque, or with alpha 0 and 255 taking
// turns by pixel; transparent pixels keep colours of their own), and one pixel of alpha `odd`
// when it is not 0.
std::vector<std::uint32_t> picture_words(int type, int w, int h, int n, std::uint32_t odd) {
  std::vector<std::uint32_t> argb(std::size_t(w) * std::size_t(h));
  for (std::size_t i = 0; i < argb.size(); ++i) {
    // Colours repeat in order, so a picture holds n different ones as soon as it has n pixels; the
    // test's 23 by 17 gives 391.
    const std::uint32_t c = std::uint32_t(i % std::size_t(n));
    // The factor is odd, so different numbers below 2^24 always give different colours after the
    // mask. The count of colours is therefore exactly n, which the limit between 256 and 257
    // depends on.
    const std::uint32_t rgb = (c * 0x9E3779u) & 0xFFFFFFu;
    // Type 0 is opaque throughout. Otherwise alpha changes every three pixels: 0 to 2 are opaque,
    // 3 to 5 transparent and so on.
    const std::uint32_t a = type == 0 || (i / 3) % 2 == 0 ? 255u : 0u;
    argb[i] = (a << 24) | rgb;
  }
  if (odd != 0) {
    // Replaces the pixel in the middle, so a single pixel of another alpha decides about the form
    // of the whole picture.
    argb[argb.size() / 2] = (odd << 24) | 0x80C040u;
  }
  return argb;
}

// Goes through the factory, which picks the class by the file's header, and hands its object to
// the caller. The ApicFile ends with this function while the picture is still drawn from
// afterwards.
std::unique_ptr<direzi::PicDataInterface> picture_of(const skingen::Bytes& b) {
  const direzi::ApicFile apic(b.data(), std::int64_t(b.size()), "case");
  return std::unique_ptr<direzi::PicDataInterface>(direzi::PicDataFactory::get_instance().create_from(apic, "case"));
}

// Every way the toolkit draws a picture, one after another into one buffer over a ground of
// many colours, and the picture's own copy.
std::vector<direzi::AlphaRGB> drawn(const direzi::PicDataInterface& pic) {
  // Large enough for the test's pictures of 23 by 17 at the whole-pixel positions below: the one
  // furthest out, at (15, 11), ends at (38, 28).
  const direzi::Coord2D size(40, 30);
  zolt_test::PixelBuffer buf(size);
  for (int y = 0; y < size._y; ++y) {
    for (int x = 0; x < size._x; ++x) {
      // Red and green follow x and y and stay below 256, at most 39 * 6 = 234 and 29 * 8 = 232, so
      // the ground differs from pixel to pixel and a shift would show.
      buf.at(x, y) = zolt_test::argb(0xFF000000u | std::uint32_t(x * 6) << 16 | std::uint32_t(y * 8) << 8 | 0x55u);
    }
  }
  const Coord2D& p = pic.get_size();
  const Rect all(0, 0, p._x, p._y);
  // Nothing is cleared between the calls. Each draws over the result of the ones before, and one
  // comparison at the end covers them together.
  pic.blit(Rect(1, 2, 1 + p._x, 2 + p._y), buf, all);
  pic.multiply(Rect(9, 5, 9 + p._x, 5 + p._y), buf, all);
  pic.add(Rect(15, 11, 15 + p._x, 11 + p._y), buf, all);
  // Fractional positions make the drawing mix neighbouring pixels, where a transparent pixel's
  // hidden colour or a rounding in the palette form could make a difference.
  pic.blit_subpix(-3.37f, -1.62f, p, buf, all);
  pic.add_subpix(-17.5f, -4.25f, p, buf, all);
  pic.multiply_subpix(-20.75f, -12.5f, p, buf, all);
  pic.do_blit_subpix_alpha(-6.3f, -9.8f, p, buf, all, 0.6f);
  pic.blit_rotate(20.0f, 15.0f, p, 0.7f, buf, all);
  pic.blit_rotate_alpha(12.0f, 18.0f, p, -1.1f, buf, all, 0.45f);
  std::vector<direzi::AlphaRGB> out = buf._pix_arr;
  std::vector<direzi::AlphaRGB> own(std::size_t(p._x) * std::size_t(p._y));
  pic.copy(own.data());
  // The picture's own pixels are added behind the buffer, so differences in alpha or in hidden
  // colours are found even if no drawing call shows them.
  out.insert(out.end(), own.begin(), own.end());
  return out;
}

// Exact in all four channels, alpha included. The sizes are compared first, which also keeps the
// loop inside both lists.
bool same_pixels(const std::vector<direzi::AlphaRGB>& a, const std::vector<direzi::AlphaRGB>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i]._b != b[i]._b || a[i]._g != b[i]._g || a[i]._r != b[i]._r || a[i]._a != b[i]._a) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The skin tool writes each picture in the smallest form the reader takes that draws it as the
// 24-bit form would.
TEST(ApicWriter, ThePaletteFormIsWrittenWhereItDrawsAsTheWordsDo) {
  // One picture to write and the depth expected for it: 8 for the palette form, 24 for plain
  // words.
  struct Case {
    const char* what;
    int type;
    int colours;
    // 0 means no odd pixel; other values are the alpha of the one pixel that differs.
    std::uint32_t odd_alpha;
    int depth;
  };
  // The cases stand on both sides of the limit of 256 entries. With alpha, 128 colours that may
  // each be opaque or transparent make at most 256 words and still fit. A single pixel with alpha
  // 128 or 1 needs the 24-bit form, however few colours there are.
  const Case cases[] = {
      {"opaque, 200 colours", 0, 200, 0, 8},
      {"opaque, 256 colours", 0, 256, 0, 8},
      {"opaque, 257 colours", 0, 257, 0, 24},
      {"alpha 0 and 255, 128 colours and a transparent pixel of each", 1, 128, 0, 8},
      {"alpha 0 and 255, 257 words", 1, 257, 0, 24},
      {"one pixel of alpha 128", 1, 20, 128, 24},
      {"one pixel of alpha 1", 1, 20, 1, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = 23;
    const int h = 17;
    const std::vector<std::uint32_t> argb = picture_words(c.type, w, h, c.colours, c.odd_alpha);
    const skingen::Bytes wide = skingen::make_apic(c.type, 24, w, h, argb);
    const skingen::Bytes small = skingen::make_apic_smallest(c.type, w, h, argb);
    // Words 2 and 3 of the file hold its type and depth; the type has to survive whichever form is
    // chosen.
    EXPECT_EQ(skingen::get_apic_word(small, 2), c.type);
    EXPECT_EQ(skingen::get_apic_word(small, 3), c.depth);
    if (c.depth == 8) {
      EXPECT_LT(small.size(), wide.size() / 2 + 36 + 4 * 256);
    } else {
      // Where the palette is not used, the result must equal the 24-bit file byte for byte, not
      // just look the same.
      EXPECT_EQ(small, wide);
    }
    // The temporary pictures live until the end of the whole statement, so both are still there
    // while they are drawn. This is the actual condition for the palette form: it has to look the
    // same under every call in drawn().
    EXPECT_TRUE(same_pixels(drawn(*picture_of(small)), drawn(*picture_of(wide))));
  }
}
