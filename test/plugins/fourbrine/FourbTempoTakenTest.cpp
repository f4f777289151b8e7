// A tempo change while the engine runs reaches the stages at a following sub-block, with no
// clear between to take it: a delay in beats follows it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "FourbrineRig.h"

namespace {

using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;

long peak_at(const std::vector<float>& x, long from) {
  long best = from;
  for (long i = from; i < long(x.size()); ++i) {
    if (std::fabs(x[std::size_t(i)]) > std::fabs(x[std::size_t(best)])) best = i;
  }
  return best;
}

TEST(FourbTempoTaken, ADelayInBeatsFollowsATempoChangeMidRender) {
  for (const long blk : {8L, 64L, 512L}) {
    FourbRig rig;
    rig.dsp.set_tempo(240);
    rig.param(167).set_val(0.0625);  // band 1: a sixteenth of a beat, 689 frames at 240 bpm
    rig.render(Stereo(4096), blk);   // past the master volume's first ramp
    rig.dsp.set_tempo(120);          // 1378 frames
    Stereo in(8192);
    in.l[4096] = in.r[4096] = 1.0f;
    const Stereo out = rig.render(in, blk);
    EXPECT_NEAR(peak_at(out.l, 4096) - 4096, 1378, 4) << "blocks of " << blk;
  }
}

}  // namespace
