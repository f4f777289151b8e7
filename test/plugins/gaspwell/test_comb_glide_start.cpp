// Where two combs gliding together start their glide: at the delay the block before left, which
// they take as it is, or at one their line's range moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GaspwellTestSupport.h"

using namespace gaspwell_test;

// Glides back to back (each from where the one before ended), of 0 to 64 frames, and a glide
// that starts at a delay longer than its line after the rate fell (the line sized anew, the
// delay left as it was): the pair gives each comb's own glide, bit for bit, and ends at its
// delay.
TEST(GaspwellCombGlideStart, GlidesFromTheDelayTheyHoldOrTheLinesRangeAreEachAloneBitForBit) {
  using Comb = Voice::Comb;
  Comb pair[2];
  Comb alone[2];
  for (int k = 0; k < 2; ++k) {
    for (Comb* m : {&pair[k], &alone[k]}) {
      m->set_sample_freq(96000);
      m->set_min_freq(Voice::MIN_FREQ);
      m->update_buffer();
      m->set_freq(Voice::MIN_FREQ);
      m->set_feedback(0.9f);
      m->update_interpolator();
    }
  }
  struct Glide {
    long n;
    float freq;
    float fb;
    bool rate_falls;  // before it, to 44.1 kHz: the line shorter than the delay held
  };
  const Glide glides[] = {{16, 25, 0.9f, false},  {8, Voice::MIN_FREQ, 0.95f, true}, {1, 30, -0.9f, false},
                          {0, 400, 0.5f, false},  {2, 300, 0.8f, false},            {5, 310, 0.8f, false},
                          {64, 2000, -0.97f, false}, {3, 11025, 0.6f, false},       {7, 90, 0.99f, false},
                          {8, 90, 0.99f, false}};
  const long len = 64 * 12;
  const std::vector<float> in[2] = {noise(len, 91), noise(len, 92)};
  std::vector<float> out_pair[2] = {in[0], in[1]};
  std::vector<float> out_alone[2] = {in[0], in[1]};
  long p = 0;
  for (const Glide& g : glides) {
    SCOPED_TRACE(p);
    if (g.rate_falls) {
      for (int k = 0; k < 2; ++k) {
        for (Comb* m : {&pair[k], &alone[k]}) {
          m->set_sample_freq(44100);
          m->update_buffer();
        }
      }
      // The line holds one period of the lowest frequency, and 2 frames.
      ASSERT_GT(pair[0].get_delay(), 44100 / Voice::MIN_FREQ + 2) << "the delay held is past the line's end";
    }
    ASSERT_LE(p + g.n, len);
    float* bp[2] = {out_pair[0].data() + p, out_pair[1].data() + p};
    ASSERT_TRUE(Comb::glide_alike(pair[0], pair[1]));
    Comb::process_block_glide_2(pair[0], bp[0], pair[1], bp[1], g.n, g.freq, g.fb);
    for (int k = 0; k < 2; ++k) alone[k].process_block_glide(out_alone[k].data() + p, g.n, g.freq, g.fb);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(pair[k].get_delay(), alone[k].get_delay()) << "comb " << k;
      EXPECT_EQ(std::memcmp(out_pair[k].data(), out_alone[k].data(), sizeof(float) * std::size_t(p + g.n)), 0)
          << "comb " << k;
    }
    p += g.n;
  }
}
