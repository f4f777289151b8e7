// The sum that adds the four bands' denormal offsets as it reads them, against the offsets added
// to each band's buffers first, sample by sample, then the plain sum with the DC blockers.
#include "grindace/BandSplitter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "dsp/OnePole.h"
#include "grindace/DenormalOffsets.h"
#include "zolt/dsp/BasicMixingAlign.h"

#include "BandSplitterRig.h"

namespace {

using grtest::AlignedBufs;
using grtest::set_dc;

}  // namespace

// Both give the same bits in the sums, in every band buffer (the compensated pairs of bands 0 and
// 2, bands 1 and 3 with their offsets) and in the blockers' memories: every block length about
// the groups of four and the offsets' end, the bands' signals loud, then far below the offsets
// (where they show), and silence with -0 and +0 in the bands, the compensation paths' lanes
// loaded at the first block and again after a clear.
TEST(BandSplitterOffsetsSum, TheSumsOffsetsGiveTheBitsOfTheBandsOwnPass) {
  zolt::dsp::BasicMixingAlign::setup();
  auto bufs_a = std::make_unique<AlignedBufs>();
  auto bufs_b = std::make_unique<AlignedBufs>();
  BandSplitter a;
  BandSplitter b;
  const float splits[3] = {180, 1500, 7000};
  for (auto [s, bufs] : {std::pair{&a, bufs_a.get()}, std::pair{&b, bufs_b.get()}}) {
    ASSERT_EQ(s->init(&bufs->arr), 0);
    s->set_sample_freq(44100);
    s->set_split_freq(splits);
    s->update();
  }
  dsp::OnePole dc_a[2];
  dsp::OnePole dc_b[2];
  for (dsp::OnePole* dc : {dc_a, dc_b}) {
    set_dc(dc[0], 0.995f, -0.99f, 0.125f, -0.0625f);
    set_dc(dc[1], 0.97f, -0.94f, -0.3f, 0.2f);
  }
  uint32_t seed = 11;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed)) * (1.0f / 2147483648.0f);
  };
  WorkBufArray& ba = bufs_a->arr;
  WorkBufArray& bb = bufs_b->arr;
  for (const float level : {1.0f, 1e-12f, 0.0f}) {
    for (int n = 1; n <= 130; n += (n < 14) ? 1 : 57) {
      SCOPED_TRACE(n);
      SCOPED_TRACE(level);
      if (n == 9) {
        a.clear_buffers();
        b.clear_buffers();
      }
      // Each band of each channel its own signal (zeros of both signs in silence).
      for (int k = 2; k < 10; ++k) {
        for (int i = 0; i < n; ++i) {
          const float x = (level == 0.0f) ? (((i + k) % 3 == 0) ? -0.0f : 0.0f) : level * noise();
          ba[k][i] = bb[k][i] = x;
        }
      }
      for (int k = 2; k < 10; ++k) {
        for (int i = 0; i < n; ++i) bb[k][i] = grindace_nd::offset_one(bb[k][i], i, grindace_nd::offset_end(n));
      }
      a.combine_block_stereo_dc_nd(n, dc_a[0], dc_a[1]);
      b.combine_block_stereo_dc(n, dc_b[0], dc_b[1]);
      for (int k = 2; k < 14; ++k) {
        for (int i = 0; i < n; ++i) {
          ASSERT_EQ(std::bit_cast<uint32_t>(ba[k][i]), std::bit_cast<uint32_t>(bb[k][i]))
              << "buffer " << k << " at " << i;
        }
      }
      for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(dc_a[c].get_mem_x(), dc_b[c].get_mem_x()) << "channel " << c;
        ASSERT_EQ(dc_a[c].get_mem_y(), dc_b[c].get_mem_y()) << "channel " << c;
      }
    }
  }
}
