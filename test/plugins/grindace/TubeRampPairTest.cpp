// Two 3x wrappers ramping their pre-gain in step run the ramp's samples as lanes, the stages
// held from one block to the next; so do their whole blocks where the stages' gains are one,
// chunk by chunk; every other pair (one ramping, two out of step, the bias ramping too, two
// gains) takes each wrapper's own block or the lanes gathered for the block. Whatever the road,
// and across the moves between them, each channel must give what its wrapper gives alone, bit
// for bit.

#include "grindace/DistType.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace {

using TubeLog = DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>>,
                                     DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>>;
using TubeInv = DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>,
                                     DistoGainMap<DistoGainMapLog::MapWshpInv, 3, 0>>;
// Its transfers scaled by a headroom.
using Valve =
    DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspValve>, DistoGainMap<DistoGainMapLog::MapAmpSimValve, 4, 40>>;

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Two sines and a slow swell, loud enough to drive the stages into their curves.
std::vector<float> signal(long n, long pos, float amp) {
  std::vector<float> v(static_cast<std::size_t>(n));
  for (long i = 0; i < n; ++i) {
    const double t = double(pos + i);
    v[std::size_t(i)] = float(amp * std::sin(0.0713 * t) * (1.0 + 0.5 * std::sin(0.003 * t)) + 0.3 * std::sin(0.97 * t));
  }
  return v;
}

// What happens before a block: the pre-gain set on both sides (to one target, to two, or to
// two one apart, which from two gains one apart ramp by the same steps), on one side alone, the pre-gain and the bias, or nothing; or the block itself taken by each side
// alone, by the second side alone, with a NaN and an infinity in, or silent (the stages'
// memories decaying towards subnormal numbers, which the chunks' flushes clear).
enum class Act { NONE, BOTH, FIRST, APART, SHIFTED, WITH_BIAS, EACH_ALONE, SECOND_ALONE, NAN_IN, SILENT };

struct Step {
  long len;
  Act act;
  float gain;
};

template <class T>
struct Set {
  T a;
  T b;
};

// Runs the steps on a pair (process_block_pair) and on references (each wrapper alone), every
// block compared; ramps_expected: the number of blocks that find both sides ramping at the same
// place, that the case reaches what it is meant to.
template <class T>
void run(const char* name, const std::vector<Step>& steps, int ramps_expected) {
  auto pair = std::make_unique<Set<T>>();
  auto ref = std::make_unique<Set<T>>();
  DistoDspInterface* const p[2] = {&pair->a, &pair->b};
  DistoDspInterface* const r[2] = {&ref->a, &ref->b};
  for (DistoDspInterface* d : {p[0], p[1], r[0], r[1]}) {
    d->set_sample_freq(48000);
    d->set_pre_gain(3.0f);
    d->set_bias(0.2f);
    d->update();
  }
  long pos = 0;
  int ramps = 0;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& s = steps[k];
    const auto set = [](DistoDspInterface* d, float g, bool bias) {
      d->set_pre_gain(g);
      if (bias) d->set_bias(0.2f + 0.05f * g);
      d->update();
    };
    for (int c = 0; c < 2; ++c) {
      const bool on = s.act == Act::BOTH || s.act == Act::APART || s.act == Act::SHIFTED || s.act == Act::WITH_BIAS ||
                      (s.act == Act::FIRST && c == 0);
      float g = s.gain;
      if (c == 1 && s.act == Act::APART) g = s.gain * 1.5f;
      if (c == 1 && s.act == Act::SHIFTED) g = s.gain + 1.0f;
      if (on) {
        set(p[c], g, s.act == Act::WITH_BIAS);
        set(r[c], g, s.act == Act::WITH_BIAS);
      }
    }
    const long n = s.len;
    std::vector<float> x[2] = {signal(n, pos, 1.5f), signal(n, pos + 11, 2.5f)};
    if (s.act == Act::NAN_IN && n > 2) {
      x[0][1] = std::numeric_limits<float>::quiet_NaN();
      x[1][2] = std::numeric_limits<float>::infinity();
    }
    if (s.act == Act::SILENT) {
      for (std::vector<float>& v : x) v.assign(v.size(), 0.0f);
    }
    std::vector<float> y[2] = {x[0], x[1]};
    if (s.act == Act::SECOND_ALONE || s.act == Act::EACH_ALONE) {
      for (int c = (s.act == Act::SECOND_ALONE) ? 1 : 0; c < 2; ++c) {
        p[c]->process_block(x[c].data(), n);
        r[c]->process_block(y[c].data(), n);
      }
    } else {
      ramps += (pair->a.get_ramp_pos() > 0 && pair->a.get_ramp_pos() == pair->b.get_ramp_pos()) ? 1 : 0;
      p[0]->process_block_pair(*p[1], x[0].data(), x[1].data(), n);
      for (int c = 0; c < 2; ++c) r[c]->process_block(y[c].data(), n);
    }
    for (int c = 0; c < 2; ++c) {
      for (std::size_t i = 0; i < std::size_t(n); ++i) {
        ASSERT_EQ(bits(x[c][i]), bits(y[c][i])) << name << ": side " << c << ", step " << k << ", sample " << i;
      }
    }
    pos += n;
  }
  EXPECT_EQ(ramps, ramps_expected) << name;
  EXPECT_EQ(pair->a.get_ramp_pos() + pair->b.get_ramp_pos(), 0) << name;
  // The stages' state as each wrapper alone leaves it: gains, and the filters' memories, whose
  // subnormal numbers the chunks' flushes clear.
  const T* const pt[2] = {&pair->a, &pair->b};
  const T* const rt[2] = {&ref->a, &ref->b};
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 3; ++k) {
      const TubeStageCore& ps = pt[c]->use_disto().use_stage(k);
      const TubeStageCore& rs = rt[c]->use_disto().use_stage(k);
      EXPECT_EQ(bits(ps._gain), bits(rs._gain)) << name << ": side " << c << ", stage " << k;
      const dsp::OnePoleS* const pf[3] = {&ps.use_filter_in(), &ps.use_filter_bias(), &ps.use_filter_out()};
      const dsp::OnePoleS* const rf[3] = {&rs.use_filter_in(), &rs.use_filter_bias(), &rs.use_filter_out()};
      for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(bits(pf[j]->get_mem_x()), bits(rf[j]->get_mem_x())) << name << ": side " << c << ", stage " << k;
        EXPECT_EQ(bits(pf[j]->get_mem_y()), bits(rf[j]->get_mem_y())) << name << ": side " << c << ", stage " << k;
      }
    }
  }
}

// Silence after a loud block long enough for the first stages' input low-passes (a pole near
// -0.76 at 48 kHz) to stand at subnormal numbers, not yet at zero.
constexpr long SILENT_TO_SUBNORMAL = 345;

// Blocks of every length mod 4 across a ramp's 64 samples, the ramp starting and ending
// mid-block, then the blocks past it (the held stages handed back to the whole-block road).
std::vector<Step> ramp_then_steady(Act act) {
  return {{64, Act::NONE, 0},  {64, Act::NONE, 0},  {7, act, 0.5f},     {1, Act::NONE, 0}, {5, Act::NONE, 0},
          {13, Act::NONE, 0},  {2, Act::NONE, 0},   {8, Act::NONE, 0},  {9, Act::NONE, 0}, {31, Act::NONE, 0},
          {16, Act::NONE, 0},  {64, Act::NONE, 0},  {3, act, 6.0f},     {64, Act::NONE, 0}, {6, Act::NONE, 0}};
}

TEST(TubeRampPair, EachRoadGivesEachWrapperAlonesBits) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int ramps;  // blocks with both sides ramping at the same place (the first, from construction)
  };
  const Case cases[] = {
      {"both ramping in step", ramp_then_steady(Act::BOTH), 11},
      {"the first alone ramping", ramp_then_steady(Act::FIRST), 1},
      {"two targets", ramp_then_steady(Act::APART), 11},
      // Ramps of the same steps to two ends.
      {"two ends",
       {{64, Act::SHIFTED, 3.0f}, {64, Act::NONE, 0}, {7, Act::SHIFTED, 5.0f}, {8, Act::NONE, 0}, {64, Act::NONE, 0}},
       4},
      {"the bias ramping too", ramp_then_steady(Act::WITH_BIAS), 11},
      // A new target mid-ramp (its ramp starts where the last one stood), a block of each side
      // alone mid-ramp (the held stages handed back, then taken again), a block of one side
      // alone (the two out of step from there), NaN and infinity in.
      {"moves mid-ramp",
       {{64, Act::NONE, 0},
        {8, Act::BOTH, 0.25f},
        {8, Act::NONE, 0},
        {5, Act::BOTH, 9.0f},
        {8, Act::NONE, 0},
        {4, Act::EACH_ALONE, 0},
        {8, Act::NONE, 0},
        {3, Act::SECOND_ALONE, 0},
        {8, Act::NONE, 0},
        {1, Act::NONE, 0},
        {8, Act::BOTH, 0.0f},
        {30, Act::NONE, 0},
        {8, Act::BOTH, 2.0f},
        {7, Act::NAN_IN, 0},
        {64, Act::NONE, 0},
        {64, Act::NONE, 0}},
       11},
      // Whole blocks held from one to the next across chunks (of 64) and their ends, before a
      // ramp and after it (the stages' gains where it ended), silence long enough for the
      // input low-passes' memories to reach subnormal numbers, a block of each side alone and
      // one of the second alone between them (the held stages handed back, then taken again);
      // then two gains (the lanes gathered for each block).
      {"whole blocks held",
       {{200, Act::NONE, 0},
        {64, Act::NONE, 0},
        {65, Act::NONE, 0},
        {1, Act::NONE, 0},
        {130, Act::NONE, 0},
        {7, Act::BOTH, 2.0f},
        {64, Act::NONE, 0},
        {3000, Act::SILENT, 0},
        {129, Act::SILENT, 0},
        {64, Act::NONE, 0},
        {5, Act::EACH_ALONE, 0},
        {100, Act::NONE, 0},
        {9, Act::SECOND_ALONE, 0},
        {70, Act::NONE, 0},
        {64, Act::APART, 4.0f},
        {150, Act::NONE, 0},
        {2000, Act::SILENT, 0},
        {66, Act::NONE, 0},
        // One gain again, then a ramp in step that ends with a block's end, whole blocks held
        // past it (at its last gain).
        {64, Act::BOTH, 3.0f},
        {64, Act::NONE, 0},
        {8, Act::BOTH, 5.0f},
        {8, Act::NONE, 0},
        {8, Act::NONE, 0},
        {8, Act::NONE, 0},
        {8, Act::NONE, 0},
        {8, Act::NONE, 0},
        {8, Act::NONE, 0},
        {8, Act::NONE, 0},
        {64, Act::NONE, 0},
        {100, Act::NONE, 0},
        // Silence until the first stages' input memories are subnormal at the block's end.
        {SILENT_TO_SUBNORMAL, Act::SILENT, 0}},
       13},
  };
  for (const Case& c : cases) {
    run<TubeLog>(c.name, c.steps, c.ramps);
    run<TubeInv>(c.name, c.steps, c.ramps);
    run<Valve>(c.name, c.steps, c.ramps);
  }
}

}  // namespace
