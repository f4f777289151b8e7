// The copy of the output into the host's buffers in host blocks of 8 frames (made in straight
// steps, without the short loops) against the mixing path, which adds the same output to the
// host's buffers instead.

#include <gtest/gtest.h>

#include <string>

#include "FourbrineRig.h"

namespace {

using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;
using fourbrine::test::noise;

// Replacing and mixing into silent buffers give the same samples (a mixed -0 comes out +0,
// which compares equal), in stereo and with the right output left out, in blocks of 8 and of
// lengths around it.
TEST(FourbHostCopy, ReplacingEqualsMixingIntoSilence) {
  const Stereo in = noise(4000, 7, 0.3f);
  for (bool right_out : {true, false}) {
    for (long blk : {8L, 7L, 9L, 16L, 512L}) {
      FourbRig rep(true, right_out);
      FourbRig mix(true, right_out);
      const Stereo a = rep.render(in, blk);
      const Stereo b = mix.render(in, blk, true);
      const std::string at = "blocks of " + std::to_string(blk) + (right_out ? ", stereo" : ", mono out");
      for (long i = 0; i < in.size(); ++i) {
        ASSERT_EQ(a.l[std::size_t(i)], b.l[std::size_t(i)]) << at << ", frame " << i;
        if (right_out) {
          ASSERT_EQ(a.r[std::size_t(i)], b.r[std::size_t(i)]) << at << ", frame " << i;
        }
      }
    }
  }
}

}  // namespace
