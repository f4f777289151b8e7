// The mix parts of the standard edition's oscillator pane: each control bound to its parameter
// and placed on the skin's seat for it, the matrix faders of the four buses, and the balance and
// spread faders feeding the oscillator picture.

#include <gtest/gtest.h>

#include <vector>

#include "PaneChecks.h"
#include "direzi/PicLayer.h"

namespace {

using stdmix::Binding;
using stdmix::Kind;
using stdmix::Placed;

constexpr GuiPaneLayout::CgiType MIX_NOISE = GuiPaneLayout::CgiType_MIX_NOISE;
constexpr GuiPaneLayout::CgiType MIX = GuiPaneLayout::CgiType_MIX;

// Window origins of the two mix items while the oscillator pane is shown.
direzi::Coord2D origin_of(GuiPaneLayout::CgiType item) {
  return item == MIX ? direzi::Coord2D(335, 109) : direzi::Coord2D(254, 109);
}

struct MixPanes : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(rig.ok);
    rig.pane().show_pane(1);
  }
  void expect_placed(const Placed& c) {
    SCOPED_TRACE(testing::Message() << "parameter " << c.param);
    const direzi::ControlInterface* ctrl = rig.bound(c.param);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(stdmix::is_kind(ctrl, c.kind));
    EXPECT_EQ(stdmix::count_in(rig.item(c.item), *ctrl), 1);
    EXPECT_EQ(ctrl->get_rel_coord(), direzi::Coord2D(c.x, c.y));
    const direzi::Coord2D at = origin_of(c.item) + direzi::Coord2D(c.x, c.y);
    EXPECT_EQ(ctrl->get_coord(), at);
    EXPECT_TRUE(stdmix::skin_has(c.design, FbtSkinStdPane_OSC, at._x, at._y));
    EXPECT_EQ(stdmix::binding_of(rig.gui, c.param), c.binding);
  }
  const direzi::PicLayer& osc_picture() { return rig.pane().use_pane_osc().use_osc_pic_layer(); }
  // Layers 0 to 3 of the oscillator picture.
  std::vector<float> alphas() {
    const direzi::PicLayer& l = osc_picture();
    return {l.get_alpha(0), l.get_alpha(1), l.get_alpha(2), l.get_alpha(3)};
  }
  void move(int param, double v) {
    ASSERT_NE(rig.bound(param), nullptr);
    rig.bound(param)->set_val_user(v, 200);
  }

  stdmix::StdPaneRig rig;
};

// Bus u to band d is parameter 406 + 14 (4 u + d): four faders 7 pixels apart per bus on the line
// y = 188 of the mix item, the buses from the left ring modulation, sub, bus 1, bus 2.
TEST_F(MixPanes, MatrixFadersOfTheFourBuses) {
  const int bus_x_arr[4] = {111, 157, 66, 21};
  for (int u = 0; u < 4; ++u) {
    for (int d = 0; d < 4; ++d) {
      expect_placed({406 + 14 * (4 * u + d), Kind::FADER, "fd_32", MIX, bus_x_arr[u] + 7 * d, 188, Binding::MODULATED});
    }
  }
  // A user move reaches the parameter at priority 200.
  rig.host->pi_changes.clear();
  move(476, 0.25);
  ASSERT_FALSE(rig.host->pi_changes.empty());
  EXPECT_EQ(rig.host->pi_changes.back().index, 476);
  EXPECT_FLOAT_EQ(rig.host->pi_changes.back().value, 0.25f);
  EXPECT_EQ(rig.host->pi_changes.back().priority, 200);
  EXPECT_FLOAT_EQ(rig.dsp.get_param_ref(476).get_val_norm(), 0.25f);
}

TEST_F(MixPanes, OscillatorSubAndNoiseControls) {
  const Placed placed_arr[] = {
      {362, Kind::FADER, "fd_33", MIX, 77, 60, Binding::MODULATED},         // spread
      {376, Kind::FADER, "fd_33", MIX, 77, 93, Binding::MODULATED},         // balance
      {277, Kind::KNOB, "kn_48", MIX, 33, 82, Binding::MODULATED},          // sub amount
      {291, Kind::KNOB, "kn_37", MIX_NOISE, 27, 28, Binding::MODULATED},    // sub coarse tune
      {305, Kind::KNOB, "kn_48", MIX_NOISE, 56, 43, Binding::MODULATED},    // sub fine tune
      {263, Kind::KNOB, "kn_47", MIX_NOISE, 23, 104, Binding::MODULATED},   // sub brightness
      {262, Kind::SWITCH, "sw_33", MIX_NOISE, 19, 59, Binding::PLAIN},      // sub filter
      {319, Kind::KNOB, "kn_37", MIX_NOISE, 46, 176, Binding::MODULATED},   // noise gain
      {333, Kind::KNOB, "kn_47", MIX_NOISE, 23, 225, Binding::MODULATED},   // noise colour
      {347, Kind::FADER, "fd_33", MIX, 144, 71, Binding::MODULATED},        // noise balance
      {361, Kind::FLIP_FLOP, "ff_04", MIX_NOISE, 58, 138, Binding::PLAIN},  // noise stereo
  };
  for (const Placed& c : placed_arr) expect_placed(c);
  // Nothing of the mix is expert-only: the expert level changes neither item.
  const int nbr_arr[2] = {rig.item(MIX_NOISE).get_nbr_controls(), rig.item(MIX).get_nbr_controls()};
  for (bool expert : {true, false, true}) {
    rig.pane().set_ui_level_expert(expert);
    EXPECT_EQ(rig.item(MIX_NOISE).get_nbr_controls(), nbr_arr[0]);
    EXPECT_EQ(rig.item(MIX).get_nbr_controls(), nbr_arr[1]);
  }
  for (const Placed& c : placed_arr) EXPECT_EQ(stdmix::count_in(rig.item(c.item), *rig.bound(c.param)), 1);
}

TEST_F(MixPanes, SubCoarseKnobNotchesEverySemitone) {
  auto* coarse = dynamic_cast<direzi::Knob*>(rig.bound(291));
  ASSERT_NE(coarse, nullptr);
  ASSERT_NE(coarse->use_notch_list(), nullptr);
  const std::vector<double>& notch_arr = *coarse->use_notch_list();
  ASSERT_EQ(notch_arr.size(), 73u);
  const rezi::NormalizedParamInterface& p = *rig.gui.use_mcl()[291].use_param();
  EXPECT_NEAR(notch_arr.front(), p.normalize_val(-36), 1e-9);
  EXPECT_NEAR(notch_arr[36], p.normalize_val(0), 1e-9);
  EXPECT_NEAR(notch_arr.back(), p.normalize_val(36), 1e-9);
}

// Balance b = 2 v - 1 and spread s give layer 1 A, layer 3 B, layer 0 C, layer 2 D.
TEST_F(MixPanes, BalanceAndSpreadFadersDrawTheOscillatorPicture) {
  ASSERT_EQ(osc_picture().get_nbr_pic(), 4);
  move(362, 0.0);  // no spread
  move(376, 0.0);  // balance fully to oscillator 1: L1 = 1, L2 = 0, L3 = 1, L4 = 0
  EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 0, 0}));
  move(376, 1.0);  // fully to oscillator 2: L1 = 0, L2 = 1, L3 = 0, L4 = 1
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 1, 1}));
  move(376, 0.5);  // centred: L1 = 1, L2 = 0, L3 = 0, L4 = 1
  EXPECT_EQ(alphas(), (std::vector<float>{0, 1, 1, 0}));
  move(362, 1.0);  // the spread alone swaps the pairs
  EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0, 1}));
  // The other faders leave the picture as it is.
  for (int param : {347, 406, 518, 574, 504}) {
    move(param, 0.0);
    move(param, 1.0);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0, 1})) << param;
  }
}

}  // namespace
