// Two "SVF" lanes run with the run they were found to take, and four run as stereo-pair cascades
// through the list of their stages, kept from block to block (the roads of a kept pair of
// bands), on input past the clip: their gains held at 1 and away from it and gliding between,
// in whole vectors and not, each lane against its breed rendered alone.

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterType.h"
#include "lib/dsp/SignalMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using fb_lib::FilterBreedSvf;
using fb_lib::FilterModule;

struct Case {
  int type[2];
  FilterBreedSvf::LaneRun run;
};

// nbr_blocks blocks of len frames per resonance step, the first block's run (sorted out by
// process_block_lanes_run) kept for the rest through process_kept_lanes_2; expects the same bits
// as each breed alone and both lanes audible.
void expect_kept_lanes_match_alone(const Case& c, const std::vector<float>& reso_steps, long len, int nbr_blocks) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> u(-2.5f, 2.5f);
  const size_t total = reso_steps.size() * size_t(nbr_blocks) * size_t(len);
  std::vector<float> lane_out[2];
  std::vector<float> alone_out[2];
  std::vector<float> scratch[2];
  FilterModule lane[2];
  FilterModule alone[2];
  for (int k = 0; k < 2; ++k) {
    lane_out[k].resize(total);
    for (float& x : lane_out[k]) x = u(rng);
    alone_out[k] = lane_out[k];
    for (FilterModule* m : {&lane[k], &alone[k]}) {
      m->set_sample_freq(44100.0f);
      m->set_type(c.type[k]);
      m->set_freq(900.0f * float(k + 1));
      m->set_fatness(0.3f);
    }
  }
  long pos = 0;
  FilterBreedSvf::LaneRun run = FilterBreedSvf::LaneRun::NONE;
  for (size_t s = 0; s < reso_steps.size(); ++s) {
    for (int i = 0; i < nbr_blocks; ++i) {
      FilterBreedSvf* b[2];
      float* buf[2];
      for (int k = 0; k < 2; ++k) {
        // Lane 1 a step behind lane 0: one lane's gain at 1 beside the other's away from it.
        const float reso = reso_steps[k == 0 ? s : (s == 0 ? 0 : s - 1)];
        for (FilterModule* m : {&lane[k], &alone[k]}) {
          m->set_reso(reso);
          m->update_filter();
        }
        alone[k].process_block(alone_out[k].data() + pos, alone_out[k].data() + pos, len);
        b[k] = lane[k].prepare_svf_breed();
        ASSERT_NE(nullptr, b[k]);
        // The block on its own, a guard past its end (a value the clip would change).
        scratch[k].assign(lane_out[k].begin() + pos, lane_out[k].begin() + pos + len);
        scratch[k].resize(size_t(len) + 4, 2.0f);
        buf[k] = scratch[k].data();
      }
      if (run == FilterBreedSvf::LaneRun::NONE) {
        run = FilterBreedSvf::process_block_lanes_run(b, 2, buf, len, run);
        ASSERT_EQ(c.run, run);
      } else {
        FilterBreedSvf::process_kept_lanes_2(b, buf, len, run);
      }
      for (int k = 0; k < 2; ++k) {
        for (size_t j = size_t(len); j < scratch[k].size(); ++j) ASSERT_EQ(2.0f, scratch[k][j]) << "past the block";
        std::copy_n(scratch[k].begin(), len, lane_out[k].begin() + pos);
      }
      pos += len;
    }
  }
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(0, std::memcmp(lane_out[k].data(), alone_out[k].data(), total * sizeof(float)))
        << FilterModule::_type_name_arr[c.type[k]] << ", lane " << k << ", blocks of " << len;
    EXPECT_GT(dsptest::rms(lane_out[k].data(), long(total)), 1e-3);
  }
}

TEST(FilterBreedSvf, KeptTwoLaneRunsMatchEachBreedAloneOnClippedInput) {
  FilterModule::init_tables();
  using fb_lib::FilterType_LP_SVF_12, fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_NOTCH_SVF,
      fb_lib::FilterType_BP_SVF_6;
  // A resonance of 0 holds a one-stage low pass's gain at 1 exactly; the steps glide it away
  // and back (about 28 blocks of 8 each way).
  const std::vector<float> reso_steps = {0.0f, 0.7f, 0.0f, 0.0f, 0.5f, 0.9f, 0.0f};
  const Case cases[] = {
      {{FilterType_NOTCH_SVF, FilterType_NOTCH_SVF}, FilterBreedSvf::LaneRun::STAGES},
      {{FilterType_LP_SVF_12, FilterType_LP_SVF_12}, FilterBreedSvf::LaneRun::STAGES},
      {{FilterType_LP_SVF_12, FilterType_LP_SVF_24}, FilterBreedSvf::LaneRun::STAGES},
      {{FilterType_LP_SVF_24, FilterType_LP_SVF_24}, FilterBreedSvf::LaneRun::CASCADE_PAIRS},
      {{FilterType_BP_SVF_6, FilterType_BP_SVF_6}, FilterBreedSvf::LaneRun::STAGES},
  };
  for (const Case& c : cases) {
    for (long len : {8L, 4L, 16L, 64L, 7L}) expect_kept_lanes_match_alone(c, reso_steps, len, 40);
  }
}

// Four lanes, two stereo pairs of one count of stages and a shape each, through
// process_pair_list after make_pair_list (the first block on the general road), nbr_blocks
// blocks of len frames per resonance step; as above.
void expect_pair_list_matches_alone(const int (&type)[4], const std::vector<float>& reso_steps, long len,
                                    int nbr_blocks) {
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> u(-2.5f, 2.5f);
  const size_t total = reso_steps.size() * size_t(nbr_blocks) * size_t(len);
  std::vector<float> lane_out[4];
  std::vector<float> alone_out[4];
  std::vector<float> scratch[4];
  FilterModule lane[4];
  FilterModule alone[4];
  for (int k = 0; k < 4; ++k) {
    lane_out[k].resize(total);
    for (float& x : lane_out[k]) x = u(rng);
    alone_out[k] = lane_out[k];
    for (FilterModule* m : {&lane[k], &alone[k]}) {
      m->set_sample_freq(44100.0f);
      m->set_type(type[k]);
      m->set_freq(500.0f * float(k + 1));
      m->set_fatness(0.4f);
    }
  }
  long pos = 0;
  FilterBreedSvf::PairList list;
  bool listed = false;
  for (size_t s = 0; s < reso_steps.size(); ++s) {
    for (int i = 0; i < nbr_blocks; ++i) {
      FilterBreedSvf* b[4];
      float* buf[4];
      for (int k = 0; k < 4; ++k) {
        // Lanes 1 and 3 a step behind: one lane gliding beside others standing still.
        const float reso = reso_steps[(k & 1) == 0 ? s : (s == 0 ? 0 : s - 1)];
        for (FilterModule* m : {&lane[k], &alone[k]}) {
          m->set_reso(reso);
          m->update_filter();
        }
        alone[k].process_block(alone_out[k].data() + pos, alone_out[k].data() + pos, len);
        b[k] = lane[k].prepare_svf_breed();
        ASSERT_NE(nullptr, b[k]);
        scratch[k].assign(lane_out[k].begin() + pos, lane_out[k].begin() + pos + len);
        scratch[k].resize(size_t(len) + 4, 2.0f);
        buf[k] = scratch[k].data();
      }
      if (!listed) {
        ASSERT_EQ(FilterBreedSvf::LaneRun::CASCADE_PAIRS,
                  FilterBreedSvf::process_block_lanes_run(b, 4, buf, len, FilterBreedSvf::LaneRun::NONE));
        FilterBreedSvf::make_pair_list(b, list);
        listed = true;
      } else {
        FilterBreedSvf::process_pair_list(b, list, buf, len);
      }
      for (int k = 0; k < 4; ++k) {
        for (size_t j = size_t(len); j < scratch[k].size(); ++j) ASSERT_EQ(2.0f, scratch[k][j]) << "past the block";
        std::copy_n(scratch[k].begin(), len, lane_out[k].begin() + pos);
      }
      pos += len;
    }
  }
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(0, std::memcmp(lane_out[k].data(), alone_out[k].data(), total * sizeof(float)))
        << FilterModule::_type_name_arr[type[k]] << ", lane " << k << ", blocks of " << len;
    EXPECT_GT(dsptest::rms(lane_out[k].data(), long(total)), 1e-3);
  }
}

TEST(FilterBreedSvf, KeptStereoPairCascadeListMatchesEachBreedAloneOnClippedInput) {
  FilterModule::init_tables();
  using fb_lib::FilterType_LP_SVF_24, fb_lib::FilterType_HP_SVF_24, fb_lib::FilterType_LP_SVF_36,
      fb_lib::FilterType_HP_SVF_36;
  const std::vector<float> reso_steps = {0.2f, 0.7f, 0.7f, 0.0f, 0.5f, 0.9f, 0.3f};
  const int quads[][4] = {{FilterType_LP_SVF_24, FilterType_LP_SVF_24, FilterType_HP_SVF_24, FilterType_HP_SVF_24},
                          {FilterType_LP_SVF_36, FilterType_LP_SVF_36, FilterType_HP_SVF_36, FilterType_HP_SVF_36}};
  for (const auto& types : quads) {
    for (long len : {8L, 4L, 16L, 64L, 7L, 20L}) expect_pair_list_matches_alone(types, reso_steps, len, 40);
  }
}

}  // namespace
