// The wrapper's ramps four samples at a time around a waveshaper, its ramps' gains four at a time
// ahead of the sample loop, the one-column gain maps on four lanes, and two 3x pairs of a block of
// six ramping as one run of four lanes, bit for bit against the sample forms they stand for.

#include "grindace/DistType.h"
#include "grindace/DistoDspAmpTubeSim.h"
#include "grindace/DistoDspValve.h"
#include "grindace/DistoDspInterpolator.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/DistoGainMap.h"
#include "grindace/DistoGainMapLog.h"
#include "grindace/WshpTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <xmmintrin.h>

namespace {

using SoftClip = DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>;
using LogMap = DistoGainMap<DistoGainMapLog::MapWshpLog, 4, 0>;
using SqMap = DistoGainMap<DistoGainMapLog::MapSq, 5, 0>;
using InvMap = DistoGainMap<DistoGainMapLog::MapWshpInv, 3, 0>;

// The processor D behind its interface alone: the wrapper then steps its ramps sample by sample.
template <class D>
class SampleBySample : public DistoDspInterface {
protected:
  void do_set_sample_freq(float fs) override { _d.set_sample_freq(fs); }
  void do_process_block(float* out, const float* in, long n) override { _d.process_block(out, in, n); }
  void do_process_block(float* data, long n) override { _d.process_block(data, n); }
  float do_process_sample(float x) override { return _d.process_sample(x); }
  float do_process_sample_tube(float x) override { return _d.process_sample_tube(x); }
  void do_clear_buffers() override { _d.clear_buffers(); }
  void do_set_pre_gain(float g) override { _d.set_pre_gain(g); }
  void do_set_bias(float b) override { _d.set_bias(b); }
  bool do_has_bias() const override { return _d.has_bias(); }
  void do_update() override { _d.update(); }

private:
  D _d;
};

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

template <class Map>
void expect_lanes_match(const std::vector<float>& pre) {
  const Map map;
  for (size_t i = 0; i + 4 <= pre.size(); i += 4) {
    alignas(16) float g[4];
    _mm_store_ps(g, Map::lanes().get_gain(_mm_loadu_ps(pre.data() + i)));
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(bits(g[k]), bits(map.get_gain(pre[i + k], 0))) << pre[i + k];
    }
  }
}

TEST(DistoDspInterpolatorLanes, OneColumnGainMapsOnFourLanesGiveTheScalarBits) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Below the table, its first row's edge, rows' edges and insides, its top and above it.
  std::vector<float> pre = {0,     -1,         nan,     -inf,   0.01f,   0.0624999f, 0.0625f, 0.0625001f,
                            0.1f,  0.125f,     0.2499f, 0.25f,  0.5f,    0.7071f,    1,       1.0001f,
                            3.9f,  4,          17.3f,   255.9f, 1023.9f, 1024,       1025,    4096,
                            1e20f, 3.4e38f,    inf,     2,      8,       0.3f,       64.5f,   600};
  for (float g = 0.05f; g < 2000; g *= 1.0173f) pre.push_back(g);
  while (pre.size() % 4 != 0) pre.push_back(1.5f);
  // Every row count per octave the maps may have (each its own chain of products).
  expect_lanes_match<DistoGainMap<DistoGainMapLog::MapWshpLog, 1, 0>>(pre);
  expect_lanes_match<DistoGainMap<DistoGainMapLog::MapWshpLog, 2, 0>>(pre);
  expect_lanes_match<DistoGainMap<DistoGainMapLog::MapWshpLog, 3, 0>>(pre);
  expect_lanes_match<LogMap>(pre);
  expect_lanes_match<SqMap>(pre);
  expect_lanes_match<DistoGainMap<DistoGainMapLog::MapWshpLog, 6, 0>>(pre);
  expect_lanes_match<DistoGainMap<DistoGainMapLog::MapWshpLog, 7, 0>>(pre);
  expect_lanes_match<DistoGainMap<DistoGainMapLog::MapWshpLog, 8, 0>>(pre);
}

struct Step {
  long block;
  float pre;  // < 0: unchanged
  float bias;
};

// Drives both wrappers at the rate with the same targets and blocks (two sines of the given
// amplitudes) and compares every output sample's bits.
template <class Lanes, class Ref>
void expect_same_render(const std::vector<Step>& steps, float rate, double amp_a, double amp_b) {
  Lanes lanes;
  Ref ref;
  DistoDspInterface* const d[2] = {&lanes, &ref};
  for (DistoDspInterface* p : d) {
    p->set_sample_freq(rate);
    p->update();
  }
  long pos = 0;
  int step_nbr = 0;
  for (const Step& s : steps) {
    for (DistoDspInterface* p : d) {
      if (s.pre >= 0) p->set_pre_gain(s.pre);
      p->set_bias(s.bias);
      p->update();
    }
    std::vector<float> in(size_t(s.block));
    for (long i = 0; i < s.block; ++i) {
      in[size_t(i)] = float(amp_a * std::sin(0.0913 * double(pos + i)) + amp_b * std::sin(0.61 * double(pos + i)));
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

TEST(DistoDspInterpolatorLanes, RampsFourAtATimeGiveTheSampleBySampleBits) {
  // A glide as a parameter smoother gives it: a new target every block, in blocks of 8, 7, 5 and
  // 1; then a ramp left to end in blocks that cut it anywhere, the steady blocks after it.
  std::vector<Step> steps;
  const long sizes[] = {8, 7, 5, 1, 12, 3};
  for (int i = 0; i < 60; ++i) {
    steps.push_back({sizes[i % 6], 0.0625f + 0.21f * float(i), 0});
  }
  // Bias alone, then both, then the pre-gain alone with a bias standing.
  for (int i = 0; i < 24; ++i) steps.push_back({sizes[i % 6], -1, 0.05f * float(i % 7) - 0.1f});
  for (int i = 0; i < 24; ++i) steps.push_back({sizes[(i + 2) % 6], 3 + float(i % 5), 0.03f * float(i % 4)});
  for (int i = 0; i < 24; ++i) steps.push_back({sizes[(i + 4) % 6], 9 - 0.3f * float(i), 0.09f});
  // Ramps run to their end through odd blocks, and long blocks past them.
  for (long n : {13L, 29L, 3L, 64L, 100L}) steps.push_back({n, 2.5f, -0.2f});
  for (long n : {67L, 61L, 9L, 128L}) steps.push_back({n, 0.3f, 0.2f});
  // Pre-gains down to and under the map's first row, zero included, and far above its last.
  for (float g : {0.02f, 0.0f, 0.0625f, 1500.0f, 40.0f, 0.0f, 1.0f}) {
    steps.push_back({8, g, 0.1f});
    steps.push_back({7, -1, 0.1f});
  }
  expect_same_render<DistoDspInterpolator<SoftClip, LogMap>, DistoDspInterpolator<SampleBySample<SoftClip>, LogMap>>(
      steps, 48000, 1.7, 0.4);
}

// Map's gains with no lane form: the wrapper then reads them sample by sample.
template <class Map>
class ScalarMap {
public:
  float get_gain(float pre_gain, float add_param) const { return _map.get_gain(pre_gain, add_param); }

private:
  Map _map;
};

// A glide (a new target every block, in blocks of 8, 7, 5, 1, 12 and 3), bias ramps alone and
// with the pre-gain, ramps run to their end through odd blocks and long blocks past them, and
// pre-gains under the map's first row, zero included, and far above its last.
std::vector<Step> ramp_gain_steps() {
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

// The wrapper's ramps with a one-column gain map, whose gains it works out four at a time ahead
// of the sample loop, against the same wrapper reading the map sample by sample: the three tube
// stages take ramps sample by sample; a waveshaper takes the first samples of each block's ramp
// four at a time and the last one to three in the sample loop.
TEST(DistoDspRampGains, RampGainsAheadOfTheLoopGiveTheSampleBySampleBits) {
  using TubeLog = DistoDspAmpTubeSim<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>>;
  using TubeInv = DistoDspAmpTubeSim<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>;
  const std::vector<Step> steps = ramp_gain_steps();
  expect_same_render<DistoDspInterpolator<TubeLog, LogMap>, DistoDspInterpolator<TubeLog, ScalarMap<LogMap>>>(
      steps, 96000, 0.9, 0.3);
  expect_same_render<DistoDspInterpolator<TubeInv, InvMap>, DistoDspInterpolator<TubeInv, ScalarMap<InvMap>>>(
      steps, 96000, 0.9, 0.3);
  expect_same_render<DistoDspInterpolator<SoftClip, LogMap>, DistoDspInterpolator<SoftClip, ScalarMap<LogMap>>>(
      steps, 96000, 0.9, 0.3);
}

// Three bands' pairs of 3x wrappers through the block of six, against each wrapper alone, block by
// block: before blocks, each band's pre-gain set on both channels (a ramp in step), on its two
// channels apart (out of step), on one channel alone, or with its bias; blocks of every length mod
// 4 up to the ramp's 64 and past it, ramps ending mid-block, NaN and infinity in. Whatever pairs
// ramp in step over a block, two of them run as one run of four lanes, the third its own road.
// A last long block shows the stages' state each leaves (gains, filters).
template <class A, class B, class C>
void expect_six_is_each_alone(const char* name) {
  struct Six {
    A a0, a1;
    B b0, b1;
    C c0, c1;
  };
  auto six = std::make_unique<Six>();
  auto ref = std::make_unique<Six>();
  DistoDspInterface* const d[6] = {&six->a0, &six->a1, &six->b0, &six->b1, &six->c0, &six->c1};
  DistoDspInterface* const r[6] = {&ref->a0, &ref->a1, &ref->b0, &ref->b1, &ref->c0, &ref->c1};
  for (int k = 0; k < 6; ++k) {
    for (DistoDspInterface* x : {d[k], r[k]}) {
      x->set_sample_freq(48000);
      x->set_pre_gain(2.0f + float(k / 2));
      x->update();
    }
  }
  // Per band: 0 nothing, 1 both channels, 2 the channels apart, 3 the first alone, 4 with the bias.
  struct Block {
    long len;
    int act[3];
  };
  const Block blocks[] = {{64, {0, 0, 0}}, {8, {0, 1, 1}}, {8, {0, 1, 1}}, {7, {1, 0, 1}}, {5, {1, 1, 0}},
                          {8, {1, 1, 1}},  {1, {1, 1, 1}}, {3, {0, 0, 0}}, {6, {0, 1, 2}}, {8, {3, 1, 1}},
                          {8, {0, 4, 1}},  {2, {1, 1, 0}}, {64, {1, 0, 1}}, {9, {0, 0, 0}}, {8, {1, 1, 0}},
                          {60, {0, 0, 0}}, {8, {0, 1, 1}}, {4, {0, 0, 0}}, {70, {1, 1, 0}}, {8, {0, 1, 1}},
                          {8, {1, 0, 1}},  {13, {0, 0, 0}}, {8, {0, 1, 1}}, {512, {0, 0, 0}}};
  long pos = 0;
  int nbr = 0;
  for (const Block& b : blocks) {
    for (int c = 0; c < 3; ++c) {
      const int act = b.act[c];
      if (act == 0) continue;
      const float g = 0.3f + 0.37f * float((nbr * 3 + c) % 11);
      for (int ch = 0; ch < 2; ++ch) {
        if (act == 3 && ch == 1) continue;
        for (DistoDspInterface* x : {d[2 * c + ch], r[2 * c + ch]}) {
          x->set_pre_gain((act == 2 && ch == 1) ? g * 1.25f : g);
          if (act == 4) x->set_bias(0.1f * float(ch + 1));
          x->update();
        }
      }
    }
    std::vector<float> x[6];
    float* p[6];
    std::vector<float> y[6];
    for (int k = 0; k < 6; ++k) {
      x[k].resize(size_t(b.len));
      for (long i = 0; i < b.len; ++i) {
        const double t = double(pos + i);
        x[k][size_t(i)] = float((1.2 + 0.3 * k) * std::sin(0.0713 * t + k) + 0.3 * std::sin(0.97 * t));
      }
      if (nbr == 9 && k == 3) x[k][1] = std::numeric_limits<float>::quiet_NaN();
      if (nbr == 9 && k == 5) x[k][4] = std::numeric_limits<float>::infinity();
      y[k] = x[k];
      p[k] = x[k].data();
      r[k]->process_block(y[k].data(), b.len);
    }
    DistoDspInterface::process_block_quad_pair(d, p, b.len);
    for (int k = 0; k < 6; ++k) {
      for (size_t i = 0; i < size_t(b.len); ++i) {
        ASSERT_EQ(bits(x[k][i]), bits(y[k][i])) << name << ": block " << nbr << ", processor " << k << ", sample " << i;
      }
    }
    pos += b.len;
    ++nbr;
  }
}

TEST(DistoDspInterpolatorLanes, TwoRampingPairsOfSixRunAsLanesWithEachWrapperAlonesBits) {
  using TubeLog =
      DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>>, LogMap>;
  using TubeInv =
      DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspWshp<WshpTable<128, DistType::FncTubeInv>>>, InvMap>;
  // Transfers scaled by a headroom, and a two-column map: its ramps never run as lanes.
  using Valve =
      DistoDspInterpolator<DistoDspAmpTubeSim<DistoDspValve>, DistoGainMap<DistoGainMapLog::MapAmpSimValve, 4, 40>>;
  expect_six_is_each_alone<Valve, TubeInv, TubeLog>("valve first");
  expect_six_is_each_alone<TubeInv, Valve, TubeLog>("valve second");
  expect_six_is_each_alone<TubeLog, TubeInv, Valve>("valve third");
  expect_six_is_each_alone<TubeLog, TubeInv, TubeLog>("three that ramp as lanes");
}

}  // namespace
