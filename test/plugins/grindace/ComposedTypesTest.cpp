// The algorithms of this folder inside both family wrappers and the interpolating wrapper, as
// the types are built: they run through parameter ramps and rate changes without allocating,
// and give finite, non-silent output; a pair of channels through one call is each channel alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "GrindaceTestSupport.h"
#include "grindace/DistType.h"
#include "grindace/DistoDspAmpTubeLanes.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspHip.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoDspWshpLp.h"
#include "grindace/DistoGainMapNone.h"
#include "grindace/WshpTable.h"
#include "support/AllocCounter.h"

namespace {

using AngryMouse = DistoDspWshpLp<WshpTable<12, DistType::FncTubeAsym3>>;

template <class T>
class ComposedType : public testing::Test {};

using Types = testing::Types<
    DistoDspInterpolator<DistoDspHip<false>, DistoGainMapNone>, DistoDspInterpolator<AngryMouse, DistoGainMapNone>,
    DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspHip<false>>, DistoGainMapNone>,
    DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspHip<true>>, DistoGainMapNone>,
    DistoDspInterpolator<DistoDspAmpTubeSim<AngryMouse>, DistoGainMapNone>,
    // The tube stages of these two run a pair as two lanes of one vector.
    DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspValve>, DistoGainMapNone>,
    DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>, DistoGainMapNone>,
    DistoDspInterpolator<DistoDspFreqShift2<DistoDspHip<true>>, DistoGainMapNone>,
    DistoDspInterpolator<DistoDspFreqShift2<AngryMouse>, DistoGainMapNone>>;
TYPED_TEST_SUITE(ComposedType, Types);

TYPED_TEST(ComposedType, RunsThroughRampsAndRateChanges) {
  TypeParam t;
  DistoDspInterface& d = t;
  const auto in = dsptest::make_sine(220, 44100, 4096, 0.7);
  std::vector<float> out(in.size());
  std::vector<float> all;
  all.reserve(4 * in.size());
  zolt::test::AllocCounter c;
  for (int round = 0; round < 4; ++round) {
    d.set_pre_gain(1.0f + 3.0f * float(round));
    d.set_bias(0.25f * float(round) - 0.5f);
    d.set_additional_parameter(0.3f * float(round));
    d.update();
    if (round == 2) {
      d.set_sample_freq(48000);
    }
    for (long pos = 0; pos < long(in.size()); pos += 100) {
      const long n = std::min(100L, long(in.size()) - pos);
      d.process_block(out.data() + pos, in.data() + pos, n);
    }
    all.insert(all.end(), out.begin(), out.end());
  }
  EXPECT_EQ(c.count(), 0);
  for (float y : all) {
    ASSERT_TRUE(std::isfinite(y));
  }
  EXPECT_GT(dsptest::rms(all.data() + 4096, long(all.size()) - 4096), 1e-3);
}

// Each of the nbr channels the same in y as in r over its first pos samples, and not silent.
void expect_channels_equal(const std::vector<float> y[], const std::vector<float> r[],
                           const std::size_t pos[], int nbr) {
  for (int chn = 0; chn < nbr; ++chn) {
    ASSERT_EQ(std::memcmp(y[chn].data(), r[chn].data(), pos[chn] * sizeof(float)), 0) << "channel " << chn;
    EXPECT_GT(dsptest::rms(y[chn].data(), long(pos[chn])), 1e-3);
  }
}

// Two channels through process_block_pair against two of the same type each alone, bit for bit,
// over noise: blocks from one sample to a few hundred, the two channels at their own settings
// (shift, drive), ramps running on both or on one only, and now and then one block on the second
// channel alone, which puts the two at different sample parities.
template <class A, class B>
void expect_pair_is_each_alone() {
  A a, ra;
  B b, rb;
  DistoDspInterface* const pair[2] = {&a, &b};
  DistoDspInterface* const ref[2] = {&ra, &rb};
  for (DistoDspInterface* d : {pair[0], pair[1], ref[0], ref[1]}) grtest::start(*d);
  const std::vector<float> x[2] = {dsptest::noise(20000, 3), dsptest::noise(20000, 4)};
  std::vector<float> y[2] = {x[0], x[1]};
  std::vector<float> r[2] = {x[0], x[1]};
  // Block length; 0 is a 5-sample block on the second channel alone.
  const long len_arr[] = {1, 7, 23, 24, 0, 25, 64, 65, 3, 100, 512, 0, 130, 2, 500};
  std::size_t pos[2] = {0, 0};
  zolt::test::AllocCounter c;
  for (int round = 0; pos[0] + 512 < x[0].size() && pos[1] + 512 < x[1].size(); ++round) {
    if (round % 4 == 0) {
      const float k = float(round / 4);
      for (int chn = 0; chn < 2; ++chn) {
        if (chn == 1 && round % 8 == 4) continue;  // a ramp on the first channel only
        for (DistoDspInterface* d : {pair[chn], ref[chn]}) {
          d->set_pre_gain(1.0f + 0.7f * k + float(chn));
          d->set_bias((chn == 0) ? 0.6f - 0.1f * k : -0.4f + 0.05f * k);
          d->set_additional_parameter(0.3f + 0.2f * float(chn));
          d->update();
        }
      }
    }
    const long len = len_arr[round % std::size(len_arr)];
    if (len == 0) {
      pair[1]->process_block(y[1].data() + pos[1], 5);
      ref[1]->process_block(r[1].data() + pos[1], 5);
      pos[1] += 5;
      continue;
    }
    pair[0]->process_block_pair(*pair[1], y[0].data() + pos[0], y[1].data() + pos[1], len);
    for (int chn = 0; chn < 2; ++chn) {
      ref[chn]->process_block(r[chn].data() + pos[chn], len);
      pos[chn] += std::size_t(len);
    }
  }
  EXPECT_EQ(c.count(), 0);
  expect_channels_equal(y, r, pos, 2);
}

TYPED_TEST(ComposedType, APairOfChannelsIsEachChannelAloneBitForBit) { expect_pair_is_each_alone<TypeParam, TypeParam>(); }

// The 3x processors of the lane tests: three algorithms with table lanes, one without.
using TubeValve = DistoDspAmpTubeSim<DistoDspValve>;
using TubeInv = DistoDspAmpTubeSim<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>;
using TubeLog = DistoDspAmpTubeSim<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>>;
using TubeMouse = DistoDspAmpTubeSim<AngryMouse>;

// A case of the lane tests: its run against each channel alone, and whether it takes the lanes
// (lanes null where that is not asked), checked against what is expected.
struct LaneCase {
  const char* name;
  bool (*lanes)();
  void (*run)();
  bool lanes_expected;
};

template <std::size_t N>
void run_lane_cases(const LaneCase (&cases)[N]) {
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.lanes != nullptr) {
      EXPECT_EQ(c.lanes(), c.lanes_expected);
    }
    c.run();
  }
}

template <class T>
bool pair_runs_as_lanes() {
  return T::PAIR_AS_LANES;
}

// A pair of 3x processors whose algorithm gives its transfer in lanes runs its first two stages
// as the four lanes of one vector, the second stage a sample behind, and its third stages as
// two lanes of another; each channel gives what it gives alone, blocks of one sample and blocks
// across the 64-sample runs included. The cases with lanes are checked to take them, so that a
// case falling back to the plain form fails; an algorithm without them takes the plain form.
TEST(ComposedTypePair, TubeStagesOfAPairRunAsStaggeredLanesBitForBit) {
  const LaneCase cases[] = {
      {"valve", &pair_runs_as_lanes<TubeValve>, &expect_pair_is_each_alone<TubeValve, TubeValve>, true},
      {"inv", &pair_runs_as_lanes<TubeInv>, &expect_pair_is_each_alone<TubeInv, TubeInv>, true},
      {"log", &pair_runs_as_lanes<TubeLog>, &expect_pair_is_each_alone<TubeLog, TubeLog>, true},
      {"mouse", &pair_runs_as_lanes<TubeMouse>, &expect_pair_is_each_alone<TubeMouse, TubeMouse>, false},
      // As the bands hold them: the interpolating wrappers hand their inner processors on.
      {"wrapped log", &pair_runs_as_lanes<TubeLog>,
       &expect_pair_is_each_alone<DistoDspInterpolator<TubeLog, DistoGainMapNone>,
                                  DistoDspInterpolator<TubeLog, DistoGainMapNone>>,
       true},
  };
  run_lane_cases(cases);
}

TEST(ComposedTypePair, ProcessorsOfTwoKindsEachTakeTheirOwnBlock) {
  using Shift = DistoDspInterpolator<DistoDspFreqShift2<AngryMouse>, DistoGainMapNone>;
  using Tube = DistoDspInterpolator<DistoDspAmpTubeSim<AngryMouse>, DistoGainMapNone>;
  expect_pair_is_each_alone<Shift, Tube>();
  expect_pair_is_each_alone<Tube, Shift>();
  expect_pair_is_each_alone<DistoDspFreqShift2<AngryMouse>, DistoDspFreqShift2<DistoDspHip<true>>>();
}

// Two bands' channel pairs through process_block_quad (C void), three through
// process_block_quad_pair (the third band's of type C) or four through process_block_octet (the
// fourth band's of type D), against each channel alone, bit for bit: each at its own settings,
// ramps now on the first band only, and now and then a block on one channel alone (of the first
// band, or of the last), which puts it at another sample parity than the others; with four
// bands, also a block on the last two bands as a four of their own, which puts them at another
// parity than the first two.
template <class A, class B, class C = void, class D = void>
void expect_quad_is_each_alone() {
  constexpr int N = std::is_void_v<C> ? 4 : (std::is_void_v<D> ? 6 : 8);
  using Third = std::conditional_t<std::is_void_v<C>, B, C>;
  using Fourth = std::conditional_t<std::is_void_v<D>, Third, D>;
  A a0, a1, ra0, ra1;
  B b0, b1, rb0, rb1;
  Third c0, c1, rc0, rc1;
  Fourth d0, d1, rd0, rd1;
  DistoDspInterface* const quad[8] = {&a0, &a1, &b0, &b1, &c0, &c1, &d0, &d1};
  DistoDspInterface* const ref[8] = {&ra0, &ra1, &rb0, &rb1, &rc0, &rc1, &rd0, &rd1};
  for (int k = 0; k < N; ++k) {
    grtest::start(*quad[k]);
    grtest::start(*ref[k]);
  }
  std::vector<float> y[N];
  std::vector<float> r[N];
  for (int k = 0; k < N; ++k) {
    y[k] = r[k] = dsptest::noise(20000, 3 + k);
  }
  // Block length; 0 is a 5-sample block on channel 1 (the first) or the last alone, -1 (with
  // four bands) one of 3 samples on the last two bands as a four.
  const long len_few[] = {1, 7, 23, 24, 0, 25, 64, 65, 3, 100, 512, 0, 130, 2, 500};
  const long len_eight[] = {1, 7, 23, 24, 0, 25, 64, 65, 3, 100, 512, 0, 130, 2, 500, -1, 128, 9, 127, -1, 64};
  const std::span<const long> len_arr = (N == 8) ? std::span<const long>(len_eight) : std::span<const long>(len_few);
  std::size_t pos[N] = {};
  zolt::test::AllocCounter c;
  for (int round = 0; *std::max_element(std::begin(pos), std::end(pos)) + 512 < y[0].size(); ++round) {
    if (round % 4 == 0) {
      const float k = float(round / 4);
      for (int chn = 0; chn < N; ++chn) {
        if (chn >= 2 && round % 8 == 4) continue;  // a ramp on the first band only
        // The fourth band at the second's settings: higher drives take some algorithms to NaN.
        const float c = float(chn < 6 ? chn : chn - 4);
        for (DistoDspInterface* d : {quad[chn], ref[chn]}) {
          d->set_pre_gain(1.0f + 0.7f * k + c);
          d->set_bias(((chn & 1) == 0) ? 0.6f - 0.1f * k : -0.4f + 0.05f * k * c);
          d->set_additional_parameter(0.3f + 0.2f * c);
          d->update();
        }
      }
    }
    const std::size_t idx = std::size_t(round) % len_arr.size();
    const long len = len_arr[idx];
    if (len == 0) {
      const int chn = (idx == 4) ? 1 : N - 1;
      quad[chn]->process_block(y[chn].data() + pos[chn], 5);
      ref[chn]->process_block(r[chn].data() + pos[chn], 5);
      pos[chn] += 5;
      continue;
    }
    if (len < 0) {
      if constexpr (N == 8) {
        float* p[4];
        for (int chn = 4; chn < 8; ++chn) {
          p[chn - 4] = y[chn].data() + pos[chn];
          ref[chn]->process_block(r[chn].data() + pos[chn], 3);
        }
        DistoDspInterface::process_block_quad(quad + 4, p, 3);
        for (int chn = 4; chn < 8; ++chn) pos[chn] += 3;
      }
      continue;
    }
    float* p[N];
    for (int chn = 0; chn < N; ++chn) p[chn] = y[chn].data() + pos[chn];
    if constexpr (N == 4) {
      DistoDspInterface::process_block_quad(quad, p, len);
    } else if constexpr (N == 6) {
      DistoDspInterface::process_block_quad_pair(quad, p, len);
    } else {
      DistoDspInterface::process_block_octet(quad, p, len);
    }
    for (int chn = 0; chn < N; ++chn) {
      ref[chn]->process_block(r[chn].data() + pos[chn], len);
      pos[chn] += std::size_t(len);
    }
  }
  EXPECT_EQ(c.count(), 0);
  expect_channels_equal(y, r, pos, N);
}

TEST(ComposedTypeQuad, TwoBandsChannelPairsAreEachChannelAloneBitForBit) {
  using ShiftMouse = DistoDspInterpolator<DistoDspFreqShift2<AngryMouse>, DistoGainMapNone>;
  using ShiftHip = DistoDspInterpolator<DistoDspFreqShift2<DistoDspHip<true>>, DistoGainMapNone>;
  using Tube = DistoDspInterpolator<DistoDspAmpTubeSim<AngryMouse>, DistoGainMapNone>;
  expect_quad_is_each_alone<ShiftMouse, ShiftHip>();
  expect_quad_is_each_alone<ShiftHip, Tube>();
  expect_quad_is_each_alone<DistoDspFreqShift2<AngryMouse>, DistoDspFreqShift2<DistoDspHip<true>>>();
}

// Four bands' channel pairs through process_block_octet: the two fours' shifters side by side,
// the fours at one sample parity or at two, each four alone while one of its channels is at
// another parity than the rest; a band of another family among them takes the fours' forms.
TEST(ComposedTypeQuad, FourBandsChannelPairsAreEachChannelAloneBitForBit) {
  using ShiftMouse = DistoDspInterpolator<DistoDspFreqShift2<AngryMouse>, DistoGainMapNone>;
  using ShiftHip = DistoDspInterpolator<DistoDspFreqShift2<DistoDspHip<true>>, DistoGainMapNone>;
  using Tube = DistoDspInterpolator<DistoDspAmpTubeSim<AngryMouse>, DistoGainMapNone>;
  expect_quad_is_each_alone<ShiftMouse, ShiftHip, ShiftHip, ShiftMouse>();
  expect_quad_is_each_alone<ShiftHip, ShiftMouse, Tube, ShiftHip>();
  expect_quad_is_each_alone<DistoDspFreqShift2<AngryMouse>, DistoDspFreqShift2<DistoDspHip<true>>,
                            DistoDspFreqShift2<DistoDspHip<true>>, DistoDspFreqShift2<AngryMouse>>();
}

// Each family's processors answer to their family as themselves, and to no other; a wrapper around
// one of them, and any other processor, to none: the blocks of four and eight take a family's
// forms exactly where they apply (a processor that failed to answer would only take the pairs'
// form, which the comparisons above cannot tell apart).
TEST(ComposedTypeQuad, ProcessorsAnswerToTheirOwnFamilyAlone) {
  DistoDspFreqShift2<AngryMouse> shift;
  DistoDspFreqShift2<DistoDspHip<true>> shift_hip;
  TubeValve tube;
  DistoDspInterpolator<DistoDspFreqShift2<AngryMouse>, DistoGainMapNone> wrapped_shift;
  DistoDspInterpolator<TubeValve, DistoGainMapNone> wrapped_tube;
  AngryMouse plain;
  DistoDspInterface& s = shift;
  DistoDspInterface& h = shift_hip;
  DistoDspInterface& t = tube;
  EXPECT_EQ(s.use_freq_shift(), static_cast<DistoDspFreqShiftBase*>(&shift));
  EXPECT_EQ(h.use_freq_shift(), static_cast<DistoDspFreqShiftBase*>(&shift_hip));
  EXPECT_EQ(t.use_tube_lanes(), static_cast<DistoDspAmpTubeLanes*>(&tube));
  EXPECT_EQ(s.use_tube_lanes(), nullptr);
  EXPECT_EQ(t.use_freq_shift(), nullptr);
  for (DistoDspInterface* d : std::initializer_list<DistoDspInterface*>{&wrapped_shift, &wrapped_tube, &plain}) {
    EXPECT_EQ(d->use_freq_shift(), nullptr);
    EXPECT_EQ(d->use_tube_lanes(), nullptr);
  }
}

// Four 3x processors whose algorithms give their transfers as table lanes run as the lanes of one
// vector, whatever the two bands' algorithms, and each channel gives what it gives alone; with an
// algorithm of no table lane among them they take the pairs' form. The cases with lanes are
// checked to take them, so that a case falling back to the pairs' form fails.
// With a third type C, the same for process_block_quad_pair.
template <class A, class B, class C = void>
bool quad_runs_as_lanes() {
  A a0, a1;
  B b0, b1;
  std::conditional_t<std::is_void_v<C>, B, C> c0, c1;
  DistoDspInterface* const d[6] = {&a0, &a1, &b0, &b1, &c0, &c1};
  if constexpr (std::is_void_v<C>) {
    return DistoDspAmpTubeLanes::runs_as_lanes(d);
  } else {
    return DistoDspAmpTubeLanes::runs_as_lanes_with_pair(d);
  }
}

TEST(ComposedTypeQuad, TubeStagesOfAnyTableAlgorithmsShareOneVectorBitForBit) {
  using Valve = TubeValve;
  using Inv = TubeInv;
  using Log = TubeLog;
  using Mouse = TubeMouse;
  const LaneCase cases[] = {
      {"valve, inv", &quad_runs_as_lanes<Valve, Inv>, &expect_quad_is_each_alone<Valve, Inv>, true},
      {"log, valve", &quad_runs_as_lanes<Log, Valve>, &expect_quad_is_each_alone<Log, Valve>, true},
      {"inv, log", &quad_runs_as_lanes<Inv, Log>, &expect_quad_is_each_alone<Inv, Log>, true},
      {"valve, valve", &quad_runs_as_lanes<Valve, Valve>, &expect_quad_is_each_alone<Valve, Valve>, true},
      {"mouse, valve", &quad_runs_as_lanes<Mouse, Valve>, &expect_quad_is_each_alone<Mouse, Valve>, false},
      {"inv, mouse", &quad_runs_as_lanes<Inv, Mouse>, &expect_quad_is_each_alone<Inv, Mouse>, false},
      // As the bands hold them: the interpolating wrappers hand their inner processors on.
      {"wrapped valve, log", nullptr,
       &expect_quad_is_each_alone<DistoDspInterpolator<Valve, DistoGainMapNone>, DistoDspInterpolator<Log, DistoGainMapNone>>,
       true},
  };
  run_lane_cases(cases);
}

// A burst, then a long silence, through the quad's lanes against each channel alone: scaled and
// plain stages, blocks of one sample, of odd lengths and across the 64-sample runs. The lanes
// give each channel's bits, and the input low-passes' memories, flushed at the ends of the runs
// as each alone flushes them, never hold a subnormal number.
template <class A, class B>
void expect_quad_flushes_as_each_alone() {
  A a0, a1, ra0, ra1;
  B b0, b1, rb0, rb1;
  DistoDspInterface* const quad[4] = {&a0, &a1, &b0, &b1};
  DistoDspInterface* const ref[4] = {&ra0, &ra1, &rb0, &rb1};
  ASSERT_TRUE(DistoDspAmpTubeLanes::runs_as_lanes(quad));
  auto stages_in = [&](int chn, int k) -> const dsp::OnePoleS& {
    return chn < 2 ? (chn == 0 ? a0 : a1).use_stage(k).use_filter_in()
                   : (chn == 2 ? b0 : b1).use_stage(k).use_filter_in();
  };
  std::vector<float> y[4];
  std::vector<float> r[4];
  for (int k = 0; k < 4; ++k) {
    for (DistoDspInterface* d : {quad[k], ref[k]}) {
      grtest::start(*d);
      d->set_pre_gain(3.0f + float(k));
      d->set_bias(0.2f * float(k) - 0.3f);
      d->update();
    }
    y[k] = dsptest::noise(1500, 11 + k);
    y[k].resize(60000, 0.0f);
    r[k] = y[k];
  }
  const long len_arr[] = {7, 65, 1, 130, 3, 512};
  long subnormal = 0;
  std::size_t pos[4] = {0, 0, 0, 0};
  for (int round = 0; pos[0] + 512 <= y[0].size(); ++round) {
    const long len = len_arr[std::size_t(round) % std::size(len_arr)];
    float* const p[4] = {y[0].data() + pos[0], y[1].data() + pos[1], y[2].data() + pos[2], y[3].data() + pos[3]};
    DistoDspInterface::process_block_quad(quad, p, len);
    for (int chn = 0; chn < 4; ++chn) {
      ref[chn]->process_block(r[chn].data() + pos[chn], len);
      pos[chn] += std::size_t(len);
      for (int k = 0; k < 3; ++k) {
        const dsp::OnePoleS& f = stages_in(chn, k);
        subnormal += std::fpclassify(f.get_mem_x()) == FP_SUBNORMAL || std::fpclassify(f.get_mem_y()) == FP_SUBNORMAL;
      }
    }
  }
  EXPECT_EQ(subnormal, 0) << "blocks x stages with a subnormal input memory";
  expect_channels_equal(y, r, pos, 4);
}

// Three bands' channel pairs of 3x processors with table lanes run as the quad's lanes and a
// pair beside them in one loop, whatever the algorithms, scaled or plain on either side; each
// channel gives what it gives alone. With an algorithm of no table lane among the six they take
// the quad's and the pair's own forms. The cases with lanes are checked to take them.

TEST(ComposedTypeQuadPair, TubeStagesOfThreeBandsShareOneLoopBitForBit) {
  const LaneCase cases[] = {
      // The bands of Three Band Tube: a scaled quad beside a plain pair.
      {"valve, inv, log", &quad_runs_as_lanes<TubeValve, TubeInv, TubeLog>,
       &expect_quad_is_each_alone<TubeValve, TubeInv, TubeLog>, true},
      {"log, inv, valve", &quad_runs_as_lanes<TubeLog, TubeInv, TubeValve>,
       &expect_quad_is_each_alone<TubeLog, TubeInv, TubeValve>, true},
      {"inv, log, inv", &quad_runs_as_lanes<TubeInv, TubeLog, TubeInv>,
       &expect_quad_is_each_alone<TubeInv, TubeLog, TubeInv>, true},
      {"valve, valve, valve", &quad_runs_as_lanes<TubeValve, TubeValve, TubeValve>,
       &expect_quad_is_each_alone<TubeValve, TubeValve, TubeValve>, true},
      {"valve, inv, mouse", &quad_runs_as_lanes<TubeValve, TubeInv, TubeMouse>,
       &expect_quad_is_each_alone<TubeValve, TubeInv, TubeMouse>, false},
      {"mouse, inv, log", &quad_runs_as_lanes<TubeMouse, TubeInv, TubeLog>,
       &expect_quad_is_each_alone<TubeMouse, TubeInv, TubeLog>, false},
      // As the bands hold them: the interpolating wrappers hand their inner processors on.
      {"wrapped valve, inv, log", nullptr,
       &expect_quad_is_each_alone<DistoDspInterpolator<TubeValve, DistoGainMapNone>,
                                  DistoDspInterpolator<TubeInv, DistoGainMapNone>,
                                  DistoDspInterpolator<TubeLog, DistoGainMapNone>>,
       true},
  };
  run_lane_cases(cases);
}

// Six 3x processors whose stages stay the lanes of the quad pair's vectors from one block to the
// next, against each channel alone, bit for bit: runs of blocks of one set and order, broken by
// each other use of a processor they hold (its own block, a pair, a sample, a clear, a retune,
// new settings), by runs of the quad on four of them and of the six in another order, and by the
// destruction of a processor held and of the one whose run holds them (whose stages must be given
// back, and nothing read from them after; ASan).
TEST(ComposedTypeQuadPair, TubeStagesKeptAsLanesAcrossBlocksAreEachAloneBitForBit) {
  auto make = [](int k) -> std::unique_ptr<DistoDspInterface> {
    switch (k / 2) {
      case 0: return std::make_unique<TubeValve>();
      case 1: return std::make_unique<TubeInv>();
      default: return std::make_unique<TubeLog>();
    }
  };
  std::unique_ptr<DistoDspInterface> proc[6];
  std::unique_ptr<DistoDspInterface> ref[6];
  std::vector<float> y[6];
  std::vector<float> r[6];
  for (int k = 0; k < 6; ++k) {
    proc[k] = make(k);
    ref[k] = make(k);
    for (DistoDspInterface* d : {proc[k].get(), ref[k].get()}) {
      d->make_room(48000);  // the retunes below allocate nothing
      grtest::start(*d);
      d->set_pre_gain(2.0f + float(k));
      d->set_bias(0.15f * float(k) - 0.4f);
      d->update();
    }
    y[k] = r[k] = dsptest::noise(20000, 21 + k);
  }
  std::size_t pos[6] = {};
  // The six (or the first four) in this order through one call, each reference alone.
  auto run = [&](const std::vector<int>& order, long len) {
    DistoDspInterface* d[6];
    float* p[6];
    for (std::size_t k = 0; k < order.size(); ++k) {
      d[k] = proc[order[k]].get();
      p[k] = y[order[k]].data() + pos[order[k]];
    }
    if (order.size() == 6) {
      DistoDspInterface::process_block_quad_pair(d, p, len);
    } else {
      DistoDspInterface::process_block_quad(d, p, len);
    }
    for (int k : order) {
      ref[k]->process_block(r[k].data() + pos[k], len);
      pos[k] += std::size_t(len);
    }
  };
  auto alone = [&](int k, long len) {
    proc[k]->process_block(y[k].data() + pos[k], len);
    ref[k]->process_block(r[k].data() + pos[k], len);
    pos[k] += std::size_t(len);
  };
  auto both = [&](int k, auto f) {
    f(*proc[k]);
    f(*ref[k]);
  };
  const std::vector<int> first = {0, 1, 2, 3, 4, 5};
  const std::vector<int> other = {2, 3, 4, 5, 0, 1};
  const std::vector<int> four = {0, 1, 2, 3};
  {
    zolt::test::AllocCounter c;
    for (int rep = 0; rep < 3; ++rep) {
      for (long len : {7L, 64L, 1L, 130L, 2L}) run(first, len);
      alone(3, 5);
      run(first, 23);
      both(2, [](DistoDspInterface& d) { d.clear_buffers(); });
      run(first, 9);
      both(4, [rep](DistoDspInterface& d) {
        d.set_pre_gain(3.5f - float(rep));
        d.set_bias(0.3f);
        d.set_additional_parameter(0.2f);
        d.update();
      });
      run(first, 40);
      run(four, 33);
      run(first, 12);
      run(other, 50);
      run(other, 3);
      proc[0]->process_block_pair(*proc[1], y[0].data() + pos[0], y[1].data() + pos[1], 11);
      for (int k : {0, 1}) {
        ref[k]->process_block(r[k].data() + pos[k], 11);
        pos[k] += 11;
      }
      run(other, 17);
      y[5][pos[5]] = proc[5]->process_sample(y[5][pos[5]]);
      r[5][pos[5]] = ref[5]->process_sample(r[5][pos[5]]);
      ++pos[5];
      run(first, 8);
      both(1, [rep](DistoDspInterface& d) {
        d.set_sample_freq((rep % 2 == 0) ? 48000.0f : 44100.0f);
        d.update();
      });
      run(first, 20);
    }
    EXPECT_EQ(c.count(), 0);
  }
  run(first, 30);
  proc[3].reset();  // held by processor 0's run
  run({0, 1, 4, 5}, 40);
  proc[0].reset();  // the processor whose run holds 1, 4 and 5
  for (int k : {1, 4, 5}) alone(k, 50);
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(std::memcmp(y[k].data(), r[k].data(), pos[k] * sizeof(float)), 0) << "channel " << k;
    EXPECT_GT(dsptest::rms(y[k].data(), long(pos[k])), 1e-3);
  }
}

TEST(ComposedTypeQuad, SilenceAfterABurstIsFlushedAsEachChannelAlone) {
  const LaneCase cases[] = {
      {"valve, log", nullptr, &expect_quad_flushes_as_each_alone<TubeValve, TubeLog>, true},
      {"inv, log", nullptr, &expect_quad_flushes_as_each_alone<TubeInv, TubeLog>, true},
  };
  run_lane_cases(cases);
}

}  // namespace
