// The pair's look for blocks of 4 to 8 frames (the VST 2 and Audio Unit entries' look at a
// stereo input, and a product's at its own pair of buffers) against the list's look: every kind
// of float at every position of either channel, with nothing beyond the block read as part of it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "rezi/HostBlockGuards.h"

namespace {

using Lim = std::numeric_limits<float>;

TEST(FinitePairLook, TellsWhatTheListsLookTellsAtEveryPositionOfEitherChannel) {
  const float values[] = {0.0f,           -0.0f,           1.0f,          -Lim::max(),       Lim::max(),
                          Lim::min(),     Lim::denorm_min(), Lim::infinity(), -Lim::infinity(), Lim::quiet_NaN(),
                          -Lim::quiet_NaN(), Lim::signaling_NaN()};
  for (long len = 4; len <= 8; ++len) {
    for (const float v : values) {
      for (int side = 0; side < 2; ++side) {
        for (long at = 0; at < len; ++at) {
          // Finite backgrounds of mixed exponents, and an infinity just past the block's end.
          std::vector<float> l(static_cast<std::size_t>(len) + 1, Lim::infinity());
          std::vector<float> r(l);
          for (long i = 0; i < len; ++i) {
            l[std::size_t(i)] = (i % 2 == 0) ? 1.5e38f : -3.0e-38f;
            r[std::size_t(i)] = (i % 3 == 0) ? 0.25f : 3.0e-45f;
          }
          (side == 0 ? l : r)[std::size_t(at)] = v;
          const float* list[2] = {l.data(), r.data()};
          SCOPED_TRACE(testing::Message() << "value " << v << " len " << len << " side " << side << " at " << at);
          const bool expected = rezi::FiniteInput::has_non_finite_in(list, 2, len);
          EXPECT_EQ(expected, !std::isfinite(v));
          EXPECT_EQ(rezi::pair_is_non_finite_short(l.data(), r.data(), len), expected);
        }
      }
    }
  }
}

}  // namespace
