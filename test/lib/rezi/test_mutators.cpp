/*
 * Measures the parameter mutators over many draws and checks the preset mutator that applies them
 * to whole programs. run() repeats one do_mutate() call on fixed inputs and gathers how often the
 * answer differs and how far it goes, and the tests hold those figures against the expected chance
 * and reach of each rule. The draws come from a deterministic generator inside each mutator, so a
 * test gives the same figures on every run, but adding, removing or reordering calls on one
 * mutator shifts every later draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "rezi/ParamMutator.h"
#include "rezi/PresetMutator.h"
#include "support/AllocCounter.h"

namespace {

using LfoPer = rezi::ParamMutatorLfoPer<rezi::TimeUnit::UnitType_BEAT>;
using AdsrTime = rezi::ParamMutatorAdsrTime<rezi::TimeUnit::UnitType_BEAT>;

// Log2 of the period, moved up by 6 and divided by 14: 1/64 gives (-6 + 6) / 14 = 0, 1 gives 6/14,
// 256 gives (8 + 6) / 14 = 1.
double lfo_notch_norm(int i) { return (std::log(LfoPer::_lfo_per_notch_list[i]) / std::log(2.0) + 6) / 14; }

// The minima start very high and the maxima very low, so the first sample replaces them all. The
// deltas are signed, relative to the input.
struct Stats {
  int nbr = 0;
  int changed = 0;
  double min_delta = 1e9;
  double max_delta = -1e9;
  float min_out = 1e9f;
  float max_out = -1e9f;
};

// The answer is never fed back: each call starts from the same v, so the samples differ only by
// the mutator's draws. The mutator keeps its state between two runs.
Stats run(rezi::ParamMutatorInterface& m, float v, float a, int nbr = 20000) {
  Stats s;
  for (int k = 0; k < nbr; ++k) {
    const float r = m.do_mutate(v, a);
    ++s.nbr;
    // Compared exactly, because a call that does not mutate must hand back the input bit for bit.
    if (r != v) ++s.changed;
    s.min_delta = std::min(s.min_delta, double(r) - v);
    s.max_delta = std::max(s.max_delta, double(r) - v);
    s.min_out = std::min(s.min_out, r);
    s.max_out = std::max(s.max_out, r);
  }
  return s;
}

double rate(const Stats& s) { return double(s.changed) / s.nbr; }

}  // namespace

TEST(ParamMutator, GeneratorSequenceFromSeedOne) {
  rezi::ParamMutatorDefault m;
  EXPECT_DOUBLE_EQ(m.draw(), 0.5138700783782965);
  EXPECT_DOUBLE_EQ(m.draw(), 0.17574130332830423);
  EXPECT_DOUBLE_EQ(m.draw(), 0.3086515163577402);
  // 31 bits: the state never leaves 0 .. 2^31 - 1.
  for (int k = 0; k < 100000; ++k) {
    const double u = m.draw();
    ASSERT_GE(u, 0.0);
    ASSERT_LE(u, 2147483647.0 / 2147483647.0);
  }
  rezi::ParamMutatorDefault a, b;
  // Interleaved calls agree only if each instance owns its state; with a shared one, a and b would
  // take alternate draws.
  for (int k = 0; k < 50; ++k) EXPECT_EQ(a.do_mutate(0.3f, 0.8f), b.do_mutate(0.3f, 0.8f));
}

TEST(ParamMutator, DefaultFirstCallAndSpread) {
  rezi::ParamMutatorDefault m;
  // The first draw goes to the chance of mutating, the second to the move: 0.5 + (2 × 0.1757 - 1)
  // × 0.5 = 0.1757.
  EXPECT_NEAR(m.do_mutate(0.5f, 1.0f), 0.5f + (2 * 0.17574130332830423 - 1) * 0.5, 1e-6);
  rezi::ParamMutatorDefault w;
  w.set_weight(4);
  const Stats s = run(w, 0.5f, 1.0f);
  // Over 20000 draws the standard deviation of a rate of 0.7 is about 0.003, so the tolerance
  // leaves wide room.
  EXPECT_NEAR(rate(s), 0.7, 0.02);
  EXPECT_GE(s.min_delta, -0.25 - 1e-6);
  EXPECT_LE(s.max_delta, 0.25 + 1e-6);
  EXPECT_LT(s.min_delta, -0.24);
  EXPECT_GT(s.max_delta, 0.24);
  rezi::ParamMutatorDefault lim;
  lim.set_min_max(0.2f, 0.6f);
  const Stats l = run(lim, 0.55f, 1.0f);
  // Exact equality, since moves past a bound land on the bound itself.
  EXPECT_EQ(l.min_out, 0.2f);
  EXPECT_EQ(l.max_out, 0.6f);
}

// Amount 0 never mutates with any rule.
TEST(ParamMutator, AmountZeroReturnsTheInput) {
  rezi::ParamMutatorDefault d;
  rezi::ParamMutatorDefaultInt i;
  rezi::ParamMutatorAdsrAmp aa;
  rezi::ParamMutatorLfoAmp la;
  LfoPer lp;
  AdsrTime at;
  rezi::ParamMutatorInterface* all[] = {&d, &i, &aa, &la, &lp, &at};
  for (rezi::ParamMutatorInterface* m : all) EXPECT_EQ(run(*m, 0.37f, 0.0f, 2000).changed, 0);
}

// The chance of mutating and the size of the moves of each rule, measured over many draws.
TEST(ParamMutator, DistributionLimitsOfEachRule) {
  {
    rezi::ParamMutatorDefaultInt m;
    EXPECT_EQ(run(m, 0.5f, 0.2f).changed, 0);  // p < 0 below about 0.24
    const Stats half = run(m, 0.5f, 0.5f);
    EXPECT_NEAR(rate(half), 0.2057, 0.015);
    EXPECT_GE(half.min_delta, -0.5 - 1e-6);
    EXPECT_LE(half.max_delta, 0.5 + 1e-6);
    const Stats one = run(m, 0.5f, 1.0f);
    EXPECT_NEAR(rate(one), 0.5, 0.015);
    EXPECT_EQ(one.min_out, 0.0f);
    EXPECT_EQ(one.max_out, 1.0f);
  }
  {
    rezi::ParamMutatorAdsrAmp m;
    const Stats mid = run(m, 0.5f, 0.8f);  // a/4 near the middle, never squared
    // 0.8 / 4 = 0.2, and the moves reach half the amount, 0.4, on either side.
    EXPECT_NEAR(rate(mid), 0.2, 0.015);
    EXPECT_GE(mid.min_delta, -0.4 - 1e-6);
    EXPECT_LE(mid.max_delta, 0.4 + 1e-6);
    const Stats off = run(m, 0.9f, 0.8f);  // a/2 away from it
    EXPECT_NEAR(rate(off), 0.4, 0.015);
    EXPECT_GE(off.min_out, 0.0f);
    EXPECT_LE(off.max_out, 1.0f);
  }
  {
    rezi::ParamMutatorLfoAmp m;
    EXPECT_NEAR(rate(run(m, 0.05f, 1.0f)), 0.25, 0.015);
    const Stats s = run(m, 0.5f, 0.6f);
    EXPECT_NEAR(rate(s), 0.3, 0.015);
    EXPECT_GE(s.min_delta, -0.6 - 1e-6);
    EXPECT_LE(s.max_delta, 0.6 + 1e-6);
    // The factor multiplies the chance and leaves the amount alone: 0.6 / 2 × 0.5 = 0.15.
    m.set_mutation_proba(0.5f);
    EXPECT_NEAR(rate(run(m, 0.5f, 0.6f)), 0.15, 0.015);
  }
}

// The notch rules always answer a notch's value, at most ceil(amount × count) notches away.
TEST(ParamMutator, NotchRulesSnapAndStayWithinTheirReach) {
  LfoPer m;
  // Off the notch by 0.01, a third of the gap to the next, so an answer equal to v can only mean
  // that nothing mutated.
  const float v = float(lfo_notch_norm(13) + 0.01);  // between notch 13 (1) and 14 (4/3)
  std::set<int> reached;
  int nbr = 0, changed = 0;
  for (int k = 0; k < 20000; ++k) {
    const float r = m.do_mutate(v, 0.1f);  // k = 4
    ++nbr;
    if (r == v) continue;
    ++changed;
    int idx = -1;
    for (int i = 0; i < LfoPer::NBR_NOTCHES; ++i) {
      if (std::fabs(r - lfo_notch_norm(i)) < 1e-6) idx = i;
    }
    ASSERT_GE(idx, 0) << r;
    reached.insert(idx);
  }
  EXPECT_NEAR(double(changed) / nbr, 0.05, 0.01);
  // The set is ordered, so its ends are the furthest notches reached, 9 and 17, counted from the
  // nearest notch, 13.
  EXPECT_EQ(*reached.begin(), 13 - 4);
  EXPECT_EQ(*reached.rbegin(), 13 + 4);

  LfoPer full;
  std::set<float> ends;
  for (int k = 0; k < 20000; ++k) ends.insert(full.do_mutate(0.5f, 1.0f));
  EXPECT_NEAR(*ends.begin(), 0.0f, 1e-6);  // 1/64
  EXPECT_FLOAT_EQ(*ends.rbegin(), 1.0f);  // 256

  AdsrTime t;
  std::set<float> times;
  for (int k = 0; k < 40000; ++k) times.insert(t.do_mutate(0.3f, 1.0f));
  // Calls that did not mutate put the input itself in the set; without it the size counts the
  // distinct notches reached.
  times.erase(0.3f);
  EXPECT_EQ(int(times.size()), AdsrTime::NBR_NOTCHES);
  EXPECT_NEAR(*times.rbegin(), 1.0f, 1e-6);
}

TEST(PresetMutator, RangeFormChangesOnlyItsRangeAndSkipsWhatIsMissing) {
  rezi::PresetMutator<16> pm;
  auto def = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorDefault);
  for (int i = 0; i < 16; ++i) {
    // The other fifteen entries share one mutator and so one sequence of draws.
    if (i != 5) pm.use_list()[i] = def;  // entry 5 stays empty
  }
  rezi::ProgramSlot src, dst;
  src.set_nbr_param(16);
  for (int i = 0; i < 16; ++i) src.set_param(i, 0.5f);
  dst = src;
  pm.do_mutate(dst, src, 1.0f, 10, 1);
  for (int i = 0; i < 16; ++i) {
    if (i != 10) {
      EXPECT_EQ(dst.get_param(i), 0.5f) << i;
    }
  }
  EXPECT_NE(dst.get_param(10), 0.5f);  // the first draw of a new mutator mutates at amount 1

  dst = src;
  // Twenty passes make it clear that parameter 5 stays because its entry is empty, not because the
  // chance missed it.
  for (int k = 0; k < 20; ++k) pm.do_mutate(dst, src, 1.0f, 0, 16);
  EXPECT_EQ(dst.get_param(5), 0.5f);

  rezi::ProgramSlot shorter;
  shorter.set_nbr_param(8);
  pm.do_mutate(shorter, src, 1.0f);
  // The ranges run past the shorter program, past the end and below zero; none of them may change
  // a program's size.
  pm.do_mutate(dst, shorter, 1.0f, 4, 1000);
  pm.do_mutate(dst, src, 1.0f, 14, 1 << 30);
  pm.do_mutate(dst, src, 1.0f, -3, 2);
  EXPECT_EQ(shorter.get_nbr_param(), 8);
  EXPECT_EQ(dst.get_nbr_param(), 16);
}

// The instrument's size: a whole program of 1216 parameters, the notch rules included, in one
// call without allocation.
TEST(PresetMutator, WholeProgramOf1216ParamsWithoutAllocation) {
  auto pm = std::make_unique<rezi::PresetMutator<1216>>();
  auto def = basic::SharedPtr<rezi::ParamMutatorInterface>(new rezi::ParamMutatorDefault);
  auto per = basic::SharedPtr<rezi::ParamMutatorInterface>(new LfoPer);
  auto tim = basic::SharedPtr<rezi::ParamMutatorInterface>(new AdsrTime);
  for (int i = 0; i < 1216; ++i) pm->use_list()[i] = (i % 3 == 0) ? def : (i % 3 == 1 ? per : tim);
  rezi::ProgramSlot src, dst;
  src.set_nbr_param(1216);
  for (int i = 0; i < 1216; ++i) src.set_param(i, float(i % 97) / 97.0f);
  dst = src;
  int changed = 0;
  {
    // Counts only around the call: programs, mutators and list are all built before it.
    zolt::test::AllocCounter allocs;
    pm->do_mutate(dst, src, 0.7f);
    EXPECT_EQ(allocs.count(), 0);
  }
  for (int i = 0; i < 1216; ++i) {
    changed += dst.get_param(i) != src.get_param(i);
    EXPECT_GE(dst.get_param(i), 0.0f);
    EXPECT_LE(dst.get_param(i), 1.0f);
  }
  EXPECT_GT(changed, 300);
}
