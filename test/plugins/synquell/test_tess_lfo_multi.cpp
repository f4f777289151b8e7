/*
 * Drives two LFO modes and a multi-parameter mode through the mode manager, then reads back
 * parameter values and the changes recorded by the host. A wheel event returns 2 when the mode
 * captures it and 1 when it goes on to the synth. Captured moves act by the difference from the
 * last position, which starts at 0, divided by 128, and results are clipped to 0 .. 1. Recorded
 * changes pile up until they are cleared, so the place of each clearing call in a test decides
 * what the next check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TessTestRig.h"
#include "synquell/TessalyLfoMorpher.h"
#include "synquell/TessalyMultiParamCtrl.h"

namespace {

// The rig in one mode, with the recorded changes cleared.
struct ModeRig : TessRig {
  // The clear comes after the mode switch, so that changes recorded during setup never count as
  // the effect of a key or the wheel.
  explicit ModeRig(int mode) {
    mgr->do_set_mode(mode);
    host.pi_changes.clear();
  }
  // Indices changed since the last call, sorted, each once; every change at priority 180.
  std::vector<int> changed() {
    std::vector<int> out;
    for (const auto& c : host.pi_changes) {
      EXPECT_EQ(c.priority, 180);
      out.push_back(c.index);
    }
    std::sort(out.begin(), out.end());
    // Removes only neighbouring duplicates, hence the sort before it. How often an index was
    // written is lost here, so writes_of() must be called before changed().
    out.erase(std::unique(out.begin(), out.end()), out.end());
    host.pi_changes.clear();
    return out;
  }
  int writes_of(int index) const {
    return int(std::count_if(host.pi_changes.begin(), host.pi_changes.end(),
                             [index](const auto& c) { return c.index == index; }));
  }
};

std::vector<int> sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The tables hold one base index per LFO: base + 1 is its period and base + 2 its depth. Base 390
// gives 391 and 392.
std::vector<int> plus(std::vector<int> v, int d) {
  for (int& i : v) i += d;
  return sorted(v);
}

}  // namespace

// Holding one group key and moving the wheel moves exactly that group's LFO depths; key 1 then
// scales exactly its periods.
TEST(TessalyLfoMorpher1, GroupTables) {
  const std::vector<int> groups[7] = {
      {390}, {234}, {667, 808, 949, 1090}, {29, 145}, {263}, {362, 518, 532, 546, 560, 574, 588, 602, 616},
      {779, 920, 1061, 1202}};
  const int keys[7] = {0, 2, 4, 5, 7, 9, 11};
  for (int g = 0; g < 7; ++g) {
    ModeRig r(FbtTessAlgoMgr::Mode_LFO_MW);
    r.key_on(keys[g]);
    EXPECT_EQ(r.wheel(10), 2);
    EXPECT_EQ(r.changed(), plus(groups[g], 2)) << g;
    // The group key is still down and the depth changes are already drained, so what is recorded
    // from here on comes from key 1 alone.
    r.key_on(1);
    EXPECT_EQ(r.changed(), plus(groups[g], 1)) << g;
  }
}

TEST(TessalyLfoMorpher1, WheelMovesTheSelectedDepths) {
  ModeRig r(FbtTessAlgoMgr::Mode_LFO_MW);
  r.dsp.use_param(392).set_val_norm(0.3f);
  r.dsp.use_param(669).set_val_norm(0.7f);
  r.key_on(0);
  r.key_on(4);
  // Adds 64 / 128 = 0.5: 0.3 becomes 0.8, 0.7 is clipped to 1, and the untouched depths go from
  // 0.5 to exactly 1.
  EXPECT_EQ(r.wheel(64), 2);
  EXPECT_FLOAT_EQ(r.dsp.norm(392), 0.8f);
  EXPECT_FLOAT_EQ(r.dsp.norm(669), 1.0f);
  for (int i : {810, 951, 1092}) EXPECT_FLOAT_EQ(r.dsp.norm(i), 1.0f);
  EXPECT_FLOAT_EQ(r.dsp.norm(236), 0.5f);  // group 1 not held
  // Down again, relative to the last position.
  EXPECT_EQ(r.wheel(32), 2);
  EXPECT_FLOAT_EQ(r.dsp.norm(392), 0.55f);
  EXPECT_FLOAT_EQ(r.dsp.norm(810), 0.75f);
}

TEST(TessalyLfoMorpher1, BlackKeysScaleThePeriods) {
  struct Case {
    int key;
    bool sw;
    double factor;
  } cases[] = {{1, false, 4}, {3, false, 2}, {8, false, 0.5}, {10, false, 0.25},
               {1, true, 6},  {3, true, 3},  {8, true, 1.0 / 3}, {10, true, 1.0 / 6}};
  for (const Case& c : cases) {
    ModeRig r(FbtTessAlgoMgr::Mode_LFO_MW);
    r.dsp.set_real(391, 1.0);
    r.key_on(0);
    // Key 6 turns the factors 4 and 2 into 6 and 3, and their inverses likewise. It has to be down
    // first, because the scaling happens on the press of the period key.
    if (c.sw) r.key_on(6);
    r.key_on(c.key);
    EXPECT_NEAR(r.dsp.real(391), c.factor, 1e-5 * c.factor) << c.key << c.sw;
  }
  // Limited to 1/64 .. 256 beats.
  ModeRig r(FbtTessAlgoMgr::Mode_LFO_MW);
  // 200 × 6 = 1200 ends at the upper limit. Below, with key 6 released, 0.02 / 4 = 0.005 ends at
  // the lower one.
  r.dsp.set_real(391, 200);
  r.key_on(0);
  r.key_on(6);
  r.key_on(1);
  EXPECT_NEAR(r.dsp.real(391), 256, 1e-3);
  r.key_off(6);
  r.dsp.set_real(391, 0.02);
  r.key_on(10);
  EXPECT_NEAR(r.dsp.real(391), 0.015625, 1e-7);
}

TEST(TessalyLfoMorpher1, NothingSelectedChangesNothing) {
  ModeRig r(FbtTessAlgoMgr::Mode_LFO_MW);
  for (int k : {1, 3, 8, 10, 6}) r.key_on(k);
  EXPECT_EQ(r.wheel(64), 1);
  EXPECT_TRUE(r.changed().empty());
  // The wheel's reference moved to 0.5: key 0, then 0.75, gives + 0.25.
  r.key_off(6);
  r.key_on(0);
  // (96 − 64) / 128 = 0.25 on top of 0.5. Had the unused move to 64 left the reference at 0, the
  // depth would end at 1.
  EXPECT_EQ(r.wheel(96), 2);
  EXPECT_FLOAT_EQ(r.dsp.norm(392), 0.75f);
}

TEST(TessalyLfoMorpher1, ResetKeepsTheWheelUntilTheGroupKeyIsReleased) {
  ModeRig r(FbtTessAlgoMgr::Mode_LFO_MW);
  r.key_on(0);
  // Controller 123 is All Notes Off. It drops the selected group, so the wheel moves no parameter,
  // yet key 0 still counts as down for the capture.
  r.mgr->do_send_midi_chn_cmd(0, 11, 123, 0);
  EXPECT_EQ(r.wheel(64), 2);
  EXPECT_TRUE(r.changed().empty());
  r.key_off(0);
  EXPECT_EQ(r.wheel(10), 1);
}

TEST(TessalyLfoMorpher2, PairsScaleOneGroup) {
  const std::vector<int> groups[5] = {
      {390}, {234}, {667, 808, 949, 1090}, {29, 145}, {263, 362, 518, 532, 546, 560, 574, 588, 602, 616}};
  // The first key of a pair lengthens the period, the second shortens it.
  const int pairs[5][2] = {{0, 2}, {1, 3}, {4, 5}, {6, 8}, {7, 9}};
  for (int g = 0; g < 5; ++g) {
    for (int k = 0; k < 2; ++k) {
      ModeRig r(FbtTessAlgoMgr::Mode_LFO_NOTES);
      r.key_on(pairs[g][k], 20);  // m = 1: × 2 or ÷ 2
      EXPECT_EQ(r.changed(), plus(groups[g], 1)) << g;
      EXPECT_NEAR(r.dsp.real(groups[g][0] + 1), k == 0 ? 2.0 : 0.5, 1e-5) << g;
    }
  }
}

TEST(TessalyLfoMorpher2, VelocityAndSwitchSetTheFactor) {
  // The factor is 2m, or 3m with key 10 held, inverted for the second key of a pair. Velocity 20
  // gives m = 1, 33 gives 2, 96 gives 3, and 97 and 127 give 4: key 2 at 127 with key 10 divides
  // by 12.
  struct Case {
    int key;
    int velo;
    bool sw;
    double factor;
  } cases[] = {{2, 127, false, 1.0 / 8}, {2, 127, true, 1.0 / 12}, {0, 20, false, 2},
               {0, 33, false, 4},        {0, 96, false, 6},         {0, 97, true, 12}};
  for (const Case& c : cases) {
    ModeRig r(FbtTessAlgoMgr::Mode_LFO_NOTES);
    r.dsp.set_real(391, 2.0);
    if (c.sw) r.key_on(10);
    r.key_on(c.key, c.velo);
    EXPECT_NEAR(r.dsp.real(391), 2.0 * c.factor, 1e-5) << c.key << " " << c.velo;
  }
}

TEST(TessalyLfoMorpher2, DepthKeysWhileKey11IsHeld) {
  ModeRig r(FbtTessAlgoMgr::Mode_LFO_NOTES);
  r.dsp.use_param(669).set_val_norm(0.1f);
  r.key_on(10);
  r.key_on(11);
  EXPECT_TRUE(r.changed().empty());  // keys 10 and 11 alone change nothing
  // With key 11 down, key 5 raises the depths and key 4 lowers them, here by 64 / 128 / 2 = 0.25
  // per press.
  r.key_on(5, 64);
  EXPECT_EQ(r.changed(), sorted({669, 810, 951, 1092}));
  EXPECT_FLOAT_EQ(r.dsp.norm(669), 0.35f);
  EXPECT_FLOAT_EQ(r.dsp.norm(810), 0.75f);
  r.key_on(4, 64);
  r.key_on(4, 64);
  // Two presses: 0.35 falls to 0.1 and then stops at 0, while 0.75 reaches 0.25.
  EXPECT_FLOAT_EQ(r.dsp.norm(669), 0.0f);
  EXPECT_FLOAT_EQ(r.dsp.norm(810), 0.25f);
  // Released: periods again.
  r.changed();
  r.key_off(11);
  r.key_on(4, 20);
  EXPECT_EQ(r.changed(), sorted({668, 809, 950, 1091}));
  // The wheel always reaches the synth.
  EXPECT_EQ(r.wheel(100), 1);
  EXPECT_TRUE(r.changed().empty());
}

TEST(TessalyLfoMorpher, KeysOutsideTheOctaveChangeNothing) {
  for (int mode : {FbtTessAlgoMgr::Mode_LFO_MW, FbtTessAlgoMgr::Mode_LFO_NOTES}) {
    ModeRig r(mode);
    // Keys go straight to the algorithm, since the manager does not hand on notes outside the
    // octave.
    rezi::TessAlgoInterface* a = r.mgr->use_cur_algo();
    for (int k : {-2, -12, 12, 40}) {
      a->do_send_key_down(k, 1.0f);
      a->do_send_key_up(k, 1.0f);
    }
    EXPECT_FALSE(a->do_is_capturing_modifier());
    EXPECT_EQ(r.wheel(70), 1);
    EXPECT_TRUE(r.changed().empty());
  }
}

TEST(TessalyMultiParamCtrl, KeyLists) {
  std::vector<int> lists[12] = {{234, 667, 808, 949, 1090}, {241}, {29, 145}, {241, 270}, {263},
                                {406, 420, 434, 448},       {364, 378}, {462, 476, 490, 504}};
  // Sixteen parameters spaced 14 apart from 406. Key 8 takes base + 2 and key 10 base + 1 of all
  // sixteen, while keys 5, 7, 9 and 11 share out the bases, four each.
  for (int j = 0; j < 16; ++j) lists[8].push_back(406 + 14 * j + 2);
  for (int j = 8; j < 12; ++j) lists[9].push_back(406 + 14 * j);
  for (int j = 0; j < 16; ++j) lists[10].push_back(406 + 14 * j + 1);
  for (int j = 12; j < 16; ++j) lists[11].push_back(406 + 14 * j);
  for (int k = 0; k < 12; ++k) {
    ModeRig r(FbtTessAlgoMgr::Mode_MULTI_PARAM);
    r.key_on(k);
    EXPECT_EQ(r.wheel(5), 2);
    EXPECT_EQ(r.changed(), sorted(lists[k])) << k;
  }
}

TEST(TessalyMultiParamCtrl, WheelMovesTheHeldKeysParameters) {
  ModeRig r(FbtTessAlgoMgr::Mode_MULTI_PARAM);
  r.dsp.use_param(667).set_val_norm(0.2f);
  r.wheel(32);  // no key: passes on, and the reference moves to 0.25
  EXPECT_TRUE(r.changed().empty());
  r.key_on(0);
  EXPECT_EQ(r.wheel(96), 2);
  EXPECT_FLOAT_EQ(r.dsp.norm(667), 0.7f);
  for (int i : {234, 808, 949, 1090}) EXPECT_FLOAT_EQ(r.dsp.norm(i), 1.0f);
  r.key_off(0);

  // Keys 5 and 9 down by about 0.1: eight values fall, none below 0.
  r.dsp.use_param(420).set_val_norm(0.05f);
  r.key_on(5);
  r.key_on(9);
  r.host.pi_changes.clear();
  // (83 − 96) / 128 is about −0.102, so 0.05 stops at 0 and still counts as a change.
  EXPECT_EQ(r.wheel(83), 2);
  EXPECT_EQ(r.changed(), sorted({406, 420, 434, 448, 518, 532, 546, 560}));
  EXPECT_FLOAT_EQ(r.dsp.norm(420), 0.0f);
  EXPECT_NEAR(r.dsp.norm(518), 0.5f - 13.0f / 128, 1e-6);
}

TEST(TessalyMultiParamCtrl, SharedParameterMovesOncePerKey) {
  ModeRig r(FbtTessAlgoMgr::Mode_MULTI_PARAM);
  r.dsp.use_param(241).set_val_norm(0.1f);
  r.key_on(1);
  r.key_on(3);
  r.wheel(8);
  // Keys 1 and 3 both list 241, and each adds 8 / 128 = 0.0625: 0.1 + 0.125 = 0.225.
  EXPECT_EQ(r.writes_of(241), 2);
  EXPECT_FLOAT_EQ(r.dsp.norm(241), 0.225f);
}

TEST(TessalyMultiParamCtrl, ResetAndKeysOutOfRange) {
  ModeRig r(FbtTessAlgoMgr::Mode_MULTI_PARAM);
  auto* multi = dynamic_cast<TessalyMultiParamCtrl*>(r.mgr->use_cur_algo());
  r.key_on(8);
  // Releases of keys outside 0 .. 11 change neither the held keys nor the capture.
  for (int k : {-1, -12, 12, 15, 40}) {
    multi->do_send_key_down(k, 1.0f);
    multi->do_send_key_up(k, 1.0f);
  }
  EXPECT_TRUE(multi->is_group_selected(8));
  EXPECT_EQ(r.wheel(10), 2);
  // Reset: nothing held, the wheel still captured until key 8 is released.
  r.mgr->do_send_midi_reset();
  r.host.pi_changes.clear();
  EXPECT_EQ(r.wheel(60), 2);
  EXPECT_TRUE(r.changed().empty());
  // The release ends the capture even though the reset has already cleared the held keys.
  r.key_off(8);
  EXPECT_EQ(r.wheel(70), 1);
}
