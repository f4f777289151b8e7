#pragma once
// N "SVF" lanes against each breed rendered alone, the rig of the lane roads' tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "lib/dsp/SignalMeasure.h"

namespace fbtest {

// Noise in [-amp, amp] on each of N lanes (seeded), nbr_steps steps of nbr_blocks blocks of len
// frames. init(k, m) sets lane k's module and the one rendered alone beside it once; before each
// block set(k, s, m) gives both lane k's values for step s, the module alone renders its block
// and run(b, buf, len) runs the lanes' breeds on copies of theirs, each with a guard past its end
// (a value the clip would change, which must stay). Expects the same bits as each alone and each
// lane audible.
template <int N, class Init, class Set, class Run>
void expect_lanes_match_alone(const int (&type)[N], std::size_t nbr_steps, long len, int nbr_blocks,
                              unsigned seed, float amp, Init init, Set set, Run run) {
  using fb_lib::FilterModule;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-amp, amp);
  const std::size_t total = nbr_steps * std::size_t(nbr_blocks) * std::size_t(len);
  std::vector<float> lane_out[N];
  std::vector<float> alone_out[N];
  std::vector<float> scratch[N];
  FilterModule lane[N];
  FilterModule alone[N];
  for (int k = 0; k < N; ++k) {
    lane_out[k].resize(total);
    for (float& x : lane_out[k]) x = u(rng);
    alone_out[k] = lane_out[k];
    for (FilterModule* m : {&lane[k], &alone[k]}) {
      m->set_sample_freq(44100.0f);
      m->set_type(type[k]);
      init(k, *m);
    }
  }
  long pos = 0;
  for (std::size_t s = 0; s < nbr_steps; ++s) {
    for (int i = 0; i < nbr_blocks; ++i) {
      fb_lib::FilterBreedSvf* b[N];
      float* buf[N];
      for (int k = 0; k < N; ++k) {
        for (FilterModule* m : {&lane[k], &alone[k]}) {
          set(k, s, *m);
          m->update_filter();
        }
        alone[k].process_block(alone_out[k].data() + pos, alone_out[k].data() + pos, len);
        b[k] = lane[k].prepare_svf_breed();
        ASSERT_NE(nullptr, b[k]);
        scratch[k].assign(lane_out[k].begin() + pos, lane_out[k].begin() + pos + len);
        scratch[k].resize(std::size_t(len) + 4, 2.0f);
        buf[k] = scratch[k].data();
      }
      run(b, buf, len);
      for (int k = 0; k < N; ++k) {
        for (std::size_t j = std::size_t(len); j < scratch[k].size(); ++j) {
          ASSERT_EQ(2.0f, scratch[k][j]) << "past the block";
        }
        std::copy_n(scratch[k].begin(), len, lane_out[k].begin() + pos);
      }
      pos += len;
    }
  }
  for (int k = 0; k < N; ++k) {
    ASSERT_EQ(0, std::memcmp(lane_out[k].data(), alone_out[k].data(), total * sizeof(float)))
        << FilterModule::_type_name_arr[type[k]] << ", lane " << k << ", blocks of " << len;
    EXPECT_GT(dsptest::rms(lane_out[k].data(), long(total)), 1e-3);
  }
}

}  // namespace fbtest
