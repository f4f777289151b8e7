// The effect's keyboard morph: the part-mutation zones, the two mutation rules of its own and
// the seven-mode manager over the effect's 100 parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "basic/Subset.h"
#include "grindace/GrindaceParamMutators.h"
#include "grindace/TessalyMutPartZoneSel.h"

namespace {

using Ranges = std::vector<std::pair<int, int>>;  // inclusive

std::vector<int> expand(const Ranges& ranges) {
  std::vector<int> v;
  for (auto [a, b] : ranges) {
    for (int i = a; i <= b; ++i) v.push_back(i);
  }
  return v;
}

std::vector<int> active(const basic::Subset& s) {
  std::vector<int> v;
  for (int i = 0; i < s.get_nbr_elt(); ++i) {
    if (s.is_active(i)) v.push_back(i);
  }
  return v;
}

class ZoneSel : public TessalyMutPartZoneSel {
public:
  using TessalyMutPartZoneSel::do_get_zone;
};

}  // namespace

TEST(MutPartZones, EachKeysParameters) {
  const struct {
    int key;
    Ranges ranges;
  } table[] = {
      {0, {{13, 15}}},
      {1, {{16, 18}, {32, 37}, {39, 43}}},
      {2, {{32, 33}, {39, 41}, {49, 50}, {56, 58}, {66, 67}, {73, 75}, {83, 84}, {90, 92}}},
      {3, {{20, 22}, {49, 54}, {56, 60}}},
      {4, {{34, 37}, {51, 54}, {68, 71}, {85, 88}}},
      {5, {{16, 18}, {20, 22}, {24, 26}, {28, 30}}},
      {6, {{24, 26}, {66, 71}, {73, 77}}},
      {7, {{42, 43}, {59, 60}, {76, 77}, {93, 94}}},
      {8, {{28, 30}, {83, 88}, {90, 94}}},
      {9, {}},
      {11, {}},
      {-1, {}},
  };
  ZoneSel sel;
  basic::Subset zone;
  zone.set_nbr_elt(100);
  for (const auto& row : table) {
    zone.activate_all();  // the selector empties the subset first
    sel.get_zone(row.key, zone);
    EXPECT_EQ(active(zone), expand(row.ranges)) << "key " << row.key;
  }
  sel.get_zone(1, zone);
  EXPECT_EQ(active(zone).size(), 14u);
  sel.get_zone(4, zone);
  EXPECT_EQ(active(zone).size(), 16u);
}

TEST(MutPartZones, NoZoneHoldsGlobalsOrBandSwitches) {
  ZoneSel sel;
  basic::Subset zone;
  zone.set_nbr_elt(100);
  for (int key = 0; key < 9; ++key) {
    sel.get_zone(key, zone);
    for (int i : active(zone)) {
      EXPECT_GE(i, 13) << key;
      if (i >= 32) {
        const int off = (i - 32) % 17;
        EXPECT_TRUE(off <= 11 && off != 6) << "key " << key << " index " << i;
      }
    }
  }
}

TEST(MutPartZones, BandAddsWithoutClearingAndSmallSubsetStaysEmpty) {
  basic::Subset zone;
  zone.set_nbr_elt(100);
  zone.activate_elt(0);
  TessalyMutPartZoneSel::activate_band(3, zone);
  EXPECT_EQ(active(zone), expand({{0, 0}, {28, 30}, {83, 88}, {90, 94}}));

  ZoneSel sel;
  basic::Subset small;
  small.set_nbr_elt(40);
  small.activate_all();
  sel.get_zone(8, small);
  EXPECT_TRUE(active(small).empty());
}

// Over many draws: how often a rule changes its value, and the range of what it gives. At either
// end only the moves inwards change the value: half of the mutations.
TEST(GrindaceMutators, BandSplitMovesRarelyAtTheTop) {
  const struct {
    float val;
    double rate;
  } table[] = {{0.5f, 0.7}, {1.0f, 0.035}, {0.0f, 0.35}};
  for (const auto& row : table) {
    MutatorParamBandFreq rule;
    int changed = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
      const float out = rule.mutate(row.val, 1.0f);
      ASSERT_GE(out, 0.0f);
      ASSERT_LE(out, 1.0f);
      changed += out != row.val;
    }
    EXPECT_NEAR(double(changed) / n, row.rate, row.rate * 0.1 + 0.01) << row.val;
  }
  MutatorParamBandFreq still;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(still.mutate(0.3f, 0.0f), 0.3f);
}

TEST(GrindaceMutators, BiasAtTheCentreSquaresItsMove) {
  MutatorParamBias rule;
  MutatorParamBias twin;
  int changed = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float out = rule.mutate(0.5f, 1.0f);
    ASSERT_EQ(out, twin.mutate(0.5f, 1.0f));  // each rule its own sequence, from the same seed
    ASSERT_GE(out, 0.0f);
    ASSERT_LE(out, 1.0f);
    if (out == 0.5f) continue;
    ++changed;
    // Back through z = sign(y) y^2: the move y from the centre is at most the halved chance 0.5.
    const float z = 2 * out - 1;
    EXPECT_LE(std::sqrt(std::fabs(z)), 0.5f + 1e-6f);
  }
  EXPECT_NEAR(double(changed) / n, 0.5, 0.03);

  // Far from the centre the full chance applies, and the ends hold.
  MutatorParamBias edge;
  int moved = 0;
  for (int i = 0; i < n; ++i) {
    const float out = edge.mutate(1.0f, 1.0f);
    ASSERT_GE(out, 0.0f);
    ASSERT_LE(out, 1.0f);
    moved += out != 1.0f;
  }
  EXPECT_GT(double(moved) / n, 0.45);
}
