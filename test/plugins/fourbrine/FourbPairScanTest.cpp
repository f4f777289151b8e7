// The look for non-finite samples around the distortions of bands side by side, in the host's
// short blocks (4 to 8 frames), where it runs inline: a NaN or an infinity reaching the bands is
// cleared as in the long blocks, with the four bands side by side or one pair alone.

#include <gtest/gtest.h>

#include "FourbrineRig.h"
#include "support/NonFiniteState.h"

namespace {

using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;

TEST(FourbPairScan, ANonFiniteSampleInShortBlocksIsClearedBesideTheOtherBands) {
  const struct {
    const char* name;
    bool pair_alone;  // bands 3 and 4 off
    long blk;
  } cases[] = {{"four bands, blocks of 8", false, 8},
               {"four bands, blocks of 5", false, 5},
               {"bands 1 and 2, blocks of 8", true, 8},
               {"bands 1 and 2, blocks of 6", true, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto render = [&c](const std::vector<float>& in, std::vector<float>& l, std::vector<float>& r) {
      FourbRig rig;
      if (c.pair_alone) {
        rig.param(6 + 31 * 2).set_val(1.0);
        rig.param(6 + 31 * 3).set_val(1.0);
      }
      Stereo x(0);
      x.l = in;
      x.r = in;
      const Stereo out = rig.render(x, c.blk);
      l = out.l;
      r = out.r;
    };
    zolt::test::expect_non_finite_state_cleared(render, dsptest::noise(88200, 5), c.blk);
  }
}

}  // namespace
