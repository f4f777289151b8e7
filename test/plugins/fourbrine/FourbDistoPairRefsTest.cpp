// The distortion stage's two bands side by side (process_block_pair, which hands the pair's
// kernels and lanes over as the stage keeps them) against each band through process_block.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/DistoUnitDsp.h"
#include "fourbrine/DistortionStage.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::DistortionStage;
using fourbrine::DistoUnitDsp;

struct PairRig {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  DistortionStage stage;

  explicit PairRig(bool meters) {
    fourbrine::CpuOpt::setup();
    for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    stage.init(mgr, ptrs);
    stage.set_sample_freq(44100);
    stage.set_default_state();
    stage.clear_buffers();
    stage.activate_rms_detection(meters);
    mgr.update_if_needed();
  }
  // Each of the eight channels its own tone and level, so that a kernel or lane of one channel
  // taken for another's shows.
  void fill(long pos, long n) {
    for (int c = 0; c < 8; ++c) {
      const double f = 310.0 + 170.0 * c;
      const double a = 0.05 + 0.1 * c;
      for (long i = 0; i < n; ++i) {
        bufs[2 + c][i] = float(a * std::sin(2 * 3.14159265358979323846 * f * double(pos + i) / 44100.0));
      }
    }
  }
  void block(long n, bool pairs) {
    stage.tick(n);
    stage.process_pre(n);
    if (pairs) {
      stage.process_block_pair(n, 0);
      stage.process_block_pair(n, 2);
    } else {
      for (int b = 0; b < 4; ++b) stage.process_block(n, b, true);
    }
    stage.process_post(n);
  }
};

struct Values {
  float type, level, density;
};
struct PairCase {
  const char* name;
  std::array<Values, 4> band;
  bool meters;
};

TEST(FourbDistoPairRefs, TwoPairsSideBySideMatchEachBandAloneBitForBit) {
  const PairCase cases[] = {
      // Every channel driven, each band its own shaper: the four lanes' pass.
      {"driven", {{{0, 0.9f, 1}, {1, 0.6f, 0.3f}, {0.5f, 0.8f, 0}, {0.2f, 0.4f, 0.7f}}}, false},
      // The first band of each pair bypassed, the second driven: each pair's own lanes.
      {"mixed", {{{0, 0, 0}, {1, 0.7f, 0.5f}, {0, 0, 1}, {0, 0.9f, 0.2f}}}, false},
      // Every channel bypassed: the short pass of four.
      {"bypassed", {{{0, 0, 0}, {0, 0, 1}, {0, 0, 0.5f}, {0, 0, 0}}}, false},
      {"driven, meters on", {{{0, 0.9f, 1}, {1, 0.6f, 0.3f}, {0.5f, 0.8f, 0}, {0.2f, 0.4f, 0.7f}}}, true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    PairRig pairs(c.meters);
    PairRig alone(c.meters);
    for (int b = 0; b < 4; ++b) {
      const Values& v = c.band[size_t(b)];
      pairs.stage.use_unit(b).set_values(v.type, v.level, v.density);
      alone.stage.use_unit(b).set_values(v.type, v.level, v.density);
    }
    long pos = 0;
    for (int k = 0; k < 400; ++k) {
      const long n = (k % 5 == 4) ? 12 : 8;
      pairs.fill(pos, n);
      alone.fill(pos, n);
      pairs.block(n, true);
      alone.block(n, false);
      for (int ch = 0; ch < 8; ++ch) {
        for (long i = 0; i < n; ++i) {
          ASSERT_EQ(pairs.bufs[2 + ch][i], alone.bufs[2 + ch][i]) << "block " << k << " channel " << ch << " frame " << i;
        }
      }
      pos += n;
    }
    for (int b = 0; b < 4; ++b) {
      for (int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(pairs.stage.get_meter_level(b, ch), alone.stage.get_meter_level(b, ch));
      }
    }
    if (c.meters) {
      EXPECT_GT(pairs.stage.get_meter_level(3, 1), 0.0f);
    }
  }
}

// One four-lane Lanes handed two sets of channels in turn that share their first pair: each set
// must find the lanes holding the other's state and take its own, whichever pair differs. Both
// against each channel alone, bit for bit.
TEST(FourbDistoPairRefs, LanesHandedAnotherSecondPairTakeItsState) {
  fourbrine::CpuOpt::setup();
  DistoUnitDsp quad_unit[6];
  DistoUnitDsp alone[6];
  for (int c = 0; c < 6; ++c) {
    for (DistoUnitDsp* k : {&quad_unit[c], &alone[c]}) {
      k->set_sample_freq(44100);
      k->clear_buffers();
      k->save_old();
      k->set_level(0.3f + 0.1f * float(c));
      k->set_type(float(c % 3) * 0.5f);
      k->set_density(0.2f * float(c % 4));
      k->update(8);
    }
  }
  DistoUnitDsp::Lanes quad;
  DistoUnitDsp::Lanes pairs[2];
  DistoUnitDsp::Lanes* const pair_ptr[2] = {&pairs[0], &pairs[1]};
  const int sets[2][4] = {{0, 1, 2, 3}, {0, 1, 4, 5}};
  alignas(16) float qb[6][8];
  alignas(16) float ab[6][8];
  long t = 0;
  for (int blk = 0; blk < 300; ++blk) {
    const int* set = sets[blk % 2];
    for (long i = 0; i < 8; ++i, ++t) {
      for (int c = 0; c < 6; ++c) {
        const float x = float((0.1 + 0.15 * c) * std::sin(2 * 3.14159265358979323846 * (150.0 + 230.0 * c) *
                                                          double(t) / 44100.0));
        qb[c][i] = ab[c][i] = x;
      }
    }
    DistoUnitDsp* const unit[4] = {&quad_unit[set[0]], &quad_unit[set[1]], &quad_unit[set[2]], &quad_unit[set[3]]};
    float* const buf[4] = {qb[set[0]], qb[set[1]], qb[set[2]], qb[set[3]]};
    DistoUnitDsp::process_block_pairs(quad, pair_ptr, unit, buf, 8);
    for (int k = 0; k < 4; ++k) {
      const int c = set[k];
      alone[c].process_block(ab[c], 8);
      ASSERT_EQ(0, std::memcmp(qb[c], ab[c], sizeof(qb[c]))) << "channel " << c << ", block " << blk;
    }
  }
}

}  // namespace
