// "SVF" breeds run side by side in a host's short blocks (the bands of a routing pair at block
// 8): the input's clip and the gains after the stages, which the lanes take together while the
// gains stand still, against each breed rendered alone on its own road.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterModule.h"
#include "fb_lib/FilterType.h"

namespace {

using fb_lib::FilterModule;

constexpr double FS = 44100;

// The blocks: runs of 8, the other short spans of whole vectors (4, 12, 16), spans that are not
// (7, 1, 3, 20), long ones; the gain of lane 2 steps at block GLIDE_ROUND and glides over about
// 28 blocks of 8 while the others stand still.
constexpr int GLIDE_ROUND = 45;
std::vector<long> block_lens() {
  std::vector<long> lens;
  for (int i = 0; i < 40; ++i) lens.push_back(8);
  for (long len : {4L, 12L, 16L, 7L, 1L}) lens.push_back(len);
  for (int i = 0; i < 40; ++i) lens.push_back(8);
  for (long len : {3L, 20L, 64L, 16L, 4L}) lens.push_back(len);
  return lens;
}

// Lanes of types type[0..nbr_lanes) through process_block_lanes (buffers in place), each also
// alone through its module's process_block on a copy of the same input (noise past the clip):
// expects the same bits in every lane, and every lane audible.
void expect_lanes_match_alone(const int type[], int nbr_lanes, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-3.0f, 3.0f);
  const std::vector<long> lens = block_lens();
  long total = 0;
  for (long len : lens) total += len;
  FilterModule lane[4];
  FilterModule alone[4];
  std::vector<float> lane_out[4];
  std::vector<float> alone_out[4];
  for (int k = 0; k < nbr_lanes; ++k) {
    for (FilterModule* m : {&lane[k], &alone[k]}) {
      m->set_sample_freq(float(FS));
      m->set_type(type[k]);
    }
    lane_out[k].resize(size_t(total));
    for (float& x : lane_out[k]) x = u(rng);
    alone_out[k] = lane_out[k];
  }
  long pos = 0;
  int round = 0;
  for (long len : lens) {
    fb_lib::FilterBreedSvf* b[4];
    float* buf[4];
    for (int k = 0; k < nbr_lanes; ++k) {
      for (FilterModule* m : {&lane[k], &alone[k]}) {
        m->set_freq(250.0f * float(k + 1));
        m->set_reso(0.2f + 0.15f * float(k));
        m->set_fatness((k == 2 && round >= GLIDE_ROUND) ? 0.9f : 0.2f);
        m->update_filter();
      }
      alone[k].process_block(alone_out[k].data() + pos, alone_out[k].data() + pos, len);
      b[k] = lane[k].prepare_svf_breed();
      ASSERT_NE(b[k], nullptr);
      buf[k] = lane_out[k].data() + pos;
    }
    fb_lib::FilterBreedSvf::process_block_lanes(b, nbr_lanes, buf, len);
    pos += len;
    ++round;
  }
  for (int k = 0; k < nbr_lanes; ++k) {
    ASSERT_EQ(0, std::memcmp(lane_out[k].data(), alone_out[k].data(), lane_out[k].size() * sizeof(float)))
        << FilterModule::_type_name_arr[type[k]] << " lane " << k << " of " << nbr_lanes << ", types "
        << type[0] << " " << type[nbr_lanes - 1];
    double sum = 0;
    for (float x : lane_out[k]) sum += double(x) * double(x);
    EXPECT_GT(std::sqrt(sum / double(total)), 1e-3);
  }
}

// Every pair of "SVF" types (lo, hi) that goes side by side as four lanes (lo, lo, hi, hi), a
// band of each of a routing pair: gains away from 1 in all four lanes, a notch's gain of 1 in
// two, one gain gliding; and two and three lanes of one type.
TEST(FourbSvfLaneGain, ShortBlocksOfLanesMatchEachBreedAloneBitForBit) {
  FilterModule::init_tables();
  std::vector<int> svf_types;
  for (int type = 0; type < fb_lib::FilterType_NBR_ELT; ++type) {
    if (FilterModule::_filter_type_to_breed[type] == FilterModule::FilterBreed_SVF) svf_types.push_back(type);
  }
  int nbr_quads = 0;
  int nbr_notch_quads = 0;
  unsigned seed = 1;
  for (int lo : svf_types) {
    for (int hi : svf_types) {
      const int type[4] = {lo, lo, hi, hi};
      FilterModule probe[4];
      const fb_lib::FilterBreedSvf* pb[4];
      for (int k = 0; k < 4; ++k) {
        probe[k].set_type(type[k]);
        pb[k] = probe[k].prepare_svf_breed();
      }
      if (!fb_lib::FilterBreedSvf::can_process_lanes(pb, 4)) continue;
      ++nbr_quads;
      if (lo == fb_lib::FilterType_NOTCH_SVF || hi == fb_lib::FilterType_NOTCH_SVF) ++nbr_notch_quads;
      expect_lanes_match_alone(type, 4, ++seed);
    }
    for (int nbr_lanes : {2, 3}) {
      const int type[4] = {lo, lo, lo, lo};
      expect_lanes_match_alone(type, nbr_lanes, ++seed);
    }
  }
  EXPECT_GE(nbr_quads, 20);
  EXPECT_GE(nbr_notch_quads, 1);
}

}  // namespace
