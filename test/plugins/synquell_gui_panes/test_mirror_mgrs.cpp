#include <RcMgr.h>

#include "PaneRig.h"
#include "direzi/MouseClick.h"
#include "direzi/Rect.h"
#include "direzi/Switch.h"
#include "rezi/MainParamMgrBase.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using panes_test::Rig;
using Mouse = direzi::MouseMessage;
using BandRcMgr = RcMgr<652, 141, 4>;
using OscRcMgr = RcMgr<1, 116, 2>;

// A press held: the gesture the mirrors follow lasts until release().
void click(direzi::ControlInterface& ctrl, Mouse::MouseState state, int alt_keys) {
  ctrl.set_box(direzi::Rect(0, 0, 10, 10));
  direzi::MouseClick press(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(0, 0), state, Mouse::AltKeys(alt_keys),
                           Mouse::MouseState_RELEASED);
  ctrl.send_message(press);
}

void release(direzi::ControlInterface& ctrl) {
  direzi::MouseClick up(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(0, 0), Mouse::MouseState_RELEASED,
                        Mouse::AltKeys(0), Mouse::MouseState_RELEASED);
  ctrl.send_message(up);
}

// The cutoff knobs of the four bands, band 0's with its mirror manager.
struct CutoffRig : Rig {
  static constexpr int IND[4] = {667, 808, 949, 1090};
  std::array<direzi::Knob, 4> knob;
  std::array<rezi::MainParamCtrlListener, 4> listener;
  BandRcMgr mgr;

  CutoffRig() {
    for (int b = 0; b < 4; ++b) {
      bind(IND[b], knob[size_t(b)], listener[size_t(b)]);
    }
    listener[0].set_misc_mgr(mgr);
  }
  void set(int b, double v) { knob[size_t(b)].set_val_auto(v, 1); }
  std::array<double, 3> mirrors() { return {val(808), val(949), val(1090)}; }
};

TEST(MirrorMgrTest, MirrorIndices) {
  Rig rig;
  direzi::Knob k;
  rezi::MainParamCtrlListener l;
  struct Case {
    int index;
    std::vector<int> osc;   // RcMgr<1, 116, 2>
    std::vector<int> band;  // RcMgr<652, 141, 4>
  };
  const Case case_arr[] = {
      {30, {146}, {}},
      {117, {1}, {}},
      {1 + 115, {117 + 115}, {}},
      {807, {}, {666, 948, 1089}},
      {667, {}, {808, 949, 1090}},
      {1202, {}, {779, 920, 1061}},
      // Outside the layout: no mirror (after the oscillators, before the bands).
      {300, {-1}, {}},
      {30, {}, {-1, -1, -1}},
  };
  for (const Case& c : case_arr) {
    rig.bind(c.index, k, l);
    if (!c.osc.empty()) {
      OscRcMgr mgr;
      l.set_misc_mgr(mgr);
      int out[1] = {};
      mgr.find_ind_mirror_arr(out);
      EXPECT_EQ(std::vector<int>(out, out + 1), c.osc) << c.index;
    } else {
      BandRcMgr mgr;
      l.set_misc_mgr(mgr);
      int out[3] = {};
      mgr.find_ind_mirror_arr(out);
      EXPECT_EQ(std::vector<int>(out, out + 3), c.band) << c.index;
    }
  }
}

TEST(MirrorMgrTest, ClicksArmPlainInvertedOrDisarm) {
  struct Case {
    Mouse::MouseState state;
    int alt_keys;
    std::array<double, 3> at_click;  // knob at 0.7
    std::array<double, 3> after;     // knob dragged to 0.4
  };
  const std::array<double, 3> start = {0.1, 0.2, 0.3};
  const Case case_arr[] = {
      {Mouse::MouseState_SECONDARY, 0, {0.7, 0.7, 0.7}, {0.4, 0.4, 0.4}},
      {Mouse::MouseState_SECONDARY, Mouse::AltKeys_CTRL, {0.3, 0.3, 0.3}, {0.6, 0.6, 0.6}},
      {Mouse::MouseState_MAIN, 0, start, start},
      {Mouse::MouseState_MAIN, Mouse::AltKeys_CTRL, start, start},
  };
  for (const Case& c : case_arr) {
    CutoffRig rig;
    rig.set(0, 0.7);
    for (int b = 1; b < 4; ++b) rig.set(b, start[size_t(b - 1)]);
    rig.bridge.sent.clear();
    click(rig.knob[0], c.state, c.alt_keys);
    const auto at_click = rig.mirrors();
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(at_click[size_t(j)], c.at_click[size_t(j)], 1e-9) << c.state;
    if (c.at_click != start) {
      // The copy made at the click goes to the host at priority 1.
      ASSERT_EQ(rig.bridge.sent.size(), 3u);
      EXPECT_EQ(rig.bridge.sent[0].index, 808);
      EXPECT_EQ(rig.bridge.sent[2].index, 1090);
      EXPECT_EQ(rig.bridge.sent[0].priority, 1);
    }
    rig.bridge.sent.clear();
    rig.knob[0].set_val_user(0.4, 200);
    const auto after = rig.mirrors();
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(after[size_t(j)], c.after[size_t(j)], 1e-9) << c.state;
    if (c.after != start) {
      ASSERT_EQ(rig.bridge.sent.size(), 4u);  // the knob itself, then its three mirrors
      EXPECT_EQ(rig.bridge.sent[1].priority, 200);
    }
  }
}

TEST(MirrorMgrTest, RelativeMovesKeepTheDistanceAndSaturate) {
  struct Step {
    double knob;
    double mirror;
  };
  struct Case {
    int alt_keys;
    std::vector<Step> drag;  // from the knob at 0.5 and the mirror at 0.3
  };
  const Case case_arr[] = {
      {Mouse::AltKeys_SHIFT, {{0.6, 0.4}, {0.2, 0.0}, {0.1, 0.0}, {0.25, 0.15}}},
      {Mouse::AltKeys_SHIFT | Mouse::AltKeys_CTRL, {{0.6, 0.2}, {0.8, 0.0}, {0.9, 0.0}, {0.7, 0.2}, {0.0, 0.8}}},
  };
  for (const Case& c : case_arr) {
    CutoffRig rig;
    rig.set(0, 0.5);
    for (int b = 1; b < 4; ++b) rig.set(b, 0.3);
    click(rig.knob[0], Mouse::MouseState_SECONDARY, c.alt_keys);
    EXPECT_NEAR(rig.val(808), 0.3, 1e-9);  // nothing moves at the click
    for (const Step& s : c.drag) {
      rig.knob[0].set_val_user(s.knob, 200);
      EXPECT_NEAR(rig.val(808), s.mirror, 1e-9) << c.alt_keys << " at " << s.knob;
      EXPECT_NEAR(rig.val(1090), s.mirror, 1e-9);
    }
  }
}

TEST(MirrorMgrTest, ChangesDuringTheGestureAreCopiedAndRefusingMirrorsSkipped) {
  CutoffRig rig;
  click(rig.knob[0], Mouse::MouseState_SECONDARY, 0);
  // Band 2's cutoff is held by a recent higher-priority change.
  rig.set(2, 0.9);
  rig.bridge.held.insert(949);
  rig.mcl.set_param(667, 0.25, 100);
  EXPECT_NEAR(rig.val(808), 0.25, 1e-9);
  EXPECT_NEAR(rig.val(949), 0.9, 1e-9);
  EXPECT_NEAR(rig.val(1090), 0.25, 1e-9);
  EXPECT_NEAR(rig.param(1090).get_val_norm(), 0.25, 1e-6);
  // The release ends the gesture (the knob was not dragged, so it does not settle): automation
  // and edits of the knob stay its own.
  release(rig.knob[0]);
  rig.mcl.set_param(667, 0.35, 100);
  EXPECT_NEAR(rig.val(808), 0.25, 1e-9);
  rig.knob[0].set_val_user(0.4, 200);
  EXPECT_NEAR(rig.val(808), 0.25, 1e-9);
  // A plain click disarms too.
  click(rig.knob[0], Mouse::MouseState_SECONDARY, 0);
  click(rig.knob[0], Mouse::MouseState_MAIN, 0);
  rig.mcl.set_param(667, 0.75, 100);
  EXPECT_NEAR(rig.val(808), 0.4, 1e-9);
}

TEST(MirrorMgrTest, OscillatorParametersMirrorBothWays) {
  Rig rig;
  direzi::Knob k0, k1;
  rezi::MainParamCtrlListener l0, l1;
  OscRcMgr m0, m1;
  rig.bind(1 + 56, k0, l0);
  rig.bind(117 + 56, k1, l1);
  l0.set_misc_mgr(m0);
  l1.set_misc_mgr(m1);
  click(k1, Mouse::MouseState_SECONDARY, 0);
  k1.set_val_user(0.8, 200);
  EXPECT_NEAR(rig.val(57), 0.8, 1e-9);
  // The echo reaching oscillator 0's knob is not copied back: its manager is not armed.
  click(k0, Mouse::MouseState_SECONDARY, Mouse::AltKeys_CTRL);
  EXPECT_NEAR(rig.val(173), 0.2, 1e-9);
  k0.set_val_user(0.1, 200);
  EXPECT_NEAR(rig.val(173), 0.9, 1e-9);
}

TEST(MirrorMgrTest, FilterSwitchClickCopiesTheFilterTypeNotTheSwitch) {
  Rig rig;
  // The filter-type controls of the four bands (offset 14), band 2's with a switch.
  std::array<direzi::Knob, 4> type;
  std::array<rezi::MainParamCtrlListener, 4> listener;
  for (int b = 0; b < 4; ++b) rig.bind(666 + 141 * b, type[size_t(b)], listener[size_t(b)]);
  direzi::Switch sw;
  direzi::DefaultEventListener sw_listener;
  sw.set_listener(&sw_listener);
  FilterRcMgr<652, 141> mgr;
  sw_listener.set_misc_mgr(mgr);
  mgr.set_listener_ptr(&listener[2]);
  int out[3] = {};
  mgr.find_ind_mirror_arr(out);
  EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{666, 807, 1089}));

  type[2].set_val_auto(12 / 29.0, 1);
  click(sw, Mouse::MouseState_SECONDARY, 0);
  for (int ind : {666, 807, 1089}) EXPECT_NEAR(rig.val(ind), 12 / 29.0, 1e-9) << ind;
  // A switch position reaching the manager is not a filter type.
  sw.set_val_user(1.0, 200);
  EXPECT_NEAR(rig.val(807), 12 / 29.0, 1e-9);
}

}  // namespace
