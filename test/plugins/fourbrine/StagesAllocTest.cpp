// The band stages in the DSP object's order, sub-block after sub-block with routing, delay,
// filter, distortion and level changes: nothing allocates.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/DistortionStage.h"
#include "fourbrine/FilterStage.h"
#include "fourbrine/StereoLevelUnit.h"
#include "fourbrine/TapDelayStage.h"
#include "support/AllocCounter.h"

namespace {

using fourbrine::BufMgr;

TEST(FourbStagesAlloc, RenderingWithChangesAllocatesNothing) {
  fourbrine::CpuOpt::setup();
  // Static storage keeps the buffers off the stack. In this test 0 and 1 hold the input, 2 to 9
  // the four bands' channel pairs, 12 and 13 the mix, 14 the mono input.
  alignas(64) static float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
  BufMgr mgr;
  rezi::TimeUnit tu;
  fourbrine::TapDelayStage delay;
  fourbrine::FilterStage filter;
  fourbrine::DistortionStage disto;
  std::array<fourbrine::StereoLevelUnit, 4> level;
  ASSERT_EQ(delay.init(mgr, ptrs, tu), 0);
  filter.init(mgr, ptrs);
  disto.init(mgr, ptrs);
  filter.set_sample_freq(44100);
  disto.set_sample_freq(44100);
  filter.set_default_state();
  disto.set_default_state();
  delay.set_default_state();
  disto.activate_rms_detection(true);
  for (int b = 0; b < 4; ++b) {
    level[size_t(b)].set_band(b);
    level[size_t(b)].set_values(0.5f, 0.25f * float(b) - 0.4f);
    // A level unit stays silent until it is cleared, then fades in, so without this the mix would
    // hold nothing.
    level[size_t(b)].clear_buffers();
  }
  const int types[3] = {fb_lib::FilterType_LP_STD_12, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_LP_MOOG};
  double phase = 0;
  // Built after all the set-up, so that only what the sub-blocks allocate is counted.
  const zolt::test::AllocCounter counter;
  for (int blk = 0; blk < 1500; ++blk) {
    // Each setting flips on its own period, so the run passes through many combinations of band
    // links, process mode and mute.
    mgr.notify_cnx_flag(BufMgr::CNX_12_34, (blk / 200) % 2 == 1);
    mgr.notify_cnx_flag(BufMgr::CNX_1_2, (blk / 130) % 2 == 1);
    mgr.notify_process_mode((blk / 300) % 3);
    mgr.notify_mute(2, (blk / 90) % 3 == 0);
    // True on the sub-blocks where a link or the process mode may change, such as 260 = 2 x 130.
    const bool routing = (blk % 130 == 0) || (blk % 200 == 0) || (blk % 300 == 0);
    mgr.update_if_needed();
    if (blk == 0 || routing) delay.update_input_buffers();
    if (blk % 40 == 0) {
      for (int b = 0; b < 4; ++b) {
        delay.set_time_val(b, 0.01f * float((blk / 40 + b) % 7));
        // The types rotate over bands and time: at sub-block 80, band index 3 takes entry (2 + 3)
        // % 3 = 2.
        filter.set_band_values(b, types[(blk / 40 + b) % 3], 300.0f * float(b + 1 + blk % 5), 0.3f, 0.6f);
        disto.use_unit(b).set_values(0.3f * float(b % 3), 0.1f * float((blk / 40) % 10), 0.5f);
        level[size_t(b)].set_values(0.2f * float((blk / 40 + b) % 5), 0.5f - 0.25f * float(b));
      }
      // The two links have periods of 4 and 5 steps, so they are on separately and, at sub-blocks
      // 680 and 1480, together.
      delay.set_link((blk / 40) % 4 == 1);
      filter.set_link((blk / 40) % 5 == 2 ? 1 : 0, (blk / 40) % 2, 0.3f);
    }
    // The phase carries on from one sub-block to the next, so the input has no jump at the seams.
    for (int i = 0; i < 64; ++i) {
      bufs[0][i] = float(std::sin(phase));
      bufs[1][i] = float(std::cos(1.3 * phase));
      bufs[14][i] = 0.5f * (bufs[0][i] + bufs[1][i]);
      phase += 0.05;
    }
    // The ticks come before any processing; a level unit, for one, starts the ramp to its new
    // values in its tick.
    delay.tick(64);
    filter.tick(64);
    disto.tick(64);
    for (auto& l : level) l.tick(64);
    delay.process_pre(64);
    const bool stereo = mgr.is_process_stereo();
    for (int b = 0; b < 4; ++b) {
      delay.process_block(64, b, stereo);
      filter.process_block(64, b, stereo);
      disto.process_block(64, b, stereo);
      // A band that is not running adds nothing to the mix, and its level ramp stands still until
      // it is processed again.
      if (mgr.use_band_connection(b)._state != BufMgr::STATE_RUN) continue;
      float* out_arr[2] = {bufs[12], bufs[13]};
      const float* in_arr[2] = {bufs[2 + 2 * b], bufs[3 + 2 * b]};
      if (stereo) {
        // The last argument selects mixing: band 0 copies over what the previous sub-block left in
        // the output, the others add to it.
        level[size_t(b)].process_block_stereo_stereo(out_arr, in_arr, 64, b > 0);
      } else {
        level[size_t(b)].process_block_mono_stereo(out_arr, in_arr[0], 64, b > 0);
      }
    }
    // The post steps run once per sub-block, after the last band, as the counterpart of
    // process_pre ahead of the first.
    delay.process_post(64);
    filter.process_post(64);
  }
  EXPECT_EQ(counter.count(), 0);
  float peak = 0;
  for (float x : bufs[12]) peak = std::max(peak, std::fabs(x));
  EXPECT_TRUE(std::isfinite(peak));
}

}  // namespace
