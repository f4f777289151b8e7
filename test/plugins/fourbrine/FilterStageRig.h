#pragma once
// A filter stage over buffers of its own, for the tests that render it sub-block by sub-block:
// a fixed broadband signal into its eight channels, their outputs gathered.

#include <array>
#include <cstdint>
#include <vector>

#include "fb_lib/FilterBreedSvf.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/FilterStage.h"

namespace fourb_test {

// A fixed broadband signal, sample i.
inline float stage_noise(long i) {
  std::uint32_t x = std::uint32_t(i) * 2654435761u + 977u;
  x ^= x >> 13;
  x *= 0x5bd1e995u;
  x ^= x >> 15;
  return float(x & 0xffff) / 32768.0f - 1.0f;
}

// A band's two "SVF" breeds brought up to date at cutoff f, resonance q and aux a on the general
// road: the left alone, the right like it.
inline void update_svf_pair(fb_lib::FilterBreedSvf& l, fb_lib::FilterBreedSvf& r, float f, float q, float a) {
  l.do_set_freq_reso_aux(f, q, a);
  l.update_filter_like(nullptr);
  r.do_set_freq_reso_aux(f, q, a);
  r.update_filter_like(&l);
}

struct StageRig {
  alignas(64) float bufs[fourbrine::BufMgr::NBR_BUFS][fourbrine::BufMgr::BUF_LEN] = {};
  float* ptrs[fourbrine::BufMgr::NBR_BUFS];
  fourbrine::BufMgr mgr;
  fourbrine::FilterStage stage;

  explicit StageRig(bool mono = false) {
    for (int i = 0; i < fourbrine::BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    mgr.notify_process_mode(mono ? fourbrine::BufMgr::MODE_MONO : fourbrine::BufMgr::MODE_STEREO);
    mgr.update_if_needed();
    stage.init(mgr, ptrs);
    stage.set_sample_freq(44100);
    stage.set_default_state();
  }
  // Channel k of the eight given the signal from pos + offset[k] on, for a sub-block of n frames.
  void fill(long pos, long n, const long offset[8]) {
    mgr.update_if_needed();
    for (int k = 0; k < 8; ++k) {
      for (long i = 0; i < n; ++i) bufs[2 + k][i] = stage_noise(pos + i + offset[k]);
    }
  }
  // The eight channels' n frames appended to out.
  void gather(long n, std::array<std::vector<float>, 8>& out) const {
    for (int k = 0; k < 8; ++k) out[std::size_t(k)].insert(out[std::size_t(k)].end(), bufs[2 + k], bufs[2 + k] + n);
  }
};

}  // namespace fourb_test
