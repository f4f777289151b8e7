// An effect's bundle rendered as a host drives it at odd block lengths, with automation inside
// blocks, a tempo change and MIDI between them, and the outputs' digest held against the one a
// reference build gave: the framework's per-call path (the adapters' set-up of a call, the
// parameter polls, the tempo, the connection and MIDI queries) may be made cheaper, never
// different.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/RecordedRenders.h"
#include "support/effect/EffectWorld.h"

namespace zolt::fxh {

// A host's word at the start of the render's block number block_idx: a parameter set to a
// normalised value at a frame inside that block (param >= 0), a new tempo (bpm > 0), or a MIDI
// controller (otherwise).
struct HostWord {
  int block_idx;
  int param = -1;
  float norm = 0;
  int frame = 0;
  double bpm = 0;
};

// The digest of frames of noise through the world in blocks of 1 to 13 frames in turn, the
// words given as they come. Empty with a failure when a word or a block is refused.
inline std::uint64_t digest_odd_block_host_render(World& w, const std::vector<HostWord>& words, long frames) {
  static constexpr int blk_arr[] = {7, 1, 3, 13, 5, 2, 11, 1, 9};
  const std::vector<Param> params = w.params();
  w.use_input().set_noise(17, 0.5);
  std::uint64_t h = zolt::test::DIGEST_START;
  std::vector<float> chn;
  for (long pos = 0, k = 0; pos < frames; ++k) {
    const int n = int(std::min<long>(blk_arr[std::size_t(k) % std::size(blk_arr)], frames - pos));
    for (const HostWord& word : words) {
      if (word.block_idx != k) continue;
      if (word.param >= 0) {
        const Param& p = params.at(std::size_t(word.param));
        if (!w.set_param(p, p.min_value + word.norm * (p.max_value - p.min_value), std::min(word.frame, n - 1))) {
          ADD_FAILURE() << "parameter " << word.param << " refused at block " << k;
          return 0;
        }
      } else if (word.bpm > 0) {
        w.set_tempo(word.bpm);
      } else if (!w.midi(0xB0, 7, uint8_t(k & 127), 0)) {
        ADD_FAILURE() << "MIDI refused at block " << k;
        return 0;
      }
    }
    if (!w.block(n)) {
      ADD_FAILURE() << "the render call failed at block " << k;
      return 0;
    }
    for (int c = 0; c < w.get_nbr_out(); ++c) {
      chn.assign(w.out(c), w.out(c) + n);
      h = zolt::test::add_to_digest(h, chn);
    }
    pos += n;
  }
  return h;
}

}  // namespace zolt::fxh
