// The standard edition's preset buttons in the right column and its browser pane: the octave of
// preset buttons at their places, loading the program of a clicked button in either body, a
// layout that never reaches past the buttons, the browser's controls at their skin seats with
// the expert controls coming and going, and the folder the browser starts on.
#include <gtest/gtest.h>

#include <string>

#include <FbtPresetMgr.h>
#include <FbtSkinPosStd.h>
#include <GuiPresets.h>
#include <TextBoxMulti.h>

#include "StdEditorRig.h"
#include "direzi/ScrollBar.h"
#include "support/TempHome.h"

namespace {

using direzi::Coord2D;
using stdtest::StdEditorRig;

// The right column's origin in the window.
const Coord2D COLUMN(FbtSkinPosStd::CG_TESS_X, FbtSkinPosStd::CG_TESS_Y);

// The skin seat of the n-th control of a design on a pane, in the skin's table order.
Coord2D seat(const char* design, int pane, int n = 0) {
  for (const FbtSkinStdCtrl& c : FBT_SKIN_STD_CTRLS) {
    if (std::string(c._design) == design && c._pane == pane && n-- == 0) return {c._x, c._y};
  }
  ADD_FAILURE() << design;
  return {-1, -1};
}

TEST(StdPresets, ButtonsFormOneOctaveUnderTheAllButtonAndTheMemorySwitch) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  rig.open();
  GuiPresets& p = rig.data()._gui_presets;
  ASSERT_EQ(p.get_nbr_presets(), 12);
  // White keys along the bottom row, black keys above them with the gap between E and F.
  const Coord2D pos_arr[12] = {{8, 79},  {16, 65}, {24, 79}, {32, 65}, {40, 79},  {56, 79},
                               {64, 65}, {72, 79}, {80, 65}, {88, 79}, {96, 65}, {104, 79}};
  direzi::CtrlGroupItem& column = rig.group(FbtGuiLayout::CGI_TESSALY);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(p.use_preset_button(i).get_coord(), COLUMN + pos_arr[i]) << i;
    EXPECT_EQ(p.use_preset_button(i).get_group(), &column) << i;
    EXPECT_TRUE(p.use_preset_button(i).is_enable()) << i;
  }
  EXPECT_EQ(p.use_all_button().get_coord(), seat("pb_131", FbtSkinStdPane_GLOBAL));
  EXPECT_FALSE(p.use_all_button().is_enable());
  EXPECT_EQ(p.use_mem_switch().get_coord(), seat("ff_47", FbtSkinStdPane_GLOBAL));
  EXPECT_EQ(p.use_name_tb().get_coord(), COLUMN + Coord2D(11, 20));
  EXPECT_EQ(p.use_name_tb().get_frame_size(), Coord2D(112, 10));
  EXPECT_EQ(p.use_menu_button().get_coord(), seat("pb_106", FbtSkinStdPane_GLOBAL, 0));
  for (direzi::ControlInterface* c : {static_cast<direzi::ControlInterface*>(&p.use_all_button()),
                                      static_cast<direzi::ControlInterface*>(&p.use_mem_switch()),
                                      static_cast<direzi::ControlInterface*>(&p.use_name_tb()),
                                      static_cast<direzi::ControlInterface*>(&p.use_menu_button())}) {
    EXPECT_EQ(c->get_group(), &column);
  }
}

// Placing a button the layout has no key for leaves every button as it was.
TEST(StdPresets, ButtonsPastTheOctaveAreNeverPlaced) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  rig.open();
  GuiPresets& p = rig.data()._gui_presets;
  const Coord2D all = p.use_all_button().get_coord();
  p.build_pst_pb(12, 0, 16, 0, 0);  // the all button's index
  p.build_pst_pb(40, 0, 16, 0, 0);
  p.build_pst_pb(-1, 0, 16, 0, 0);
  rig.gui.use_gui_layout().use_cgs(0).refresh_coord(Coord2D(0, 0));
  EXPECT_EQ(p.use_all_button().get_coord(), all);
  EXPECT_FALSE(p.use_all_button().is_enable());
}

TEST(StdPresets, AClickedButtonLoadsItsProgramWhicheverPaneIsShown) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  FbtPresetMgr& mgr = rig.data()._preset_mgr;
  GuiPresets& p = rig.data()._gui_presets;
  rig.open();
  const auto click_button = [&](int i) {
    const Coord2D c = p.use_preset_button(i).get_coord();
    rig.click(c._x + 10, c._y + 10);
  };
  click_button(3);
  EXPECT_EQ(mgr.use_stld_data().get_cur_preset_nbr(), 3);
  EXPECT_STREQ(p.use_name_tb().get_text(), mgr.use_bank()[3].get_name());
  // The browser leaves the right column where it was.
  rig.pane().show_pane(0);
  EXPECT_EQ(p.use_preset_button(10).get_coord(), COLUMN + Coord2D(96, 65));
  click_button(10);
  EXPECT_EQ(mgr.use_stld_data().get_cur_preset_nbr(), 10);
  EXPECT_STREQ(p.use_name_tb().get_text(), mgr.use_bank()[10].get_name());
  // Between the rows' buttons (the gap above E and F) nothing answers.
  rig.click(COLUMN._x + 48 + 10, COLUMN._y + 65 + 10);
  EXPECT_EQ(mgr.use_stld_data().get_cur_preset_nbr(), 10);
}

TEST(StdBrowser, ControlsSitOnTheirSkinSeats) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  GuiPaneBrowser& b = rig.pane().use_pane_browser();
  rig.open();  // in expert mode
  rig.pane().show_pane(0);
  const int pane = FbtSkinStdPane_BROWSER;
  EXPECT_EQ(b.use_root_tb().get_coord(), seat("tb", pane, 0));
  EXPECT_EQ(b.use_root_tb().get_frame_size(), Coord2D(296, 10));
  EXPECT_EQ(b.use_refresh_button().get_coord(), seat("pb_144", pane));
  EXPECT_EQ(b.use_load_button().get_coord(), seat("pb_145", pane));
  EXPECT_EQ(b.use_save_as_button().get_coord(), seat("pb_146", pane));
  EXPECT_EQ(b.use_save_button().get_coord(), seat("pb_147", pane));
  EXPECT_EQ(b.use_autoscan_button().get_coord(), seat("pb_158", pane));
  // Synth, sample, MIDI and filter; the skin lists the filter switch above the MIDI one.
  for (auto [index, n] : {std::pair{0, 0}, {1, 1}, {2, 3}, {3, 2}}) {
    EXPECT_EQ(b.use_filter_switch(index).get_coord(), seat("ff_04", pane, n)) << index;
  }
  EXPECT_EQ(b.use_name_tb().get_coord(), seat("tb", pane, 1));
  EXPECT_EQ(b.use_author_tb().get_coord(), seat("tb", pane, 2));
  TextBoxMulti& notes = b.use_notes_tbm();
  ASSERT_EQ(notes.get_nbr_lines(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(notes.use_line(i).get_coord(), seat("tb", pane, 3) + Coord2D(0, 10 * i)) << i;
  }
  EXPECT_EQ(b.use_tree_view().use_scrollbar().get_coord(), seat("sb_01", pane));
  EXPECT_EQ(b.use_tree_view().use_scrollbar().get_box(), direzi::Rect(0, 0, 16, 391));
}

TEST(StdBrowser, ExpertControlsComeAndGoWithoutDisturbingTheOthers) {
  StdEditorRig rig;
  ASSERT_TRUE(rig.ok);
  GuiPaneBrowser& b = rig.pane().use_pane_browser();
  direzi::CtrlGroupItem& main_part = rig.pane().use_pane_layout().use_cgi(GuiPaneLayout::CgiType_BROWSER_MAIN);
  direzi::CtrlGroupItem& side_part = rig.pane().use_pane_layout().use_cgi(GuiPaneLayout::CgiType_BROWSER_SIDE);
  direzi::ControlInterface* const always_main[] = {&b.use_autoscan_button(), &b.use_refresh_button(), &b.use_root_tb(),
                                                   &b.use_save_as_button(), &b.use_tree_view().use_scrollbar()};
  direzi::ControlInterface* const always_side[] = {&b.use_name_tb(), &b.use_author_tb(), &b.use_notes_tbm().use_line(0),
                                                   &b.use_notes_tbm().use_line(7)};
  direzi::ControlInterface* const expert_main[] = {&b.use_load_button(), &b.use_save_button()};
  rig.gui.set_ui_level_expert(false);
  const auto check = [&](bool expert) {
    for (direzi::ControlInterface* c : always_main) EXPECT_EQ(c->get_group(), &main_part) << expert;
    for (direzi::ControlInterface* c : always_side) EXPECT_EQ(c->get_group(), &side_part) << expert;
    for (direzi::ControlInterface* c : expert_main) EXPECT_EQ(c->get_group(), expert ? &main_part : nullptr) << expert;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.use_filter_switch(i).get_group(), expert ? &side_part : nullptr) << expert;
  };
  check(false);
  const int nbr_main = main_part.get_nbr_controls();
  const int nbr_side = side_part.get_nbr_controls();
  EXPECT_EQ(nbr_side, 10);
  rig.gui.set_ui_level_expert(true);
  check(true);
  EXPECT_EQ(main_part.get_nbr_controls(), nbr_main + 2);
  EXPECT_EQ(side_part.get_nbr_controls(), nbr_side + 4);
  rig.gui.set_ui_level_expert(true);  // no second copy
  EXPECT_EQ(main_part.get_nbr_controls(), nbr_main + 2);
  rig.gui.set_ui_level_expert(false);
  check(false);
  EXPECT_EQ(main_part.get_nbr_controls(), nbr_main);
  EXPECT_EQ(side_part.get_nbr_controls(), nbr_side);
}

TEST(StdBrowser, StartsOnThePluginFolderUntilAFolderIsStored) {
  const std::string plugin_dir = zolt::test::make_temp_dir("plugin_dir");
  const std::string stored_dir = zolt::test::make_temp_dir("stored_dir");
  {
    StdEditorRig rig(plugin_dir);
    ASSERT_TRUE(rig.ok);
    BrowserPresetMgr& mgr = rig.data()._preset_mgr.use_browser_mgr();
    EXPECT_TRUE(mgr.is_root_set());
    EXPECT_EQ(mgr.get_root(), plugin_dir);
  }
  {
    StdEditorRig rig(plugin_dir, stored_dir);
    ASSERT_TRUE(rig.ok);
    EXPECT_EQ(rig.data()._preset_mgr.use_browser_mgr().get_root(), stored_dir);
  }
}

}  // namespace
