// The four channels' pass of two band pairs tells its caller whether the output may hold a
// sample that is not a finite number, the caller looking only then. A block of huge finite
// samples of alternating sign overflows the DC blockers' memories, which then keep writing
// NaN or Inf while the input detectors fall back into range: every road (all bypassed, all
// driven, bypassed beside driven) must answer "may hold" on each block whose output does, in
// blocks of 8 (the short pass of four bypassed channels) and of other lengths.

#include "fourbrine/DistoUnitDsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "fourbrine/CpuOpt.h"

namespace {

using fourbrine::DistoUnitDsp;

TEST(FourbPairLook, EveryOutputHoldingANonFiniteSampleIsTold) {
  fourbrine::CpuOpt::setup();
  struct Road {
    const char* name;
    float level[4];
  };
  const Road roads[] = {
      {"all bypassed", {0, 0, 0, 0}},
      {"all driven", {0.8f, 0.6f, 0.7f, 0.5f}},
      {"bypassed beside driven", {0, 0, 0.7f, 0.5f}},
  };
  for (const Road& road : roads) {
    for (const long n : {8L, 7L, 64L}) {
      for (int poisoned = 0; poisoned < 4; ++poisoned) {
        DistoUnitDsp unit[4];
        DistoUnitDsp::Lanes quad;
        DistoUnitDsp::Lanes pairs[2];
        DistoUnitDsp::Lanes* const pair_ptr[2] = {&pairs[0], &pairs[1]};
        DistoUnitDsp* const unit_ptr[4] = {&unit[0], &unit[1], &unit[2], &unit[3]};
        for (int c = 0; c < 4; ++c) {
          unit[c].set_sample_freq(44100);
          unit[c].clear_buffers();
          unit[c].set_level(road.level[c]);
          unit[c].save_old();
          unit[c].update(n);
        }
        alignas(16) float b[4][64];
        float* const buf[4] = {b[0], b[1], b[2], b[3]};
        std::uint32_t seed = 5;
        int seen_told = 0;
        int seen_finite = 0;
        const std::string at = std::string(road.name) + ", blocks of " + std::to_string(n) + ", channel " +
                               std::to_string(poisoned) + " poisoned";
        for (long blk = 0; blk * n < 120000; ++blk) {
          // Block 40 of the poisoned channel overflows its blocker; the rest is quiet noise.
          for (long i = 0; i < n; ++i) {
            for (int c = 0; c < 4; ++c) {
              seed = seed * 1664525u + 1013904223u;
              b[c][i] = 0.2f * float(int32_t(seed)) * (1.0f / 2147483648.0f);
            }
          }
          if (blk == 40) {
            for (long i = 0; i < n; ++i) b[poisoned][i] = (i % 2 == 0) ? 3e38f : -3e38f;
          }
          for (int c = 0; c < 4; ++c) unit[c].save_old();
          const bool told = DistoUnitDsp::process_block_pairs(quad, pair_ptr, unit_ptr, buf, n);
          bool finite = true;
          for (int c = 0; c < 4; ++c) {
            for (long i = 0; i < n; ++i) finite = finite && std::isfinite(b[c][i]);
          }
          ASSERT_TRUE(finite || told) << at << ", block " << blk;
          seen_told += (!finite) ? 1 : 0;
          seen_finite += (finite && !told) ? 1 : 0;
        }
        // Both answers were given: blocks before the overflow are finite and told so; where a
        // channel is bypassed (a shaper bounds the others), the blockers' NaN or Inf came out.
        if (road.level[poisoned] == 0) {
          EXPECT_GT(seen_told, 100) << at;
        }
        EXPECT_GT(seen_finite, 0) << at;
      }
    }
  }
}

}  // namespace
