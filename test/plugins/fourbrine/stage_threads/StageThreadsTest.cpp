// The editor's reads of the band input codes and the band meters, and its switching of the
// meters, while the audio thread routes and distorts.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/DistortionStage.h"

namespace {

using fourbrine::BufMgr;

TEST(FourbStageThreads, EditorReadsCodesAndMetersWhileTheAudioThreadRuns) {
  fourbrine::CpuOpt::setup();
  alignas(64) static float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
  BufMgr mgr;
  fourbrine::DistortionStage stage;
  stage.init(mgr, ptrs);
  stage.set_sample_freq(44100);
  stage.set_default_state();
  stage.clear_buffers();
  for (int b = 0; b < 4; ++b) stage.use_unit(b).set_values(0, 0.5f, 0.5f);
  // The audio thread starts once the editor reads, and goes on past its 2,000 blocks until the
  // editor has seen a meter move (or a bound far beyond): however the two threads are scheduled,
  // the reads overlap the blocks.
  std::atomic<bool> done{false};
  std::atomic<bool> reading{false};
  std::atomic<bool> seen{false};
  std::thread audio([&] {
    while (!reading.load()) std::this_thread::yield();
    for (int blk = 0; blk < 2000 || (!seen.load() && blk < 100000); ++blk) {
      mgr.notify_cnx_flag(BufMgr::CNX_1_2, (blk / 50) % 2 == 1);
      mgr.notify_process_mode((blk / 70) % 3);
      mgr.update_if_needed();
      for (int c = 2; c < 10; ++c) {
        for (int i = 0; i < 64; ++i) bufs[c][i] = 0.3f * float((i + blk) % 17) / 17.0f;
      }
      stage.tick(64);
      for (int b = 0; b < 4; ++b) stage.process_block(64, b, mgr.is_process_stereo());
    }
    done = true;
  });
  int bad_codes = 0;
  float max_lvl = 0;
  for (int n = 0; !done; ++n) {
    stage.activate_rms_detection(n % 100 < 90);
    for (int b = 0; b < 4; ++b) {
      const int code = mgr.get_band_input_code(b);
      bad_codes += (code < 0 || code >= BufMgr::NBR_LABELS) ? 1 : 0;
    }
    for (int b = 0; b < 4; ++b) max_lvl = std::max(max_lvl, stage.get_meter_level(b, 0));
    reading.store(true);
    if (max_lvl > 0) seen.store(true);
  }
  audio.join();
  EXPECT_GT(max_lvl, 0.0f);
  EXPECT_EQ(bad_codes, 0);
}

}  // namespace
