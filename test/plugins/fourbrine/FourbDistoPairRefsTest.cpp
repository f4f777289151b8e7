// The distortion stage's two bands side by side (process_block_pair, which hands the pair's
// kernels and lanes over as the stage keeps them) against each band through process_block.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/DistortionStage.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::DistortionStage;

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

}  // namespace
