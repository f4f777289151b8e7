// A band powered off beside a running one in a parallel pair goes silent: its buffers, and the
// pair's sum when it is the first to write it, are cleared at every sub-block. A short host block
// clears them inline; every frame of the block must be cleared, or the sum the bands after the
// pair hear keeps the frames of the sub-blocks before (the running band's signal, added again
// and again). Rendered at every short length around the inline clears' steps, against the
// same routing in blocks of 512.

#include <gtest/gtest.h>

#include <cmath>

#include "FourbrineRig.h"

namespace {

using fourbrine::FourbrineDsp;
using fourbrine::test::FourbRig;
using fourbrine::test::Stereo;
using fourbrine::test::rms;

// Noise in the first 1,024 frames only (a tone would let frames kept from sub-block to
// sub-block cancel at some lengths).
Stereo burst(long n) {
  Stereo s = fourbrine::test::noise(n, 7, 0.8f);
  for (long i = 1024; i < n; ++i) s.l[std::size_t(i)] = s.r[std::size_t(i)] = 0;
  return s;
}

struct Windows {
  double early_l, late_l, late_r;
};

// The pairs in series, bands 1 and 2 parallel, band 3 alone heard: band 1 (no delay) is off
// from the first frame or goes off after 4,096 frames of a first burst; band 2 passes the burst
// some 2,205 frames late, through the pair's sum into band 3.
Windows render(long blk, bool goes_off) {
  FourbRig rig;
  rig.param(FourbrineDsp::Param_SERIAL_12_34).set_val(1.0);
  const double gain[4] = {0, 0, 1, 0};
  for (int b = 0; b < 4; ++b) rig.param(7 + 31 * b).set_val(gain[b]);
  rig.param(167 + 15).set_val(0.1);  // band 2's delay, 0.1 beat at 120 BPM
  if (goes_off) rig.render(burst(4096), blk);
  rig.param(6).set_val(1.0);
  // The routing change fades out and in again before the burst.
  rig.render(Stereo(4096), blk);
  const Stereo out = rig.render(burst(8192), blk);
  return {rms(out.l, 512, 1024), rms(out.l, 2205 + 512, 2205 + 1024), rms(out.r, 2205 + 512, 2205 + 1024)};
}

TEST(FourbSilentClear, ABandOffClearsItsSumAtEveryShortBlockLength) {
  const double noise_rms = 0.5 / std::sqrt(3.0);
  for (const bool goes_off : {false, true}) {
    const Windows ref = render(512, goes_off);
    ASSERT_GT(ref.late_l, 0.2 * noise_rms) << goes_off;
    ASSERT_LT(ref.early_l, 1e-2 * ref.late_l) << goes_off;
    for (const long blk : {1L, 2L, 3L, 4L, 5L, 7L, 8L, 9L, 11L, 12L, 13L, 15L, 16L, 17L, 24L}) {
      const Windows w = render(blk, goes_off);
      const auto msg = ::testing::Message() << "block " << blk << " goes off " << goes_off;
      EXPECT_LT(w.early_l, 1e-2 * ref.late_l) << msg;
      EXPECT_NEAR(w.late_l / ref.late_l, 1.0, 0.02) << msg;
      EXPECT_NEAR(w.late_r / ref.late_r, 1.0, 0.02) << msg;
    }
  }
}

}  // namespace
