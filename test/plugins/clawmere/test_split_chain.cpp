#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ClawmereTestSupport.h"
#include "clawmere/SplitChain.h"
#include "dsp/Filter2p.h"

namespace {

constexpr double pi = 3.141592653589793;

// Section s of a split's low-pass at freq, as the product designs it.
dsp::Biquad section(int s, float freq) {
  dsp::Filter2p d;
  d.set_type(dsp::Filter2p::Type_LP);
  d.set_shape_a(float(2 * std::cos((2 * s + 1) * pi / 8)));
  d.set_freq(freq);
  d.update_eq();
  return dsp::Biquad(d.use_filter());
}

// A chain of a split's two sections on nbr_lanes splits (1, or 2 side by side), kept from block
// to block, gives each split's sections run one after the other over the block
// (process_block_nd), bit for bit, and beside it the input less that low-pass: a design of its
// own on every section, memory indices that differ between splits and sections, blocks of every
// remainder by four (alone and after whole groups), the high side in place on the input every
// other block, the memories handed back and taken up again halfway, and near-silent stretches
// where the offset shows: at the start, where the sections start from near silence too, and
// after the signal.
void expect_chain_gives_sections_in_turn(int nbr_lanes) {
  const float freq[2][2] = {{500, 650}, {6000, 4800}};
  const long lead[2][2] = {{0, 1}, {1, 0}};  // samples each section filters alone first
  const std::size_t len = 3000;
  std::vector<float> x[2] = {clm_test::noise(len, 21), clm_test::noise(len, 22)};
  for (auto& v : x) {
    for (std::size_t i = 0; i < 300; ++i) v[i] *= 1e-18f;
    for (std::size_t i = 2000; i < v.size(); ++i) v[i] *= 1e-18f;
  }
  dsp::Biquad want[2][2], got[2][2];
  dsp::Biquad* f[2][2];
  for (int l = 0; l < 2; ++l) {
    for (int s = 0; s < 2; ++s) {
      std::vector<float> pre(8, 0.25e-18f);
      want[l][s] = section(s, freq[l][s]);
      want[l][s].process_block_nd(pre.data(), pre.data(), lead[l][s]);
      got[l][s] = want[l][s];
      f[s][l] = &got[l][s];
    }
  }
  const auto expect_same_memories = [&](const char* where) {
    for (int l = 0; l < nbr_lanes; ++l) {
      for (int s = 0; s < 2; ++s) {
        const dsp::Biquad& g = got[l][s];
        EXPECT_EQ(want[l][s].get_mem_pos(), g.get_mem_pos()) << where << l << " " << s;
        EXPECT_EQ(0, std::memcmp(want[l][s].get_mem_x(), g.get_mem_x(), 2 * sizeof(float))) << where << l << " " << s;
        EXPECT_EQ(0, std::memcmp(want[l][s].get_mem_y(), g.get_mem_y(), 2 * sizeof(float))) << where << l << " " << s;
      }
    }
  };
  SplitChain chain;
  chain.load(f, nbr_lanes);
  std::vector<float> w[2] = {x[0], x[1]}, lo[2] = {std::vector<float>(len), std::vector<float>(len)};
  // The chain's inputs (each taking its high side in place every other block) and high sides
  // of their own.
  std::vector<float> in[2] = {x[0], x[1]}, hi[2] = {std::vector<float>(len), std::vector<float>(len)};
  std::vector<bool> in_place(len, false);
  const long splits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 64, 255};
  const int look_at = 17;  // a block after a first pass over the splits
  long pos = 0;
  int k = 0;
  for (; pos < long(len); ++k) {
    if (k == look_at) {
      chain.store(f, nbr_lanes);
      expect_same_memories("halfway: ");
      chain.load(f, nbr_lanes);
    }
    const long n = std::min(splits[k % 12], long(len) - pos);
    for (int l = 0; l < nbr_lanes; ++l) {
      for (auto& sec : want[l]) sec.process_block_nd(&w[l][pos], &w[l][pos], n);
    }
    const bool place = k % 2 == 1;
    std::fill_n(in_place.begin() + pos, n, place);
    float* const h[2] = {place ? &in[0][pos] : &hi[0][pos], place ? &in[1][pos] : &hi[1][pos]};
    if (nbr_lanes == 1) {
      chain.split_1(&lo[0][pos], h[0], &in[0][pos], n);
    } else {
      chain.split_2(&lo[0][pos], &lo[1][pos], h[0], h[1], &in[0][pos], &in[1][pos], n);
    }
    pos += n;
  }
  ASSERT_GT(k, look_at);
  chain.store(f, nbr_lanes);
  expect_same_memories("at the end: ");
  for (int l = 0; l < nbr_lanes; ++l) {
    for (std::size_t i = 0; i < len; ++i) {
      ASSERT_EQ(0, std::memcmp(&w[l][i], &lo[l][i], sizeof(float))) << l << " " << i;
      const float high = x[l][i] - w[l][i];
      ASSERT_EQ(0, std::memcmp(&high, in_place[i] ? &in[l][i] : &hi[l][i], sizeof(float))) << l << " " << i;
    }
  }
}

TEST(ClawmereSplitChain, OneSplitGivesItsSectionsInTurnAndTheInputLessThem) {
  expect_chain_gives_sections_in_turn(1);
}

TEST(ClawmereSplitChain, TwoSplitsSideBySideGiveTheirSectionsInTurnAndTheInputsLessThem) {
  expect_chain_gives_sections_in_turn(2);
}

}  // namespace
