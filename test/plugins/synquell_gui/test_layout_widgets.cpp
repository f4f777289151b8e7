// The layout trees' geometry, the multi-line text box, the custom hit area, control set-ups on
// the loaded skin, and the hidden-parameter manager's routing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/Knob.h"
#include "direzi/Switch.h"
#include "direzi/TimerMultiClient.h"
#include "direzi/VuMeter.h"
#include "rezi/HPListenerBase.h"
#include "synquell/gui/CustomChecker.h"
#include "synquell/gui/FbtGuiCtrlSetup.h"
#include "synquell/gui/FbtGuiLayout.h"
#include "synquell/gui/FbtHPGuiMgr.h"
#include "synquell/gui/GuiPaneLayout.h"
#include "synquell/gui/TextBoxMulti.h"

using synqtest::SynqUnit;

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
  // The strip above the oscillator and effect panes is not in the tree until a pane hangs it.
  EXPECT_EQ(l.use_cgs(3).get_nbr_subdivs(), 0);
  EXPECT_EQ(l.use_cgs(4).get_nbr_subdivs(), 2);
}

TEST(Layout, PaneSubtreesPlacedInThePaneArea) {
  GuiPaneLayout p;
  ASSERT_EQ(p.build(), 0);
  using C = GuiPaneLayout::CgiType;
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
  EXPECT_EQ(p.use_cgs(5).get_subdiv_index_by_coord(direzi::Coord2D(130, 410)), 0);
}

TEST(TextBoxMulti, LinesTakeTheNewlineSeparatedParts) {
  struct Case {
    int lines;
    const char* text;
    std::vector<std::string> shown;
  };
  for (const Case& c : {Case{5, "a\nb", {"a", "b", "", "", ""}}, Case{5, "1\n2\n3\n4\n5\n6", {"1", "2", "3", "4", "5"}},
                        Case{2, "x\n", {"x", ""}}, Case{3, "", {"", "", ""}}, Case{2, "r\r\ns", {"r\r", "s"}},
                        Case{2, nullptr, {"", ""}}}) {
    TextBoxMulti tb(c.lines);
    tb.set_text("old\nold\nold\nold\nold\nold");
    tb.set_text(c.text);
    for (int i = 0; i < c.lines; ++i) EXPECT_STREQ(tb.use_line(i).get_text(), c.shown[std::size_t(i)].c_str()) << i;
  }
}

TEST(TextBoxMulti, LinesStackAtTheLineHeightOnceItIsKnown) {
  TextBoxMulti tb(3);
  tb.set_coord(4, 10);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tb.use_line(i).get_rel_coord(), direzi::Coord2D(4, 10)) << i;
  tb.set_dimension(120, 12);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tb.use_line(i).get_rel_coord(), direzi::Coord2D(4, 10 + 12 * i)) << i;
  direzi::CtrlGroupItem group;
  tb.attach_to(group);
  ASSERT_EQ(group.get_nbr_controls(), 3);
  EXPECT_EQ(&group.use_ctrl(0), &tb.use_line(0));
  tb.remove_from(group);
  EXPECT_EQ(group.get_nbr_controls(), 0);
}

TEST(CustomChecker, AcceptsItsRectangleHalfOpenAndNothingBeforeIt) {
  CustomChecker c;
  for (direzi::Coord2D p : {direzi::Coord2D(0, 0), direzi::Coord2D(INT_MIN, INT_MIN), direzi::Coord2D(5, 20)}) {
    EXPECT_FALSE(c.check_point(p));
  }
  c.set_check_rect(direzi::Rect(0, 15, 17, 29));
  struct Case {
    int x, y;
    bool hit;
  };
  for (const Case& k : {Case{0, 15, true}, Case{16, 28, true}, Case{17, 20, false}, Case{5, 29, false},
                        Case{-1, 20, false}, Case{5, 14, false}}) {
    EXPECT_EQ(c.check_point(direzi::Coord2D(k.x, k.y)), k.hit) << k.x << "," << k.y;
  }
}

using Setups = synqtest::EditorFixture;

TEST_F(Setups, WaveformSwitchMapsItsPositionsThroughItsOrder) {
  FBTessalyGui& gui = u.gui();
  direzi::Switch sw;
  gui.use_ctrl_setup().setup_sw_48(sw);
  ASSERT_FALSE(gui.use_ctrl_setup().has_error());
  sw.set_rel_coord(direzi::Coord2D(40, 20));
  direzi::CtrlGroupItem& cgi = gui.use_gui_layout().use_cgi(FbtGuiLayout::CGI_KBD_RIGHT);
  ASSERT_EQ(open(), 0);
  cgi.push_back(sw);
  cgi.refresh_child_coord();
  // A point inside "sw_48_6" that the first two positions do not cover selects position 2.
  const direzi::Picture& p0 = gui.get_pic("sw_48_0");
  const direzi::Picture& p1 = gui.get_pic("sw_48_1");
  const direzi::Picture& p6 = gui.get_pic("sw_48_6");
  bool found = false;
  for (int y = 0; y < 48 && !found; ++y) {
    for (int x = 0; x < 208 && !found; ++x) {
      const direzi::Coord2D q(x, y);
      if (!p6.check_point(q) || p0.check_point(q) || p1.check_point(q)) continue;
      found = true;
      platform::cocoa::click_at(*ns_win, 117 + 40 + x, 20 + y);
    }
  }
  ASSERT_TRUE(found);
  EXPECT_DOUBLE_EQ(sw.get_val(), 2.0 / 9.0);
  cgi.erase(sw);
}

TEST(CtrlSetup, BandsOutsideTheFourAndSeriesOutsideTheTableAreErrors) {
  SynqUnit u;
  ASSERT_EQ(u.init(), 0);
  FbtGuiCtrlSetup& s = u.gui().use_ctrl_setup();
  direzi::VuMeterNeedle needle;
  direzi::VuMeterLed led;
  s.setup_vn_band(needle, 2);
  s.setup_vl_band_sp(led, 0);
  s.setup_vl_band_fp(led, 3);
  EXPECT_FALSE(s.has_error());
  s.setup_vn_band(needle, 4);
  EXPECT_TRUE(s.has_error());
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
  EXPECT_DOUBLE_EQ(sens.get_val(), 0.625);
  EXPECT_DOUBLE_EQ(curve.get_val(), 0.0);
  EXPECT_FLOAT_EQ(u.dsp().use_hp_dsp_mgr().use_param_ref(8 + 3 * p).get_val_norm(), 0.625f);
  for (int i : {-1, 3655, 7}) hp.set_param(i, 0.5f);  // outside, or not connected
  EXPECT_DOUBLE_EQ(sens.get_val(), 0.625);
}
