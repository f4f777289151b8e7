// The tap delay's steady blocks at a level where its denormal offsets show: band by band and the
// four bands in one call, stereo and mono, in blocks of 8 (a host's usual short block) and of
// other lengths, each band's output is its input delayed by its tap with the offsets of its own
// block (-1e-10 at an eighth of the block, +3e-10 at five eighths), bit for bit, in every block
// inside one of the taps' chunks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TapStageRig.h"

namespace {

// A tiny input, so that an offset of 1e-10 moves its bits.
float in_l(long i) { return 1e-8f * float(std::sin(0.013 * double(i))); }
float in_r(long i) { return -2e-8f * float(std::sin(0.0071 * double(i) + 1)); }

TEST(FourbTapGuard, SteadyBlocksDelayWithTheirOwnOffsetsBitForBit) {
  for (bool stereo : {true, false}) {
    for (bool all_bands : {false, true}) {
      for (long n : {8L, 7L, 1L, 13L, 16L}) {
        fourb_test::check_steady_taps(stereo, all_bands, n, 3000, in_l, in_r,
                                      [](float got, float want, const std::string& at) { ASSERT_EQ(got, want) << at; });
        ASSERT_FALSE(HasFatalFailure());
      }
    }
  }
}

}  // namespace
