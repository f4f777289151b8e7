// The tap delay's usual calls (the four bands in one call, and band by band, on blocks of 8 in
// stereo) against band by band with the band's plan made again before each of its blocks (the
// way a block takes after a routing change), bit for bit: three stages fed the same input in the same
// sub-blocks of 8, after a first one of 0 to 7 frames, so that in one render or another the
// blocks of 8 start at every position modulo 8 and their writes and reads cross the ring's end at
// every offset (taps of every length modulo 8); powered-off bands (their outputs kept, with the
// denormal offsets added) among them, a stretch with all of them off, new taps (glides, fades)
// and a clear.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "fourbrine/BufMgr.h"
#include "fourbrine/TapDelayStage.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::TapDelayStage;

struct Side {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  rezi::TimeUnit tu;
  TapDelayStage stage;

  Side() {
    for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    tu.set_tempo(120);
    mgr.update_if_needed();
    EXPECT_EQ(stage.init(mgr, ptrs, tu), 0);
    stage.update_input_buffers();
    EXPECT_EQ(stage.set_sample_freq(11025), 0);  // the smallest ring
  }
  void set_taps(const long (&tap)[4]) {
    // A beat is half a second at 120 BPM: 5512.5 frames at 11025 Hz.
    for (int b = 0; b < 4; ++b) stage.set_time_val(b, float(double(tap[b]) / 5512.5));
  }
  enum Way { ALL_BANDS, BAND_BY_BAND, NEW_PLANS };
  void block(long pos, long n, Way way) {
    for (long i = 0; i < n; ++i) {
      bufs[0][i] = 0.5f * float(std::sin(0.013 * double(pos + i)));
      bufs[1][i] = -0.4f * float(std::sin(0.0071 * double(pos + i) + 1));
      // What a powered-off band's outputs hold, small enough for the offsets to show.
      for (int b = 2; b < 10; ++b) bufs[b][i] = 1e-9f * float((pos + i + b) % 5);
    }
    stage.tick(n);
    stage.process_pre(n);
    if (way == ALL_BANDS) {
      stage.process_blocks(n, true);
    } else {
      for (int b = 0; b < 4; ++b) {
        // The same slots again, the plans made again at the band's block.
        if (way == NEW_PLANS) stage.update_input_buffers();
        stage.process_block(n, b, true);
      }
    }
    stage.process_post(n);
  }
};

TEST(FourbTapBlocks, UsualCallsMatchTheBlocksAfterNewPlansAtEveryOffset) {
  const long taps[][4] = {{0, 7, 1, 262}, {4093, 3, 8, 44094}, {5, 6, 4, 2}};
  long checked_8 = 0;
  for (long first = 0; first < 8; ++first) {
    auto ref = std::make_unique<Side>();
    auto one = std::make_unique<Side>();
    auto each = std::make_unique<Side>();
    Side* sides[3] = {ref.get(), one.get(), each.get()};
    const long ring = ref->stage.get_ring_size();
    for (Side* s : sides) {
      s->set_taps(taps[first % 2]);
      s->stage.update_params(false);
      s->stage.clear_buffers();
      for (int b = 0; b < 4; ++b) s->stage.mute_voice(b, ((first + b) % 3) == 0);
    }
    // The longest tap's reads across the ring's end after a whole ring written, then new taps,
    // then a clear (the taps' chunks no longer in step with the ring) and past the ring's end
    // again, the first block after it of 0 to 7 frames again.
    const long change_at = first + 2 * ring - 8 * 100;
    // A stretch with every band powered off: the ring still records, which the short taps read
    // once the bands are back.
    const long all_off_at = change_at + 8 * 200;
    const long all_on_at = all_off_at + 8 * 300;
    const long clear_at = change_at + 8 * 1000;
    const long len = clear_at + ring + 2000;
    for (long pos = 0; pos < len;) {
      const long n = ((pos == 0 || pos == clear_at) && first > 0) ? first : 8;
      if (pos == change_at) {
        for (Side* s : sides) s->set_taps(taps[2]);
      }
      if (pos == all_off_at || pos == all_on_at) {
        for (Side* s : sides) {
          for (int b = 0; b < 4; ++b) s->stage.mute_voice(b, pos == all_off_at || ((first + b) % 3) == 0);
        }
      }
      if (pos == clear_at) {
        for (Side* s : sides) s->stage.clear_buffers();
      }
      ref->block(pos, n, Side::NEW_PLANS);
      one->block(pos, n, Side::ALL_BANDS);
      each->block(pos, n, Side::BAND_BY_BAND);
      for (int buf = 2; buf < 10; ++buf) {
        const std::size_t bytes = sizeof(float) * std::size_t(n);
        ASSERT_EQ(std::memcmp(one->bufs[buf], ref->bufs[buf], bytes), 0)
            << "in one call: buffer " << buf << ", frame " << pos << ", first block of " << first;
        ASSERT_EQ(std::memcmp(each->bufs[buf], ref->bufs[buf], bytes), 0)
            << "band by band: buffer " << buf << ", frame " << pos << ", first block of " << first;
      }
      if (n == 8) ++checked_8;
      pos += n;
    }
  }
  EXPECT_GT(checked_8, 8 * 16000);
}

}  // namespace
