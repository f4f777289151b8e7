// The tap delay's steady blocks over samples whose bits a careless read would change: signed
// zeros, denormals, infinities and NaNs with payloads. In blocks of 8 (where the read adds the
// denormal offsets on the way) and of other lengths, band by band and the four bands in one call,
// stereo and mono, each band's output holds its input's bits delayed by its tap, the offsets of
// its block (-1e-10 at an eighth, +3e-10 at five eighths) taken as the sample's own subtraction
// and addition.

#include "fourbrine/TapDelayStage.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fourbrine/BufMgr.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::TapDelayStage;

struct BitsRig {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  rezi::TimeUnit tu;
  TapDelayStage stage;

  explicit BitsRig(bool stereo) {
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

const std::array<float, 11> special = {
    -0.0f,
    0.0f,
    std::numeric_limits<float>::denorm_min(),
    -3e-41f,
    -1.5e-39f,
    1e-30f,
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(),
    std::bit_cast<float>(std::uint32_t(0x7FC01234u)),
    std::bit_cast<float>(std::uint32_t(0xFFC00077u)),
    0.25f};

// Strides prime to the table's length, so that every value lands on every frame of a block.
float in_l(long i) { return special[size_t((i * 3) % long(special.size()))]; }
float in_r(long i) { return special[size_t((i * 7 + 5) % long(special.size()))]; }

std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

TEST(FourbTapSignedZero, SteadyBlocksKeepEachSamplesBits) {
  const long tap[4] = {0, 3, 260, 1000};
  for (bool stereo : {true, false}) {
    for (bool all_bands : {false, true}) {
      for (long n : {8L, 7L, 16L}) {
        BitsRig rig(stereo);
        // A beat is half a second at 120 BPM: 5512.5 frames at the rig's 11025 Hz.
        for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, float(double(tap[b]) / 5512.5));
        rig.stage.update_params(false);
        rig.stage.clear_buffers();
        std::array<std::vector<float>, 4> out_l;
        std::array<std::vector<float>, 4> out_r;
        const long len = 2400;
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
        long checked = 0;
        for (int b = 0; b < 4; ++b) {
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
            ASSERT_EQ(bits(out_l[size_t(b)][size_t(i)]), bits(want_l)) << at;
            if (stereo) {
              ASSERT_EQ(bits(out_r[size_t(b)][size_t(i)]), bits(want_r)) << at;
            }
            ++checked;
          }
        }
        EXPECT_GT(checked, done * 3);
      }
    }
  }
}

}  // namespace
