#pragma once
// The tap delay's steady blocks over buffers of its own: the four bands' taps set, an input
// rendered in blocks of one length (band by band or the four bands in one call, stereo or mono),
// and each band's output checked against its input delayed by its tap, with the denormal offsets
// of its own block (-1e-10 at an eighth, +3e-10 at five eighths), in every block inside one of
// the taps' chunks.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fourbrine/BufMgr.h"
#include "fourbrine/TapDelayStage.h"

namespace fourb_test {

struct TapStageRig {
  alignas(64) float bufs[fourbrine::BufMgr::NBR_BUFS][fourbrine::BufMgr::BUF_LEN] = {};
  float* ptrs[fourbrine::BufMgr::NBR_BUFS];
  fourbrine::BufMgr mgr;
  rezi::TimeUnit tu;
  fourbrine::TapDelayStage stage;

  explicit TapStageRig(bool stereo) {
    for (int i = 0; i < fourbrine::BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    tu.set_tempo(120);
    mgr.update_if_needed();
    if (!stereo) {
      mgr.notify_process_mode(fourbrine::BufMgr::MODE_MONO);
      mgr.update_if_needed();
    }
    EXPECT_EQ(stage.init(mgr, ptrs, tu), 0);
    stage.update_input_buffers();
    EXPECT_EQ(stage.set_sample_freq(11025), 0);
  }
};

// Renders len frames of in_l and in_r in blocks of n through taps of 0, 3, 260 and 1000 frames
// and checks each output sample with same(got, want) (ASSERT inside: the test stops at the first
// fault). Returns the number of samples checked on the left.
template <class In, class Same>
long check_steady_taps(bool stereo, bool all_bands, long n, long len, In in_l, In in_r, Same same) {
  const long tap[4] = {0, 3, 260, 1000};
  TapStageRig rig(stereo);
  // A beat is half a second at 120 BPM: 5512.5 frames at the rig's 11025 Hz.
  for (int b = 0; b < 4; ++b) rig.stage.set_time_val(b, float(double(tap[b]) / 5512.5));
  rig.stage.update_params(false);
  rig.stage.clear_buffers();
  std::array<std::vector<float>, 4> out_l;
  std::array<std::vector<float>, 4> out_r;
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
    // Past the delay's reach back to the clear (the part read as silence).
    for (long i = tap[b]; i < done; ++i) {
      // A block across a boundary of the taps' 256-frame chunks goes in pieces, each with the
      // offsets of its own length.
      const long start = i - i % n;
      if (start % fourbrine::TapDelayStage::CHUNK_LEN + n > fourbrine::TapDelayStage::CHUNK_LEN) continue;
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
      same(out_l[size_t(b)][size_t(i)], want_l, at);
      if (::testing::Test::HasFatalFailure()) return checked;
      if (stereo) {
        same(out_r[size_t(b)][size_t(i)], want_r, at);
        if (::testing::Test::HasFatalFailure()) return checked;
      }
      ++checked;
    }
  }
  return checked;
}

}  // namespace fourb_test
