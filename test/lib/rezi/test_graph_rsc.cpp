// Skin loading from a test bundle's resources.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "direzi/LazyPicData.h"
#include "direzi/Picture.h"
#include "direzi/Rect.h"
#include "rezi/GraphRscMixin.h"
#include "support/TempHome.h"
#include "support/direzi/PixelBuffer.h"
#include "skingen/apic/ApicWriter.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"

namespace {

class GraphRsc : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string bundle = zolt::test::make_temp_dir("bundle") + "/G.component";
    const std::string dir = bundle + "/Contents/Resources/apic2";
    for (const std::string& d : {bundle, bundle + "/Contents", bundle + "/Contents/Resources", dir}) {
      ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
    }
    skingen::write_file(dir + "/gr_a.apic", skingen::make_opaque24(2, 1, {0xFF0000FF, 0xFF00FF00}));
    skingen::write_file(dir + "/gr_b.apic", skingen::make_opaque24(3, 1, {0xFF000000, 0xFF000000, 0xFF000000}));
    std::vector<skingen::FontGlyph> glyphs(2);
    glyphs[1]._width = 2;
    skingen::write_file(dir + "/gr_font.apic", skingen::make_unicolor_font(3, glyphs));
    skingen::write_file(dir + "/gr_bad.apic", skingen::Bytes{1, 2, 3});
    _dir = dir;
    sys::VarMac::use_instance().set_plugin_path(bundle);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  }

  std::string _dir;
};

class Gui : public rezi::GraphRscMixin {};

TEST_F(GraphRsc, MissingOrBrokenPicturesStopTheLoadAndEmptyPicturesAnswerOutsideLookups) {
  Gui gui;
  const rezi::GraphRscMixinPicRef table[] = {{"gr_a", 1, 0}, {"gr_missing", 0, 0}, {"gr_b", 0, 0}};
  EXPECT_EQ(gui.graph_rsc_load_pic(table, 3), -1);
  EXPECT_TRUE(gui.get_pic(0L).has_data());
  EXPECT_EQ(gui.get_pic("gr_a").get_data(), gui.get_pic(0L).get_data());
  EXPECT_EQ(gui.get_pic_index("gr_a"), 0);
  EXPECT_EQ(gui.get_pic_index("gr_missing"), -1);
  EXPECT_EQ(gui.get_pic_index("gr_b"), -1);
  for (long i : {1L, 2L, 3L, -1L}) EXPECT_FALSE(gui.get_pic(i).has_data()) << i;
  EXPECT_FALSE(gui.get_pic("never").has_data());
  const rezi::GraphRscMixinPicRef broken[] = {{"gr_bad", 0, 0}};
  EXPECT_EQ(gui.graph_rsc_load_pic(broken, 1), -1);

  // Count 0 empties; a name twice maps to its last row.
  EXPECT_EQ(gui.graph_rsc_load_pic(table, 0), 0);
  EXPECT_FALSE(gui.get_pic(0L).has_data());
  const rezi::GraphRscMixinPicRef twice[] = {{"gr_b", 0, 0}, {"gr_a", 0, 0}, {"gr_b", 0, 0}};
  EXPECT_EQ(gui.graph_rsc_load_pic(twice, 3), 0);
  EXPECT_EQ(gui.get_pic_index("gr_b"), 2);
  EXPECT_EQ(gui.get_pic_index("gr_a"), 1);
}

TEST_F(GraphRsc, FontsLoadUntilTheFirstMissingOneAndNullOutside) {
  Gui gui;
  const char* names[] = {"gr_font", "gr_nofont", "gr_font"};
  EXPECT_EQ(gui.graph_rsc_load_font(names, 3), -1);
  ASSERT_NE(gui.get_font(0), nullptr);
  EXPECT_EQ(gui.get_font(0)->use_char_list().size(), 2u);
  EXPECT_EQ(gui.get_font(1), nullptr);
  EXPECT_EQ(gui.get_font(2), nullptr);
  EXPECT_EQ(gui.get_font(3), nullptr);
  EXPECT_EQ(gui.get_font(-1), nullptr);
  EXPECT_EQ(gui.graph_rsc_load_font(names, 1), 0);
}

// An editor set up a second time loads its skin again: what its controls already draw from must
// survive, while a changed row is loaded anew.
TEST_F(GraphRsc, ReloadingKeepsTheDataOfUnchangedEntries) {
  Gui gui;
  const rezi::GraphRscMixinPicRef table[] = {{"gr_a", 0, 0}, {"gr_b", 0, 0}};
  const char* names[] = {"gr_font"};
  ASSERT_EQ(gui.graph_rsc_load_pic(table, 2), 0);
  ASSERT_EQ(gui.graph_rsc_load_font(names, 1), 0);
  const direzi::Picture held = gui.get_pic("gr_b");
  const direzi::PicDataInterface* a_data = gui.get_pic(0L).get_data();
  const direzi::FontInterface* font = gui.get_font(0);

  const rezi::GraphRscMixinPicRef moved[] = {{"gr_a", 1, 0}, {"gr_b", 0, 0}};
  ASSERT_EQ(gui.graph_rsc_load_pic(moved, 2), 0);
  ASSERT_EQ(gui.graph_rsc_load_font(names, 1), 0);
  EXPECT_EQ(gui.get_pic(0L).get_data(), a_data);
  EXPECT_EQ(gui.get_pic(0L).get_hot()._x, 1);
  EXPECT_EQ(gui.get_pic(1L).get_data(), held.get_data());
  EXPECT_EQ(gui.get_font(0), font);
  EXPECT_EQ(held.get_data()->get_size()._x, 3);  // still readable (ASan)

  const rezi::GraphRscMixinPicRef swapped[] = {{"gr_b", 0, 0}, {"gr_a", 0, 0}};
  ASSERT_EQ(gui.graph_rsc_load_pic(swapped, 2), 0);
  ASSERT_TRUE(gui.get_pic("gr_b").has_data());
  EXPECT_EQ(gui.get_pic("gr_b").get_data()->get_size()._x, 3);
  EXPECT_EQ(gui.get_pic("gr_a").get_data()->get_size()._x, 2);
}

// The editors of several instances in one process draw from one copy of each picture.
TEST_F(GraphRsc, TheGuiObjectsOfABundleShareItsPictures) {
  const rezi::GraphRscMixinPicRef table[] = {{"gr_a", 0, 0}, {"gr_b", 0, 0}};
  Gui first;
  ASSERT_EQ(first.graph_rsc_load_pic(table, 2), 0);
  const direzi::PicDataInterface* b_data = first.get_pic("gr_b").get_data();
  {
    Gui second;
    const rezi::GraphRscMixinPicRef other[] = {{"gr_b", 0, 0}, {"gr_a", 1, 0}};
    ASSERT_EQ(second.graph_rsc_load_pic(other, 2), 0);
    EXPECT_EQ(second.get_pic(0L).get_data(), b_data);
    EXPECT_EQ(second.get_pic(1L).get_data(), first.get_pic(0L).get_data());
    EXPECT_EQ(second.get_pic(1L).get_hot()._x, 1);
  }
  EXPECT_EQ(first.get_pic(1L).get_data(), b_data);
  EXPECT_EQ(b_data->get_size()._x, 3);  // still readable once the other object is gone (ASan)
}

// A load reads each picture's header only (the controls are built with its size); the pixels
// are read when an editor opens, or else when the picture is first drawn, once for every GUI
// object of the bundle. A file that no longer holds the picture its header promised then draws
// nothing, and the objects stay usable.
TEST_F(GraphRsc, PixelsAreReadWhenAPictureIsFirstDrawn) {
  struct Case {
    const char* name_0;
    bool opened;                     // an editor opens (read_loaded_pics) before the file changes
    bool removed;                    // the file is gone by the first draw
    skingen::Bytes on_disk_at_draw;  // else what it holds by then
    std::uint32_t drawn;             // the buffer's pixel (0, 0) after the draw
  };
  const std::uint32_t BKG = 0xFF123456;
  skingen::Bytes cut = skingen::make_opaque24(2, 1, {0xFFABCDEF, 0xFF000000});
  cut.resize(cut.size() - 4);
  const Case cases[] = {
      {"gr_late_new", false, false, skingen::make_opaque24(2, 1, {0xFFABCDEF, 0xFF000000}), 0xFFABCDEF},
      {"gr_late_cut", false, false, cut, BKG},
      {"gr_late_wide", false, false, skingen::make_opaque24(3, 1, {0xFFABCDEF, 0xFF000000, 0xFF000000}), BKG},
      {"gr_late_gone", false, true, {}, BKG},
      {"gr_opened", true, false, skingen::make_opaque24(2, 1, {0xFFABCDEF, 0xFF000000}), 0xFF0000FF},
      {"gr_opened_gone", true, true, {}, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    const std::string path = _dir + "/" + c.name_0 + ".apic";
    skingen::write_file(path, skingen::make_opaque24(2, 1, {0xFF0000FF, 0xFF00FF00}));
    const rezi::GraphRscMixinPicRef table[] = {{c.name_0, 0, 0}};
    Gui first;
    Gui second;
    ASSERT_EQ(first.graph_rsc_load_pic(table, 1), 0) << c.name_0;
    ASSERT_EQ(second.graph_rsc_load_pic(table, 1), 0) << c.name_0;
    const direzi::Picture pic = first.get_pic(0L);
    ASSERT_TRUE(pic.has_data());
    EXPECT_EQ(pic.get_data()->get_size()._x, 2) << c.name_0;

    if (c.opened) rezi::GraphRscMixin::read_loaded_pics();
    if (c.removed) {
      ASSERT_EQ(std::remove(path.c_str()), 0);
    } else {
      skingen::write_file(path, c.on_disk_at_draw);
    }
    zolt_test::PixelBuffer buf(direzi::Coord2D(2, 1), zolt_test::argb(BKG));
    pic.blit(direzi::Rect(0, 0, 2, 1), buf);
    EXPECT_EQ(buf.word(0, 0), c.drawn) << c.name_0;

    // Read once: the other object draws the same, whatever the file holds now.
    skingen::write_file(path, skingen::make_opaque24(2, 1, {0xFF00FF00, 0xFF00FF00}));
    zolt_test::PixelBuffer other(direzi::Coord2D(2, 1), zolt_test::argb(BKG));
    second.get_pic(0L).blit(direzi::Rect(0, 0, 2, 1), other);
    EXPECT_EQ(other.word(0, 0), c.drawn) << c.name_0;
  }
}

// Two bundles' GUI objects in one process: an editor opening reads its own bundle's pictures
// only; the other bundle's stay unread until one of its editors opens or they are drawn.
TEST_F(GraphRsc, AnEditorOpeningReadsItsOwnBundlesPicturesOnly) {
  const std::string other = zolt::test::make_temp_dir("bundle") + "/H.component";
  const std::string other_dir = other + "/Contents/Resources/apic2";
  for (const std::string& d : {other, other + "/Contents", other + "/Contents/Resources", other_dir}) {
    ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
  }
  skingen::write_file(_dir + "/gr_own.apic", skingen::make_opaque24(2, 1, {0xFF0000FF, 0xFF00FF00}));
  skingen::write_file(other_dir + "/gr_own.apic", skingen::make_opaque24(2, 1, {0xFF00FF00, 0xFF0000FF}));
  const std::string own = sys::VarMac::use_instance().get_plugin_path();
  const rezi::GraphRscMixinPicRef table[] = {{"gr_own", 0, 0}};
  Gui mine;
  Gui theirs;
  ASSERT_EQ(mine.graph_rsc_load_pic(table, 1), 0);
  sys::VarMac::use_instance().set_plugin_path(other);
  ASSERT_EQ(theirs.graph_rsc_load_pic(table, 1), 0);
  const auto is_read = [](const Gui& gui) {
    return dynamic_cast<const direzi::LazyPicData&>(*gui.get_pic(0L).get_data()).is_read();
  };
  ASSERT_NE(mine.get_pic(0L).get_data(), theirs.get_pic(0L).get_data());

  sys::VarMac::use_instance().set_plugin_path(own);
  rezi::GraphRscMixin::read_loaded_pics();
  EXPECT_TRUE(is_read(mine));
  EXPECT_FALSE(is_read(theirs)) << "the other bundle's pixels were read";

  sys::VarMac::use_instance().set_plugin_path(other);
  rezi::GraphRscMixin::read_loaded_pics();
  EXPECT_TRUE(is_read(theirs));
  zolt_test::PixelBuffer buf(direzi::Coord2D(2, 1), zolt_test::argb(0xFF123456));
  theirs.get_pic(0L).blit(direzi::Rect(0, 0, 2, 1), buf);
  EXPECT_EQ(buf.word(0, 0), 0xFF00FF00u);  // its own bundle's file
  sys::VarMac::use_instance().set_plugin_path(own);
}

}  // namespace
