// A band's right "SVF" breed brought up to date after its left one (update_filter_like) takes the
// left one's gain where both stand on the same shape, count of stages, resonance and fatness:
// against a breed brought up to date on its own, step after step, every value apart on the right
// channel alone at some step, the gain's glide and the rendered blocks bit for bit.
#include "fb_lib/FilterBreedSvf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "fb_lib/FilterShape.h"

namespace {

using fb_lib::FilterBreedSvf;

struct Values {
  fb_lib::FilterShape shape;
  int nbr_stages;
  float freq, reso, aux;
};

// One channel's values at a step: the left one's, or apart from them where the right one
// differs.
struct Step {
  Values l;
  Values r;
  float fs;
  bool l_stale;  // the left breed's update left for later (it lends nothing)
};

void set(FilterBreedSvf& b, const Values& v, float fs) {
  if (b.get_shape() != v.shape) b.set_shape(v.shape);
  b.set_nbr_stages(v.nbr_stages);
  b.do_set_sample_freq(fs);
  b.do_set_freq_reso_aux(v.freq, v.reso, v.aux);
}

TEST(FourbSvfGainLike, RightBreedTakesTheLeftGainOnlyOnTheSameValues) {
  using fb_lib::FilterShape_BP;
  using fb_lib::FilterShape_LP;
  using fb_lib::FilterShape_NOTCH;
  using fb_lib::FilterShape_PEAK;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Step steps[] = {
      {{FilterShape_BP, 1, 800, 0.25f, 0.5f}, {FilterShape_BP, 1, 800, 0.25f, 0.5f}, 44100, false},
      // A resonance gliding on both channels (a program's first ticks).
      {{FilterShape_BP, 1, 820, 0.2f, 0.5f}, {FilterShape_BP, 1, 820, 0.2f, 0.5f}, 44100, false},
      {{FilterShape_BP, 1, 840, 0.15f, 0.5f}, {FilterShape_BP, 1, 840, 0.15f, 0.5f}, 44100, false},
      // The right channel apart: its fatness, then its resonance, then both again the same.
      {{FilterShape_BP, 1, 840, 0.15f, 0.5f}, {FilterShape_BP, 1, 840, 0.15f, 0.7f}, 44100, false},
      {{FilterShape_BP, 1, 840, 0.3f, 0.7f}, {FilterShape_BP, 1, 840, 0.35f, 0.7f}, 44100, false},
      {{FilterShape_BP, 1, 840, 0.35f, 0.8f}, {FilterShape_BP, 1, 840, 0.35f, 0.8f}, 44100, false},
      // Its count of stages, its shape.
      {{FilterShape_BP, 2, 900, 0.4f, 0.8f}, {FilterShape_BP, 3, 900, 0.4f, 0.8f}, 44100, false},
      {{FilterShape_BP, 2, 900, 0.45f, 0.6f}, {FilterShape_LP, 2, 900, 0.45f, 0.6f}, 44100, false},
      {{FilterShape_LP, 2, 900, 0.5f, 0.6f}, {FilterShape_LP, 2, 900, 0.5f, 0.6f}, 44100, false},
      // A cutoff apart alone (the stages' terms its own, the gain still the left one's).
      {{FilterShape_LP, 2, 900, 0.55f, 0.3f}, {FilterShape_LP, 2, 1200, 0.55f, 0.3f}, 44100, false},
      // A resonance of zero of either sign, on one channel and on both.
      {{FilterShape_PEAK, 2, 900, 0.0f, 0.3f}, {FilterShape_PEAK, 2, 900, -0.0f, 0.3f}, 44100, false},
      {{FilterShape_PEAK, 2, 900, -0.0f, 0.4f}, {FilterShape_PEAK, 2, 900, -0.0f, 0.4f}, 44100, false},
      // A fatness of zero of either sign.
      {{FilterShape_PEAK, 2, 900, 0.6f, -0.0f}, {FilterShape_PEAK, 2, 900, 0.6f, 0.0f}, 44100, false},
      // NaNs: a resonance, a fatness, on both channels and on one.
      {{FilterShape_LP, 1, 900, nan, 0.4f}, {FilterShape_LP, 1, 900, nan, 0.4f}, 44100, false},
      {{FilterShape_LP, 1, 900, 0.3f, nan}, {FilterShape_LP, 1, 900, 0.3f, nan}, 44100, false},
      {{FilterShape_LP, 1, 900, 0.3f, 0.4f}, {FilterShape_LP, 1, 900, 0.3f, nan}, 44100, false},
      // The left breed stale, then a new rate, a notch (its gain of 1), a count clamped.
      {{FilterShape_BP, 2, 900, 0.7f, 0.9f}, {FilterShape_BP, 2, 900, 0.7f, 0.9f}, 44100, true},
      {{FilterShape_BP, 2, 900, 0.75f, 0.9f}, {FilterShape_BP, 2, 900, 0.75f, 0.9f}, 96000, false},
      {{FilterShape_NOTCH, 3, 900, 0.75f, 0.2f}, {FilterShape_NOTCH, 3, 900, 0.75f, 0.2f}, 96000, false},
      {{FilterShape_PEAK, 3, 900, 0.8f, 0.2f}, {FilterShape_PEAK, 2, 900, 0.8f, 0.2f}, 96000, false},
      {{FilterShape_BP, 2, 900, 0.1f, 0.5f}, {FilterShape_BP, 2, 900, 0.1f, 0.5f}, 96000, false},
  };
  std::mt19937 rng(53);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  FilterBreedSvf left;
  FilterBreedSvf like;
  FilterBreedSvf own;
  std::vector<float> a(32);
  std::vector<float> b(32);
  int k = 0;
  for (const Step& st : steps) {
    // A few blocks a step: the gain glides over more than 200 frames, so that each target
    // shows in the blocks that follow.
    for (int blk = 0; blk < 3; ++blk) {
      set(left, st.l, st.fs);
      set(like, st.r, st.fs);
      set(own, st.r, st.fs);
      if (!st.l_stale) left.update_filter_like(nullptr);
      like.update_filter_like(&left);
      own.update_filter_like(nullptr);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(own.get_gain_target()), std::bit_cast<std::uint32_t>(like.get_gain_target()))
          << "step " << k << ", block " << blk;
      for (float& x : a) x = u(rng);
      b = a;
      own.do_process_block(a.data(), a.data(), long(a.size()));
      like.do_process_block(b.data(), b.data(), long(b.size()));
      ASSERT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float))) << "step " << k << ", block " << blk;
      if (st.l_stale) left.update_filter_like(nullptr);
    }
    ++k;
  }
}

}  // namespace
