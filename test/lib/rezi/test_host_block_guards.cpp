// The host block guards' tests: the look for non-finite samples (every kind of float, at every
// position of blocks of several lengths, over one, two or four channels, with a null one or
// none), and the floating-point mode a process call runs in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "rezi/HostBlockGuards.h"

namespace {

using Lim = std::numeric_limits<float>;

TEST(HostBlockGuards, NonFiniteSamplesAreFoundWhereverTheyLieAndFiniteOnesNever) {
  const struct {
    float v;
    bool non_finite;
  } values[] = {{0.0f, false},           {-0.0f, false},         {1.0f, false},          {-Lim::max(), false},
                {Lim::max(), false},     {Lim::min(), false},    {Lim::denorm_min(), false},
                {-Lim::denorm_min(), false}, {Lim::infinity(), true}, {-Lim::infinity(), true},
                {Lim::quiet_NaN(), true}, {-Lim::quiet_NaN(), true}, {Lim::signaling_NaN(), true}};
  for (long len : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L, 10L, 11L, 12L, 13L, 14L, 15L, 16L, 17L, 23L, 24L, 25L, 64L}) {
    for (const auto& c : values) {
      // Every position: a block of 4 to 8 frames is read as two overlapping spans of four.
      for (long at = 0; at < len; ++at) {
        // A finite background of mixed exponents: any two or-ed together would fill the
        // exponent field, so a test that merges samples' bits would fire on them.
        std::vector<float> x(static_cast<std::size_t>(len)), y(static_cast<std::size_t>(len));
        for (long i = 0; i < len; ++i) {
          x[std::size_t(i)] = (i % 2 == 0) ? 1.5e38f : -3.0e-38f;
          y[std::size_t(i)] = (i % 3 == 0) ? 0.25f : 3.0e-45f;
        }
        x[std::size_t(at)] = c.v;
        const float* left_only[2] = {x.data(), nullptr};
        const float* right_only[2] = {nullptr, x.data()};
        const float* both[2] = {y.data(), x.data()};
        SCOPED_TRACE(testing::Message() << "value " << c.v << " len " << len << " at " << at);
        EXPECT_EQ(rezi::FiniteInput::has_non_finite(left_only, 2, len), c.non_finite);
        EXPECT_EQ(rezi::FiniteInput::has_non_finite(right_only, 2, len), c.non_finite);
        EXPECT_EQ(rezi::FiniteInput::has_non_finite(both, 2, len), c.non_finite);
        // The look at channels that are all there, as a product's sub-blocks take it, the
        // sample in each of them in turn (the first channel's spans start the look).
        for (int k = 0; k < 4; ++k) {
          const float* four[4] = {y.data(), y.data(), y.data(), y.data()};
          four[k] = x.data();
          EXPECT_EQ(rezi::FiniteInput::has_non_finite_in(four, 4, len), c.non_finite) << "channel " << k;
        }
        const float* one[1] = {x.data()};
        EXPECT_EQ(rezi::FiniteInput::has_non_finite_in(one, 1, len), c.non_finite);
        const float* null_first[3] = {nullptr, y.data(), x.data()};
        EXPECT_EQ(rezi::FiniteInput::has_non_finite(null_first, 3, len), c.non_finite);
        // The looks that copy as they read, one channel: the same answer, both copies whole and
        // nothing written beyond the block. The short one takes 4 to 8 frames; the run 8 to 64
        // (a product's one sub-block of a host's short call), as does the run's look alone.
        const auto expect_copy_and_look = [&](auto copy_and_look) {
          std::vector<float> d0(static_cast<std::size_t>(len) + 1, 7.0f), d1(d0);
          EXPECT_EQ(copy_and_look(d0.data(), d1.data(), x.data(), len), c.non_finite);
          EXPECT_EQ(std::memcmp(d0.data(), x.data(), sizeof(float) * std::size_t(len)), 0);
          EXPECT_EQ(std::memcmp(d1.data(), x.data(), sizeof(float) * std::size_t(len)), 0);
          EXPECT_EQ(d0.back(), 7.0f);
          EXPECT_EQ(d1.back(), 7.0f);
        };
        if (len >= 4 && len <= 8) expect_copy_and_look(rezi::FiniteInput::copy_and_look_short);
        if (len >= 8 && len <= rezi::FiniteInput::SHORT_RUN_MAX) {
          expect_copy_and_look(rezi::FiniteInput::copy_and_look_run);
          const float* const run1[1] = {x.data()};
          const float* const run2[2] = {y.data(), x.data()};
          EXPECT_EQ(rezi::FiniteInput::has_non_finite_in_run<1>(run1, len), c.non_finite);
          EXPECT_EQ(rezi::FiniteInput::has_non_finite_in_run<2>(run2, len), c.non_finite);
        }
        // Beyond the frames asked for, nothing counts.
        if (at == len - 1 && len > 1) {
          EXPECT_FALSE(rezi::FiniteInput::has_non_finite(left_only, 1, len - 1));
        }
      }
    }
  }
  // No frames, or a count that is not one, is nothing to look at.
  const float inf = Lim::infinity();
  const float inf8[8] = {inf, inf, inf, inf, inf, inf, inf, inf};
  const float* bad[2] = {inf8, inf8};
  for (long len : {0L, -1L, -4L, -8L, -9L, std::numeric_limits<long>::min()}) {
    EXPECT_FALSE(rezi::FiniteInput::has_non_finite(bad, 2, len)) << len;
    EXPECT_FALSE(rezi::FiniteInput::has_non_finite_in(bad, 2, len)) << len;
  }
  const float* none[2] = {nullptr, nullptr};
  EXPECT_FALSE(rezi::FiniteInput::has_non_finite(none, 2, 8));
  EXPECT_FALSE(rezi::FiniteInput::has_non_finite(nullptr, 2, 8));
}

// Inside the scope a subnormal result is 0 and a subnormal operand is read as 0; after it, the
// host's whole control word is back, whatever the host had set (rounding, masks, its own
// flush), also when the call is left by an exception.
TEST(HostBlockGuards, ADenormalsScopeFlushesWithinAndGivesTheHostItsModeBack) {
  const unsigned saved = _mm_getcsr();
  const float tiny = Lim::min();  // the smallest normal float: a half of it is subnormal
  volatile float operand = tiny / 4.0f;
  ASSERT_NE(operand, 0.0f) << "the test starts with subnormal numbers";
  // Round-to-zero with every exception masked; then the same with the host's own flush.
  for (const unsigned host : {0x7f80u, 0x7f80u | 0x8000u | 0x0040u, 0x1f80u | 0x4000u}) {
    SCOPED_TRACE(host);
    _mm_setcsr(host);
    {
      const rezi::FlushDenormalsScope flush;
      volatile float x = tiny;
      EXPECT_EQ(x * 0.5f, 0.0f) << "a subnormal result";
      EXPECT_EQ(operand * 1.0f, 0.0f) << "a subnormal operand";
      EXPECT_EQ(_mm_getcsr() & ~0x3fu, (host | 0x8040u) & ~0x3fu);
    }
    EXPECT_EQ(_mm_getcsr() & ~0x3fu, host & ~0x3fu);
    _mm_setcsr(host);
    try {
      const rezi::FlushDenormalsScope flush;
      throw 1;
    } catch (int) {
    }
    EXPECT_EQ(_mm_getcsr() & ~0x3fu, host & ~0x3fu) << "after an exception";
  }
  _mm_setcsr(saved);
}

}  // namespace
