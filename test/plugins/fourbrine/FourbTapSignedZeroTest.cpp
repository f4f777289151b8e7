// The tap delay's steady blocks over samples whose bits a careless read would change: signed
// zeros, denormals, infinities and NaNs with payloads. In blocks of 8 (where the read adds the
// denormal offsets on the way) and of other lengths, band by band and the four bands in one call,
// stereo and mono, each band's output holds its input's bits delayed by its tap, the offsets of
// its block (-1e-10 at an eighth, +3e-10 at five eighths) taken as the sample's own subtraction
// and addition.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "TapStageRig.h"

namespace {

const std::array<float, 11> special = {
    -0.0f,
    0.0f,
    std::numeric_limits<float>::denorm_min(),
    -3e-41f,
    -1.5e-39f,
    1e-30f,
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(),
    std::bit_cast<float>(std::uint32_t(0x7FC01234u)),
    std::bit_cast<float>(std::uint32_t(0xFFC00077u)),
    0.25f};

// Strides prime to the table's length, so that every value lands on every frame of a block.
float in_l(long i) { return special[size_t((i * 3) % long(special.size()))]; }
float in_r(long i) { return special[size_t((i * 7 + 5) % long(special.size()))]; }

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST(FourbTapSignedZero, SteadyBlocksKeepEachSamplesBits) {
  for (bool stereo : {true, false}) {
    for (bool all_bands : {false, true}) {
      for (long n : {8L, 7L, 16L}) {
        const long len = 2400;
        const long checked = fourb_test::check_steady_taps(
            stereo, all_bands, n, len, in_l, in_r,
            [](float got, float want, const std::string& at) { ASSERT_EQ(bits(got), bits(want)) << at; });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(checked, len / n * n * 3);
      }
    }
  }
}

}  // namespace
