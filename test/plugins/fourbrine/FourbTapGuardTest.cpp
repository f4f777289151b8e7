// The tap delay's steady blocks at a level where its denormal offsets show: band by band and the
// four bands in one call, stereo and mono, in blocks of 8 (a host's usual short block) and of
// other lengths, each band's output is its input delayed by its tap with the offsets of its own
// block (-1e-10 at an eighth of the block, +3e-10 at five eighths), bit for bit, in every block
// inside one of the taps' chunks.

#include "fourbrine/TapDelayStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fourbrine/BufMgr.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::TapDelayStage;

struct GuardRig {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  rezi::TimeUnit tu;
  TapDelayStage stage;

  explicit GuardRig(bool stereo) {
    for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    tu.set_tempo(120);
    mgr.update_if_needed();
    if (!stereo) {
      mgr.notify_process_mode(BufMgr::MODE_MONO);
      mgr.update_if_needed();
    }
    EXPECT_EQ(stage.init(mgr, ptrs, tu), 0);
    stage.update_input_buffers();
    EXPECT_EQ(stage.set_sample_freq(11025), 0);
  }
};

// A tiny input, so that an offset of 1e-10 moves its bits.
float in_l(long i) { return 1e-8f * float(std::sin(0.013 * double(i))); }
float in_r(long i) { return -2e-8f * float(std::sin(0.0071 * double(i) + 1)); }

TEST(FourbTapGuard, SteadyBlocksDelayWithTheirOwnOffsetsBitForBit) {
  const long tap[4] = {0, 3, 260, 1000};
  const long lens[] = {8, 7, 1, 13, 16};
  for (bool stereo : {true, false}) {
    for (bool all_bands : {false, true}) {
      for (long n : lens) {
        GuardRig rig(stereo);
        // A beat is half a second at 120 BPM: 5512.5 frames at the rig's 11025 Hz.
        for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, float(double(tap[b]) / 5512.5));
        rig.stage.update_params(false);
        rig.stage.clear_buffers();
        std::array<std::vector<float>, 4> out_l;
        std::array<std::vector<float>, 4> out_r;
        const long len = 3000;
        for (long pos = 0; pos + n <= len; pos += n) {
          for (long i = 0; i < n; ++i) {
            rig.bufs[0][i] = in_l(pos + i);
            rig.bufs[1][i] = in_r(pos + i);
          }
          rig.stage.tick(n);
          rig.stage.process_pre(n);
          if (all_bands) {
            rig.stage.process_blocks(n, stereo);
          } else {
            for (int b = 0; b < 4; ++b) rig.stage.process_block(n, b, stereo);
          }
          rig.stage.process_post(n);
          for (int b = 0; b < 4; ++b) {
            const float* l = rig.bufs[2 + 2 * b];
            const float* r = rig.bufs[3 + 2 * b];
            out_l[size_t(b)].insert(out_l[size_t(b)].end(), l, l + n);
            out_r[size_t(b)].insert(out_r[size_t(b)].end(), r, r + n);
          }
        }
        const long done = long(out_l[0].size());
        for (int b = 0; b < 4; ++b) {
          // Past the delay's reach back to the clear (the part read as silence).
          for (long i = tap[b]; i < done; ++i) {
            // A block across a boundary of the taps' 256-frame chunks goes in pieces, each
            // with the offsets of its own length.
            const long start = i - i % n;
            if (start % TapDelayStage::CHUNK_LEN + n > TapDelayStage::CHUNK_LEN) continue;
            float want_l = in_l(i - tap[b]);
            float want_r = in_r(i - tap[b]);
            const long k = i % n;
            const auto u = static_cast<unsigned long>(n);
            if (k == long(u / 8)) {
              want_l -= 1e-10f;
              want_r -= 1e-10f;
            }
            if (k == long(u * 5 / 8)) {
              want_l += 3e-10f;
              want_r += 3e-10f;
            }
            const std::string at = "band " + std::to_string(b) + ", frame " + std::to_string(i) + ", blocks of " +
                                   std::to_string(n) + (stereo ? ", stereo" : ", mono") +
                                   (all_bands ? ", in one call" : ", band by band");
            ASSERT_EQ(out_l[size_t(b)][size_t(i)], want_l) << at;
            if (stereo) {
              ASSERT_EQ(out_r[size_t(b)][size_t(i)], want_r) << at;
            }
          }
        }
      }
    }
  }
}

}  // namespace
