// The sum that adds the four bands' denormal offsets as it reads them, against the offsets added
// to each band's buffers first, sample by sample, then the plain sum with the DC blockers.
#include "grindace/BandSplitter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "dsp/OnePole.h"
#include "grindace/DenormalOffsets.h"

#include "BandSplitterRig.h"

using BandSplitterOffsetsSum = grtest::SplitterPair;

// Both give the same bits in the sums, in every band buffer (the compensated pairs of bands 0 and
// 2, bands 1 and 3 with their offsets) and in the blockers' memories: every block length about
// the groups of four and the offsets' end, the bands' signals loud, then far below the offsets
// (where they show), and silence with -0 and +0 in the bands, the compensation paths' lanes
// loaded at the first block and again after a clear.
TEST_F(BandSplitterOffsetsSum, TheSumsOffsetsGiveTheBitsOfTheBandsOwnPass) {
  const float splits[3] = {180, 1500, 7000};
  ASSERT_EQ(init(44100, splits), 0);
  set_dcs(0.125f, -0.0625f, -0.3f, 0.2f);
  seed = 11;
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
