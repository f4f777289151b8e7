// The algorithms of this folder inside both family wrappers and the interpolating wrapper, as
// the types are built: they run through parameter ramps and rate changes without allocating,
// and give finite, non-silent output; a pair of channels through one call is each channel alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "GrindaceTestSupport.h"
#include "grindace/DistType.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspFreqShift2.h"
#include "grindace/DistoDspHip.h"
#include "grindace/DistoDspInterpolator.h"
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
  for (int chn = 0; chn < 2; ++chn) {
    ASSERT_EQ(std::memcmp(y[chn].data(), r[chn].data(), pos[chn] * sizeof(float)), 0) << "channel " << chn;
    EXPECT_GT(dsptest::rms(y[chn].data(), long(pos[chn])), 1e-3);
  }
}

TYPED_TEST(ComposedType, APairOfChannelsIsEachChannelAloneBitForBit) { expect_pair_is_each_alone<TypeParam, TypeParam>(); }

TEST(ComposedTypePair, ProcessorsOfTwoKindsEachTakeTheirOwnBlock) {
  using Shift = DistoDspInterpolator<DistoDspFreqShift2<AngryMouse>, DistoGainMapNone>;
  using Tube = DistoDspInterpolator<DistoDspAmpTubeSim<AngryMouse>, DistoGainMapNone>;
  expect_pair_is_each_alone<Shift, Tube>();
  expect_pair_is_each_alone<Tube, Shift>();
  expect_pair_is_each_alone<DistoDspFreqShift2<AngryMouse>, DistoDspFreqShift2<DistoDspHip<true>>>();
}

}  // namespace
