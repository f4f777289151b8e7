// The installer's pictures in the generator's PNG mode: the folder holds exactly the rows as
// "<name>.png" (stale PNG files removed, other files left), each decodes at its recipe's size,
// opaque pages as RGB and the rest with alpha; the button and check-box states differ, the
// cursors are drawn around their hot spots and the licence carries its text.

#include "skingen/core/Skin.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <png.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A decoded picture, its rows packed from top to bottom without padding. The alpha flag tells
// whether the file itself has an alpha channel; rgba holds four bytes a pixel either way.
struct Png {
  int w = 0;
  int h = 0;
  bool alpha = false;
  std::vector<unsigned char> rgba;  // 4 bytes a pixel
  // The caller keeps x and y inside the picture. In one 10 pixels wide, pixel (2, 1) starts at
  // byte (1 * 10 + 2) * 4 = 48 and its alpha is byte 51.
  unsigned a(int x, int y) const { return rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3]; }
  // The plain mean of red, green and blue, 0 to 255. Alpha is ignored, so the value suits opaque
  // pictures.
  unsigned lum(int x, int y) const {
    const unsigned char* p = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
    return (unsigned(p[0]) + p[1] + p[2]) / 3;
  }
};

bool read_png(const std::string& path, Png& out) {
  png_image img;
  // libpng's simplified reader requires a zeroed structure with its version set before the first
  // call.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&img, path.c_str()) == 0) {
    return false;
  }
  // Reading the header puts the file's own format here. It has to be looked at before the next
  // line replaces it with the format wanted for the output.
  out.alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  out.w = int(img.width);
  out.h = int(img.height);
  // PNG_IMAGE_SIZE works from the format as well as the size, so it comes after the switch to
  // RGBA.
  out.rgba.resize(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means tightly packed rows, as the accessors of Png expect. No background
  // colour is needed because the alpha is kept. This call also releases what the begin call
  // allocated.
  return png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// A folder that cannot be opened gives an empty set, which shows up as a mismatch in the caller's
// comparison. Names starting with a dot are left out, and with them the "." and ".." entries.
std::set<std::string> list_dir(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (e->d_name[0] != '.') {
        names.insert(e->d_name);
      }
    }
    ::closedir(d);
  }
  return names;
}

class InstallerSkin : public ::testing::Test {
protected:
  // Runs once for the whole suite, so the pictures are generated a single time and the tests only
  // read _dir and _jobs. Two files are planted first: a PNG that no row names, and a file of
  // another type. Each stream is a temporary closed at the end of its statement, so both files are
  // written before the generator starts.
  static void SetUpTestSuite() {
    _dir = zolt::test::make_temp_dir("installer_skin");
    std::ofstream(_dir + "/stale.png") << "old";
    std::ofstream(_dir + "/bootstrap.js") << "// kept";
    const skingen::Product* product = skingen::find_product("installer", 1);
    ASSERT_NE(product, nullptr);
    std::string error;
    ASSERT_EQ(skingen::generate(*product, SKIN_FONT_DIR, _dir, "", error, skingen::Format::PNG), 0) << error;
    ASSERT_TRUE(skingen::resolve(*product, _jobs, error)) << error;
  }
  static Png load(const std::string& name) {
    Png png;
    EXPECT_TRUE(read_png(_dir + "/" + name + ".png", png)) << name;
    return png;
  }
  static inline std::string _dir;
  static inline std::vector<skingen::Job> _jobs;
};

TEST_F(InstallerSkin, TheFolderHoldsEveryRowAsAPngAtItsSize) {
  // Starts with the planted file that must survive; stale.png is never added. Comparing whole sets
  // after the loop therefore catches a missing picture, a surplus one, a stale one left behind and
  // a kept file lost.
  std::set<std::string> expected = { "bootstrap.js" };
  for (const skingen::Job& j : _jobs) {
    expected.insert(std::string(j._row->_name) + ".png");
    const Png png = load(j._row->_name);
    EXPECT_EQ(png.w, j._recipe->_w) << j._row->_name;
    EXPECT_EQ(png.h, j._recipe->_h) << j._row->_name;
    EXPECT_EQ(png.alpha, j._recipe->_look != skingen::Look::BACKGROUND) << j._row->_name;
  }
  EXPECT_EQ(list_dir(_dir), expected);
  // What the installer's widgets and its GUI core ask for by name.
  for (const char* name_0 : { "next.off", "next.on", "next.over", "check.on", "check.on.over", "check.off",
                              "check.off.over", "zolt.cursor.mac.arrow", "zolt.cursor.mac.arrow.popup",
                              "zolt.cursor.mac.hand.pointing", "zolt.cursor.mac.ibeam",
                              "zolt.cursor.mac.resize.vertical" }) {
    EXPECT_EQ(expected.count(std::string(name_0) + ".png"), 1u) << name_0;
  }
}

TEST_F(InstallerSkin, StatesDifferAndCursorsAndTextAreDrawn) {
  // Counts differing bytes, not pixels: a pixel that changes in all four channels adds 4. If the
  // sizes differ, only the bytes both pictures have are compared.
  const auto differing = [](const Png& a, const Png& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
      n += a.rgba[i] != b.rgba[i];
    }
    return n;
  };
  const Png off = load("next.off");
  EXPECT_GT(differing(off, load("next.on")), 500u);
  EXPECT_GT(differing(off, load("next.over")), 500u);
  EXPECT_EQ(off.a(0, 0), 0u) << "rounded corners are clear";
  EXPECT_EQ(off.a(off.w / 2, off.h / 2), 255u);
  EXPECT_GT(differing(load("check.on"), load("check.off")), 50u);
  EXPECT_GT(differing(load("check.off"), load("check.off.over")), 10u);
  for (const skingen::Job& j : _jobs) {
    // The prefix is 12 characters long, and a shorter name compares unequal and is skipped too.
    if (std::string(j._row->_name).compare(0, 12, "zolt.cursor.") != 0) {
      continue;
    }
    const Png c = load(j._row->_name);
    // Takes the strongest alpha of the 3 by 3 pixels about the hot spot, so a shape whose edge
    // passes beside the exact pixel still counts. The hot spot has to lie at least one pixel
    // inside the picture for these reads.
    unsigned near = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        near = std::max(near, c.a(j._row->_hot_x + dx, j._row->_hot_y + dy));
      }
    }
    EXPECT_GT(near, 128u) << j._row->_name << ": drawn at its hot spot";
  }
  const Png licence = load("licence");
  size_t ink = 0;
  for (int y = 0; y < licence.h; ++y) {
    for (int x = 0; x < licence.w; ++x) {
      // The comparison adds 1 for a pixel whose mean channel value is below 100.
      ink += licence.lum(x, y) < 100;
    }
  }
  EXPECT_GT(ink, 10000u) << "the licence text";
  const Png page = load("page");
  EXPECT_LT(page.lum(10, 10), 60u) << "dark header";
  EXPECT_GT(page.lum(320, 200), 230u) << "light page";
}

TEST(InstallerSkinFormat, FontsExistOnlyAsApic) {
  const skingen::Product* product = skingen::find_product("synquell", 1);
  ASSERT_NE(product, nullptr);
  std::string error;
  EXPECT_NE(skingen::generate(*product, SKIN_FONT_DIR, zolt::test::make_temp_dir("png_fonts"), "", error,
                              skingen::Format::PNG),
            0);
  EXPECT_NE(error.find("only as apic"), std::string::npos) << error;
  // Starts as APIC so that finding PNG afterwards proves parse_format wrote its result.
  skingen::Format f = skingen::Format::APIC;
  EXPECT_TRUE(skingen::parse_format("png", f));
  EXPECT_EQ(f, skingen::Format::PNG);
  // Format names are matched with regard to case.
  EXPECT_FALSE(skingen::parse_format("PNG", f));
}

}  // namespace
