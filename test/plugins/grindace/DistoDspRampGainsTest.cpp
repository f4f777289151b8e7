// The wrapper's ramps with a one-column gain map, whose gains it works out four at a time ahead
// of the sample loop, bit for bit against the same wrapper reading the map sample by sample.

#include "grindace/DistType.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using LogMap = DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>;
using InvMap = DistoGainMap<DistoGainMapLog::MapWshpInv, 3, 0>;

// Map's gains with no lane form: the wrapper then reads them sample by sample.
template <class Map>
class ScalarMap {
public:
  float get_gain(float pre_gain, float add_param) const { return _map.get_gain(pre_gain, add_param); }

private:
  Map _map;
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

struct Step {
  long block;
  float pre;  // < 0: unchanged
  float bias;
};

// A glide (a new target every block, in blocks of 8, 7, 5, 1, 12 and 3), bias ramps alone and
// with the pre-gain, ramps run to their end through odd blocks and long blocks past them, and
// pre-gains under the map's first row, zero included, and far above its last.
std::vector<Step> ramp_steps() {
  std::vector<Step> steps;
  const long sizes[] = {8, 7, 5, 1, 12, 3};
  for (int i = 0; i < 60; ++i) steps.push_back({sizes[i % 6], 0.0625f + 0.21f * float(i), 0});
  for (int i = 0; i < 24; ++i) steps.push_back({sizes[i % 6], -1, 0.05f * float(i % 7) - 0.1f});
  for (int i = 0; i < 24; ++i) steps.push_back({sizes[(i + 2) % 6], 3 + float(i % 5), 0.03f * float(i % 4)});
  for (long n : {13L, 29L, 3L, 64L, 100L}) steps.push_back({n, 2.5f, -0.2f});
  for (long n : {67L, 61L, 9L, 128L, 1L}) steps.push_back({n, 0.3f, 0.2f});
  for (float g : {0.02f, 0.0f, 0.0625f, 1500.0f, 40.0f, 0.0f, 1.0f}) {
    steps.push_back({8, g, 0.1f});
    steps.push_back({7, -1, 0.1f});
  }
  return steps;
}

// Drives both wrappers with the same targets and blocks and compares every output sample's bits.
template <class Disto, class Map>
void expect_same_render() {
  DistoDspInterpolator<Disto, Map> lanes;
  DistoDspInterpolator<Disto, ScalarMap<Map>> ref;
  DistoDspInterface* const d[2] = {&lanes, &ref};
  for (DistoDspInterface* p : d) {
    p->set_sample_freq(96000);
    p->update();
  }
  long pos = 0;
  int step_nbr = 0;
  for (const Step& s : ramp_steps()) {
    for (DistoDspInterface* p : d) {
      if (s.pre >= 0) p->set_pre_gain(s.pre);
      p->set_bias(s.bias);
      p->update();
    }
    std::vector<float> in(size_t(s.block));
    for (long i = 0; i < s.block; ++i) {
      in[size_t(i)] = float(0.9 * std::sin(0.0913 * double(pos + i)) + 0.3 * std::sin(0.61 * double(pos + i)));
    }
    std::vector<float> a(in.size()), b(in.size());
    lanes.process_block(a.data(), in.data(), s.block);
    ref.process_block(b.data(), in.data(), s.block);
    for (size_t i = 0; i < in.size(); ++i) {
      ASSERT_EQ(bits(a[i]), bits(b[i])) << "step " << step_nbr << " sample " << i;
    }
    ASSERT_EQ(lanes.get_ramp_pos(), ref.get_ramp_pos()) << "step " << step_nbr;
    pos += s.block;
    ++step_nbr;
  }
}

// The three tube stages take ramps sample by sample; a waveshaper takes the first samples of
// each block's ramp four at a time and the last one to three in the sample loop.
TEST(DistoDspRampGains, RampGainsAheadOfTheLoopGiveTheSampleBySampleBits) {
  expect_same_render<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>>, LogMap>();
  expect_same_render<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>, InvMap>();
  expect_same_render<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>, LogMap>();
}

}  // namespace
