// The editor shell on the built bundle: skin loading, the one build, the window's size.

#include <gtest/gtest.h>

#include "SynqUnit.h"
#include "direzi/WindowInterface.h"
#include "rezi/MetaControl.h"

using synqtest::SynqUnit;

TEST(EditorShell, InitLoadsTheWholeSkinAndTheDefaultStateBuildsTheWindowOnce) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FBTessalyGui& gui = u.gui();
  EXPECT_EQ(gui.get_pic_index("fd_37"), 0);
  EXPECT_EQ(gui.get_pic_index("bkg_55_2"), 504);
  EXPECT_EQ(gui.get_pic_index("kn_54_0") + 7, gui.get_pic_index("kn_54_7"));
  EXPECT_LT(gui.get_pic_index("pl_10_0"), gui.get_pic_index("pl_07_0_0"));
  EXPECT_NE(gui.get_font(0), nullptr);
  EXPECT_NE(gui.get_font(1), nullptr);
  ASSERT_TRUE(gui.is_built());
  EXPECT_EQ(gui.use_mcl().size(), 1216u);
  auto* win = gui.use_window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->get_size(), direzi::Coord2D(965, 565));
  EXPECT_EQ(win->get_max_size(), direzi::Coord2D(965, 565));
  int w = 0;
  int h = 0;
  gui.get_window_size(w, h);
  EXPECT_EQ(w * 10000 + h, 965 * 10000 + 565);
}
