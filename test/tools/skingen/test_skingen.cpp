// The built Synquell skin, read back through the toolkit's own readers.

#include "skingen/core/Skin.h"
#include "direzi/AlphaPicData24.h"
#include "direzi/AlphaRGB.h"
#include "direzi/ApicFile.h"
#include "direzi/FontFactory.h"
#include "direzi/FontInterface.h"
#include "direzi/PicData24.h"
#include "direzi/PicDataFactory.h"
#include "direzi/Picture.h"
#include "direzi/UnicolorFont.h"
#include "support/TempHome.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "synquell/FbtSkinPos.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Rect;

struct Row {
  const char* _name;
  int _x, _y;
};

const Row ROWS[] = {
#define ZW_PIC(name, x, y) {name, x, y},
#include "synquell/FbtSkinPics.h"
#undef ZW_PIC
};
constexpr int NBR_ROWS = int(sizeof ROWS / sizeof ROWS[0]);

int index_of(const char* name) {
  for (int i = 0; i < NBR_ROWS; ++i) {
    if (std::strcmp(ROWS[i]._name, name) == 0) {
      return i;
    }
  }
  return -1;
}

skingen::Bytes read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return skingen::Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Header facts of one built file.
struct Info {
  int _type, _depth, _w, _h;
};

Info info_of(const char* name) {
  const skingen::Bytes b = read_file(std::string(SKIN_DIR) + "/" + name + ".apic");
  const direzi::ApicFile apic(b.data(), std::int64_t(b.size()), name);
  return {apic.get_type(), apic.get_depth(), apic.get_size()._x, apic.get_size()._y};
}

// Placement rectangle of a picture relative to its control's position.
Rect placed(const char* name) {
  const Row& r = ROWS[index_of(name)];
  const Info i = info_of(name);
  return Rect(-r._x, -r._y, i._w - r._x, i._h - r._y);
}

bool inside(const Rect& r, int x, int y) { return x >= r._x1 && x < r._x2 && y >= r._y1 && y < r._y2; }
bool overlap(const Rect& a, const Rect& b) { return a._x1 < b._x2 && b._x1 < a._x2 && a._y1 < b._y2 && b._y1 < a._y2; }

// The skin folder as the resources of a bundle, found by name with the one-file method.
class SkinBundle : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    const std::string bundle = zolt::test::make_temp_dir("skin") + "/Synquell.component";
    ASSERT_EQ(::mkdir(bundle.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((bundle + "/Contents").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((bundle + "/Contents/Resources").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(SKIN_DIR, (bundle + "/Contents/Resources/apic2").c_str()), 0);
    sys::VarMac::use_instance().set_plugin_path(bundle);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  }
};

TEST_F(SkinBundle, EveryPictureReadsBackAsDrawnWithItsClassSizeAndHotSpot) {
  const skingen::Product* product = skingen::find_product("synquell", 1);
  ASSERT_NE(product, nullptr);
  std::vector<skingen::Job> jobs;
  std::string error;
  ASSERT_TRUE(skingen::resolve(*product, jobs, error)) << error;
  skingen::Renderer renderer(SKIN_FONT_DIR);
  ASSERT_EQ(int(jobs.size()), NBR_ROWS);
  for (const skingen::Job& j : jobs) {
    SCOPED_TRACE(j._row->_name);
    const skingen::Image img = renderer.render(*product, jobs, j);
    // The same bytes at every run.
    EXPECT_EQ(read_file(std::string(SKIN_DIR) + "/" + j._row->_name + ".apic"), skingen::encode(img));
    const std::unique_ptr<direzi::PicDataInterface> data(direzi::PicDataFactory::get_instance().create(j._row->_name));
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->get_size(), Coord2D(img._w, img._h));
    const bool bkg = std::strncmp(j._row->_name, "bkg_", 4) == 0;
    EXPECT_EQ(dynamic_cast<direzi::PicData24*>(data.get()) != nullptr, bkg);
    EXPECT_EQ(dynamic_cast<direzi::AlphaPicData24*>(data.get()) != nullptr, !bkg);
    std::vector<direzi::AlphaRGB> px(std::size_t(img._w) * std::size_t(img._h));
    data->copy(px.data());
    bool same = true;
    bool visible = false;
    for (std::size_t k = 0; k < px.size(); ++k) {
      const std::uint32_t v = img._argb[k];
      same = same && px[k]._b == (v & 255) && px[k]._g == ((v >> 8) & 255) && px[k]._r == ((v >> 16) & 255) &&
             (bkg || px[k]._a == (v >> 24));
      visible = visible || (v >> 24) != 0;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(visible || px.empty()) << "nothing drawn";
    direzi::Picture pic;
    pic.set_data(*data);
    pic.set_hot(Coord2D(ROWS[j._index]._x, ROWS[j._index]._y));
    EXPECT_EQ(pic.get_hot(), Coord2D(ROWS[j._index]._x, ROWS[j._index]._y));
    EXPECT_EQ(std::strcmp(j._row->_name, ROWS[j._index]._name), 0);
  }
}

TEST_F(SkinBundle, FontsHoldTwoHundredFiftySixGlyphsWithinTheirLineHeights) {
  const struct { const char* _name; int _max_line; } fonts[] = {{"font_05", 12}, {"font_08", 10}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f._name);
    const Info i = info_of(f._name);
    EXPECT_EQ(i._type, 2);
    EXPECT_EQ(i._depth, 0);
    EXPECT_LE(i._h - 1, f._max_line);
    const std::unique_ptr<direzi::FontInterface> font(direzi::FontFactory::get_instance().create(f._name));
    ASSERT_NE(dynamic_cast<direzi::UnicolorFont*>(font.get()), nullptr);
    const auto& glyphs = font->use_char_list();
    ASSERT_EQ(glyphs.size(), 256u);
    for (std::size_t k = 0; k < 256; ++k) {
      EXPECT_GE(glyphs[k]._width, 1) << k;
    }
    // Control codes are one-pixel blanks; letters, digits and Latin-1 letters are drawn wider.
    EXPECT_EQ(glyphs[10]._width, 1);
    EXPECT_EQ(glyphs[0x85]._width, 1);
    EXPECT_GT(glyphs['W']._width, glyphs['i']._width);
    EXPECT_GT(glyphs[0xC4]._width, 3); // A with diaeresis
    // Coverage: 'A' has ink, the blank below 32 has none.
    const skingen::Bytes b = read_file(std::string(SKIN_DIR) + "/" + f._name + ".apic");
    const unsigned char* cov = b.data() + 36;
    auto ink = [&](std::size_t g) {
      int sum = 0;
      for (int y = 0; y < i._h - 1; ++y) {
        for (int x = 0; x < glyphs[g]._width; ++x) {
          sum += cov[std::size_t(y) * std::size_t(i._w) + std::size_t(glyphs[g]._x) + std::size_t(x)];
        }
      }
      return sum;
    };
    EXPECT_GT(ink('A'), 500);
    EXPECT_EQ(ink(3), 0);
  }
}

TEST(SkinTable, NamesStandAtTheirRowsAndTheFolderHoldsExactlyThem) {
  ASSERT_EQ(NBR_ROWS, 505);
  EXPECT_EQ(index_of("fd_37"), 0);
  EXPECT_EQ(index_of("bkg_55_2"), 504);
  EXPECT_EQ(index_of("kn_54_0") + 7, index_of("kn_54_7"));
  EXPECT_LT(index_of("pl_10_0"), index_of("pl_07_0_0"));
  EXPECT_GE(index_of("pb_199_2"), 0);
  EXPECT_GE(index_of("sw_49_p"), 0);
  std::set<std::string> expected{"font_05", "font_08"};
  for (const Row& r : ROWS) {
    EXPECT_TRUE(expected.insert(std::string(r._name)).second) << r._name;
  }
  std::set<std::string> found;
  DIR* d = ::opendir(SKIN_DIR);
  ASSERT_NE(d, nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") {
      ASSERT_GT(n.size(), 5u);
      EXPECT_EQ(n.substr(n.size() - 5), ".apic") << n;
      found.insert(n.substr(0, n.size() - 5));
    }
  }
  ::closedir(d);
  EXPECT_EQ(found, expected);
  // The hot spots the editor's table fixes.
  const struct { const char* _n; int _x, _y; } fixed[] = {
      {"fd_37", 8, 4},        {"kn_54_0", 19, 20},    {"kn_54_2", 20, 19},   {"kn_54_h", 26, 26},
      {"kn_54_a", 4, 9},      {"kn_54_spn", 0, 1},    {"kn_58_05", 35, 34},  {"kn_59_13", 15, 15},
      {"kn_59_01", 17, 17},   {"pb_204_1", 0, -24},   {"pb_244_0", 0, -24},  {"pl_07_3_2", 0, -166},
      {"sw_48_9", -190, -1},  {"sb_02_dwn_1", -6, -339}, {"vn_09_o", 43, 63}, {"tl_01_1", 5, 5},
      {"os_09", 0, 0},        {"bkg_55_1", 0, 0}};
  for (const auto& f : fixed) {
    ASSERT_GE(index_of(f._n), 0) << f._n;
    EXPECT_EQ(ROWS[index_of(f._n)]._x, f._x) << f._n;
    EXPECT_EQ(ROWS[index_of(f._n)]._y, f._y) << f._n;
  }
}

TEST(SkinFiles, SeriesAreUniformControlsAreAlphaAndBackgroundsTileTheWindow) {
  std::map<std::string, Info> first_of_series;
  for (const Row& r : ROWS) {
    SCOPED_TRACE(r._name);
    const Info i = info_of(r._name);
    EXPECT_EQ(i._depth, 24);
    const std::string n = r._name;
    if (n.rfind("bkg_", 0) == 0) {
      EXPECT_EQ(i._type, 0);
      continue;
    }
    EXPECT_EQ(i._type, 1);
    // Frames: a numbered last part after the design ("kn_54_3", "pl_07_2_1"). The scroll bar's
    // released and pressed arrows are separate pictures with their own places.
    const std::size_t u = n.rfind('_');
    if (n.find('_') != u && n.rfind("sb_", 0) != 0 && n.find_first_not_of("0123456789", u + 1) == std::string::npos) {
      const auto ins = first_of_series.emplace(n.substr(0, u), i);
      EXPECT_EQ(ins.first->second._w, i._w);
      EXPECT_EQ(ins.first->second._h, i._h);
    }
  }
  const Info top = info_of("bkg_53"), left = info_of("bkg_54");
  EXPECT_EQ(top._w, FbtSkinPos::W_TOTAL);
  EXPECT_EQ(top._h + left._h, FbtSkinPos::H_TOTAL);
  for (const char* pane : {"bkg_55_0", "bkg_55_1", "bkg_55_2"}) {
    const Info p = info_of(pane);
    EXPECT_EQ(left._w + p._w, FbtSkinPos::W_TOTAL) << pane;
    EXPECT_EQ(p._h, left._h) << pane;
  }
}

TEST(SkinFiles, RotatingPicturesHaveTheirPivotInside) {
  int checked = 0;
  for (const Row& r : ROWS) {
    const std::string n = r._name;
    const bool cap = n.rfind("kn_", 0) == 0 && n.find_first_not_of("0123456789", n.rfind('_') + 1) == std::string::npos;
    const bool spot = n.size() > 4 && (n.compare(n.size() - 4, 4, "_spn") == 0 || n.compare(n.size() - 4, 4, "_sps") == 0);
    const bool needle = n.rfind("vn_", 0) == 0 && n.size() == 5;
    if (!cap && !spot && !needle) {
      continue;
    }
    const Info i = info_of(r._name);
    EXPECT_TRUE(r._x >= 0 && r._x < i._w && r._y >= 0 && r._y < i._h) << n;
    ++checked;
  }
  EXPECT_GE(checked, 130);
}

TEST(SkinFiles, EverySwitchPositionHasAPointOfItsOwnInsideTheBox) {
  const struct {
    const char* _stem;
    Rect _box;
    std::vector<int> _order;
  } switches[] = {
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
  for (const auto& s : switches) {
    std::vector<Rect> earlier;
    for (int pic : s._order) {
      const std::string name = std::string(s._stem) + "_" + std::to_string(pic);
      const Rect r = placed(name.c_str());
      bool reachable = false;
      for (int y = r._y1; y < r._y2 && !reachable; ++y) {
        for (int x = r._x1; x < r._x2 && !reachable; ++x) {
          reachable = inside(s._box, x, y) &&
                      std::none_of(earlier.begin(), earlier.end(), [&](const Rect& e) { return inside(e, x, y); });
        }
      }
      EXPECT_TRUE(reachable) << name;
      earlier.push_back(r);
    }
  }
}

TEST(SkinFiles, ButtonHandleAndKeyPicturesCoverTheirHitAreas) {
  // Spin parts, fader handles and the first knob frame meet their control's box.
  const struct { const char* _name; Rect _box; } parts[] = {
      {"sp_11_up_0", Rect(-4, 0, 5, 16)},   {"sp_11_up_1", Rect(-4, 0, 5, 16)},
      {"sp_11_hnd_0", Rect(-4, 0, 5, 16)},  {"sp_11_hnd_1", Rect(-4, 0, 5, 16)},
      {"sp_11_dwn_0", Rect(-4, 0, 5, 16)},  {"sp_11_dwn_1", Rect(-4, 0, 5, 16)},
      {"fd_37", Rect(-8, -4, 11, 78)},      {"fd_38", Rect(-6, -5, 42, 8)},
      {"kn_54_0", Rect(-26, -26, 27, 27)},  {"sb_02_hnd_0", Rect(1, 0, 36, 364)},
  };
  for (const auto& p : parts) {
    const Rect r = placed(p._name);
    EXPECT_TRUE(r._x2 > r._x1 && r._y2 > r._y1 && overlap(r, p._box)) << p._name;
  }
  // The three spin buttons do not cover each other.
  EXPECT_FALSE(overlap(placed("sp_11_up_0"), placed("sp_11_hnd_0")));
  EXPECT_FALSE(overlap(placed("sp_11_hnd_0"), placed("sp_11_dwn_0")));
  // Keys: white C E F B (0, 1)-(11, 47), D G A the part below the black keys, black (0, 0)-(11, 27).
  const int white_full[] = {0, 4, 5, 11}, white_low[] = {2, 7, 9}, black[] = {1, 3, 6, 8, 10};
  for (int base : {202, 214, 235}) {
    for (int f = 0; f < 2; ++f) {
      auto name = [&](int j) { return "pb_" + std::to_string(base + j) + "_" + std::to_string(f); };
      for (int j : white_full) EXPECT_EQ(placed(name(j).c_str()), Rect(0, 1, 11, 47)) << name(j);
      for (int j : white_low) EXPECT_EQ(placed(name(j).c_str()), Rect(0, 24, 11, 47)) << name(j);
      for (int j : black) EXPECT_EQ(placed(name(j).c_str()), Rect(0, 0, 11, 27)) << name(j);
    }
  }
}

TEST(SkinLayout, LabelsSitNearTheirControlAndClearOfEveryControl) {
  // A label of n capitals at 8 pixels spans at most 6 pixels a letter and 9 rows.
  auto box_of = [](const FbtSkinCtrl& c) { return Rect(c._x + c._l, c._y + c._t, c._x + c._r, c._y + c._b); };
  auto same_view = [](int a, int b) {
    if (a == FbtSkinPane_GLOBAL || b == FbtSkinPane_GLOBAL) return true;
    if (a == b) return true;
    return (a == FbtSkinPane_STRIP && b != FbtSkinPane_BROWSER) || (b == FbtSkinPane_STRIP && a != FbtSkinPane_BROWSER);
  };
  int labels = 0;
  for (const FbtSkinCtrl& c : FBT_SKIN_CTRLS) {
    if (c._label[0] == 0) {
      continue;
    }
    ++labels;
    const int w = int(std::strlen(c._label)) * 6;
    const Rect lab(c._label_x, c._label_y, c._label_x + w, c._label_y + 9);
    EXPECT_TRUE(lab._x1 >= 0 && lab._x2 <= FbtSkinPos::W_TOTAL && lab._y1 >= 0 && lab._y2 <= FbtSkinPos::H_TOTAL) << c._label;
    const Rect own = box_of(c);
    const Rect near(own._x1 - 40, own._y1 - 24, own._x2 + 40, own._y2 + 24);
    EXPECT_TRUE(overlap(lab, near)) << c._label << " is far from its control";
    for (const FbtSkinCtrl& o : FBT_SKIN_CTRLS) {
      if (same_view(c._pane, o._pane)) {
        EXPECT_FALSE(overlap(lab, box_of(o))) << c._label << " covers " << o._design << " at " << o._x << "," << o._y;
      }
    }
  }
  EXPECT_GT(labels, 30);
}

}  // namespace
