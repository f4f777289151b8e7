#include "grindace/BandSplitter.h"

#include <gtest/gtest.h>

#include "dsp/OnePole.h"
#include "grindace/DenormalOffsets.h"

#include "BandSplitterRig.h"

using BandSplitterDc = grtest::SplitterPair;
using BandSplitterFirstHeard = grtest::SplitterPair;

// The sum of the bands with both channels' DC blockers stepped in the combining pass gives the
// bits of the sum stored, then the blockers' own pass over it (OnePole::process_block_2_nd), and
// leaves the blockers' memories where that pass leaves them: every block length about the groups
// of four, the channels' signals, blockers and memories all different, the compensation paths'
// lanes loaded at the first block and again after a clear and after a new split, and silence from
// clear state, where the blockers' offset against subnormals is all they give.
TEST_F(BandSplitterDc, CombiningWithTheDcBlockersGivesTheBitsOfTheirOwnPass) {
  float splits[3] = {150, 1100, 6000};
  ASSERT_EQ(init(44100, splits), 0);
  set_dcs(0.125f, -0.0625f, -0.3f, 0.2f);
  seed = 7;
  enum Between { none, clear, resplit, quiet };
  const std::pair<int, Between> blocks[] = {{8, none},  {1, none},  {2, none},   {3, none},  {4, none},
                                            {5, none},  {7, clear}, {9, none},   {12, none}, {13, resplit},
                                            {6, none},  {64, none}, {128, none}, {11, clear}, {8, none},
                                            {9, quiet}, {8, none}};
  for (auto [n, between] : blocks) {
    SCOPED_TRACE(n);
    SCOPED_TRACE(int(between));
    if (between == clear || between == quiet) {
      a.clear_buffers();
      b.clear_buffers();
    }
    if (between == quiet) {
      for (dsp::OnePole* dc : {dc_a, dc_b}) {
        for (int c = 0; c < 2; ++c) dc[c].set_mem(0, 0);
      }
    } else if (between == resplit) {
      for (float& f : splits) f *= 1.3f;
      for (BandSplitter* s : {&a, &b}) {
        s->set_split_freq(splits);
        s->update();
      }
    }
    // An offset on each channel, as the chain's sums carry, for the blockers to take out.
    const float level = (between == quiet) ? 0.0f : 1.0f;
    for (int i = 0; i < n; ++i) {
      ba[0][i] = bb[0][i] = level * (0.3f + noise());
      ba[1][i] = bb[1][i] = level * (-0.2f + 0.5f * noise());
    }
    a.split_block_stereo(&ba[0][0], &ba[1][0], n);
    b.split_block_stereo(&bb[0][0], &bb[1][0], n);
    a.combine_block_stereo_dc(n, dc_a[0], dc_a[1]);
    b.combine_block_stereo(&bb[12][0], &bb[13][0], n);
    dsp::OnePole::process_block_2_nd(dc_b[0], &bb[12][0], dc_b[1], &bb[13][0], n);
    for (int k = 12; k < 14; ++k) {
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(ba[k][i], bb[k][i]) << "output " << k << " at " << i;
      }
    }
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(dc_a[c].get_mem_x(), dc_b[c].get_mem_x()) << "channel " << c;
      ASSERT_EQ(dc_a[c].get_mem_y(), dc_b[c].get_mem_y()) << "channel " << c;
    }
    // The band buffers the combining pass writes back (the compensated pairs) as well.
    for (int k = 2; k < 10; ++k) {
      for (int i = 0; i < n; ++i) {
        ASSERT_EQ(ba[k][i], bb[k][i]) << "band buffer " << k << " at " << i;
      }
    }
  }
}

// The split for a chain that hears band 0 alone gives band 0 of each channel with the chain's
// denormal offsets, in its buffers and the wet path's, and the three bands past it as the offsets
// alone, where the plain split is followed by those copies and fills: the bits of both, every
// block length about the groups of four and the offsets' end, the channels different, the tree's
// lanes loaded at the first block and again after a clear and a new split, plain splits between.
TEST_F(BandSplitterFirstHeard, TheSplitsStoresGiveTheBitsOfThePlainSplitsCopies) {
  float splits[3] = {400, 2500, 9000};
  ASSERT_EQ(init(44100, splits), 0);
  seed = 3;
  enum Between { none, clear, resplit, plain };
  const std::pair<int, Between> blocks[] = {{8, none},  {1, none},   {2, none},  {3, none},    {4, none},
                                            {5, plain}, {6, none},   {7, clear}, {9, none},    {10, none},
                                            {12, none}, {13, plain}, {11, none}, {64, resplit}, {128, none},
                                            {7, none},  {8, none}};
  for (auto [n, between] : blocks) {
    SCOPED_TRACE(n);
    SCOPED_TRACE(int(between));
    if (between == clear) {
      a.clear_buffers();
      b.clear_buffers();
    } else if (between == resplit) {
      for (float& f : splits) f *= 0.8f;
      for (BandSplitter* s : {&a, &b}) {
        s->set_split_freq(splits);
        s->update();
      }
    }
    for (int i = 0; i < n; ++i) {
      ba[0][i] = bb[0][i] = noise();
      ba[1][i] = bb[1][i] = 0.3f * noise();
    }
    if (between == plain) {
      // A block of the plain split on both between, the lanes kept.
      a.split_block_stereo(&ba[0][0], &ba[1][0], n);
      b.split_block_stereo(&bb[0][0], &bb[1][0], n);
      for (int k = 2; k < 10; ++k) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(ba[k][i], bb[k][i]) << "band buffer " << k << " at " << i;
      }
      continue;
    }
    a.split_block_stereo_first(n);
    b.split_block_stereo(&bb[0][0], &bb[1][0], n);
    // The copies and fills the chain makes after the plain split, sample by sample.
    const long end = grindace_nd::offset_end(n);
    for (int i = 0; i < n; ++i) {
      for (int c = 0; c < 2; ++c) {
        bb[2 + c][i] = grindace_nd::offset_one(bb[2 + c][i], i, end);
        bb[14 + c][i] = bb[2 + c][i];
      }
      for (int k = 4; k < 10; ++k) bb[k][i] = grindace_nd::offset_one(0.0f, i, end);
    }
    for (int k : {2, 3, 4, 5, 6, 7, 8, 9, 14, 15}) {
      for (int i = 0; i < n; ++i) ASSERT_EQ(ba[k][i], bb[k][i]) << "buffer " << k << " at " << i;
    }
  }
}
