// Two "SVF" lanes run with the run they were found to take, and four run as stereo-pair cascades
// through the list of their stages, kept from block to block (the roads of a kept pair of
// bands), on input past the clip: their gains held at 1 and away from it and gliding between,
// in whole vectors and not, each lane against its breed rendered alone.

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterType.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "SvfLanesRig.h"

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
  FilterBreedSvf::LaneRun run = FilterBreedSvf::LaneRun::NONE;
  fbtest::expect_lanes_match_alone(
      c.type, reso_steps.size(), len, nbr_blocks, 23, 2.5f,
      [](int k, FilterModule& m) {
        m.set_freq(900.0f * float(k + 1));
        m.set_fatness(0.3f);
      },
      // Lane 1 a step behind lane 0: one lane's gain at 1 beside the other's away from it.
      [&](int k, std::size_t s, FilterModule& m) { m.set_reso(reso_steps[k == 0 ? s : (s == 0 ? 0 : s - 1)]); },
      [&](FilterBreedSvf* const b[], float* const buf[], long n) {
        if (run == FilterBreedSvf::LaneRun::NONE) {
          run = FilterBreedSvf::process_block_lanes_run(b, 2, buf, n, run);
          ASSERT_EQ(c.run, run);
        } else {
          FilterBreedSvf::process_kept_lanes_2(b, buf, n, run);
        }
      });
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
  FilterBreedSvf::PairList list;
  bool listed = false;
  fbtest::expect_lanes_match_alone(
      type, reso_steps.size(), len, nbr_blocks, 29, 2.5f,
      [](int k, FilterModule& m) {
        m.set_freq(500.0f * float(k + 1));
        m.set_fatness(0.4f);
      },
      // Lanes 1 and 3 a step behind: one lane gliding beside others standing still.
      [&](int k, std::size_t s, FilterModule& m) {
        m.set_reso(reso_steps[(k & 1) == 0 ? s : (s == 0 ? 0 : s - 1)]);
      },
      [&](FilterBreedSvf* const b[], float* const buf[], long n) {
        if (!listed) {
          ASSERT_EQ(FilterBreedSvf::LaneRun::CASCADE_PAIRS,
                    FilterBreedSvf::process_block_lanes_run(b, 4, buf, n, FilterBreedSvf::LaneRun::NONE));
          FilterBreedSvf::make_pair_list(b, list);
          listed = true;
        } else {
          FilterBreedSvf::process_pair_list(b, list, buf, n);
        }
      });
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
