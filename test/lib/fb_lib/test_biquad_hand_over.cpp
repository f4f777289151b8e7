// A stereo pair of "STD" single sections handed over to a caller's own pass while it can
// (FilterBreedBiquad::hand_over_steady_pair), the modules rendering the blocks it refuses, with
// cutoffs set now and then and left to bring up to date: bit for bit against modules updated
// as the cutoffs are set and rendered block by block.

#include "dsp/BiquadTpt.h"
#include "fb_lib/FilterBreedBiquad.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterType.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using fb_lib::FilterModule;

float signal(long i) {
  std::uint32_t x = std::uint32_t(i) * 2654435761u + 4242u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return float(x & 0xffff) / 32768.0f - 1.0f;
}

void set_up(FilterModule& m, int type) {
  m.set_sample_freq(44100);
  m.set_type(type);
  m.set_freq(1000);
  m.set_reso(0.7f);
  m.set_fatness(0.3f);
  m.update_filter();
  m.clear_buffers();
}

TEST(FbBiquadHandOver, PairHandedOverWhileUpToDateRendersAsItsModules) {
  const int types[2] = {fb_lib::FilterType_LP_STD_12, fb_lib::FilterType_HP_STD_12};
  FilterModule mod[2], ref[2];
  fb_lib::FilterBreedBiquad* biq[2];
  for (int k = 0; k < 2; ++k) {
    set_up(mod[k], types[k]);
    set_up(ref[k], types[k]);
    biq[k] = mod[k].prepare_biquad_breed();
    ASSERT_NE(biq[k], nullptr);
  }
  constexpr long n = 8;
  int handed = 0, refused = 0;
  for (int blk = 0; blk < 200; ++blk) {
    // A new cutoff on one channel or both every few blocks, left to the next render.
    if (blk % 5 == 2 || blk % 7 == 3) {
      const float f = 300.0f + 97.0f * float(blk);
      for (int k = 0; k < 2; ++k) {
        if (blk % 7 == 3 && k == 1) continue;
        mod[k].set_freq(f);
        ref[k].set_freq(f);
        ref[k].update_filter();
      }
    }
    std::vector<float> a[2], b[2];
    for (int k = 0; k < 2; ++k) {
      a[k].resize(n);
      for (long i = 0; i < n; ++i) a[k][size_t(i)] = signal(blk * n + i + k * 5000);
      b[k] = a[k];
      ref[k].process_block(b[k].data(), b[k].data(), n);
    }
    dsp::BiquadTpt* f[2];
    float g[2];
    if (fb_lib::FilterBreedBiquad::hand_over_steady_pair(biq, f, g)) {
      float* const buf[2] = {a[0].data(), a[1].data()};
      dsp::BiquadTpt::process_block_pair(f, buf, n, g[0], g[1]);
      fb_lib::FilterBreedBiquad::finish_single_pair(f);
      ++handed;
    } else {
      for (int k = 0; k < 2; ++k) mod[k].process_block(a[k].data(), a[k].data(), n);
      ++refused;
    }
    for (int k = 0; k < 2; ++k) {
      for (long i = 0; i < n; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a[k][size_t(i)]), std::bit_cast<std::uint32_t>(b[k][size_t(i)]))
            << "block " << blk << " channel " << k << " frame " << i;
      }
    }
  }
  // Both roads taken.
  EXPECT_GT(handed, 100);
  EXPECT_GT(refused, 20);
}

}  // namespace
