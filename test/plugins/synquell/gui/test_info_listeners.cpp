// The information section: the oversampling entry, the setup menu's instrument entries, the pane
// selector and the web-site addresses.
#include <gtest/gtest.h>

#include <string>

#include "GuiRig.h"
#include "direzi/MenuList.h"
#include "direzi/MenuItem.h"
#include "direzi/MouseClick.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/TempHome.h"
#include "synquell/SynthCore.h"
#include <AudioQualityListener.h>
#include <GuiPane.h>
#include "sys/sys_mac/FileOp.h"

namespace {

// Checks the information section's entries by triggering their listeners or sending mouse
// messages, then reading the result in the DSP, the menus, the panes or the sample folder.
// Oversampling is changed in two stages: the entry sets the DSP's wanted factor at once, and the
// synth core takes it over when the next block is rendered. The setup menu holds the instrument's
// entries until restore() takes them out. The web addresses are tested as plain strings, with no
// editor built.
TEST(AudioQualityListener, HighQualityFlipsOversamplingAtTheNextBlock) {
  guitest::DspRig rig;
  ASSERT_TRUE(rig.ok);
  direzi::MenuItem item("High-Quality", false, true, false);
  AudioQualityListener l;
  l.set_dsp(rig.dsp);
  item.set_listener(l);
  const struct {
    int factor;
    bool ticked;
  } steps[] = {{2, true}, {1, false}, {2, true}};
  // Each step triggers the same entry, so the factor alternates between 2 and 1 and the tick mark
  // is set just while it is 2.
  for (const auto& s : steps) {
    const int before = rig.dsp.use_synth_core().get_ovrspl();
    item.use_listener()->act();
    EXPECT_EQ(rig.dsp.get_ovrspl(), s.factor);
    EXPECT_EQ(item.is_checked(), s.ticked);
    EXPECT_EQ(rig.dsp.use_synth_core().get_ovrspl(), before);  // not before the block
    rig.render(1);
    EXPECT_EQ(rig.dsp.use_synth_core().get_ovrspl(), s.factor);
  }
}

}  // namespace

namespace {

// Whether the menu holds the node directly.
bool holds(const direzi::MenuList& menu, const direzi::MenuNodeInterface& node) {
  // Compares addresses and does not look into submenus, so an entry that merely has the same label
  // does not count.
  for (int i = 0; i < menu.get_size(); ++i) {
    if (&menu.use_node(i) == &node) return true;
  }
  return false;
}

bool ends_with(const std::string& s, const std::string& tail) {
  // The length test must come first: with a tail longer than s the unsigned subtraction would
  // wrap, and compare would throw for a start past the end.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(GuiInfo, SetupMenuCarriesTheInstrumentsEntriesUntilRestore) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiInfo& info = rig.data()._gui_info;
  direzi::MenuList& root = rig.gui.use_setup_mgr().use_root_menu();
  direzi::MenuList& tess = rig.data()._gui_tessaly.use_menu_list();
  EXPECT_TRUE(holds(root, info.use_quality_item()));
  EXPECT_TRUE(holds(root, tess));
  EXPECT_EQ(info.use_quality_item().get_label(), "High-Quality");
  // The factor is changed behind the menu's back, so the tick mark is brought up to date by
  // update_menu_items().
  rig.dsp.set_ovrspl(2);
  info.update_menu_items();
  EXPECT_TRUE(info.use_quality_item().is_checked());
  info.use_quality_item().use_listener()->act();
  EXPECT_EQ(rig.dsp.get_ovrspl(), 1);
  EXPECT_FALSE(info.use_quality_item().is_checked());
  // Taken just before restore(), which has to remove two entries from the root menu, the quality
  // entry among them.
  const int size = root.get_size();
  info.restore();
  EXPECT_FALSE(holds(root, info.use_quality_item()));
  EXPECT_EQ(root.get_size(), size - 2);
  // With three panes the selector starts in the middle, on the oscillators.
  EXPECT_DOUBLE_EQ(info.use_pane_selector().get_val(), 0.5);
}

// A press and release of the main button at a window point, routed as the window routes them.
void click(direzi::WindowInterface& win, const direzi::Coord2D& pos) {
  using direzi::MouseMessage;
  // A rectangle without extent, so the message concerns this one point.
  const direzi::Rect at(pos._x, pos._y, pos._x, pos._y);
  direzi::MouseClick press(at, pos, MouseMessage::MouseState_MAIN, MouseMessage::AltKeys_NONE,
                           MouseMessage::MouseState_RELEASED);
  win.get_ctrl_group_root()->send_message(press);
  direzi::MouseClick release(at, pos, MouseMessage::MouseState_RELEASED, MouseMessage::AltKeys_NONE,
                             MouseMessage::MouseState_RELEASED);
  // The capturer is asked for after the press, because handling the press may have set one;
  // without one the release goes to the root, as the press did.
  direzi::MessageHandlerInterface* capturer = win.get_mouse_capturer();
  (capturer != nullptr ? *capturer : *win.get_ctrl_group_root()).send_message(release);
}

TEST(GuiInfo, ClickingThePaneSelectorShowsThatPane) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  direzi::Switch& sel = rig.data()._gui_info.use_pane_selector();
  GuiPane& panes = rig.data()._gui_effect.use_gui_pane();
  ASSERT_EQ(panes.get_cur_pane(), 1);
  const char* const pics[] = {"sw_47_0", "sw_47_1", "sw_47_2"};
  // A point of each position's picture that no earlier position covers.
  auto point_of = [&](int pos) {
    const direzi::Rect box = sel.get_box();
    for (int y = box._y1; y < box._y2; ++y) {
      for (int x = box._x1; x < box._x2; ++x) {
        const direzi::Coord2D q(x, y);
        bool earlier = false;
        for (int j = 0; j < pos; ++j) earlier = earlier || rig.gui.get_pic(pics[j]).check_point(q);
        // q counts from the switch's own corner, so the switch's place is added to get a window
        // point. Skipping points covered by an earlier picture avoids a click that could mean
        // another position.
        if (!earlier && rig.gui.get_pic(pics[pos]).check_point(q)) return sel.get_coord() + q;
      }
    }
    // The failure is recorded without ending the test, so the lambda still has to return some
    // point.
    ADD_FAILURE() << "no point for position " << pos;
    return sel.get_coord();
  };
  // The panes start at 1, and no pane follows itself in this order, so each click has to cause a
  // real change.
  for (int pane : {0, 2, 1, 2}) {
    click(*rig.gui.use_window(), point_of(pane));
    // Three positions share the range 0 to 1: pane 1 is 0.5 and pane 2 is 1.
    EXPECT_DOUBLE_EQ(sel.get_val(), pane / 2.0);
    EXPECT_EQ(panes.get_cur_pane(), pane);
  }
}

TEST(GuiInfo, SampleDirectoryEntryMakesTheChosenFolderTheUsersSampleFolder) {
  guitest::GuiRig rig;
  ASSERT_TRUE(rig.ok);
  GuiInfo& info = rig.data()._gui_info;
  direzi::MenuItem& item = info.use_sample_dir_item();
  EXPECT_TRUE(holds(rig.gui.use_setup_mgr().use_root_menu(), item));
  EXPECT_EQ(item.get_label(), "Select sample directory...");
  ASSERT_NE(item.use_listener(), nullptr);
  const std::string dir = zolt::test::make_temp_dir("samples");
  platform::cocoa::PanelAnswer chosen;
  chosen.paths = {dir};
  // The answer has to be queued before the entry is triggered, since act() runs the folder panel
  // and takes it from there.
  platform::cocoa::push_panel_answer(chosen);
  EXPECT_EQ(item.use_listener()->act(), 0);
  // Compares the two as path names, not as plain strings.
  EXPECT_TRUE(sys::FileOp::compare_pathname(rig.bkg.get_lookup_sample_dir(2), dir)) << rig.bkg.get_lookup_sample_dir(2);
  const std::vector<platform::cocoa::PanelRun> runs = platform::cocoa::take_panel_runs();
  // Exactly one panel may have been opened by the entry.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].title, "Select your sample directory:");
  zolt::test::remove_tree(dir);
}

TEST(WebSiteJump, AddressesCarryProductVersionSkinAndThePagesAction) {
  WebSiteJump jump;
  const struct {
    rezi::WebSiteJumpInterface::Type type;
    const char* tail;
  } cases[] = {{rezi::WebSiteJumpInterface::Type_PRODUCT, "&skin=0"},
               {rezi::WebSiteJumpInterface::Type_UPDATE, "&skin=0&action=update"},
               {rezi::WebSiteJumpInterface::Type_PRESET, "&skin=0&action=preset"},
               {rezi::WebSiteJumpInterface::Type_DOCUMENTATION, "&skin=0&action=documentation"}};
  for (const auto& c : cases) {
    const std::string url = jump.get_url(c.type);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(url.find("/jump.php?type=product&productid=82&version=306&skin=0"), std::string::npos) << url;
    // The tail is tested at the very end, so the product page, whose tail stops at the skin, must
    // carry no action.
    EXPECT_TRUE(ends_with(url, c.tail)) << url;
  }
}

}  // namespace
