// A pair of parallel bands goes through the distortions' pair pass only with both bands
// running: a muted band beside a running one takes the idle path, its meters fed silence.

#include <gtest/gtest.h>

#include <string>

#include "FourbrineRig.h"

namespace {

using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;
using fourbrine::test::noise;

// Each band of the first pair muted in turn, the other heard and driven: the muted band's
// meters read nothing and the heard band's do, in blocks of 8 and of other lengths.
TEST(FourbPairGuard, AMutedBandBesideARunningOneMetersSilence) {
  for (const int muted : {0, 1}) {
    for (const long blk : {8L, 7L, 64L}) {
      FourbRig rig;
      const int heard = 1 - muted;
      rig.param(7 + 31 * heard).set_val(1.0);  // the heard band's gain
      rig.param(443 + 15 * heard).set_val(0.8);  // and its drive
      rig.param(6 + 31 * muted).set_val(1.0);  // the other band muted
      rig.owner->activate_signal_detection(true);
      rig.render(noise(4096, 3, 0.8f), blk);
      const std::string at = "band " + std::to_string(muted + 1) + " muted, blocks of " + std::to_string(blk);
      EXPECT_EQ(rig.owner->get_rms_band(muted, 0), 0.0f) << at;
      EXPECT_EQ(rig.owner->get_rms_band(muted, 1), 0.0f) << at;
      EXPECT_GT(rig.owner->get_rms_band(heard, 0), 0.0f) << at;
    }
  }
}

}  // namespace
