// Two "SVF" lanes that go stage by stage (one stage each, or one shape at two counts) in a
// host's short blocks: their gains held at 1 beside one held away from it, and gliding away
// from 1 and back, each lane against its breed rendered alone.

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterType.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "SvfLanesRig.h"

namespace {

using fb_lib::FilterModule;

struct LaneStep {
  float reso[2];
  float fat[2];
};

// Renders the two lanes through FilterBreedSvf::process_block_lanes and each one alone,
// nbr_blocks blocks of len frames per step; expects the same bits and both lanes audible.
void expect_two_lanes_match_alone(const int (&type)[2], const std::vector<LaneStep>& steps, long len,
                                  int nbr_blocks) {
  fbtest::expect_lanes_match_alone(
      type, steps.size(), len, nbr_blocks, 19, 2.0f, [](int k, FilterModule& m) { m.set_freq(700.0f * float(k + 1)); },
      [&](int k, std::size_t s, FilterModule& m) {
        m.set_reso(steps[s].reso[k]);
        m.set_fatness(steps[s].fat[k]);
      },
      [](fb_lib::FilterBreedSvf* const b[], float* const buf[], long n) {
        const fb_lib::FilterBreedSvf* cb[2] = {b[0], b[1]};
        ASSERT_TRUE(fb_lib::FilterBreedSvf::can_process_lanes(cb, 2));
        fb_lib::FilterBreedSvf::process_block_lanes(b, 2, buf, n);
      });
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
