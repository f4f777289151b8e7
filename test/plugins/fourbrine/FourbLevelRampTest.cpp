// A band's level ramp while the other running bands stand steady, in host blocks of 8 (where the
// engine sums steady bands in one pass): a gain raised from 0 on any one band fades in over the
// ramp, whichever band it is and however many bands run beside it, and does not jump.

#include <gtest/gtest.h>

#include "FourbrineRig.h"

namespace fourbrine::test {
namespace {

// Band b's mute and gain parameters.
int mute_param(int b) { return 6 + 31 * b; }
int gain_param(int b) { return 7 + 31 * b; }

TEST(FourbLevelRamp, AGainRaisedOnOneBandFadesInBesideSteadyBands) {
  struct Case {
    int raised;
    int muted;  // -1: none
  };
  const Case cases[] = {{1, -1}, {3, -1}, {2, 0}, {0, 3}, {3, 1}};
  const long change_at = 8192;  // long after the fade-in of the start
  const long len = change_at + 4096;
  for (const Case& c : cases) {
    FourbRig rig;
    for (int b = 0; b < 4; ++b) {
      rig.param(gain_param(b)).set_val(0.0);
      rig.param(mute_param(b)).set_val(b == c.muted ? 1.0 : 0.0);
    }
    const Stereo in = noise(len, 5);
    const Stereo out = rig.render_changing(in, 8, [&](long pos) {
      if (pos == change_at) rig.param(gain_param(c.raised)).set_val(1.0);
    });
    for (const auto* ch : {&out.l, &out.r}) {
      const double steady = rms(*ch, change_at + 2048, len);
      const double first = rms(*ch, change_at, change_at + 32);
      const double middle = rms(*ch, change_at + 96, change_at + 160);
      const auto msg = ::testing::Message()
                       << "band " << c.raised << " raised, band " << c.muted << " muted: steady " << steady
                       << ", first " << first << ", middle " << middle;
      ASSERT_GT(steady, 0.05) << msg;
      EXPECT_LT(rms(*ch, change_at - 2048, change_at), 1e-6 * steady) << msg;
      EXPECT_LT(first, 0.25 * steady) << msg;
      EXPECT_GT(middle, 0.2 * steady) << msg;
      EXPECT_LT(middle, 0.85 * steady) << msg;
    }
  }
}

}  // namespace
}  // namespace fourbrine::test
