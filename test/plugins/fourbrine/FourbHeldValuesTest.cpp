// A band given again the values its filters already hold, bit for bit (a modulated value whose
// result stays, e.g. clamped at the end of its range), against a stage that pushes every band's
// values to its filters at each tick.
#include "fourbrine/FilterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dsp/BiquadTpt.h"
#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"

#include "FilterStageRig.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::FilterStage;

// The stage, its bands through all four at once or through the hand-over road.
struct Rig : fourb_test::StageRig {
  // Every band's values pushed to its filters before each tick.
  bool push_all = false;
  // Each band through process_block_or_hand_over, the sections handed over run as the
  // distortion's pass runs them; otherwise all four bands at once.
  bool hand_over = false;

  void run(long pos, long n, std::array<std::vector<float>, 8>& out) {
    static constexpr long offset[8] = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
    fill(pos, n, offset);
    if (push_all) stage.update_params(true);
    stage.tick(n);
    stage.process_pre(n);
    if (hand_over) {
      for (int b = 0; b < 4; ++b) {
        FilterStage::SinglePair p;
        if (!stage.process_block_or_hand_over(n, b, p)) continue;
        float* const buf[2] = {bufs[2 + 2 * b], bufs[3 + 2 * b]};
        dsp::BiquadTpt::process_block_pair(p.f, buf, n, p.gain[0], p.gain[1]);
        FilterStage::finish_hand_over(p);
      }
    } else {
      stage.process_block_pairs(n, mgr.is_process_stereo());
    }
    stage.process_post(n);
    gather(n, out);
  }
};

}  // namespace

TEST(FourbHeldValues, ABandGivenItsOwnValuesAgainRendersAsOnePushedEachTick) {
  using namespace fb_lib;
  // Each step's types (now and then others); along it every band's cutoff swings and is clamped
  // at its ends, held there for runs of ticks, and the resonance and fatness step now and then.
  const int steps[][4] = {
      {FilterType_LP_SVF_24, FilterType_HP_SVF_24, FilterType_BP_SVF_12, FilterType_LP_SVF_24},
      {FilterType_LP_SVF_12, FilterType_LP_SVF_36, FilterType_PEAK_SVF_4P, FilterType_NOTCH_SVF},
      {FilterType_LP_STD_12, FilterType_HP_STD_24, FilterType_BP_STD_12, FilterType_PEAK_STD_2P},
      {FilterType_LP_STD_12, FilterType_HP_STD_12, FilterType_LP_STD_6, FilterType_BP_STD_6},
      {FilterType_LP_SVF_24, FilterType_LP_STD_12, FilterType_LP_MOOG, FilterType_COMB_POS},
      {FilterType_COMB_NEG, FilterType_RING_MOD, FilterType_NOTCH_STD, FilterType_LP_MOOG},
      {FilterType_LP_SVF_24, FilterType_HP_SVF_24, FilterType_BP_SVF_12, FilterType_LP_SVF_24},
  };
  const int swap[4] = {FilterType_HP_SVF_24, FilterType_LP_SVF_24, FilterType_LP_SVF_12,
                       FilterType_BP_SVF_12};
  const long blocks[] = {8, 7, 1, 33, 8, 64, 8, 8, 8, 8, 16};
  for (const bool hand_over : {false, true}) {
    Rig held;
    Rig general;
    general.push_all = true;
    held.hand_over = hand_over;
    general.hand_over = hand_over;
    std::array<std::vector<float>, 8> out_h, out_g;
    long pos = 0;
    int nbr_held = 0;
    for (const auto& types : steps) {
      for (int rep = 0; rep < 12; ++rep) {
        for (long blk : blocks) {
          for (int b = 0; b < 4; ++b) {
            const float swing = std::clamp(1.6f * std::sin(float(pos) * 0.002f + float(b)), -1.0f, 1.0f);
            const float f = 300.0f * float(b + 1) * std::exp2(swing);
            const float reso = (rep % 4 == 3) ? 0.6f : 0.2f;
            const float fat = (rep % 5 == 4) ? 0.8f : 0.5f;
            if (std::fabs(swing) == 1.0f) ++nbr_held;
            // In every third run of ticks another "SVF" type while the cutoff is held.
            const int type = (rep % 3 == 2 && std::fabs(swing) == 1.0f) ? swap[b] : types[b];
            held.stage.set_band_values(b, type, f, reso, fat);
            // The general stage's band first given a NaN cutoff, so that it takes the values
            // that follow as new ones.
            general.stage.set_band_values(b, type, std::numeric_limits<float>::quiet_NaN(), reso, fat);
            general.stage.set_band_values(b, type, f, reso, fat);
          }
          held.run(pos, blk, out_h);
          general.run(pos, blk, out_g);
          pos += blk;
        }
      }
    }
    EXPECT_GT(nbr_held, 200);
    for (int k = 0; k < 8; ++k) {
      const auto& h = out_h[size_t(k)];
      const auto& g = out_g[size_t(k)];
      ASSERT_EQ(h.size(), g.size());
      double e = 0;
      for (float x : h) e += double(x) * x;
      EXPECT_GT(e, 1.0) << "channel " << k;
      long first = -1;
      for (size_t i = 0; i < h.size() && first < 0; ++i) {
        if (std::memcmp(&h[i], &g[i], sizeof(float)) != 0) first = long(i);
      }
      EXPECT_EQ(-1, first) << "channel " << k << (hand_over ? ", handed over" : "");
    }
  }
}
