// The running bands' level units, as the engine sums them on a stereo block of whole vectors,
// follow the bands' mutes from one host block to the next: a band muted mid-render leaves the
// sum, and a band unmuted mid-render joins it.

#include <gtest/gtest.h>

#include "FourbrineRig.h"
#include "fourbrine/BufMgr.h"

namespace fourbrine::test {
namespace {

// Band b's mute and gain parameters.
int mute_param(int b) { return 6 + 31 * b; }
int gain_param(int b) { return 7 + 31 * b; }

TEST(FourbLevelGather, MutesMidRenderChangeWhichBandsAreSummed) {
  // Band 1 heard alone (the others at a gain of 0 but running), muted then unmuted in turn
  // while the host runs blocks of 8; each window long after its change.
  const long seg = 8192;
  for (const bool muted_first : {false, true}) {
    FourbRig rig;
    for (int b = 0; b < 4; ++b) rig.param(gain_param(b)).set_val(b == 0 ? 1.0 : 0.0);
    const Stereo in = noise(3 * seg, 11);
    const Stereo out = rig.render_changing(in, 8, [&](long pos) {
      if (pos % seg == 0) {
        const bool mute = ((pos / seg) % 2 == 0) == muted_first;
        rig.param(mute_param(0)).set_val(mute ? 1.0 : 0.0);
      }
    });
    const double in_rms = rms(in.l, 0, in.size());
    for (long k = 0; k < 3; ++k) {
      const bool muted = (k % 2 == 0) == muted_first;
      for (const auto* ch : {&out.l, &out.r}) {
        const double r = rms(*ch, k * seg + seg / 2, (k + 1) * seg);
        const auto msg = ::testing::Message() << "window " << k << (muted ? " muted" : " heard") << ", rms " << r;
        if (muted) {
          EXPECT_LT(r, 1e-3 * in_rms) << msg;
        } else {
          EXPECT_GT(r, 0.3 * in_rms) << msg;
        }
      }
    }
  }
}

// The run mask the engine gathers by names the bands whose state is STATE_RUN, under every
// mute and serial switch, each combination reached from the one before.
TEST(FourbLevelGather, TheRunMaskFollowsTheBandStates) {
  BufMgr mgr;
  mgr.update_if_needed();
  for (int serial = 0; serial < 8; ++serial) {
    for (int mutes = 0; mutes < 16; ++mutes) {
      for (int i = 0; i < 3; ++i) mgr.notify_cnx_flag(i, (serial & (1 << i)) != 0);
      for (int b = 0; b < 4; ++b) mgr.notify_mute(b, (mutes & (1 << b)) != 0);
      mgr.update_if_needed();
      unsigned run = 0;
      for (int b = 0; b < 4; ++b) {
        if (mgr.use_band_connection(b)._state == BufMgr::STATE_RUN) run |= 1u << b;
      }
      EXPECT_EQ(mgr.get_run_mask(), run) << "serial " << serial << ", mutes " << mutes;
    }
  }
}

}  // namespace
}  // namespace fourbrine::test
