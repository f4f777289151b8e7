// The layout trees' geometry, the multi-line text box, the custom hit area, control set-ups on
// the loaded skin, and the hidden-parameter manager's routing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TimerMultiClient.h"
#include "direzi/VuMeter.h"
#include "rezi/HPListenerBase.h"
#include <FbtGuiCtrlSetup.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include <GuiPaneLayout.h>
#include <TextBoxMulti.h>

using synqtest::SynqUnit;

// The editor is never opened here. init() builds the controls through ensure_built(), and the
// nodes must already carry their window coordinates after that alone.
TEST(Layout, WindowTreesAfterTheBuild) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FbtGuiLayout& l = u.gui().use_gui_layout();
  struct Node {
    const direzi::SPTreeNodeInterface* node;
    int x, y;
  };
  for (const Node& n : {Node{&l.use_cgi(0), 0, 0}, Node{&l.use_cgi(1), 0, 30}, Node{&l.use_cgi(2), 117, 0},
                        Node{&l.use_cgs(3), 117, 148}, Node{&l.use_bki(0), 0, 0}, Node{&l.use_bki(1), 0, 147},
                        Node{&l.use_bki(2), 117, 147}}) {
    EXPECT_EQ(n.node->get_coord(), direzi::Coord2D(n.x, n.y)) << n.x << "," << n.y;
  }
  // The pane area holds the first pane shown, the oscillators: the strip above it and its subtree.
  EXPECT_EQ(l.use_cgs(3).get_nbr_subdivs(), 2);
  EXPECT_EQ(l.use_cgs(4).get_nbr_subdivs(), 2);
}

TEST(Layout, PaneSubtreesPlacedInThePaneArea) {
  GuiPaneLayout p;
  ASSERT_EQ(p.build(), 0);
  using C = GuiPaneLayout::CgiType;
  // A GuiPaneLayout on its own has no window above it, so the test gives each root its position by
  // hand, and the children's coordinates follow from there. (117, 148) is where the window's own
  // tree puts use_cgs(3), as the test above checks; (117, 251) lies 103 pixels below it.
  p.use_cgs(0).refresh_coord(direzi::Coord2D(117, 251));
  p.use_cgs(2).refresh_coord(direzi::Coord2D(117, 251));
  p.use_cgs(6).refresh_coord(direzi::Coord2D(117, 148));
  struct Item {
    C type;
    int x, y;
  };
  for (const Item& i : {Item{C(0), 117, 251}, Item{C(1), 117, 407}, Item{C(2), 536, 251}, Item{C(3), 774, 251},
                        Item{C(4), 144, 251}, Item{C(5), 527, 251}, Item{C(6), 117, 403}, Item{C(7), 500, 403},
                        Item{C(8), 117, 251}, Item{C(9), 117, 148}}) {
    EXPECT_EQ(p.use_cgi(i.type).get_coord(), direzi::Coord2D(i.x, i.y)) << int(i.type);
  }
  // The last oscillator column ends at the window's right edge.
  EXPECT_EQ(774 + 191, 965);
  // x = 130: the spacer in the upper band row, band 2 in the lower one.
  EXPECT_EQ(p.use_cgs(4).get_subdiv_index_by_coord(direzi::Coord2D(130, 260)), 0);
  // Both rows answer 0, but for different reasons. In the upper row the first group starts at x =
  // 144, so 130 falls in the 27 pixels before it; in the lower row the first group spans 117 to
  // 500 and contains 130 itself.
  EXPECT_EQ(p.use_cgs(5).get_subdiv_index_by_coord(direzi::Coord2D(130, 410)), 0);
}

TEST(TextBoxMulti, LinesTakeTheNewlineSeparatedParts) {
  struct Case {
    int lines;
    const char* text;
    std::vector<std::string> shown;
  };
  // The cases cover a text shorter than the box, one with a part too many (the "6" is dropped), a
  // trailing newline, an empty text, a carriage return, which stays in its line, and a null
  // pointer, which clears the box like an empty text.
  for (const Case& c : {Case{5, "a\nb", {"a", "b", "", "", ""}}, Case{5, "1\n2\n3\n4\n5\n6", {"1", "2", "3", "4", "5"}},
                        Case{2, "x\n", {"x", ""}}, Case{3, "", {"", "", ""}}, Case{2, "r\r\ns", {"r\r", "s"}},
                        Case{2, nullptr, {"", ""}}}) {
    TextBoxMulti tb(c.lines);
    // Six old parts fill even the largest box, so a line that the next set_text() failed to clear
    // would still show "old".
    tb.set_text("old\nold\nold\nold\nold\nold");
    tb.set_text(c.text);
    for (int i = 0; i < c.lines; ++i) EXPECT_STREQ(tb.use_line(i).get_text(), c.shown[std::size_t(i)].c_str()) << i;
  }
}

TEST(TextBoxMulti, LinesStackAtTheLineHeightOnceItIsKnown) {
  TextBoxMulti tb(3);
  tb.set_coord(4, 10);
  // Without a line height there is nothing to stack by, so all three lines share the box's own
  // position. A height of 12 then puts them at y = 10, 22 and 34.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tb.use_line(i).get_rel_coord(), direzi::Coord2D(4, 10)) << i;
  tb.set_dimension(120, 12);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tb.use_line(i).get_rel_coord(), direzi::Coord2D(4, 10 + 12 * i)) << i;
  direzi::CtrlGroupItem group;
  tb.attach_to(group);
  ASSERT_EQ(group.get_nbr_controls(), 3);
  // Comparing addresses shows that the group refers to the box's own line objects, in order, and
  // not to copies.
  EXPECT_EQ(&group.use_ctrl(0), &tb.use_line(0));
  tb.remove_from(group);
  EXPECT_EQ(group.get_nbr_controls(), 0);
}

// A window of its own for single controls dressed on the loaded skin.
class Setups : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(u.init(), 0);
    pool = NSAutoreleasePool::alloc()->init();
    platform::cocoa::reset_mouse_buttons();
    ns_win = NSWindow::alloc()->initWithContentRect_styleMask_backing_defer(NSMakeRect(100, 600, 400, 200), 0, 2, NO);
    NSView* view = NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 400, 200));
    ns_win->contentView()->addSubview(view);
    view->release();
    // Both roots are attached and placed before open(), so the window has its trees from the
    // start. They are members of the fixture and so outlive win, which TearDown() deletes.
    win = new direzi::WindowCocoa(direzi::Coord2D(100, 100));
    win->set_background_root(bkg);
    win->set_ctrl_group_root(ctrls);
    bkg.refresh_coord(direzi::Coord2D(0, 0));
    ctrls.refresh_coord(direzi::Coord2D(0, 0));
    win->set_size(direzi::Coord2D(400, 200));
    ASSERT_EQ(win->open(view), 0);
  }
  void TearDown() override {
    // The direzi window sits in a view that ns_win owns, so it closes and goes before ns_win is
    // released.
    win->close();
    delete win;
    ns_win->release();
    pool->drain();
  }
  SynqUnit u;
  NSAutoreleasePool* pool = nullptr;
  NSWindow* ns_win = nullptr;
  direzi::WindowCocoa* win = nullptr;
  direzi::BackgroundItem bkg;
  direzi::CtrlGroupItem ctrls;
};

// Every switch design: a click in each position's own area (inside the control's box, outside
// the pictures of the positions before it) selects that position.
TEST_F(Setups, EverySwitchPositionHasItsOwnClickArea) {
  FBTessalyGui& gui = u.gui();
  struct Design {
    const char* name;
    void (FbtGuiCtrlSetup::*setup)(direzi::Switch&);
    int n;
    // Pictures are listed by switch position, not by the number in their name: position 2 of sw_48
    // uses "sw_48_6".
    std::vector<const char*> pics;
  };
  const std::vector<Design> designs = {
      {"sw_47", &FbtGuiCtrlSetup::setup_sw_47, 3, {"sw_47_0", "sw_47_1", "sw_47_2"}},
      {"sw_48", &FbtGuiCtrlSetup::setup_sw_48, 10,
       {"sw_48_0", "sw_48_1", "sw_48_6", "sw_48_2", "sw_48_4", "sw_48_3", "sw_48_5", "sw_48_7", "sw_48_8", "sw_48_9"}},
      {"sw_49", &FbtGuiCtrlSetup::setup_sw_49, 8,
       {"sw_49_0", "sw_49_1", "sw_49_2", "sw_49_3", "sw_49_4", "sw_49_5", "sw_49_6", "sw_49_7"}},
      {"sw_50", &FbtGuiCtrlSetup::setup_sw_50, 3, {"sw_50_0", "sw_50_1", "sw_50_2"}},
      {"sw_51", &FbtGuiCtrlSetup::setup_sw_51, 3, {"sw_51_0", "sw_51_1", "sw_51_2"}},
      {"sw_52", &FbtGuiCtrlSetup::setup_sw_52, 3, {"sw_52_0", "sw_52_1", "sw_52_2"}},
      {"sw_53", &FbtGuiCtrlSetup::setup_sw_53, 3, {"sw_53_0", "sw_53_1", "sw_53_2"}},
      {"sw_54", &FbtGuiCtrlSetup::setup_sw_54, 8,
       {"sw_54_0", "sw_54_1", "sw_54_2", "sw_54_3", "sw_54_4", "sw_54_5", "sw_54_6", "sw_54_7"}},
      {"sw_55", &FbtGuiCtrlSetup::setup_sw_55, 2, {"sw_55_0", "sw_55_1"}},
      {"sw_56_6122436", &FbtGuiCtrlSetup::setup_sw_56_6122436, 4, {"sw_56_0", "sw_56_1", "sw_56_2", "sw_56_3"}},
      {"sw_56_122436", &FbtGuiCtrlSetup::setup_sw_56_122436, 3, {"sw_56_1", "sw_56_2", "sw_56_3"}},
      {"sw_57", &FbtGuiCtrlSetup::setup_sw_57, 2, {"sw_57_0", "sw_57_1"}},
      {"sw_58", &FbtGuiCtrlSetup::setup_sw_58, 3, {"sw_58_0", "sw_58_1", "sw_58_2"}},
      {"sw_59", &FbtGuiCtrlSetup::setup_sw_59, 2, {"sw_59_0", "sw_59_1"}}};
  direzi::CtrlGroupItem& cgi = ctrls;
  const direzi::Coord2D at(150, 80);
  for (const Design& d : designs) {
    direzi::Switch sw;
    (gui.use_ctrl_setup().*d.setup)(sw);
    ASSERT_FALSE(gui.use_ctrl_setup().has_error()) << d.name;
    sw.set_rel_coord(at);
    cgi.push_back(sw);
    // The switch gets its place in the window only when the group refreshes its children, and the
    // clicks below depend on it.
    cgi.refresh_child_coord();
    const direzi::Rect box = sw.get_box();
    for (int i = 0; i < d.n; ++i) {
      bool found = false;
      // The box and the picture tests use coordinates relative to the control, so (x, y) serves
      // both as it is; the click adds the control's position. The scan stops at the first point
      // that qualifies.
      for (int y = box._y1; y < box._y2 && !found; ++y) {
        for (int x = box._x1; x < box._x2 && !found; ++x) {
          const direzi::Coord2D q(x, y);
          if (!gui.get_pic(d.pics[std::size_t(i)]).check_point(q)) continue;
          // Pictures of different positions may overlap. A point that an earlier position also
          // covers would not show which one the click is meant for, so it is passed over.
          bool earlier = false;
          for (int j = 0; j < i; ++j) earlier = earlier || gui.get_pic(d.pics[std::size_t(j)]).check_point(q);
          if (earlier) continue;
          found = true;
          // The switch starts on a value other than the expected one, so a click that does nothing
          // cannot pass: position 0 starts from 1.0, the others from 0.0.
          sw.set_val_auto(i == 0 && d.n > 1 ? 1.0 : 0.0, 1);
          platform::cocoa::click_at(*ns_win, at._x + x, at._y + y);
        }
      }
      ASSERT_TRUE(found) << d.name << " position " << i;
      // Positions are spread evenly over 0 to 1: with the ten of sw_48, position 2 gives 2/9, and
      // with three positions the middle one gives 0.5.
      EXPECT_DOUBLE_EQ(sw.get_val(), d.n > 1 ? double(i) / double(d.n - 1) : 0.0) << d.name << " position " << i;
    }
    // sw lives for one turn of the loop while the group lasts for the whole test, so it is taken
    // out before it is destroyed.
    cgi.erase(sw);
  }
}

TEST(CtrlSetup, BandsOutsideTheFourAndSeriesOutsideTheTableAreErrors) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FbtGuiCtrlSetup& s = u.gui().use_ctrl_setup();
  direzi::VuMeterNeedle needle;
  direzi::VuMeterLed led;
  // Bands 0, 2 and 3 are accepted, while 4 and -1, just past either end, raise the error.
  s.setup_vn_band(needle, 2);
  s.setup_vl_band_sp(led, 0);
  s.setup_vl_band_fp(led, 3);
  EXPECT_FALSE(s.has_error());
  s.setup_vn_band(needle, 4);
  EXPECT_TRUE(s.has_error());
  // init() clears the error flag. Without it the flag from the case before would still be set, and
  // the next EXPECT_TRUE would prove nothing.
  s.init(u.gui());
  s.setup_vl_band_fp(led, -1);
  EXPECT_TRUE(s.has_error());
  s.init(u.gui());
  s.use_frame("bkg_55_2", 1);
  EXPECT_TRUE(s.has_error());
  s.init(u.gui());
  s.use_pic("no_such_picture");
  EXPECT_TRUE(s.has_error());
  s.init(u.gui());
  // Frame 7 of the series that starts at "kn_54_0" must be the picture "kn_54_7". Equal data
  // addresses show that it is the same loaded picture, not one that looks alike.
  EXPECT_EQ(&s.use_frame("kn_54_0", 7).get_data()[0], &u.gui().get_pic("kn_54_7").get_data()[0]);
  EXPECT_FALSE(s.has_error());
  // The meters joined the shared fast timer: take them out before they go.
  u.gui().use_timer_multi_client_fast().remove_client(needle);
  u.gui().use_timer_multi_client_fast().remove_client(led);
}

TEST(HPGuiMgr, ABusChangeShowsOnlyOnTheControlOfItsIndex) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FbtHPGuiMgr& hp = u.gui().use_hp_gui_mgr();
  EXPECT_EQ(hp.get_nbr_param(), 3655);
  EXPECT_EQ(&hp.use_param_ref(8), &static_cast<const FbtHPGuiMgr&>(hp).use_param_ref(8));
  // With p = 5 the two indices are 8 + 15 = 23 and 9 + 15 = 24. They are neighbours, so a change
  // sent to the wrong index by one would move the curve knob.
  const int p = 5;
  direzi::Knob sens;
  direzi::Knob curve;
  rezi::HPListenerBase l_sens;
  rezi::HPListenerBase l_curve;
  l_sens.associate_param(8 + 3 * p, hp.use_param_ref(8 + 3 * p));
  l_curve.associate_param(9 + 3 * p, hp.use_param_ref(9 + 3 * p));
  hp.use_hp_mcl()[8 + 3 * p].connect(sens, l_sens);
  hp.use_hp_mcl()[9 + 3 * p].connect(curve, l_curve);
  // Through the DSP's hub, as a MIDI-modulation preset sets it.
  u.dsp().use_hp_main_mgr().set_param(8 + 3 * p, 0.625f);
  // 0.625 is 5/8, which a float holds exactly, so the value can pass through float and still
  // compare equal as a double.
  EXPECT_DOUBLE_EQ(sens.get_val(), 0.625);
  EXPECT_DOUBLE_EQ(curve.get_val(), 0.0);
  EXPECT_FLOAT_EQ(u.dsp().use_hp_dsp_mgr().use_param_ref(8 + 3 * p).get_val_norm(), 0.625f);
  // Valid indices run from 0 to 3654, so -1 and 3655 lie just outside; 7 is in range, but this
  // test connected no control to it. The calls must leave the knob at 0.625.
  for (int i : {-1, 3655, 7}) hp.set_param(i, 0.5f);  // outside, or not connected
  EXPECT_DOUBLE_EQ(sens.get_val(), 0.625);
}
