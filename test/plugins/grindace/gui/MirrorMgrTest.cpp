// The mirrored band and split controls over a real engine's parameters and a host that keeps
// the change priorities: knobs bound by parameter index in one meta-control list, pressed and
// released by mouse messages, moved as the drag moves them (user changes of priority 200).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/MouseClick.h"
#include "direzi/PotInterp.h"
#include "grindace/gui/RcMgr.h"
#include "rezi/MetaControl.h"
#include "rezi/NumParamMgrInterface.h"

namespace {

using grindace_test::set_clock;
using Mouse = direzi::MouseMessage;

constexpr double T0 = 1400 * 4.294967296 + 0.25;

// Knobs on every parameter from 13 on, each with a band (or split) mirror manager.
struct MirrorRig {
  static constexpr int FIRST = 13;
  static constexpr int N = 100;
  grtest::Rig engine;
  grindace_test::PriorityHost host;
  rezi::MetaControlList mcl;
  std::array<direzi::PotInterp, N> knob;
  std::array<rezi::NumValListenerInterface, N> listener;
  std::array<RcMgr, N> rc;
  RcMgrFreqSplit rc_split[3];

  MirrorRig() {
    set_clock(T0);
    host.dsp = engine.dsp.get();
    mcl.resize(N);
    for (int p = FIRST; p < N; ++p) {
      grindace_test::loaded_skin().setup_pot(knob[p], GuiSetup::POT_GAIN);
      listener[p].set_host(host);
      listener[p].set_meta_list(mcl);
      listener[p].associate_param(p, engine.dsp->get_param_ref(p));
      mcl[std::uint64_t(p)].connect(knob[p], listener[p]);
      if (p < 16) {
        rc_split[p - 13].init(p - 13);
        listener[p].set_misc_mgr(rc_split[p - 13]);
      } else {
        rc[p].init(p < 32 ? 16 : 32, p < 32 ? 4 : 17);
        listener[p].set_misc_mgr(rc[p]);
      }
    }
  }
  // An automatic change, past the host's hold of the last user change.
  void set(int p, double v) {
    set_clock(host_time += 1);
    knob[p].set_val_auto(v, 0);
  }
  double val(int p) const { return knob[p].get_val(); }
  std::vector<double> vals(std::initializer_list<int> ps) const {
    std::vector<double> v;
    for (int p : ps) v.push_back(val(p));
    return v;
  }
  void send(int p, Mouse::MouseState state, int alt_keys) {
    direzi::MouseClick click(direzi::Rect(0, 0, 1, 1), direzi::Coord2D(4, 4), state, Mouse::AltKeys(alt_keys),
                             Mouse::MouseState_RELEASED);
    knob[p].send_message(click);
  }
  void press(int p, Mouse::MouseState state, int alt_keys = 0) { send(p, state, alt_keys); }
  void release(int p, int alt_keys = 0) { send(p, Mouse::MouseState_RELEASED, alt_keys); }
  void drag_to(int p, double v) {
    set_clock(host_time += 0.01);
    knob[p].set_val_user(v, 200);
  }
  double host_time = T0 + 1;
};

void expect_near(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " [" << i << "]";
}

}  // namespace

TEST(RcMgr, MirrorIndicesOfTheBlocksAndOfTheSplits) {
  MirrorRig r;
  struct Case {
    int param;
    std::array<int, 3> mirrors;
  };
  const Case cases[] = {{49, {32, 66, 83}}, {66, {32, 49, 83}}, {99, {48, 65, 82}}, {35, {52, 69, 86}},
                        {31, {19, 23, 27}}, {16, {20, 24, 28}}, {25, {17, 21, 29}}};
  for (const Case& c : cases) {
    std::array<int, 3> got{};
    r.rc[c.param].find_ind_mirror_arr(got.data());
    EXPECT_EQ(got, c.mirrors) << c.param;
  }
  const std::array<std::array<int, 2>, 3> split = {{{14, 15}, {13, 15}, {13, 14}}};
  for (int k = 0; k < 3; ++k) {
    std::array<int, 2> got{};
    r.rc_split[k].find_ind_mirror_arr(got.data());
    EXPECT_EQ(got, split[k]) << k;
  }
  // Without init, or outside its layout: no mirror.
  RcMgr fresh;
  r.listener[40].set_misc_mgr(fresh);
  std::array<int, 3> got{};
  fresh.find_ind_mirror_arr(got.data());
  EXPECT_EQ(got, (std::array<int, 3>{-1, -1, -1}));
  fresh.init(16, 4);  // parameter 40 lies after the feedback block
  fresh.find_ind_mirror_arr(got.data());
  EXPECT_EQ(got, (std::array<int, 3>{-1, -1, -1}));
  RcMgrFreqSplit bad;
  bad.init(3);
  std::array<int, 2> got2{};
  bad.find_ind_mirror_arr(got2.data());
  EXPECT_EQ(got2, (std::array<int, 2>{-1, -1}));
}

// A right-button drag on band 1's parameter 49: the same value, or with Control 1 - value, on
// 32, 66 and 83 from the press on, sent to the host as user changes; a left-button drag and the
// changes after the release move only 49.
TEST(RcMgr, RightDragSetsOrInvertsTheOtherBands) {
  struct Case {
    Mouse::MouseState state;
    int keys;
    double at_press;  // mirrors with 49 at 0.7
    double dragged;   // mirrors with 49 dragged to 0.4
  };
  const double start[3] = {0.1, 0.2, 0.3};
  const Case cases[] = {{Mouse::MouseState_SECONDARY, 0, 0.7, 0.4},
                        {Mouse::MouseState_SECONDARY, Mouse::AltKeys_CTRL, 0.3, 0.6},
                        {Mouse::MouseState_MAIN, 0, -1, -1},
                        {Mouse::MouseState_MAIN, Mouse::AltKeys_CTRL, -1, -1}};
  for (const Case& c : cases) {
    MirrorRig r;
    r.set(49, 0.7);
    r.set(32, start[0]);
    r.set(66, start[1]);
    r.set(83, start[2]);
    const std::vector<double> untouched(start, start + 3);
    r.press(49, c.state, c.keys);
    expect_near(r.vals({32, 66, 83}), c.at_press < 0 ? untouched : std::vector<double>(3, c.at_press), "press");
    r.drag_to(49, 0.5);
    r.drag_to(49, 0.4);
    expect_near(r.vals({32, 66, 83}), c.dragged < 0 ? untouched : std::vector<double>(3, c.dragged), "drag");
    std::vector<int> sent;
    for (const auto& s : r.host.sent) sent.push_back(s.index);
    if (c.dragged < 0) {
      EXPECT_EQ(sent, (std::vector<int>{49, 49}));
    } else {
      // The press's copies at priority 1, then each step: the control itself, then the mirrors.
      EXPECT_EQ(sent, (std::vector<int>{32, 66, 83, 49, 32, 66, 83, 49, 32, 66, 83}));
      EXPECT_EQ(r.host.sent[0].priority, 1);
      EXPECT_EQ(r.host.sent[4].priority, 200);
    }
    r.release(49, c.keys);
    const std::vector<double> before = r.vals({32, 66, 83});
    r.drag_to(49, 0.9);
    r.set(49, 0.2);
    expect_near(r.vals({32, 66, 83}), before, "after the release");
    EXPECT_DOUBLE_EQ(r.val(49), 0.2);
  }
}

// Shift: the press changes nothing; each mirror follows the drag's steps from its own value,
// stops at 1 or 0 (and moves on from there at the next step back), and sits at 0 while its value
// at the press plus the drag is 0 or below.
TEST(RcMgr, ShiftDragMovesEachMirrorByTheSameStepClamped) {
  MirrorRig r;
  r.set(49, 0.5);
  r.set(32, 0.2);
  r.set(66, 0.95);
  r.set(83, 0.05);
  r.press(49, Mouse::MouseState_SECONDARY, Mouse::AltKeys_SHIFT);
  expect_near(r.vals({32, 66, 83}), {0.2, 0.95, 0.05}, "press");
  r.drag_to(49, 0.6);
  expect_near(r.vals({32, 66, 83}), {0.3, 1.0, 0.15}, "up 0.1");
  r.drag_to(49, 0.3);
  expect_near(r.vals({32, 66, 83}), {0.0, 0.7, 0.0}, "down to -0.2 from the press");
  r.drag_to(49, 0.4);
  expect_near(r.vals({32, 66, 83}), {0.1, 0.8, 0.0}, "83 stays at 0 while 0.05 - 0.1 <= 0");
  r.drag_to(49, 0.5);
  expect_near(r.vals({32, 66, 83}), {0.2, 0.9, 0.1}, "back at the press, by steps");
  r.release(49);

  // Shift and Control: the opposite movement.
  r.set(32, 0.5);
  r.press(49, Mouse::MouseState_SECONDARY, Mouse::AltKeys_SHIFT | Mouse::AltKeys_CTRL);
  r.drag_to(49, 0.6);
  EXPECT_NEAR(r.val(32), 0.4, 1e-6);
  r.release(49);
}

// The second split: a right-drag moves 13 and 15 with it, with Control too (no inversion), and
// with Shift by the same step. The ordering of the splits is their listener's, not tested here.
TEST(RcMgrFreqSplit, RightDragOnTheSecondSplitMovesTheOtherTwo) {
  for (int keys : {0, int(Mouse::AltKeys_CTRL)}) {
    MirrorRig r;
    r.set(13, 0.2);
    r.set(14, 0.5);
    r.set(15, 0.8);
    r.press(14, Mouse::MouseState_SECONDARY, keys);
    expect_near(r.vals({13, 15}), {0.5, 0.5}, "press");
    r.drag_to(14, 0.6);
    expect_near(r.vals({13, 14, 15}), {0.6, 0.6, 0.6}, "drag");
    r.release(14);
    r.drag_to(14, 0.7);
    expect_near(r.vals({13, 14, 15}), {0.6, 0.7, 0.6}, "after the release");
  }
  MirrorRig r;
  r.set(13, 0.2);
  r.set(14, 0.5);
  r.set(15, 0.8);
  r.press(14, Mouse::MouseState_SECONDARY, Mouse::AltKeys_SHIFT | Mouse::AltKeys_CTRL);
  expect_near(r.vals({13, 15}), {0.2, 0.8}, "press");
  r.drag_to(14, 0.6);
  expect_near(r.vals({13, 15}), {0.3, 0.9}, "same step, Control ignored");
}

// A manager never given its layout copies nothing, and a mirror past the last parameter is
// skipped while the others are still set.
TEST(RcMgr, WithoutInitNothingAndMirrorsOutsideTheParametersSkipped) {
  MirrorRig r;
  RcMgr fresh;
  r.listener[49].set_misc_mgr(fresh);
  r.set(49, 0.7);
  r.set(32, 0.1);
  r.press(49, Mouse::MouseState_SECONDARY);
  r.drag_to(49, 0.4);
  EXPECT_DOUBLE_EQ(r.val(32), 0.1);
  EXPECT_EQ(r.host.sent.size(), 1u);
  r.release(49);

  // Band 1's slot of a block of stride 30 from 32: mirrors 32, 92 and 122 (no parameter).
  RcMgr wide;
  wide.init(32, 30);
  r.listener[62].set_misc_mgr(wide);
  r.set(62, 0.3);
  r.press(62, Mouse::MouseState_SECONDARY);
  r.drag_to(62, 0.45);
  expect_near(r.vals({32, 92}), {0.45, 0.45}, "the mirrors that exist");
  r.release(62);
}
