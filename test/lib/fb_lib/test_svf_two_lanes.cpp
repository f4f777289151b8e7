// Two "SVF" lanes that go stage by stage (one stage each, or one shape at two counts) in a
// host's short blocks: their gains held at 1 beside one held away from it, and gliding away
// from 1 and back, each lane against its breed rendered alone.

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterType.h"
#include "lib/dsp/SignalMeasure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using fb_lib::FilterModule;

struct LaneStep {
  float reso[2];
  float fat[2];
};

// Renders the two lanes through FilterBreedSvf::process_block_lanes and each one alone on a
// copy, nbr_blocks blocks of len frames per step; expects the same bits and both lanes audible.
void expect_two_lanes_match_alone(const int (&type)[2], const std::vector<LaneStep>& steps, long len,
                                  int nbr_blocks) {
  std::mt19937 rng(19);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  const size_t total = steps.size() * size_t(nbr_blocks) * size_t(len);
  std::vector<float> lane_out[2];
  std::vector<float> alone_out[2];
  FilterModule lane[2];
  FilterModule alone[2];
  for (int k = 0; k < 2; ++k) {
    lane_out[k].resize(total);
    for (float& x : lane_out[k]) x = u(rng);
    alone_out[k] = lane_out[k];
    for (FilterModule* m : {&lane[k], &alone[k]}) {
      m->set_sample_freq(44100.0f);
      m->set_type(type[k]);
      m->set_freq(700.0f * float(k + 1));
    }
  }
  long pos = 0;
  for (const LaneStep& st : steps) {
    for (int i = 0; i < nbr_blocks; ++i) {
      fb_lib::FilterBreedSvf* b[2];
      float* buf[2];
      for (int k = 0; k < 2; ++k) {
        for (FilterModule* m : {&lane[k], &alone[k]}) {
          m->set_reso(st.reso[k]);
          m->set_fatness(st.fat[k]);
          m->update_filter();
        }
        alone[k].process_block(alone_out[k].data() + pos, alone_out[k].data() + pos, len);
        b[k] = lane[k].prepare_svf_breed();
        ASSERT_NE(nullptr, b[k]);
        buf[k] = lane_out[k].data() + pos;
      }
      const fb_lib::FilterBreedSvf* cb[2] = {b[0], b[1]};
      ASSERT_TRUE(fb_lib::FilterBreedSvf::can_process_lanes(cb, 2));
      fb_lib::FilterBreedSvf::process_block_lanes(b, 2, buf, len);
      pos += len;
    }
  }
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(0, std::memcmp(lane_out[k].data(), alone_out[k].data(), total * sizeof(float)))
        << FilterModule::_type_name_arr[type[k]] << ", lane " << k << ", blocks of " << len;
    EXPECT_GT(dsptest::rms(lane_out[k].data(), long(total)), 1e-3);
  }
}

TEST(FilterBreedSvf, TwoStageByStageLanesWithGainsAtOneAndAwayMatchEachBreedAlone) {
  FilterModule::init_tables();
  // A resonance of 0 (or a fatness of 1) holds a gain at 1 exactly; the steps hold each lane at 1
  // beside the other away from it, then glide one away from 1 and back (about 28 blocks of 8
  // each way).
  const std::vector<LaneStep> steps = {
      {{0.0f, 0.7f}, {0.3f, 0.3f}}, {{0.7f, 0.0f}, {0.3f, 0.3f}}, {{0.0f, 0.0f}, {0.3f, 0.3f}},
      {{0.0f, 0.8f}, {0.3f, 0.2f}}, {{0.0f, 0.0f}, {0.3f, 0.2f}}, {{0.6f, 0.6f}, {1.0f, 0.2f}},
      {{0.6f, 0.6f}, {0.2f, 0.2f}},
  };
  const int pairs[][2] = {{fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_LP_SVF_12},
                          {fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_LP_SVF_24},
                          {fb_lib::FilterType_HP_SVF_36, fb_lib::FilterType_HP_SVF_12}};
  for (const auto& types : pairs) {
    for (long len : {8L, 4L, 16L, 7L}) expect_two_lanes_match_alone(types, steps, len, 40);
  }
}

}  // namespace
