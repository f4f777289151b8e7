// The routing plan's plain bands (running, with no sum to feed), which the engine's band-by-band
// road takes at one look, against the bands' states and sums themselves after every change:
// each serial switch and each band's power in turn (a Gray code walk), for each process mode and
// channel setting, so that an answer left from the setting before shows.

#include <gtest/gtest.h>

#include <string>

#include "fourbrine/BufMgr.h"

namespace {

using fourbrine::BufMgr;

unsigned plain_of(const BufMgr& mgr) {
  unsigned plain = 0;
  for (int b = 0; b < BufMgr::NBR_BANDS; ++b) {
    const BufMgr::BandConnection& cnx = mgr.use_band_connection(b);
    if (cnx._state == BufMgr::STATE_RUN && cnx._sum_buf < 0) plain |= 1u << b;
  }
  return plain;
}

TEST(FourbPlainMask, FollowsTheStatesAndSumsAfterEveryChange) {
  BufMgr mgr;
  EXPECT_EQ(mgr.get_plain_mask(), plain_of(mgr)) << "before the first update";
  mgr.update_if_needed();
  EXPECT_EQ(mgr.get_plain_mask(), plain_of(mgr)) << "first update";
  int seen_sum = 0;
  int seen_off = 0;
  for (int chn = 0; chn < 3; ++chn) {
    mgr.notify_stereo_in(chn != 1);
    mgr.notify_stereo_out(chn != 2);
    for (int mode : {BufMgr::MODE_STEREO, BufMgr::MODE_DUAL_MONO, BufMgr::MODE_MONO}) {
      mgr.notify_process_mode(mode);
      for (int step = 0; step < 128; ++step) {
        const int g = step ^ (step >> 1);
        mgr.notify_cnx_flag(BufMgr::CNX_12_34, (g & 1) != 0);
        mgr.notify_cnx_flag(BufMgr::CNX_1_2, (g & 2) != 0);
        mgr.notify_cnx_flag(BufMgr::CNX_3_4, (g & 4) != 0);
        for (int b = 0; b < BufMgr::NBR_BANDS; ++b) mgr.notify_mute(b, ((g >> (3 + b)) & 1) != 0);
        mgr.update_if_needed();
        const std::string at = "channels " + std::to_string(chn) + ", mode " + std::to_string(mode) + ", setting " +
                               std::to_string(g);
        ASSERT_EQ(mgr.get_plain_mask(), plain_of(mgr)) << at;
        for (int b = 0; b < BufMgr::NBR_BANDS; ++b) {
          const BufMgr::BandConnection& cnx = mgr.use_band_connection(b);
          if (cnx._sum_buf >= 0) ++seen_sum;
          if (cnx._state != BufMgr::STATE_RUN) ++seen_off;
        }
      }
    }
  }
  // The walk met bands feeding the sum and bands that do not run.
  EXPECT_GT(seen_sum, 0);
  EXPECT_GT(seen_off, 0);
}

}  // namespace
