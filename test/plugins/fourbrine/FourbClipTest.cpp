// The clip detector as the block loop feeds it: while it detects, each output channel's block
// goes through it (a sample beyond full scale on the right alone latches it, in host blocks of 8
// and of other lengths); switched off, nothing reaches it, however loud the output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FourbrineRig.h"

namespace {

using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;
using fourbrine::test::noise;

float peak(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

TEST(FourbClip, TheDetectorSeesEachOutputChannelWhileItDetects) {
  // The right channel at about 2.5 times full scale, the left well below it.
  const Stereo loud_right = noise(4000, 11, 5.0f);
  const Stereo quiet = noise(4000, 11, 0.5f);
  for (long blk : {8L, 7L, 64L, 512L}) {
    const std::string at = "blocks of " + std::to_string(blk);
    FourbRig off;
    const Stereo out = off.render(loud_right, blk);
    ASSERT_GT(peak(out.r), 1.0f) << at;
    ASSERT_LT(peak(out.l), 1.0f) << at;
    EXPECT_FALSE(off.owner->use_clip_detector().fetch_and_clear()) << at << ": switched off";
    FourbRig rig;
    dsp::ClipDetector& clip = rig.owner->use_clip_detector();
    clip.activate_detection(true);
    const Stereo q = rig.render(quiet, blk);
    ASSERT_LT(std::max(peak(q.l), peak(q.r)), 1.0f) << at;
    EXPECT_FALSE(clip.fetch_and_clear()) << at << ": below full scale";
    rig.render(loud_right, blk);
    EXPECT_TRUE(clip.fetch_and_clear()) << at << ": beyond full scale on the right";
    clip.activate_detection(false);
    rig.render(loud_right, blk);
    EXPECT_FALSE(clip.fetch_and_clear()) << at << ": switched off again";
  }
}

}  // namespace
