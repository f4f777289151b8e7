// The render entries' first look at a stereo block of 4 to 8 frames against the list's look: no
// NaN or infinity at any position of either channel passes it, a block of ordinary finite samples
// is a no, and with the pair's look answering its maybe it tells what the list's look tells, near
// the largest float too, with nothing beyond the block read as part of it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "rezi/HostBlockGuards.h"

namespace {

using Lim = std::numeric_limits<float>;

struct Background {
  const char* what;
  float l_even, l_odd, r_even, r_odd;
  bool maybe_when_finite;  // whether the first look's sum overflows on these samples
};

TEST(FinitePairMaybe, MissesNoNonFiniteSampleAndWithItsAnswerTellsWhatTheListsLookTells) {
  const float values[] = {0.0f,           -0.0f,           1.0f,          -Lim::max(),       Lim::max(),
                          Lim::min(),     Lim::denorm_min(), Lim::infinity(), -Lim::infinity(), Lim::quiet_NaN(),
                          -Lim::quiet_NaN(), Lim::signaling_NaN()};
  const Background backgrounds[] = {{"audio", 0.5f, -0.25f, 0.125f, 3.0e-45f, false},
                                    {"mixed exponents", 1.5e38f, -3.0e-38f, 0.25f, 3.0e-45f, false},
                                    {"largest floats", Lim::max(), Lim::max(), -Lim::max(), 1.0f, true}};
  for (const Background& b : backgrounds) {
    for (long len = 4; len <= 8; ++len) {
      for (const float v : values) {
        for (int side = 0; side < 2; ++side) {
          for (long at = 0; at < len; ++at) {
            // An infinity just past the block's end.
            std::vector<float> l(static_cast<std::size_t>(len) + 1, Lim::infinity());
            std::vector<float> r(l);
            for (long i = 0; i < len; ++i) {
              l[std::size_t(i)] = (i % 2 == 0) ? b.l_even : b.l_odd;
              r[std::size_t(i)] = (i % 2 == 0) ? b.r_even : b.r_odd;
            }
            const float* list[2] = {l.data(), r.data()};
            SCOPED_TRACE(testing::Message() << b.what << " value " << v << " len " << len << " side " << side
                                            << " at " << at);
            if (at == 0 && side == 0) {
              ASSERT_FALSE(rezi::FiniteInput::has_non_finite_in(list, 2, len));
              if (!b.maybe_when_finite) {
                EXPECT_FALSE(rezi::pair_may_be_non_finite(l.data(), r.data(), len));
              }
            }
            (side == 0 ? l : r)[std::size_t(at)] = v;
            const bool expected = rezi::FiniteInput::has_non_finite_in(list, 2, len);
            ASSERT_EQ(expected, !std::isfinite(v));
            const bool maybe = rezi::pair_may_be_non_finite(l.data(), r.data(), len);
            if (expected) {
              EXPECT_TRUE(maybe);
            }
            EXPECT_EQ(maybe && rezi::pair_is_non_finite_exact(l.data(), r.data(), len), expected);
          }
        }
      }
    }
  }
}

}  // namespace
