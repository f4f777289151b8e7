#include "grindace/BandSplitter.h"

#include <gtest/gtest.h>

#include "BandSplitterRig.h"

using BandSplitterRedesign = grtest::SplitterPair;

// A new split whose crossovers move one, two or all at a time (a glide) redesigns only those that
// moved: block after block of noise, the bands and the sums give the bits of a splitter whose
// crossovers are all designed anew at each block (a rate given and taken back), the lanes held
// from block to block in both, for every block length about the groups of four.
TEST_F(BandSplitterRedesign, ACrossoverThatDoesNotMoveKeepsTheBitsOfANewDesign) {
  constexpr double fs = 48000;
  const struct {
    const char* name;
    bool moves[3];  // the splits that glide
  } cases[] = {
      {"the first alone", {true, false, false}},
      {"the middle alone", {false, true, false}},
      {"the last two", {false, true, true}},
      {"all three", {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float start[3] = {300, 2000, 8000};
    ASSERT_EQ(init(fs, start), 0);
    set_dcs(0, 0, 0, 0);
    seed = 5;
    float split[3] = {start[0], start[1], start[2]};
    for (int blk = 0; blk < 24; ++blk) {
      const int n = 1 + (blk * 5) % 13;
      SCOPED_TRACE(blk);
      // Each moving split a little further at each block; the middle one past the first's at
      // the end, so that the sorted order changes.
      for (int k = 0; k < 3; ++k) {
        if (c.moves[k]) split[k] *= (k == 1) ? 0.83f : 1.07f;
      }
      for (BandSplitter* s : {&a, &b}) {
        s->set_split_freq(split);
        s->update();
      }
      b.set_sample_freq(float(fs / 2));
      b.set_sample_freq(float(fs));
      for (int i = 0; i < n; ++i) {
        ba[0][i] = bb[0][i] = noise();
        ba[1][i] = bb[1][i] = 0.5f * noise();
      }
      a.split_block_stereo(n);
      b.split_block_stereo(n);
      a.combine_block_stereo_dc(n, dc_a[0], dc_a[1]);
      b.combine_block_stereo_dc(n, dc_b[0], dc_b[1]);
      for (int k = 2; k <= 13; ++k) {
        for (int i = 0; i < n; ++i) ASSERT_EQ(ba[k][i], bb[k][i]) << "buffer " << k << " at " << i;
      }
    }
  }
}
