// Skin loading from a test bundle's resources.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "rezi/GraphRscMixin.h"
#include "support/TempHome.h"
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
    sys::VarMac::use_instance().set_plugin_path(bundle);
    sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  }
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

}  // namespace
