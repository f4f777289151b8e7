// The feedback level's and the gain's test for a level that a ramp to itself keeps, bit for bit:
// looked at in the float's bits as one range and one look at 0, it tells every float as its
// class does.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "driftling/PhasedVoice.h"

namespace {

// Finite, not subnormal, and not -0: a normal float either sign, or +0.
bool stands_by_class(float v) {
  return std::fpclassify(v) == FP_NORMAL || std::bit_cast<std::uint32_t>(v) == 0;
}

// Every sign and exponent with the mantissa's upper bits, each with the lower bits at their edges
// (0, 1, 2, halfway, all set), and the floats named at each end of each class.
TEST(PhasedVoiceLevelStands, TellsEveryClassOfFloatAsItsClassifier) {
  using lim = std::numeric_limits<float>;
  const float named[] = {0.0f,           -0.0f,           lim::denorm_min(), -lim::denorm_min(),
                         lim::min(),     -lim::min(),     std::nextafter(lim::min(), 0.0f),
                         lim::max(),     -lim::max(),     lim::infinity(),   -lim::infinity(),
                         lim::quiet_NaN(), -lim::quiet_NaN(), lim::signaling_NaN(), 1.0f, 0.6f};
  for (const float v : named) EXPECT_EQ(PhasedVoice::stands(v), stands_by_class(v)) << v;
  const std::uint32_t lows[] = {0u, 1u, 2u, 0x7fffu, 0x8000u, 0xfffeu, 0xffffu};
  long nbr_differ = 0;
  long nbr_stand = 0;
  for (std::uint32_t hi = 0; hi <= 0xffffu; ++hi) {
    for (const std::uint32_t lo : lows) {
      const std::uint32_t b = (hi << 16) | lo;
      const float v = std::bit_cast<float>(b);
      const bool got = PhasedVoice::stands(v);
      if (got != stands_by_class(v)) {
        if (nbr_differ < 5) ADD_FAILURE() << std::hex << "bits 0x" << b << ": " << got;
        ++nbr_differ;
      }
      nbr_stand += got ? 1 : 0;
    }
  }
  EXPECT_EQ(nbr_differ, 0);
  // Both signs of 254 exponents, and +0.
  EXPECT_EQ(nbr_stand, 2L * 254 * 128 * 7 + 1);
}

}  // namespace
