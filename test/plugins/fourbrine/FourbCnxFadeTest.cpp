// The routing change's fade as a block of 8 takes it: the input and output fade down to a
// silence, the routing changes there and both fade up again, each sub-block ramping from the
// gain the last one ended on. Blocks of 8 (the input's one-pass copy and the output taken as
// they are outside the fade) against single frames, where every sub-block but the silence's lies
// inside the fade or outside it by a frame only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FourbrineRig.h"
#include "fourbrine/FourbrineDsp.h"

namespace {

using fourbrine::FourbrineDsp;

// 512 frames, then a routing change and 1024 frames more, in host blocks of 8 or (single) of 1
// but for the 8 frames of the silence between the fades (64 frames down, as blocks of 8 have it).
fourbrine::test::Stereo render_change(bool single) {
  fourbrine::test::FourbRig rig;
  rig.render(fourbrine::test::noise(512, 3), single ? 1 : 8);
  rig.param(FourbrineDsp::Param_SERIAL_1_2).set_val(1.0);
  const fourbrine::test::Stereo in = fourbrine::test::noise(1024, 4);
  fourbrine::test::Stereo out(in.size());
  for (long pos = 0; pos < in.size();) {
    const long m = (!single || pos == 64) ? 8 : 1;
    float* dst[2] = {&out.l[std::size_t(pos)], &out.r[std::size_t(pos)]};
    const float* src[2] = {&in.l[std::size_t(pos)], &in.r[std::size_t(pos)]};
    rig.dsp.do_process_replacing(dst, src, m, false);
    pos += m;
  }
  return out;
}

// The longest run of frames both of whose channels are exactly silent.
long longest_silence(const fourbrine::test::Stereo& s) {
  long best = 0;
  long run = 0;
  for (long i = 0; i < s.size(); ++i) {
    run = (s.l[std::size_t(i)] == 0 && s.r[std::size_t(i)] == 0) ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

TEST(FourbCnxFade, BlocksOfEightFadeAsSingleFramesDo) {
  const fourbrine::test::Stereo a = render_change(false);
  const fourbrine::test::Stereo b = render_change(true);
  ASSERT_EQ(a.size(), b.size());
  // The routing changed in a silence of 8 frames, in both.
  EXPECT_GE(longest_silence(a), 8);
  EXPECT_GE(longest_silence(b), 8);
  // Across the fade down, the silence and the fade up (their last sub-block too), the two
  // follow the same gains: what is left is the stages' rounding in other block lengths.
  double worst = 0;
  for (long i = 0; i < a.size(); ++i) {
    worst = std::max(worst, double(std::fabs(a.l[std::size_t(i)] - b.l[std::size_t(i)])));
    worst = std::max(worst, double(std::fabs(a.r[std::size_t(i)] - b.r[std::size_t(i)])));
  }
  EXPECT_LT(worst, 1e-3);
  EXPECT_GT(fourbrine::test::rms(a.l, 0, a.size()), 1e-2);
}

}  // namespace
