// The standard edition's pane manager and oscillator pane in the open editor: the window
// geometry of each pane state (trees, drawn pixels, clicks), switching back and forth, the
// regions the browser leaves alone, the modulation background, the expert controls and the
// oscillator controls' parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "StdEditorRig.h"
#include "direzi/BackgroundItem.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/CtrlGroupSplit.h"
#include "direzi/PicLayer.h"
#include "rezi/MetaControl.h"

#include <FbtGuiLayout.h>
#include <GuiPane.h>
#include <GuiPaneLayout.h>

namespace {

using direzi::Coord2D;
using stdpanes::StdEditor;

// Works on the live editor object: the tests switch panes or move a control, then compare what the
// editor holds with tables written here in window pixels. States are 0 for the browser, 1 for the
// oscillator pane and 2 for the effect pane, and the editor opens in 1. Trees are checked by node
// identity and position, drawing through screenshots or dirty marks, and user edits through the
// changes the recording host collected. A dragged knob stays pressed until the test calls release,
// so checks on the drag itself belong before that call.
struct Panes : StdEditor {
  FbtGuiLayout& win() { return rig.gui.use_gui_layout(); }
  GuiPane& pane() { return rig.gui.use_gui_pane(); }
  GuiPaneLayout& pl() { return pane().use_pane_layout(); }
  direzi::CtrlGroupItem& pane_item(int i) { return pl().use_cgi(GuiPaneLayout::CgiType(i)); }
  GuiPaneOscItem& osc(int n) { return pane().use_pane_osc().use_osc_pane(n); }
  // The raw data pointer serves as the picture's identity: comparing it with what pic() returns
  // checks which picture is set, not whether the pixels look alike.
  const direzi::PicDataInterface* lower_bkg() { return win().use_bki(4).get_picture().get_data(); }
  const direzi::PicDataInterface* upper_bkg() { return win().use_bki(3).get_picture().get_data(); }
  const direzi::PicDataInterface* pic(const char* name) { return rig.gui.get_pic(name).get_data(); }

  // Every split the pane manager fills, with exactly the children it should have now, in order,
  // each at its window position.
  struct Child {
    direzi::SPTreeNodeInterface* node;
    Coord2D pos;
  };
  std::map<int, std::vector<Child>> expected_splits(int state) {
    std::map<int, std::vector<Child>> m;
    // Creates an entry for all six splits up front, so those a state doesn't fill stay in the map
    // with an empty list and expect_state demands zero children of them. Without this, a tree left
    // behind in an unused split would go unnoticed.
    for (int s : {2, 4, 6, 7, 9, 10}) m[s];
    if (state == 0) {
      m[2] = {{&win().use_cgs(8), Coord2D(0, 109)}};
      // Window group 14 hangs under split 9 here and under split 6 in the other states, at (0,
      // 530) both times. Group 13 moves likewise between splits 10 and 7 at (466, 358). They
      // change father but not place.
      m[9] = {{&pl().use_cgs(3), Coord2D(0, 109)}, {&win().use_cgs(14), Coord2D(0, 530)}};
      m[10] = {{&pl().use_cgs(4), Coord2D(466, 109)}, {&win().use_cgs(13), Coord2D(466, 358)}};
    } else {
      m[2] = {{&win().use_cgs(3), Coord2D(0, 109)}};
      m[4] = {{&pl().use_cgs(state == 1 ? 0 : 2), Coord2D(0, 109)}};
      m[6] = {{&win().use_cgs(11), Coord2D(0, 358)}, {&win().use_cgs(14), Coord2D(0, 530)}};
      m[7] = {{&win().use_cgs(13), Coord2D(466, 358)}};
    }
    return m;
  }
  void expect_state(int state) {
    EXPECT_EQ(pane().get_cur_pane(), state);
    for (const auto& [index, children] : expected_splits(state)) {
      direzi::CtrlGroupSplit& split = win().use_cgs(index);
      // The exact count catches a child hung twice or never taken out. A failed ASSERT leaves only
      // this helper, so the calling test carries on with its next step.
      ASSERT_EQ(split.get_nbr_subdivs(), int(children.size())) << "state " << state << " split " << index;
      for (int i = 0; i < int(children.size()); ++i) {
        EXPECT_EQ(children[i].node->get_father(), &split) << "state " << state << " split " << index << " child " << i;
        EXPECT_EQ(children[i].node->get_coord(), children[i].pos) << "state " << state << " split " << index;
        EXPECT_TRUE(children[i].node->is_shown()) << "state " << state << " split " << index << " child " << i;
      }
    }
  }
  // The window positions of the pane items shown in a state.
  std::vector<std::pair<int, Coord2D>> item_positions(int state) {
    if (state == 0) return {{11, Coord2D(0, 109)}, {12, Coord2D(466, 109)}};
    if (state == 1) {
      // Items 0 and 1 are the two oscillators, stacked 120 pixels apart. Adding a control's
      // relative position to these gives its window position.
      return {{0, Coord2D(0, 109)}, {1, Coord2D(0, 229)}, {2, Coord2D(254, 109)}, {3, Coord2D(335, 109)},
              {4, Coord2D(523, 109)}};
    }
    return {{5, Coord2D(0, 109)},   {6, Coord2D(15, 109)},  {7, Coord2D(135, 109)},
            {8, Coord2D(255, 109)}, {9, Coord2D(375, 109)}, {10, Coord2D(495, 109)}};
  }
  // A knob dragged up from its spot and held while it follows; the release is left to the caller
  // (a knob settles after it at a lower priority).
  void drag_up(const direzi::ControlInterface& ctrl) {
    // The position is read once, before the press, and all later moves are relative to it.
    const Coord2D at = ctrl.get_coord();
    platform::cocoa::move_mouse_to(*ns_win, at._x, at._y);
    platform::cocoa::press_mouse(*ns_win, platform::cocoa::MouseButton::LEFT);
    for (int i = 0; i < 6; ++i) {
      // Negative y is up: six steps of 8 pixels make 48 in all. The clock has to move between them
      // because the editor's timers run only when advance pumps the event loop.
      platform::cocoa::move_mouse_by(*ns_win, 0, -8);
      advance(0.02);
    }
    // Another 0.3 s with the button still down lets the knob catch up with the mouse before the
    // caller reads values.
    for (int i = 0; i < 10; ++i) advance(0.03);
  }
  void release() {
    platform::cocoa::release_mouse(*ns_win, platform::cocoa::MouseButton::LEFT);
    // Runs 0.6 s of timers so that the settling changes arrive now and don't leak into a later
    // check.
    for (int i = 0; i < 20; ++i) advance(0.03);
  }
  // The changes the editor made to a parameter since the last call.
  std::vector<zolt::test::RecordingHost::Change> changes_of(int index) {
    std::vector<zolt::test::RecordingHost::Change> out;
    for (const auto& c : rig.host->pi_changes) {
      if (c.index == index) out.push_back(c);
    }
    // Empties the whole record, not just this parameter's entries, so changes to other parameters
    // are lost too. Tests also call this with the result ignored, to drop what their own set_param
    // or an earlier release recorded.
    rig.host->pi_changes.clear();
    return out;
  }
};

TEST_F(Panes, EachStateHangsItsTreesAtTheirPlaces) {
  expect_state(1);
  EXPECT_EQ(upper_bkg(), pic("bkg_44_2"));
  EXPECT_EQ(lower_bkg(), pic("bkg_46_2"));
  // From the opening state 1 the steps run 1-2, 2-0, 0-1, 1-0 and 0-2. The remaining switch, 2-1,
  // is made by the next test.
  const struct {
    int state;
    const char* upper;
    const char* lower;
  } step_arr[] = {{2, "bkg_44_1", "bkg_46_2"}, {0, "bkg_44_0", "bkg_46_0"}, {1, "bkg_44_2", "bkg_46_2"},
                  {0, "bkg_44_0", "bkg_46_0"}, {2, "bkg_44_1", "bkg_46_2"}};
  for (const auto& s : step_arr) {
    pane().show_pane(s.state);
    expect_state(s.state);
    EXPECT_EQ(upper_bkg(), pic(s.upper)) << s.state;
    EXPECT_EQ(lower_bkg(), pic(s.lower)) << s.state;
    for (const auto& [item, pos] : item_positions(s.state)) {
      EXPECT_EQ(pane_item(item).get_coord(), pos) << "state " << s.state << " item " << item;
      EXPECT_TRUE(pane_item(item).is_shown()) << "state " << s.state << " item " << item;
      for (int c = 0; c < pane_item(item).get_nbr_controls(); ++c) {
        const direzi::ControlInterface& ctrl = pane_item(item).use_ctrl(c);
        // A control's window position must be its item's position plus its own relative one, which
        // shows that moving the item carried its controls along.
        EXPECT_EQ(ctrl.get_coord(), Coord2D(pos._x + ctrl.get_rel_coord()._x, pos._y + ctrl.get_rel_coord()._y));
      }
    }
    // The modulation editors are out of the tree while the browser is shown.
    for (int item = 4; item <= 7; ++item) EXPECT_EQ(win().use_cgi(item).is_shown(), s.state != 0) << item;
  }
}

TEST_F(Panes, OscillatorAndEffectTwiceKeepEachSplitsChildrenOnce) {
  // Two full rounds, because a switch that adds its tree without removing the old one shows as a
  // wrong child count only once a split is filled again.
  for (int state : {2, 1, 2, 1}) {
    pane().show_pane(state);
    expect_state(state);
    // The other pane's band is hidden.
    EXPECT_EQ(pl().use_cgs(state == 1 ? 2 : 0).is_shown(), false);
  }
}

TEST_F(Panes, OutOfRangePanesAndRepeatsChangeNothing) {
  // The display pass clears the marks left from opening, so any mark found later comes from
  // show_pane. The last value, 1, is valid but already shown, and must cost no redraw either.
  ns_win->display();
  ASSERT_FALSE(has_marks());
  for (int bad : {-1, 3, 99, 1}) {
    pane().show_pane(bad);
    expect_state(1);
    EXPECT_EQ(upper_bkg(), pic("bkg_44_2")) << bad;
    EXPECT_EQ(lower_bkg(), pic("bkg_46_2")) << bad;
    EXPECT_FALSE(has_marks()) << bad;
  }
}

// Drawn: the pane band changes with the pane; the browser covers the modulation editors; the
// keyboard strip and the right column stay pixel for pixel.
TEST_F(Panes, TheBrowserLeavesTheKeyboardAndTheRightColumnAsTheyWere) {
  // Left and top are inside the region, right and bottom just outside, as the loops of diff_in and
  // diff_box read them.
  struct Region {
    int l, t, r, b;
  };
  const Region band{0, 109, 607, 358};
  const Region mod_editors{0, 358, 466, 530};
  // Below the modulation-editor background, which reaches 10 pixels into the keyboard group.
  const Region keyboard{0, 540, 466, 631};
  const Region right_column{466, 358, 607, 631};
  auto diff = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Region& g) {
    return diff_in(a, b, g.l, g.t, g.r, g.b);
  };
  auto where = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const Region& g) {
    return diff_box(a, b, g.l, g.t, g.r, g.b);
  };
  auto positions = [this](int item) {
    std::vector<Coord2D> out;
    for (int c = 0; c < win().use_cgi(item).get_nbr_controls(); ++c) out.push_back(win().use_cgi(item).use_ctrl(c).get_coord());
    return out;
  };
  // Taken before any switch, to be compared after the tour through all the panes.
  const std::vector<Coord2D> kbd_at = positions(9);
  const std::vector<Coord2D> right_at = positions(8);
  // The reference after a round trip: every control drawn in its present state.
  pane().show_pane(2);
  pane().show_pane(1);
  const std::vector<uint32_t> osc_pix = shot("osc.png");
  pane().show_pane(2);
  const std::vector<uint32_t> effect_pix = shot("effect.png");
  pane().show_pane(0);
  const std::vector<uint32_t> browser_pix = shot("browser.png");

  // The difference is summed over three colour bytes, at most 765 per pixel, so passing 100000
  // takes at least 131 changed pixels. A stray pixel or two can't satisfy it.
  EXPECT_GT(diff(osc_pix, effect_pix, band), 100000);
  EXPECT_GT(diff(osc_pix, browser_pix, band), 100000);
  // Oscillator and effect panes share the modulation editors and their background, so only the
  // browser may change this region.
  EXPECT_EQ(diff(osc_pix, effect_pix, mod_editors), 0);
  EXPECT_GT(diff(osc_pix, browser_pix, mod_editors), 100000);
  for (const std::vector<uint32_t>* p : {&effect_pix, &browser_pix}) {
    EXPECT_EQ(diff(osc_pix, *p, keyboard), 0) << where(osc_pix, *p, keyboard);
    EXPECT_EQ(diff(osc_pix, *p, right_column), 0) << where(osc_pix, *p, right_column);
  }
  EXPECT_EQ(win().use_cgi(9).get_coord(), Coord2D(0, 530));
  EXPECT_EQ(win().use_cgi(8).get_coord(), Coord2D(466, 358));
  EXPECT_EQ(positions(9), kbd_at);
  EXPECT_EQ(positions(8), right_at);
  EXPECT_TRUE(win().use_cgi(9).is_shown());
  EXPECT_TRUE(win().use_cgi(8).is_shown());
}

TEST_F(Panes, ClicksReachTheShownPaneOnly) {
  direzi::ControlInterface& coarse = *osc(0).use_ctrl(GuiPaneOscItem::OFS_MASTER_COARSE);
  const int index = osc(0).get_param(GuiPaneOscItem::OFS_MASTER_COARSE);
  // Item 0 stands at (0, 109) and the knob at (38, 52) within it, which gives (38, 161).
  ASSERT_EQ(coarse.get_coord(), Coord2D(38, 161));
  // Starts low enough to leave the knob room to rise. The call after it drops whatever this
  // recorded, so that only the drag's changes are examined.
  rig.gui.set_param(index, 0.3f, 100);
  changes_of(index);
  drag_up(coarse);
  const auto user = changes_of(index);
  ASSERT_FALSE(user.empty());
  // User edits carry priority 200, against the 100 this test passes for host values. The check has
  // to come before release, since the knob then settles at a lower priority.
  for (const auto& c : user) EXPECT_EQ(c.priority, 200) << c.value;
  EXPECT_GT(rig.dsp.get_param_ref(index).get_val_norm(), 0.3f);
  EXPECT_NEAR(coarse.get_val(), rig.dsp.get_param_ref(index).get_val_norm(), 1e-6);
  release();

  // The same spot in the browser is no oscillator knob.
  pane().show_pane(0);
  // Read after the switch and before the drag, so that the comparison below covers the mouse
  // action alone.
  const float held = rig.dsp.get_param_ref(index).get_val_norm();
  changes_of(index);
  drag_up(coarse);
  release();
  EXPECT_TRUE(changes_of(index).empty());
  EXPECT_FLOAT_EQ(rig.dsp.get_param_ref(index).get_val_norm(), held);
  EXPECT_FALSE(coarse.is_shown());
}

TEST_F(Panes, TheModulationBackgroundFollowsTheLastStatePassed) {
  GuiEffect& effect = rig.data()._gui_effect;
  effect.notify_param_modulated(true);
  EXPECT_EQ(lower_bkg(), pic("bkg_46_1"));
  EXPECT_TRUE(has_marks());
  ns_win->display();
  // The same state a second time must mark nothing; the display pass before it removed the marks
  // of the first call.
  effect.notify_param_modulated(true);
  EXPECT_FALSE(has_marks());
  pane().show_pane(2);
  EXPECT_EQ(lower_bkg(), pic("bkg_46_1"));

  // Under the browser the modulation editors' background keeps the browser's picture.
  pane().show_pane(0);
  const std::vector<uint32_t> browser = shot();
  // The flag changes while the browser is up: the picture stays as it is, but the new state is
  // remembered, and returning to pane 1 below shows "bkg_46_2" instead of "bkg_46_1".
  effect.notify_param_modulated(false);
  EXPECT_EQ(lower_bkg(), pic("bkg_46_0"));
  EXPECT_EQ(upper_bkg(), pic("bkg_44_0"));
  const std::vector<uint32_t> after = shot();
  EXPECT_EQ(diff_in(browser, after, 0, 358, 466, 530), 0) << diff_box(browser, after, 0, 358, 466, 530);
  pane().show_pane(1);
  EXPECT_EQ(lower_bkg(), pic("bkg_46_2"));
  pane().notify_param_modulated(true);
  EXPECT_EQ(lower_bkg(), pic("bkg_46_1"));
}

TEST_F(Panes, ExpertControlsComeAndGoWithoutDuplicates) {
  // The groups whose content the expert level changes: the oscillator items and the browser.
  const int item_arr[] = {0, 1, 11, 12};
  auto content = [this](int item) {
    std::vector<const direzi::ControlInterface*> out;
    for (int c = 0; c < pane_item(item).get_nbr_controls(); ++c) out.push_back(&pane_item(item).use_ctrl(c));
    return out;
  };
  rig.gui.set_ui_level_expert(false);
  std::map<int, std::vector<const direzi::ControlInterface*>> basic;
  // Snapshot of the groups without expert controls, the reference for order and for the return to
  // basic.
  for (int item : item_arr) basic[item] = content(item);
  // Four tune knobs, the sample state and the sample name.
  EXPECT_EQ(basic[0].size(), 6u);
  EXPECT_EQ(basic[1].size(), 6u);
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(basic[n][4], &osc(n).use_status_light());
    EXPECT_EQ(basic[n][5], &osc(n).use_name_tb());
    EXPECT_STREQ(osc(n).use_name_tb().get_text(), "<No selected sample>");
  }
  std::map<int, std::vector<const direzi::ControlInterface*>> expert;
  // Covers switching on, repeating it, switching off, and a second round. The repeat would expose
  // controls added twice, the second round any that come back in another order.
  for (bool flag : {true, true, false, true, false}) {
    rig.gui.set_ui_level_expert(flag);
    for (int item : item_arr) {
      const auto now = content(item);
      // A set drops repeated pointers, so a size below the list's means that a control was added
      // twice.
      const std::set<const direzi::ControlInterface*> unique(now.begin(), now.end());
      EXPECT_EQ(unique.size(), now.size()) << item;
      // What was there stays first, in its order.
      ASSERT_GE(now.size(), basic[item].size());
      EXPECT_TRUE(std::equal(basic[item].begin(), basic[item].end(), now.begin())) << item;
      if (!flag) {
        EXPECT_EQ(now, basic[item]) << item;
      } else if (expert.count(item) == 0) {
        // The first expert pass becomes the reference that later ones must match exactly.
        expert[item] = now;
      } else {
        EXPECT_EQ(now, expert[item]) << item;
      }
    }
  }
  EXPECT_EQ(expert[0].size(), 13u);
  EXPECT_EQ(expert[1].size(), 13u);
  const int order_arr[] = {GuiPaneOscItem::OFS_SYNC_SPEED, GuiPaneOscItem::OFS_SYNC_POS,  GuiPaneOscItem::OFS_LINK_PITCH,
                           GuiPaneOscItem::OFS_LINK_SPEED, GuiPaneOscItem::OFS_AUTO_GAIN, GuiPaneOscItem::OFS_PBK_MODE,
                           GuiPaneOscItem::OFS_SYNC_STYLE};
  // The seven expert controls follow the six basic ones, at positions 6 to 12, which makes the 13
  // counted above.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(expert[0][size_t(6 + i)], osc(0).use_ctrl(order_arr[i])) << i;
  // Taken out, the expert controls are not drawn.
  EXPECT_FALSE(osc(0).use_ctrl(GuiPaneOscItem::OFS_SYNC_SPEED)->is_shown());
}

TEST_F(Panes, OscillatorControlsAreBoundToTheirParametersAtTheirPlaces) {
  // Seven of the eleven controls in the table are in their item only at the expert level, so
  // find_ctrl would fail for them without this.
  rig.gui.set_ui_level_expert(true);
  const struct {
    int k;
    Coord2D at;
  } item_arr[] = {{29, {38, 96}},  {43, {67, 109}}, {1, {38, 52}},    {15, {67, 65}},   {71, {163, 96}},  {57, {109, 96}},
                  {85, {204, 57}}, {99, {204, 103}}, {113, {235, 71}}, {115, {118, 45}}, {114, {168, 45}}};
  rezi::MetaControlList& mcl = rig.gui.use_mcl();
  for (int n = 0; n < 2; ++n) {
    for (const auto& c : item_arr) {
      // Each oscillator owns 116 consecutive parameters starting at 1, while use_ctrl counts from
      // 0. For k = 43 the second oscillator gives parameter 116 + 43 = 159 and control 42.
      const int index = 116 * n + c.k;
      direzi::ControlInterface* ctrl = osc(n).use_ctrl(c.k - 1);
      ASSERT_NE(ctrl, nullptr) << c.k;
      EXPECT_EQ(mcl[std::uint64_t(index)].use_control(), ctrl) << index;
      EXPECT_EQ(ctrl->get_rel_coord(), c.at) << index;
      EXPECT_EQ(pane_item(n).find_ctrl(*ctrl) >= 0, true) << index;
      // A host value moves the control.
      rig.gui.set_param(index, 1.0f, 100);
      EXPECT_NEAR(ctrl->get_val(), 1.0, 1e-6) << index;
      rig.gui.set_param(index, 0.0f, 100);
      EXPECT_NEAR(ctrl->get_val(), 0.0, 1e-6) << index;
    }
    EXPECT_EQ(osc(n).use_name_tb().get_rel_coord(), Coord2D(69, 12));
    EXPECT_EQ(osc(n).use_status_light().get_rel_coord(), Coord2D(244, 17));
  }
  // The loop parameter has no control in this edition.
  EXPECT_EQ(osc(0).use_ctrl(115), nullptr);
  // Parameter 116 is the first oscillator's last, offset 115 plus 1, so this is the binding side
  // of the null control above.
  EXPECT_EQ(mcl[116].use_control(), nullptr);

  GuiPaneOscGlobal& glob = pane().use_pane_osc().use_global_pane();
  EXPECT_EQ(mcl[390].use_control(), &glob.use_vca_knob());
  EXPECT_EQ(mcl[234].use_control(), &glob.use_cutoff_knob());
  EXPECT_EQ(glob.use_vca_knob().get_coord(), Coord2D(523 + 35, 109 + 39));
  for (int index : {248, 233}) EXPECT_EQ(pane_item(4).find_ctrl(*mcl[std::uint64_t(index)].use_control()) >= 0, true);
  // The buses don't run from left to right: by x the order is bus 3, 2, 0, 1.
  const int bus_x_arr[] = {102, 148, 57, 12};
  for (int bus = 0; bus < 4; ++bus) {
    EXPECT_EQ(glob.use_bus_meter(bus).get_coord(), Coord2D(335 + bus_x_arr[bus], 109 + 217)) << bus;
    EXPECT_GE(pane_item(3).find_ctrl(glob.use_bus_meter(bus)), 0) << bus;
  }

  // Every knob of an item takes a user drag at priority 200.
  for (int k : {29, 43, 1, 15, 71, 57, 85, 99, 113}) {
    // Uses the second oscillator, whose parameters start after the first one's 116, so a drag that
    // reached the wrong oscillator would leave this record empty.
    const int index = 116 + k;
    rig.gui.set_param(index, 0.25f, 100);
    changes_of(index);
    drag_up(*osc(1).use_ctrl(k - 1));
    const auto user = changes_of(index);
    ASSERT_FALSE(user.empty()) << index;
    for (const auto& c : user) EXPECT_EQ(c.priority, 200) << index;
    EXPECT_GT(rig.dsp.get_param_ref(index).get_val_norm(), 0.25f) << index;
    release();
  }
}

TEST_F(Panes, BalanceAndSpreadDrawTheFourOscillatorLayers) {
  GuiPaneOscPlMgr& mgr = pane().use_pane_osc().use_osc_pl_mgr();
  // Held by reference, so alphas() reads the current values after each setter call.
  const direzi::PicLayer& layer = pane().use_pane_osc().use_osc_pic_layer();
  ASSERT_EQ(layer.get_nbr_pic(), 4);
  EXPECT_EQ(layer.get_coord(), Coord2D(335 + 108, 109 + 97));
  auto alphas = [&layer]() {
    return std::vector<float>{layer.get_alpha(0), layer.get_alpha(1), layer.get_alpha(2), layer.get_alpha(3)};
  };
  // In each row C and D add up to 1, and so do A and B. At 0.5 and 0.5, for example, 0.25 + 0.75
  // holds for both pairs. These fractions are exact in binary, which allows comparing the vectors
  // with plain equality.
  const struct {
    double bal;
    double spread;
    std::vector<float> alpha;  // layers 0..3: C, A, D, B
  } case_arr[] = {
      {1.0, 0.0, {0, 0, 1, 1}}, {-1.0, 0.0, {1, 1, 0, 0}}, {0.0, 0.0, {0, 1, 1, 0}}, {0.0, 1.0, {1, 0, 0, 1}},
      {0.5, 0.5, {0.25f, 0.25f, 0.75f, 0.75f}},
  };
  for (const auto& c : case_arr) {
    // The alphas depend on both values, so they are compared only after both are set; the mixture
    // in between is not checked.
    mgr.set_osc_spread(c.spread);
    mgr.set_osc_bal(c.bal);
    EXPECT_EQ(alphas(), c.alpha) << c.bal << " " << c.spread;
  }
  // The same alphas again draw nothing; other ones repaint the picture.
  ns_win->display();
  // The last row left balance and spread at 0.5, so this repeats the current value.
  mgr.set_osc_bal(0.5);
  EXPECT_FALSE(has_marks());
  mgr.set_osc_bal(-0.5);
  EXPECT_TRUE(has_marks());
}

TEST_F(Panes, LinksDimTheKnobsOfBandsTwoToFour) {
  GuiEffect& effect = rig.data()._gui_effect;
  // Keeps the two lowest bits, the only ones the links are checked on here.
  auto mask = [this](int b) { return pane().use_pane_effect().use_band(b).use_band_ctrl_mgr().get_ctrl_mask() & 3; };
  const struct {
    bool delay;
    bool freq;
    int mask;  // bit 0 delay time, bit 1 cutoff
  } case_arr[] = {{true, false, 1}, {true, true, 3}, {false, true, 2}, {false, false, 0}};
  // From one row to the next a single link changes, so one bit must flip while the other holds.
  // The first band must stay undimmed throughout.
  for (const auto& c : case_arr) {
    effect.notify_delay_link(c.delay);
    effect.notify_freq_link(c.freq);
    EXPECT_EQ(mask(0), 0);
    for (int b = 1; b < 4; ++b) EXPECT_EQ(mask(b), c.mask) << b;
  }
}

}  // namespace
