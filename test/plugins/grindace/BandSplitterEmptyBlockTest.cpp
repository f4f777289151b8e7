#include "grindace/BandSplitter.h"

#include <gtest/gtest.h>

#include "dsp/OnePole.h"

#include "BandSplitterRig.h"

using BandSplitterEmptyBlock = grtest::SplitterPair;

// Blocks of no sample (or a negative count) through the stereo split, the split for a chain that
// hears band 0 alone and the sum with the DC blockers write nothing and change no state: a
// splitter that also gets them, as its very first calls, after a clear and between blocks, leaves
// every work buffer whole and the blockers' memories as one that never got them, block after
// block of noise.
TEST_F(BandSplitterEmptyBlock, BlocksOfNoSampleWriteNothingAndKeepTheState) {
  const float splits[3] = {300, 2000, 8000};
  ASSERT_EQ(init(48000, splits), 0);
  set_dcs(0.25f, -0.125f, -0.5f, 0.375f);
  seed = 11;
  // Every buffer filled with a pattern a write of no sample would have to leave as it is.
  for (int k = 0; k < int(ba.size()); ++k) {
    for (int i = 0; i < work_buf_len; ++i) ba[k][i] = bb[k][i] = noise();
  }
  auto empty_calls = [&] {
    for (int n : {0, -3}) {
      a.split_block_stereo(&ba[0][0], &ba[1][0], n);
      a.split_block_stereo(n);
      a.split_block_stereo_first(n);
      a.combine_block_stereo_dc(n, dc_a[0], dc_a[1]);
    }
  };
  auto same = [&] {
    for (int k = 0; k < int(ba.size()); ++k) {
      for (int i = 0; i < work_buf_len; ++i) ASSERT_EQ(ba[k][i], bb[k][i]) << "buffer " << k << " at " << i;
    }
    for (int c = 0; c < 2; ++c) {
      ASSERT_EQ(dc_a[c].get_mem_x(), dc_b[c].get_mem_x()) << "channel " << c;
      ASSERT_EQ(dc_a[c].get_mem_y(), dc_b[c].get_mem_y()) << "channel " << c;
    }
  };
  empty_calls();  // before any lane is held
  same();
  const struct {
    int n;
    bool first;  // the split for band 0 alone, else the plain one
    bool clear;  // a clear before the block (and empty calls after it)
  } blocks[] = {{8, false, false}, {7, true, false}, {5, true, true},  {8, false, false},
                {1, true, false},  {13, false, true}, {64, true, false}, {9, false, false}};
  for (const auto& blk : blocks) {
    SCOPED_TRACE(blk.n);
    if (blk.clear) {
      a.clear_buffers();
      b.clear_buffers();
      empty_calls();
      same();
    }
    for (int i = 0; i < blk.n; ++i) {
      ba[0][i] = bb[0][i] = noise();
      ba[1][i] = bb[1][i] = 0.5f * noise();
    }
    for (BandSplitter* s : {&a, &b}) {
      WorkBufArray& x = (s == &a) ? ba : bb;
      if (blk.first) {
        s->split_block_stereo_first(blk.n);
      } else {
        s->split_block_stereo(&x[0][0], &x[1][0], blk.n);
      }
      dsp::OnePole* dc = (s == &a) ? dc_a : dc_b;
      s->combine_block_stereo_dc(blk.n, dc[0], dc[1]);
    }
    same();
    empty_calls();
    same();
  }
}
