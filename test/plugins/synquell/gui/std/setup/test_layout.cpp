// The standard edition's layout trees on the generated skin: where the backgrounds and control
// groups sit (as built, and in the pane states the pane manager makes of them), the window
// painted by the background tree, and the background switcher.

#include <gtest/gtest.h>

#include <FbtGuiLayout.h>
#include <GuiConstants.h>
#include <GuiPaneLayout.h>

#include <string>
#include <vector>

#include "StdSkinRig.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/WindowServer.h"
#include "support/direzi/PixelBuffer.h"
#include "support/direzi/TestWindow.h"

namespace {

using direzi::Coord2D;
using direzi::Rect;

// One expected place in window coordinates, with a label for the failure message. The node is only
// pointed to; it belongs to the layout objects of the fixture.
struct Placed {
  const direzi::SPTreeNodeInterface* node;
  int x, y;
  const char* what;
};

// Compares the coordinates the nodes hold now, so the tree has to be refreshed after the last
// change to it. A wrong row does not stop the ones after it from being checked.
void expect_placed(std::initializer_list<Placed> list) {
  for (const Placed& p : list) EXPECT_EQ(p.node->get_coord(), Coord2D(p.x, p.y)) << p.what;
}

// Holds the window's layout l and the pane contents p, which are built as separate trees. Nothing
// of p is part of the window until one of the hang functions puts it there, so a test chooses the
// pane state itself.
class Layout : public ::testing::Test {
protected:
  void SetUp() override {
    // The skin has to be set before build, which gives the background items their pictures from
    // it.
    l.set_rsc(stdskin::skin());
    ASSERT_EQ(l.build(), 0);
    ASSERT_EQ(p.build(), 0);
    // Starting both trees at (0, 0) makes the coordinates of the nodes below them window
    // coordinates.
    l.use_bks(0).refresh_coord(Coord2D(0, 0));
    l.use_cgs(0).refresh_coord(Coord2D(0, 0));
  }
  // What the pane manager hangs into the window tree for the oscillator or effect pane and for
  // the browser.
  void hang_osc_effect(int pane_split) {
    // The second argument is the room the child takes along its split. The editors start at row
    // 358 and get 172, so the keyboard split that follows them starts at 530.
    l.use_cgs(4).push_back(p.use_cgs(pane_split), 607);
    l.use_cgs(7).push_back(l.use_cgs(13), 459);
    l.use_cgs(6).push_back(l.use_cgs(11), 172);
    l.use_cgs(6).push_back(l.use_cgs(14), 91);
    l.use_cgs(2).push_back(l.use_cgs(3), 522);
    // Refreshed once at the end, when all the children hang in the tree and the places can be
    // worked out from their sizes.
    l.use_cgs(2).refresh_child_coord();
  }
  void hang_browser() {
    // The sizes keep the shared parts where the other panes have them: 109 + 421 puts the keyboard
    // split at 530, and 109 + 249 puts the right column at 358.
    l.use_cgs(9).push_back(p.use_cgs(3), 421);
    l.use_cgs(9).push_back(l.use_cgs(14), 210);
    l.use_cgs(10).push_back(p.use_cgs(4), 249);
    l.use_cgs(10).push_back(l.use_cgs(13), 459);
    l.use_cgs(2).push_back(l.use_cgs(8), 522);
    l.use_cgs(2).refresh_child_coord();
  }
  // Empties the splits that the two hang functions fill. It has to run between two pane states,
  // because splits 13 and 14 are hung in both and would otherwise be in the tree twice. The
  // removed nodes themselves still belong to l and p.
  void unhang() {
    for (int s : {2, 9, 10, 4, 7, 6}) {
      while (l.use_cgs(s).get_nbr_subdivs() > 0) l.use_cgs(s).erase(0);
    }
  }

  FbtGuiLayout l;
  GuiPaneLayout p;
};

TEST_F(Layout, TheBackgroundTreeTilesTheWindowWithItsSevenPictures) {
  const char* const pic_arr[7] = {"bkg_41", "bkg_43", "bkg_42", "bkg_44_0", "bkg_46_0", "bkg_47", "bkg_45"};
  // The places follow the order of the background items, not the order on screen: item 6 is the
  // right column beside item 4, and both start at row 358.
  const Coord2D at_arr[7] = {{0, 0}, {0, 91}, {236, 0}, {0, 109}, {0, 358}, {0, 540}, {466, 358}};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(pic_arr[i]);
    EXPECT_EQ(l.use_bki(i).get_coord(), at_arr[i]);
    // Compares the addresses of the picture data, so this is the skin's own picture and not one
    // that merely looks the same. The check for null below keeps two missing pictures from
    // counting as equal.
    EXPECT_EQ(l.use_bki(i).get_picture().get_data(), stdskin::skin().get_pic(pic_arr[i]).get_data());
    ASSERT_NE(l.use_bki(i).get_picture().get_data(), nullptr);
  }
  // The tiles meet: each ends where its neighbour starts, the last ones at 607 x 631.
  auto size = [&](int i) { return l.use_bki(i).get_picture().get_box(); };
  EXPECT_EQ(size(0).get_h() + size(1).get_h(), GuiConstants::BS_H_TOP);
  EXPECT_EQ(size(0).get_w() + size(2).get_w(), GuiConstants::W_TOTAL);
  EXPECT_EQ(size(3).get_w(), GuiConstants::W_TOTAL);
  // Below row 358 the window has two columns. The left one is items 4 and 5 stacked, the right one
  // is item 6 alone, and both must end at the bottom edge of the window.
  EXPECT_EQ(358 + size(4).get_h() + size(5).get_h(), GuiConstants::H_TOTAL);
  EXPECT_EQ(size(4).get_w() + size(6).get_w(), GuiConstants::W_TOTAL);
  EXPECT_EQ(358 + size(6).get_h(), GuiConstants::H_TOTAL);
}

TEST_F(Layout, TheControlTreeAsBuiltLeavesThePaneSplitsEmpty) {
  expect_placed({{&l.use_cgi(0), 0, 0, "information"},
                 {&l.use_cgi(1), 236, 0, "tempo"},
                 {&l.use_cgi(2), 330, 0, "configuration"},
                 {&l.use_cgi(3), 472, 0, "master"},
                 {&l.use_cgs(2), 0, 109, "body"}});
  // These are the splits that the hang functions fill later, so after build they must exist but
  // have no children.
  for (int s : {2, 4, 6, 7, 9, 10}) EXPECT_EQ(l.use_cgs(s).get_nbr_subdivs(), 0) << s;
  // The type and the number of children expected of one split straight after build. Splits 2 and 4
  // are listed with none, as they wait for a pane.
  struct Split {
    int index, type, nbr;
  };
  for (const Split& s : {Split{0, 0, 2}, Split{1, 1, 4}, Split{2, 1, 0}, Split{3, 0, 2}, Split{4, 1, 0}, Split{5, 1, 2},
                         Split{8, 1, 2}, Split{11, 0, 2}, Split{12, 1, 3}, Split{13, 1, 1}, Split{14, 0, 1}}) {
    EXPECT_EQ(l.use_cgs(s.index).get_type(), s.type) << s.index;
    EXPECT_EQ(l.use_cgs(s.index).get_nbr_subdivs(), s.nbr) << s.index;
  }
}

TEST_F(Layout, PaneStatesPlaceEveryRegionWhereTheSkinDrawsIt) {
  using P = FbtSkinPosStd;
  using C = GuiPaneLayout::CgiType;
  // The oscillator pane comes first. Many expected places are the skin's position constants, so
  // the sums of the tree's sizes are checked against the places the skin uses.
  hang_osc_effect(0);
  expect_placed({{&p.use_cgs(0), 0, 109, "oscillator pane"},
                 {&l.use_cgs(11), 0, 358, "editors"},
                 {&l.use_cgs(14), 0, 530, "keyboard split"},
                 {&l.use_cgs(13), 466, 358, "right column"},
                 {&l.use_cgi(4), P::CG_EDIT_X, P::CG_PARAM_Y, "parameter editor"},
                 {&l.use_cgi(5), P::CG_LFO_X, P::CG_PARAM_Y, "LFO editor"},
                 {&l.use_cgi(6), P::CG_ADSR_X, P::CG_PARAM_Y, "ADSR editor"},
                 {&l.use_cgi(7), P::CG_MIDI_X, P::CG_MIDI_Y, "MIDI modulation"},
                 {&l.use_cgi(8), P::CG_TESS_X, P::CG_TESS_Y, "Tess"},
                 {&l.use_cgi(9), P::CG_KBD_X, P::CG_KBD_Y, "keyboard"},
                 {&p.use_cgi(C::CgiType_OSC_0), 0, 109, "oscillator 1"},
                 {&p.use_cgi(C::CgiType_OSC_1), 0, 229, "oscillator 2"},
                 {&p.use_cgi(C::CgiType_MIX_NOISE), P::MIX_NOISE_X, 109, "noise and sub mix"},
                 {&p.use_cgi(C::CgiType_MIX), P::MIX_X, 109, "mix"},
                 {&p.use_cgi(C::CgiType_OSC_GLOBAL), P::VCA_X, 109, "oscillator global"}});

  // The old pane has to go before the next one is hung, otherwise the counts below would include
  // it.
  unhang();
  hang_osc_effect(2);
  // One child here and two in split 6, the editors and the keyboard, show that nothing of the
  // oscillator state was left behind.
  EXPECT_EQ(l.use_cgs(4).get_nbr_subdivs(), 1);
  EXPECT_EQ(l.use_cgs(6).get_nbr_subdivs(), 2);
  // The bands stand side by side at equal distances, so checking the first one and the fourth,
  // three widths further on, covers the spacing between them.
  expect_placed({{&p.use_cgs(2), 0, 109, "effect pane"},
                 {&p.use_cgi(C::CgiType_EFFECT_MARGIN), 0, 109, "margin"},
                 {&p.use_cgi(C::CgiType_EFFECT_BAND_0), P::BAND_X, 109, "band 1"},
                 {&p.use_cgi(C::CgiType_EFFECT_BAND_3), P::BAND_X + 3 * P::BAND_W, 109, "band 4"},
                 {&p.use_cgi(C::CgiType_EFFECT_GLOBAL), P::EFFECT_GLOB_X, 109, "effect global"},
                 {&l.use_cgi(9), P::CG_KBD_X, P::CG_KBD_Y, "keyboard"},
                 {&l.use_cgi(8), P::CG_TESS_X, P::CG_TESS_Y, "Tess"}});

  unhang();
  hang_browser();
  // The last two rows matter most to a user: the keyboard and the right column must not move when
  // the browser opens, although they now hang in other splits.
  expect_placed({{&p.use_cgs(3), P::BROWSER_L_X, P::BROWSER_Y, "browser main part"},
                 {&p.use_cgs(4), P::BROWSER_R_X, P::BROWSER_Y, "browser side part"},
                 {&p.use_cgi(C::CgiType_BROWSER_MAIN), 0, 109, "browser main item"},
                 {&p.use_cgi(C::CgiType_BROWSER_SIDE), 466, 109, "browser side item"},
                 {&l.use_cgi(9), P::CG_KBD_X, P::CG_KBD_Y, "keyboard keeps its place"},
                 {&l.use_cgi(8), P::CG_TESS_X, P::CG_TESS_Y, "right column keeps its place"}});
  // The keyboard's group under the browser: the point just below the main part finds it.
  EXPECT_EQ(l.use_cgs(9).get_subdiv_index_by_coord(Coord2D(10, 530)), 1);
  // The main part covers rows 109 to 529, so 529 is its last row and 530 already belongs to the
  // keyboard's group.
  EXPECT_EQ(l.use_cgs(9).get_subdiv_index_by_coord(Coord2D(10, 529)), 0);
}

// The background tree drawn by the offscreen window: every pixel is the picture of the tile
// the tree puts there.
TEST_F(Layout, TheWindowShowsTheBackgroundsAt607By631) {
  const int W = GuiConstants::W_TOTAL, H = GuiConstants::H_TOTAL;
  // The pool is opened before the first Cocoa object is made and drained after the last one is
  // released, so it covers everything autoreleased in between.
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  platform::cocoa::reset_mouse_buttons();
  NSWindow* ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(50, 700, W, H), 0, 2, NO);
  NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, W, H));
  ns_win->contentView()->addSubview(view);
  // The content view retains its subviews, so the test can give up its own reference here and the
  // view lives on with the window.
  view->release();
  {
    // The inner block makes this object end before the native window is released, while the view
    // it was opened in still exists.
    direzi::WindowCocoa win(Coord2D(100, 100));
    win.set_background_root(l.use_bks(0));
    win.set_ctrl_group_root(l.use_cgs(0));
    win.set_size(Coord2D(W, H));
    ASSERT_EQ(win.open(view), 0);
    ns_win->display();

    // Every pixel is that of the tile the tree puts there: first the pictures of the build,
    // then the oscillator pane's, with a modulated parameter selected.
    auto mismatches = [&] {
      // Drawn again on each call, so that changes made to the tree since the last call are on
      // screen before the pixels are read.
      ns_win->display();
      zolt_test::PixelBuffer expected(Coord2D(W, H));
      for (int i = 0; i < FbtGuiLayout::NBR_BKI; ++i) {
        // Subtracting the item's place gives the window area in the picture's own coordinates. For
        // item 6 at (466, 358) that is (-466, -358, 141, 273), which puts the picture's origin at
        // its place in the window.
        l.use_bki(i).get_picture().blit(Rect(0, 0, W, H) - l.use_bki(i).get_coord(), expected);
      }
      int wrong = 0;
      for (int y = 0; y < H; ++y) {
        // The mask drops the top byte of the expected word, so only the 24 colour bits are
        // compared. Wrong pixels are counted because one check for each of the 383017 pixels would
        // flood the output.
        for (int x = 0; x < W; ++x) wrong += (ns_win->zw_pixel(x, y) != (expected.word(x, y) & 0xFFFFFFu)) ? 1 : 0;
      }
      return wrong;
    };
    std::string err;
    EXPECT_EQ(mismatches(), 0);
    EXPECT_TRUE(platform::cocoa::write_png(*ns_win, std::string(STD_SETUP_OUT_DIR) + "/std_backgrounds.png", err)) << err;
    PaneMgrBkgItemPic sw;
    sw.init(stdskin::skin(), l);
    sw.build();
    // The switcher changes the pictures of the items in the tree, and the lambda reads them from
    // there on each call, so the same comparison works for the new state.
    sw.show_pane(1);
    sw.show_mod_bkg(true);
    // Without this the pixel check below could pass with the old pictures still in place, since it
    // compares the window with whatever the tree holds.
    EXPECT_EQ(l.use_bki(FbtGuiLayout::BKI_MOD_EDIT).get_picture().get_data(), stdskin::skin().get_pic("bkg_46_1").get_data());
    EXPECT_EQ(mismatches(), 0);
    EXPECT_TRUE(platform::cocoa::write_png(*ns_win, std::string(STD_SETUP_OUT_DIR) + "/std_backgrounds_osc.png", err)) << err;
    win.close();
  }
  ns_win->release();
  pool->drain();
}

// The switcher on the window layout, with a window that records repaints.
class Switcher : public ::testing::Test {
protected:
  void SetUp() override {
    l.set_rsc(stdskin::skin());
    ASSERT_EQ(l.build(), 0);
    win.set_background_root(l.use_bks(0));
    l.use_bks(0).refresh_coord(Coord2D(0, 0));
    // The switcher works on the items of the layout, so the layout has to be built before it is
    // given to the switcher.
    sw.init(stdskin::skin(), l);
    sw.build();
  }
  const direzi::PicDataInterface* data(const char* name) { return stdskin::skin().get_pic(name).get_data(); }
  // Returns the number of repaints recorded since the last call and forgets them, so each step
  // sees only its own.
  std::size_t take_repaints() {
    const std::size_t n = win._invalid_arr.size();
    win._invalid_arr.clear();
    return n;
  }

  zolt_test::TestWindow win{Coord2D(607, 631)};
  FbtGuiLayout l;
  PaneMgrBkgItemPic sw;
};

TEST_F(Switcher, BuildFindsThePairsOfTheThreePanes) {
  auto index = [](const char* name) { return stdskin::skin().get_pic_index(name); };
  EXPECT_EQ(sw.get_nbr_pane(), 3);
  // No pane is current until one is shown, even though the tree already holds the first pair of
  // pictures from its build.
  EXPECT_EQ(sw.get_cur_pane(), -1);
  EXPECT_FALSE(sw.is_modulated());
  const char* const upper_arr[3] = {"bkg_44_0", "bkg_44_2", "bkg_44_1"};
  // The lower pictures are those for a parameter without modulation. Panes 1 and 2 share one,
  // while pane 0 has its own.
  const char* const lower_arr[3] = {"bkg_46_0", "bkg_46_2", "bkg_46_2"};
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(sw.get_upper_pic_index(p), index(upper_arr[p])) << p;
    EXPECT_EQ(sw.get_lower_pic_index(p), index(lower_arr[p])) << p;
    // Keeps the comparison above from passing with two equal negative results for a picture that
    // was not found.
    EXPECT_GE(sw.get_upper_pic_index(p), 0);
  }
  // Pane numbers just outside the range at either end give -1.
  EXPECT_EQ(sw.get_upper_pic_index(3), -1);
  EXPECT_EQ(sw.get_lower_pic_index(-1), -1);
}

// Panes and the selected parameter's modulation state, step by step: the pictures of the pane
// band and of the editors' area, and how many repaints each step asks for.
TEST_F(Switcher, PicturesFollowThePaneAndTheModulationStateRepaintingOnlyChanges) {
  struct Step {
    const char* what;
    int pane;       // show_pane with it, or
    int modulated;  // show_mod_bkg with it when pane is -2
    int cur_pane;
    const char* upper;
    const char* lower;
    std::size_t repaints;
  };
  // This cannot be -1, because -1 is itself one of the pane numbers tried below.
  constexpr int MOD = -2;
  // The steps build on each other, so their order matters. The first one only stores the
  // modulation state, and the fourth shows its effect: the oscillator pane opens with "bkg_46_1"
  // straight away. A refused pane number changes neither the pane nor the pictures.
  const Step steps[] = {
      {"modulated before any pane: no pair to show", MOD, 1, -1, "bkg_44_0", "bkg_46_0", 0},
      {"pane 3 does not exist", 3, 0, -1, "bkg_44_0", "bkg_46_0", 0},
      {"nor does pane -1", -1, 0, -1, "bkg_44_0", "bkg_46_0", 0},
      {"oscillators, modulated", 1, 0, 1, "bkg_44_2", "bkg_46_1", 2},
      {"oscillators again", 1, 0, 1, "bkg_44_2", "bkg_46_1", 0},
      {"modulated again", MOD, 1, 1, "bkg_44_2", "bkg_46_1", 0},
      {"not modulated", MOD, 0, 1, "bkg_44_2", "bkg_46_2", 2},
      {"effect", 2, 0, 2, "bkg_44_1", "bkg_46_2", 2},
      {"browser", 0, 0, 0, "bkg_44_0", "bkg_46_0", 2},
      {"modulated under the browser: the browser's pair again", MOD, 1, 0, "bkg_44_0", "bkg_46_0", 2},
      {"oscillators show it", 1, 0, 1, "bkg_44_2", "bkg_46_1", 2},
      {"pane 7 leaves them", 7, 0, 1, "bkg_44_2", "bkg_46_1", 0},
      {"effect, modulated", 2, 0, 2, "bkg_44_1", "bkg_46_1", 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.pane == MOD) {
      sw.show_mod_bkg(s.modulated != 0);
    } else {
      sw.show_pane(s.pane);
    }
    EXPECT_EQ(sw.get_cur_pane(), s.cur_pane);
    EXPECT_EQ(l.use_bki(FbtGuiLayout::BKI_PANE).get_picture().get_data(), data(s.upper));
    EXPECT_EQ(l.use_bki(FbtGuiLayout::BKI_MOD_EDIT).get_picture().get_data(), data(s.lower));
    // A change repaints both items even if one keeps its picture: switching modulation off leaves
    // "bkg_44_2" on top and still counts two. Asking again for what is already shown counts none.
    EXPECT_EQ(take_repaints(), s.repaints);
  }
}

TEST_F(Switcher, RepaintsCoverTheTwoItemsOnly) {
  sw.show_pane(2);
  ASSERT_EQ(win._invalid_arr.size(), 2u);
  // The upper item comes first, then the lower one, each as its full area in the window: the lower
  // picture is 466 wide and ends at row 540, so the right column and the keyboard are not
  // repainted.
  EXPECT_EQ(win._invalid_arr[0], Rect(0, 109, 607, 358));
  EXPECT_EQ(win._invalid_arr[1], Rect(0, 358, 466, 540));
}

}  // namespace
