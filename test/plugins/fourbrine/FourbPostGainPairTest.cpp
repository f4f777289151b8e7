// The paired paths' post gains (the pass with the filters works both channels' out side by side
// at a density of 0): each paired path gives every channel as it comes alone, bit for bit, at
// densities of 0 and others (a pair at one of each too), through loud blocks (the ceiling of the
// output RMS), quiet ones, silence after a clear (a gain of 0, then the first gain held from the
// first frame), a NaN in a driven channel (a NaN gain) and the shapers bypassed, in blocks of 8
// and of other lengths.

#include "fourbrine/DistoUnitDsp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "dsp/BiquadS.h"
#include "dsp/BiquadTpt.h"
#include "fourbrine/CpuOpt.h"

namespace {

using fourbrine::DistoUnitDsp;

struct Channel {
  float type, level, density;
};

TEST(FourbPostGainPair, PairsMatchEachChannelAloneBitForBit) {
  fourbrine::CpuOpt::setup();
  // A row a step: the two channels of band A, then those of band B.
  const Channel steps[][4] = {
      {{0, 0.8f, 0}, {1, 0.6f, 0}, {0.5f, 1.0f, 0.5f}, {0, 0.3f, 0}},
      {{0.5f, 1.0f, 0.3f}, {0.5f, 1.0f, 0.3f}, {0, 0.9f, 0}, {1, 0.2f, 1.0f}},
      {{0, 0.0f, 0}, {0.3f, 0.003f, 0.7f}, {0, 0.0f, 0}, {1, 0.0f, 0}},
      {{0, 0.3f, 0}, {0, 0.9f, 0}, {0, 0.5f, 0.2f}, {0, 0.5f, 0.9f}},
  };
  constexpr int nbr_steps = 4;
  // Each path's four channels: band A's pair and band B's pair. alone runs each channel by
  // itself; pair each band's pair side by side; quad both bands' pairs side by side; filt each
  // band's pair with its filter sections in the pass, beside filtered channels run alone.
  DistoUnitDsp alone[4];
  DistoUnitDsp pair[4];
  DistoUnitDsp quad[4];
  DistoUnitDsp filt[4];
  DistoUnitDsp filt_alone[4];
  DistoUnitDsp::Lanes pair_lanes[2];
  DistoUnitDsp::Lanes quad_lanes;
  DistoUnitDsp::Lanes quad_pairs[2];
  DistoUnitDsp::Lanes* const quad_pairs_ptr[2] = {&quad_pairs[0], &quad_pairs[1]};
  DistoUnitDsp::Lanes filt_lanes[2];
  DistoUnitDsp* const quad_ptr[4] = {&quad[0], &quad[1], &quad[2], &quad[3]};
  auto all = [&](int c) { return std::array<DistoUnitDsp*, 5>{&alone[c], &pair[c], &quad[c], &filt[c], &filt_alone[c]}; };
  for (int c = 0; c < 4; ++c) {
    for (DistoUnitDsp* k : all(c)) {
      k->set_sample_freq(44100);
      k->clear_buffers();
    }
  }
  dsp::BiquadTpt sec[4];
  dsp::BiquadTpt sec_alone[4];
  dsp::BiquadS design;
  design.set_sample_freq(44100);
  const float b[3] = {1, 0, 0};
  const float a[3] = {1, 1.4142135f, 1};
  for (int c = 0; c < 4; ++c) {
    design.set_s_eq(b, a);
    design.set_freq(1000.0f + 700.0f * float(c));
    design.transform_s_to_z();
    sec[c].update(design);
    sec_alone[c].update(design);
  }
  const float gain[2] = {1.0f, 0.5f};
  alignas(16) float ab[4][64], pb[4][64], qb[4][64], fb[4][64], fab[4][64];
  float* const qbuf[4] = {qb[0], qb[1], qb[2], qb[3]};
  std::uint32_t seed = 11;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * (1.0f / 2147483648.0f);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const long lens[] = {8, 8, 64, 7, 8, 1, 13, 8};
  int seen_ceiling = 0;
  int seen_silent = 0;
  int seen_nan = 0;
  for (int blk = 0; blk < 1200; ++blk) {
    const long n = lens[blk % 8];
    const int phase = blk % 200;
    // Blocks 0 to 3 of every 200 are silent after a clear, 4 to 119 loud (an input RMS above 2,
    // past the ceiling, once the detectors have risen), the others quiet; block 150 of every 200
    // puts a NaN in channel 0.
    const bool nan_block = phase == 150;
    for (int c = 0; c < 4; ++c) {
      for (DistoUnitDsp* k : all(c)) {
        if (phase == 0) k->clear_buffers();
        k->save_old();
        if (blk % 20 == 0) {
          const Channel& s = steps[(blk / 20) % nbr_steps][c];
          k->set_level(s.level);
          k->set_type(s.type);
          k->set_density(s.density);
          k->update(n);
        }
      }
    }
    const float amp = (phase < 4) ? 0.0f : (phase < 120) ? 8.0f : 0.3f;
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < 4; ++c) ab[c][i] = pb[c][i] = qb[c][i] = fb[c][i] = fab[c][i] = amp * noise() + 0.01f * float(c);
    }
    if (nan_block) ab[0][n / 2] = pb[0][n / 2] = qb[0][n / 2] = nan;
    for (int p = 0; p < 2; ++p) {
      DistoUnitDsp::process_block_pair(pair_lanes[p], pair[2 * p], pb[2 * p], pair[2 * p + 1], pb[2 * p + 1], n);
      // The filtered path takes a pair whose channels are both driven or both bypassed; the
      // others go filtered, then through the pair.
      dsp::BiquadTpt* const f[2] = {&sec[2 * p], &sec[2 * p + 1]};
      float* const fbuf[2] = {fb[2 * p], fb[2 * p + 1]};
      if (!DistoUnitDsp::is_pair_of_one_mode(filt[2 * p], filt[2 * p + 1]) ||
          !DistoUnitDsp::process_block_pair_filtered(filt_lanes[p], filt[2 * p], fbuf[0], filt[2 * p + 1], fbuf[1], n, f,
                                                     gain)) {
        dsp::BiquadTpt::process_block_pair(f, fbuf, n, gain[0], gain[1]);
        DistoUnitDsp::process_block_pair(filt_lanes[p], filt[2 * p], fbuf[0], filt[2 * p + 1], fbuf[1], n);
      }
      dsp::BiquadTpt* const fa[2] = {&sec_alone[2 * p], &sec_alone[2 * p + 1]};
      float* const fabuf[2] = {fab[2 * p], fab[2 * p + 1]};
      dsp::BiquadTpt::process_block_pair(fa, fabuf, n, gain[0], gain[1]);
    }
    DistoUnitDsp::process_block_pairs(quad_lanes, quad_pairs_ptr, quad_ptr, qbuf, n);
    for (int c = 0; c < 4; ++c) {
      alone[c].process_block(ab[c], n);
      filt_alone[c].process_block(fab[c], n);
      ASSERT_EQ(0, std::memcmp(pb[c], ab[c], size_t(n) * sizeof(float))) << "pair, channel " << c << ", block " << blk;
      ASSERT_EQ(0, std::memcmp(qb[c], ab[c], size_t(n) * sizeof(float))) << "quad, channel " << c << ", block " << blk;
      ASSERT_EQ(0, std::memcmp(fb[c], fab[c], size_t(n) * sizeof(float))) << "filtered, channel " << c << ", block " << blk;
      const float g = alone[c].get_post_gain();
      for (const DistoUnitDsp* k : {&pair[c], &quad[c]}) {
        const float h = k->get_post_gain();
        ASSERT_EQ(0, std::memcmp(&g, &h, sizeof(float))) << "channel " << c << ", block " << blk;
      }
      const float fg = filt_alone[c].get_post_gain();
      const float fh = filt[c].get_post_gain();
      ASSERT_EQ(0, std::memcmp(&fg, &fh, sizeof(float))) << "filtered, channel " << c << ", block " << blk;
      seen_silent += (g == 0.0f) ? 1 : 0;
      seen_nan += std::isnan(g) ? 1 : 0;
      seen_ceiling += (phase >= 4 && phase < 120 && g > 0.0f && g < 1.0f) ? 1 : 0;
    }
    if (nan_block) {
      for (DistoUnitDsp* k : {&alone[0], &pair[0], &quad[0]}) k->clear_buffers();
    }
  }
  EXPECT_GT(seen_silent, 0);
  EXPECT_GT(seen_nan, 0);
  EXPECT_GT(seen_ceiling, 0);
}

}  // namespace
