// The band knobs' fading, read back as pixels in the editor's window, and the split ordering
// over a real engine's split parameters and a host that keeps the change priorities.
#include <gtest/gtest.h>

#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"
#include "direzi/PotInterp.h"
#include "grindace/gui/BandControls.h"

namespace {

using grindace_test::set_clock;

constexpr double T0 = 1400 * 4.294967296 + 0.0625;

// A knob that counts the transparencies it is given.
struct CountingPot : direzi::PotInterp {
  std::vector<float> given;
  void set_transparency(float t) override {
    given.push_back(t);
    PotInterp::set_transparency(t);
  }
};

int channel_sum(std::uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); }

}  // namespace

TEST(DistoAlphaMgr, FlaggedKnobsFadeAndShowLightenedInTheWindow) {
  grindace_test::Window w(T0);
  const GuiSetup& skin = grindace_test::loaded_skin();
  CountingPot gain, bias, alt;
  skin.setup_pot(gain, GuiSetup::POT_GAIN);
  skin.setup_pot(bias, GuiSetup::POT_BIAS);
  skin.setup_pot(alt, GuiSetup::POT_ALT);
  const direzi::Coord2D pos[3] = {GuiConstants::get_param_ctrl_pos(34), GuiConstants::get_param_ctrl_pos(36),
                                  GuiConstants::get_param_ctrl_pos(37)};
  CountingPot* pots[3] = {&gain, &bias, &alt};
  for (int k = 0; k < 3; ++k) {
    pots[k]->set_val_auto(0.5, 0);
    w.add(*pots[k], pos[k]);
  }
  w.open();
  w.pump(0.1);
  // A point well inside each knob's face.
  const direzi::Coord2D probe[3] = {{pos[0]._x + 28, pos[0]._y + 28}, {pos[1]._x + 20, pos[1]._y + 10},
                                    {pos[2]._x + 8, pos[2]._y + 8}};
  std::uint32_t plain[3];
  for (int k = 0; k < 3; ++k) plain[k] = w.pixel(probe[k]._x, probe[k]._y);
  DistoAlphaMgr mgr;
  mgr.init(gain, bias, alt);
  // A type with neither bias nor additional parameter.
  mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_BIAS, true);
  mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_ALT, true);
  w.pump(0.1);
  EXPECT_EQ(gain.given.back(), 1.0f);
  EXPECT_EQ(bias.given.back(), 0.25f);
  EXPECT_EQ(alt.given.back(), 0.25f);
  EXPECT_EQ(w.pixel(probe[0]._x, probe[0]._y), plain[0]);
  for (int k : {1, 2}) {
    EXPECT_GT(channel_sum(w.pixel(probe[k]._x, probe[k]._y)), channel_sum(plain[k]) + 60) << "lightened " << k;
  }
  // Setting a flag already set gives all three their transparency again.
  const std::size_t before = gain.given.size();
  mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_BIAS, true);
  EXPECT_EQ(gain.given.size(), before + 1);
  EXPECT_EQ(alt.given.size(), before + 1);
  // The next type uses both: all three normal.
  mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_BIAS, false);
  mgr.set_ctrl_transparent(DistoAlphaMgr::CtrlOffset_ALT, false);
  w.pump(0.1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(w.pixel(probe[k]._x, probe[k]._y), plain[k]) << k;
  mgr.restore();
  mgr.update_display();  // nothing left to fade
  for (int k = 2; k >= 0; --k) w.ctrls.erase(*pots[k]);
}

namespace {

struct SplitRig {
  grtest::Rig engine;
  grindace_test::PriorityHost host;
  direzi::PotInterp knob[3];
  BandSpltListener listener[3];

  SplitRig(float s0, float s1, float s2) {
    set_clock(T0);
    host.dsp = engine.dsp.get();
    const float start[3] = {s0, s1, s2};
    for (int i = 0; i < 3; ++i) {
      grindace_test::loaded_skin().setup_pot(knob[i], GuiSetup::POT_BANDLIMIT);
      knob[i].set_listener(&listener[i]);
      listener[i].set_host(host);
      listener[i].associate_param(13 + i, engine.dsp->get_param_ref(13 + i));
      listener[i].set_index(i);
      for (int j = 0; j < 3; ++j) listener[j].set_list_ptr(i, &listener[i]);
      knob[i].set_val_auto(start[i], 0);
    }
  }
  std::vector<double> vals() const { return {knob[0].get_val(), knob[1].get_val(), knob[2].get_val()}; }
};

}  // namespace

// Each push reaches the host after the moved split's own change, at priority 200.
TEST(BandSpltListener, UserMovesPushTheSplitsOnTheWrongSide) {
  struct Case {
    int moved;
    double to;
    std::vector<double> after;
    std::vector<int> sent;  // parameters in the order the host got them
  };
  const Case cases[] = {{0, 0.625, {0.625, 0.625, 0.75}, {13, 14}},
                        {0, 0.875, {0.875, 0.875, 0.875}, {13, 14, 15}},
                        {2, 0.125, {0.125, 0.125, 0.125}, {15, 13, 14}},
                        {1, 0.25, {0.25, 0.25, 0.75}, {14}}};
  for (const Case& c : cases) {
    SplitRig r(0.25f, 0.5f, 0.75f);
    set_clock(T0 + 1);
    r.knob[c.moved].set_val_user(c.to, 200);
    EXPECT_EQ(r.vals(), c.after) << c.moved << " to " << c.to;
    std::vector<int> sent;
    for (const auto& s : r.host.sent) {
      sent.push_back(s.index);
      EXPECT_EQ(s.priority, 200);
      EXPECT_FLOAT_EQ(s.value, float(c.to));
    }
    EXPECT_EQ(sent, c.sent) << c.moved << " to " << c.to;
    for (const auto& l : r.listener) EXPECT_TRUE(l.is_direct_set_val());
  }
}

TEST(BandSpltListener, StepsAndSinglePrecisionComparison) {
  {
    SplitRig r(0.25f, 0.5f, 0.75f);
    set_clock(T0 + 1);
    r.knob[1].set_val_user(0.625, 200);
    r.knob[0].set_val_user(0.6875, 200);
    EXPECT_EQ(r.vals(), (std::vector<double>{0.6875, 0.6875, 0.75}));
  }
  {
    // 0.1 in single precision lies above 0.1: split 0 is set to 0.1 again.
    SplitRig r(0.1f, 0.5f, 0.75f);
    set_clock(T0 + 1);
    r.knob[1].set_val_user(0.1, 200);
    ASSERT_EQ(r.host.sent.size(), 2u);
    EXPECT_EQ(r.host.sent[1].index, 13);
    EXPECT_DOUBLE_EQ(r.knob[0].get_val(), 0.1);
  }
  {
    // Automatic changes order nothing.
    SplitRig r(0.25f, 0.5f, 0.75f);
    r.knob[0].set_val_auto(0.9, 0);
    EXPECT_EQ(r.vals(), (std::vector<double>{0.9, 0.5, 0.75}));
  }
}

// A push the host refuses leaves the pushed split ready to order the others on its next move.
TEST(BandSpltListener, ARefusedPushLeavesThePushedSplitReady) {
  SplitRig r(0.25f, 0.5f, 0.75f);
  set_clock(T0 + 1);
  r.knob[1].set_val_user(0.5, 250);  // holds split 1 against lower priorities for 0.5 s
  set_clock(T0 + 1.1);
  r.knob[0].set_val_user(0.625, 200);
  EXPECT_EQ(r.vals(), (std::vector<double>{0.625, 0.5, 0.75})) << "the push on split 1 refused";
  EXPECT_TRUE(r.listener[1].is_direct_set_val());
  set_clock(T0 + 2);
  r.knob[1].set_val_user(0.9, 200);
  EXPECT_EQ(r.vals(), (std::vector<double>{0.625, 0.9, 0.9})) << "split 1 still orders the others";
  for (const auto& l : r.listener) EXPECT_TRUE(l.is_direct_set_val());
}
