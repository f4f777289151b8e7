#pragma once
// What the frequency shifter tests compare of two shifters.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "grindace/FreqShifter.h"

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

}  // namespace grtest
