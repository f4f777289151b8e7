#pragma once
// What the frequency shifter tests compare of two shifters, and the memories they seed.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "grindace/DistType.h"
#include "grindace/DistoDspWshp.h"
#include "grindace/FreqShifter.h"
#include "grindace/WshpTable.h"
#include "GrindaceTestSupport.h"

namespace grtest {

// The memories of every recursive part of a shifter, bit for bit.
inline void expect_same_state(FreqShifter& a, FreqShifter& b) {
  const dsp::Biquad& fa = a._filter.use_filter();
  const dsp::Biquad& fb = b._filter.use_filter();
  EXPECT_EQ(std::memcmp(fa.get_mem_x(), fb.get_mem_x(), 2 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(fa.get_mem_y(), fb.get_mem_y(), 2 * sizeof(float)), 0);
  EXPECT_EQ(fa.get_mem_pos(), fb.get_mem_pos());
  for (int st = 0; st < FreqShifter::NBR_COEFS; ++st) {
    EXPECT_EQ(std::memcmp(a._phase90.use_mem_x(st), b._phase90.use_mem_x(st), 2 * sizeof(float)), 0) << "section " << st;
    EXPECT_EQ(std::memcmp(a._phase90.use_mem_y(st), b._phase90.use_mem_y(st), 2 * sizeof(float)), 0) << "section " << st;
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a._osc._x), std::bit_cast<std::uint32_t>(b._osc._x));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a._osc._y), std::bit_cast<std::uint32_t>(b._osc._y));
}

// The algorithms the shifters' block tests put between the shifters: a stub, and a waveshaper,
// whose block form the family runs in line (against its sample form in the processors' own short
// blocks).
using FreqShiftAlgos = testing::Types<TanhAlgo, DistoDspWshp<WshpTable<32, DistType::FncTubeLog>>>;

// Seeds the post-shifter's output memories with denormals and -0 for the next block's flush
// (the sections' alternate with the processor's index k).
inline void seed_flush_memories(FreqShifter& post, int k) {
  post._filter.use_filter().use_mem_y()[0] = 1e-39f;
  post._filter.use_filter().use_mem_y()[1] = -0.0f;
  for (int st = 0; st < FreqShifter::NBR_COEFS; ++st) {
    post._phase90.use_mem_y(st)[st % 2] = (k % 2 == 0) ? -1e-40f : -0.0f;
  }
}

}  // namespace grtest
