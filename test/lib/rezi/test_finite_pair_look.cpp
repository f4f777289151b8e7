// The pair's looks for blocks of 4 to 8 frames (the VST 2 and Audio Unit entries' look at a
// stereo input, and a product's at its own pair of buffers) against the list's look: every kind
// of float at every position of either channel, with nothing beyond the block read as part of it;
// and the entries' first look, which no NaN or infinity passes, a block of ordinary finite samples
// is a no, and with the pair's look answering its maybe tells what the list's look tells, near the
// largest float too.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "rezi/HostBlockGuards.h"

namespace {

using Lim = std::numeric_limits<float>;

const float VALUES[] = {0.0f,       -0.0f,           1.0f,           -Lim::max(),      Lim::max(),
                        Lim::min(), Lim::denorm_min(), Lim::infinity(), -Lim::infinity(), Lim::quiet_NaN(),
                        -Lim::quiet_NaN(), Lim::signaling_NaN()};

// A stereo block of len frames on a finite background (background(i, l, r) gives frame i), an
// infinity just past its end.
template <class Background>
void fill_block(std::vector<float>& l, std::vector<float>& r, long len, const Background& background) {
  l.assign(static_cast<std::size_t>(len) + 1, Lim::infinity());
  r = l;
  for (long i = 0; i < len; ++i) background(i, l[std::size_t(i)], r[std::size_t(i)]);
}

// check(l, r, len, v) on each block of 4 to 8 frames of the background with v at each position of
// either channel.
template <class Background, class Check>
void for_each_block(const Background& background, const Check& check) {
  std::vector<float> l;
  std::vector<float> r;
  for (long len = 4; len <= 8; ++len) {
    for (const float v : VALUES) {
      for (int side = 0; side < 2; ++side) {
        for (long at = 0; at < len; ++at) {
          fill_block(l, r, len, background);
          (side == 0 ? l : r)[std::size_t(at)] = v;
          SCOPED_TRACE(testing::Message() << "value " << v << " len " << len << " side " << side << " at " << at);
          check(l, r, len, v);
        }
      }
    }
  }
}

TEST(FinitePairLook, TellsWhatTheListsLookTellsAtEveryPositionOfEitherChannel) {
  // Finite backgrounds of mixed exponents.
  const auto background = [](long i, float& l, float& r) {
    l = (i % 2 == 0) ? 1.5e38f : -3.0e-38f;
    r = (i % 3 == 0) ? 0.25f : 3.0e-45f;
  };
  for_each_block(background, [](const std::vector<float>& l, const std::vector<float>& r, long len, float v) {
    const float* list[2] = {l.data(), r.data()};
    const bool expected = rezi::FiniteInput::has_non_finite_in(list, 2, len);
    EXPECT_EQ(expected, !std::isfinite(v));
    EXPECT_EQ(rezi::pair_is_non_finite_short(l.data(), r.data(), len), expected);
  });
}

struct Background {
  const char* what;
  float l_even, l_odd, r_even, r_odd;
  bool maybe_when_finite;  // whether the first look's sum overflows on these samples
};

TEST(FinitePairMaybe, MissesNoNonFiniteSampleAndWithItsAnswerTellsWhatTheListsLookTells) {
  const Background backgrounds[] = {{"audio", 0.5f, -0.25f, 0.125f, 3.0e-45f, false},
                                    {"mixed exponents", 1.5e38f, -3.0e-38f, 0.25f, 3.0e-45f, false},
                                    {"largest floats", Lim::max(), Lim::max(), -Lim::max(), 1.0f, true}};
  for (const Background& b : backgrounds) {
    SCOPED_TRACE(b.what);
    const auto background = [&b](long i, float& l, float& r) {
      l = (i % 2 == 0) ? b.l_even : b.l_odd;
      r = (i % 2 == 0) ? b.r_even : b.r_odd;
    };
    // The background alone.
    for (long len = 4; len <= 8; ++len) {
      std::vector<float> l;
      std::vector<float> r;
      fill_block(l, r, len, background);
      const float* list[2] = {l.data(), r.data()};
      ASSERT_FALSE(rezi::FiniteInput::has_non_finite_in(list, 2, len));
      if (!b.maybe_when_finite) {
        EXPECT_FALSE(rezi::pair_may_be_non_finite(l.data(), r.data(), len)) << "len " << len;
      }
    }
    for_each_block(background, [](const std::vector<float>& l, const std::vector<float>& r, long len, float v) {
      const float* list[2] = {l.data(), r.data()};
      const bool expected = rezi::FiniteInput::has_non_finite_in(list, 2, len);
      ASSERT_EQ(expected, !std::isfinite(v));
      const bool maybe = rezi::pair_may_be_non_finite(l.data(), r.data(), len);
      if (expected) {
        EXPECT_TRUE(maybe);
      }
      EXPECT_EQ(maybe && rezi::pair_is_non_finite_exact(l.data(), r.data(), len), expected);
    });
  }
}

}  // namespace
