#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "TessTestRig.h"
#include "basic/Subset.h"
#include "fb_lib/ParamVoiceLevel.h"
#include "support/AllocCounter.h"
#include "synquell/FBTessalyDsp.h"
#include "synquell/FbtParamMutators.h"
#include "synquell/FullFbtParamBase.h"
#include "synquell/TessalyMutPartZoneSel.h"

namespace {

// The distinct results of many calls and how often the value changed.
struct Draws {
  std::map<float, int> results;
  int changed = 0;
  int nbr = 0;
  double rate() const { return double(changed) / nbr; }
};

Draws run(rezi::ParamMutatorInterface& m, float v, float a, int nbr = 40000) {
  Draws d;
  for (int k = 0; k < nbr; ++k) {
    const float r = m.do_mutate(v, a);
    ++d.nbr;
    if (r != v) {
      ++d.changed;
      ++d.results[r];
    }
  }
  return d;
}

float transp_norm(double st) { return float((st + 36) / 72); }

}  // namespace

TEST(FbtParamMutators, FirstDrawsOfAFreshRule) {
  ParamMutatorP2Pr a;
  ParamMutatorDelayTime b;
  EXPECT_NEAR(a.draw(), 0.51387, 5e-6);
  EXPECT_NEAR(a.draw(), 0.17574, 5e-6);
  EXPECT_NEAR(b.draw(), 0.51387, 5e-6);
}

TEST(FbtParamMutators, P2PrAndP2SpslLimits) {
  {
    ParamMutatorP2Pr m;
    // A result is always one of 0, 0.5, 1 (with the value 0.3 every call that mutates shows).
    const Draws d = run(m, 0.3f, 1.0f);
    EXPECT_NEAR(d.rate(), 0.25, 0.01);
    ASSERT_EQ(d.results.size(), 3u);
    const int n0 = d.results.at(0.0f), n1 = d.results.at(1.0f);
    EXPECT_NEAR(double(n1) / n0, 7.0, 1.0);  // k 3 .. 6 against k 0
    EXPECT_EQ(run(m, 0.3f, 0.5f, 5000).changed, 0);  // threshold 0
  }
  {
    ParamMutatorP2Spsl m;
    const Draws d = run(m, 0.3f, 1.0f);
    EXPECT_NEAR(d.rate(), 0.24, 0.01);
    std::set<float> values;
    for (const auto& [v, n] : d.results) values.insert(v);
    EXPECT_EQ(values, (std::set<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(run(m, 0.3f, 0.4f, 5000).changed, 0);
  }
}

TEST(FbtParamMutators, TranspCoarse) {
  ParamMutatorTranspCoarse m;
  std::set<float> notches;
  for (double st : ParamMutatorTranspCoarse::_st_notch_list) notches.insert(transp_norm(st));
  // a = 1 from 0 semitones: any notch may result, never anything else.
  const Draws d = run(m, 0.5f, 1.0f);
  EXPECT_NEAR(d.rate(), (1 - 0.2) * 0.3 * 33.0 / 34, 0.01);  // an offset of 0 keeps index 8
  for (const auto& [v, n] : d.results) EXPECT_EQ(notches.count(v), 1u) << v;
  EXPECT_EQ(d.results.size(), 16u);
  // Below a = 0.2 nothing moves.
  EXPECT_EQ(run(m, 0.5f, 0.2f, 5000).changed, 0);
  // Halfway between -9 and -8 starts from -9 (index 3): moves of up to 5 notches reach 0
  // semitones (index 8) but never 3 (index 9).
  const float half = float((-8.5 + 36) / 72);
  const Draws h = run(m, half, 0.25f, 200000);
  EXPECT_EQ(h.results.rbegin()->first, transp_norm(0));
  EXPECT_EQ(h.results.begin()->first, transp_norm(-36));
}

// Results are always values of the delay parameter's range.
TEST(FbtParamMutators, DelayTimeStaysInTheRange) {
  ParamMutatorDelayTime m;
  // From 0 at a = 1: a is halved, so a quarter of the calls mutate, starting from entry 0.
  const Draws z = run(m, 0.0f, 1.0f);
  EXPECT_NEAR(z.rate(), 0.25 * 18.5 / 38, 0.01);  // moves below entry 0 stay there
  for (const auto& [v, n] : z.results) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  // From 4 beats with a large amount: notches past 4 give the longest time, 1; the trailing
  // zeros give 0.
  const float four = fb_lib::ParamVoiceDlyTime::conv_d_to_n(4.0);
  const Draws d = run(m, four, 1.0f, 100000);
  float lo = 2, hi = -1;
  for (const auto& [v, n] : d.results) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_EQ(d.results.count(0.0f), 1u);
  EXPECT_EQ(d.results.count(1.0f), 0u);  // 1 is the value itself: such calls count as unchanged
  // Every result is a notch of the table.
  std::set<float> notches;
  for (double t : ParamMutatorDelayTime::_delay_time_notch_list) notches.insert(fb_lib::ParamVoiceDlyTime::conv_d_to_n(t));
  for (const auto& [v, n] : d.results) EXPECT_EQ(notches.count(v), 1u) << v;
}

TEST(TessalyMutPartZoneSel, Zones) {
  struct Case {
    int key;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {{0, {{1, 232}}},     {1, {{262, 318}}},  {2, {{319, 361}}},   {3, {{233, 261}, {390, 403}}},
               {4, {{362, 389}, {406, 629}}}, {5, {{652, 792}}}, {6, {{793, 933}}}, {7, {{934, 1074}}},
               {8, {{1075, 1215}}}, {9, {}}, {11, {}}, {-1, {}}};
  const TessalyMutPartZoneSel zone_sel;
  const rezi::TessalyZoneInterface& sel = zone_sel;  // a const selector answers too
  basic::Subset zone;
  zone.set_nbr_elt(1216);
  std::set<int> covered;
  for (const Case& c : cases) {
    zone.activate_all();  // cleared first
    sel.get_zone(c.key, zone);
    std::set<int> want;
    for (auto [f, l] : c.ranges) {
      for (int i = f; i <= l; ++i) want.insert(i);
    }
    std::set<int> got;
    for (zone.start(); zone.end(); zone.next()) got.insert(int(zone.get_cur_pos()));
    EXPECT_EQ(got, want) << c.key;
    covered.insert(got.begin(), got.end());
  }
  for (int i : {0, 404, 405, 630, 640, 651}) EXPECT_EQ(covered.count(i), 0u) << i;
  EXPECT_EQ(covered.size(), 1216u - 3 - 22);
}

// The rules of the 1216 entries after init.
TEST(FbtTessAlgoMgr, MutationRules) {
  TessRig r;
  const auto& list = r.mgr->use_preset_mutator_list().use_list();
  auto rule = [&](int i) { return list[i].get(); };
  // One object per row, shared by the row's indices.
  for (int j = 1; j < 16; ++j) EXPECT_EQ(rule(406 + 14 * j), rule(406));
  for (int i : {117, 29, 145, 291}) EXPECT_EQ(rule(i), rule(1));
  for (int i : {793, 934, 1075}) EXPECT_EQ(rule(i), rule(652));
  EXPECT_NE(dynamic_cast<ParamMutatorTranspCoarse*>(rule(1)), nullptr);
  EXPECT_NE(dynamic_cast<ParamMutatorDelayTime*>(rule(652)), nullptr);
  EXPECT_NE(dynamic_cast<ParamMutatorP2Spsl*>(rule(99)), nullptr);
  EXPECT_NE(dynamic_cast<ParamMutatorP2Pr*>(rule(85)), nullptr);  // stepped, named in the table
  EXPECT_EQ(rule(201), rule(85));
  // Stepped and unnamed: the stepped rule; continuous and unnamed: the shared default.
  EXPECT_NE(dynamic_cast<rezi::ParamMutatorDefaultInt*>(rule(404)), nullptr);
  for (int i : {0, 405, 649, 666}) EXPECT_EQ(rule(i), rule(404));
  EXPECT_EQ(rule(2), rule(1215));
  EXPECT_EQ(rule(2), rule(700));
  EXPECT_NE(rule(2), rule(390));
}

// The limits of the default rules of the table: many mutations of values at both ends never
// leave them.
TEST(FbtTessAlgoMgr, MutationRuleLimits) {
  TessRig r;
  auto& list = r.mgr->use_preset_mutator_list().use_list();
  struct Case {
    int index;
    double lo;
    double hi;
  } cases[] = {{630, 0.47152, 0.76759}, {406, 0, 0.50119},     {616, 0, 0.50119},       {390, 0, 0.75210},
               {277, 0, 0.75210},       {319, 0, 0.75210},     {765, 0, 0.66796},       {1188, 0, 0.66796},
               {15, 0.4, 0.6},          {305, 0.4, 0.6},       {234, 0.23219, 0.89658}, {667, 0.13219, 0.92288},
               {2, 0, 1}};
  for (const Case& c : cases) {
    rezi::ParamMutatorInterface& m = *list[c.index];
    int at_lo = 0, at_hi = 0;
    for (float v : {0.0f, 0.5f, 1.0f}) {
      for (int k = 0; k < 4000; ++k) {
        const float x = m.do_mutate(v, 1.0f);
        if (x == v) continue;
        EXPECT_GE(x, c.lo - 1e-5) << c.index;
        EXPECT_LE(x, c.hi + 1e-5) << c.index;
        at_lo += std::fabs(x - c.lo) < 1e-5;
        at_hi += std::fabs(x - c.hi) < 1e-5;
      }
    }
    // Large moves stop at the limits.
    if (c.lo > 0) {
      EXPECT_GT(at_lo, 0) << c.index;
    }
    if (c.hi < 1) {
      EXPECT_GT(at_hi, 0) << c.index;
    }
  }
}

// Mode "Mutate": a whole program of 1216 values mutated in one key press, repaired and morphed
// to, without allocation; every value in 0 .. 1.
TEST(FbtTessAlgoMgr, MutateWholeProgram) {
  TessRig r;
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MUTATE);
  zolt::test::AllocCounter count;
  r.key_on(8, 64);
  EXPECT_EQ(count.count(), 0);
  EXPECT_EQ(r.morpher.starts, 1);
  EXPECT_EQ(r.checker.checks, 1);
  const rezi::ProgramSlot& t = r.morpher.target;
  ASSERT_EQ(t.get_nbr_param(), 1216);
  int changed = 0;
  for (int i = 0; i < 1216; ++i) {
    EXPECT_GE(t.get_param(i), 0.0f) << i;
    EXPECT_LE(t.get_param(i), 1.0f) << i;
    if (t.get_param(i) != r.dsp.norm(i)) ++changed;
  }
  EXPECT_GT(changed, 300);
  // Releasing the mutation key stops the glide.
  r.key_off(8);
  EXPECT_EQ(r.morpher.stops, 1);
}

// Mode "Part mutation": key 5 mutates only effect band 1.
TEST(FbtTessAlgoMgr, PartMutationTouchesOneZone) {
  TessRig r;
  r.mgr->do_set_mode(FbtTessAlgoMgr::Mode_MUTATE_PART);
  r.key_on(5);
  const rezi::ProgramSlot& t = r.morpher.target;
  int inside = 0;
  for (int i = 0; i < 1216; ++i) {
    if (t.get_param(i) == r.dsp.norm(i)) continue;
    EXPECT_GE(i, 652) << i;
    EXPECT_LE(i, 792) << i;
    ++inside;
  }
  EXPECT_GT(inside, 10);
}

// The settings of every modulated parameter of the instrument mutate by the rules made for
// them: LFO periods and envelope times jump between musical lengths, LFO depths and envelope
// amounts move by squared steps across their whole range, the other settings by the generic
// rules.
TEST(FbtTessAlgoMgr, ModulatedParameterSettingsMutateByTheirOwnRules) {
  FBTessalyDsp dsp;
  ASSERT_EQ(dsp.init_parameters(false), 0);
  TessMorpherStub morpher;
  rezi::BankManager bank;
  bank.set_nbr_prog(2);
  rezi::TessLedMgr<12> leds;
  leds.init();
  FbtTessAlgoMgr& mgr = dsp.use_tess_algo_mgr();
  mgr.init(dsp, morpher, bank, leds);
  auto& list = mgr.use_preset_mutator_list().use_list();

  std::vector<int> firsts;
  for (int i = 0; i < 1216; ++i) {
    const FullFbtParamBase* p = dsp.get_fbt_param(&dsp.get_param_ref(i));
    if (p != nullptr && p->get_first_index() == i) firsts.push_back(i);
  }
  ASSERT_EQ(long(firsts.size()), dsp.get_nbr_fbt_param());
  ASSERT_GT(firsts.size(), 28u);  // the synth core's and those of the mix and the bands

  // Share of the changed results that reach an end of the range.
  const auto at_ends = [](const Draws& d) {
    int n = 0;
    for (const auto& [v, k] : d.results) n += (v == 0.0f || v == 1.0f) ? k : 0;
    return double(n) / d.changed;
  };
  constexpr int NBR = 4000;
  for (const int n : firsts) {
    SCOPED_TRACE(n);
    // LFO period: half the calls, onto one of 31 notches.
    const Draws per = run(*list[n + 1], 0.37f, 1.0f, NBR);
    EXPECT_NEAR(per.rate(), 0.5, 0.04);
    EXPECT_LE(per.results.size(), 31u);
    // Envelope attack, decay, sustain time and release: half the calls, onto 35 notches.
    for (const int k : {8, 9, 10, 12}) {
      const Draws t = run(*list[n + k], 0.37f, 1.0f, NBR);
      EXPECT_NEAR(t.rate(), 0.5, 0.04) << k;
      EXPECT_LE(t.results.size(), 35u) << k;
    }
    // LFO depth: half the calls; squared steps of up to the whole range, a good part of them
    // stopping at 0 or 1.
    const Draws depth = run(*list[n + 2], 0.5f, 1.0f, NBR);
    EXPECT_NEAR(depth.rate(), 0.5, 0.04);
    EXPECT_GT(at_ends(depth), 0.2);
    // Envelope amount: an amount of about 0 is mutated in a quarter of the calls, a larger
    // one in half of them.
    EXPECT_NEAR(run(*list[n + 7], 0.5f, 1.0f, NBR).rate(), 0.25, 0.04);
    EXPECT_NEAR(run(*list[n + 7], 0.9f, 1.0f, NBR).rate(), 0.5, 0.04);
    // Sustain level and velocity: the generic rule, most calls, never beyond half the range.
    for (const int k : {11, 13}) {
      const Draws g = run(*list[n + k], 0.5f, 1.0f, NBR);
      EXPECT_NEAR(g.rate(), 0.7, 0.04) << k;
      EXPECT_GT(g.results.size(), 1000u) << k;
    }
  }
}
