// The algorithms of this folder inside both family wrappers and the interpolating wrapper, as
// the types are built: they run through parameter ramps and rate changes without allocating,
// and give finite, non-silent output.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
