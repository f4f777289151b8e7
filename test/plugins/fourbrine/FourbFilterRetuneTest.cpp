// A stereo band's two "SVF" channels retuned together while their cutoff alone moves, against
// each channel brought up to date on its own road: a mono stage, whose bands take the values on
// their left channel alone.
#include "fourbrine/FilterStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"

#include "FilterStageRig.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::FilterStage;

using fourb_test::stage_noise;

// A stage over its own buffers; channel c of the band reads the signal from c * 1000 on.
struct Rig : fourb_test::StageRig {
  // Before each sub-block, what the stage keeps of its lanes dropped; the bands run one by one
  // rather than all four at once.
  bool drop_lanes = false;
  bool by_band = false;

  explicit Rig(bool mono) : StageRig(mono) {}
  // One sub-block of n frames from pos on, channel k of the eight reading the signal from
  // offset[k] on; the outputs appended to out.
  void run(long pos, long n, const long offset[8], std::array<std::vector<float>, 8>& out) {
    fill(pos, n, offset);
    stage.tick(n);
    stage.process_pre(n);
    if (drop_lanes) stage.drop_kept_lanes();
    if (by_band) {
      for (int b = 0; b < 4; ++b) stage.process_block(n, b, mgr.is_process_stereo());
    } else {
      stage.process_block_pairs(n, mgr.is_process_stereo());
    }
    stage.process_post(n);
    gather(n, out);
  }
};

// Each step holds its types, resonances and fatnesses, its mono switch, rate and clear over
// several sub-blocks of odd lengths, along which every band's cutoff swings (or holds).
struct Step {
  int type[4];
  float reso[4];
  float fat;
  bool mono;
  float rate;  // or 0
  bool clear;
  float freq;  // the cutoffs' centre, or a NaN
  bool hold;   // the cutoffs held on the centre
};

TEST(FourbFilterRetune, StereoSvfBandsRetunedTogetherMatchEachChannelAlone) {
  using namespace fb_lib;
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const int lp24 = FilterType_LP_SVF_24, hp24 = FilterType_HP_SVF_24, bp12 = FilterType_BP_SVF_12,
            lp36 = FilterType_LP_SVF_36, lp12 = FilterType_LP_SVF_12, pk4 = FilterType_PEAK_SVF_4P,
            notch = FilterType_NOTCH_SVF, std12 = FilterType_LP_STD_12;
  const Step steps[] = {
      {{lp24, hp24, bp12, lp24}, {0.25f, 0.25f, 0.4f, 0.1f}, 0.5f, false, 0, false, 800, false},
      {{lp24, hp24, bp12, lp24}, {0.25f, 0.25f, 0.4f, 0.1f}, 0.5f, false, 0, false, 800, false},
      // A resonance step, a fatness step (the gain), a cutoff held.
      {{lp24, hp24, bp12, lp24}, {0.6f, 0.25f, 0.4f, 0.1f}, 0.5f, false, 0, false, 800, false},
      {{lp24, hp24, bp12, lp24}, {0.6f, 0.25f, 0.4f, 0.1f}, 0.8f, false, 0, false, 1500, false},
      {{lp24, hp24, bp12, lp24}, {0.6f, 0.25f, 0.4f, 0.1f}, 0.8f, false, 0, false, 1500, true},
      // Other counts of stages and shapes, a cross-fade from another breed and back.
      {{lp36, lp12, pk4, notch}, {0.6f, 0.25f, 0.4f, 0.1f}, 0.8f, false, 0, false, 600, false},
      {{lp36, lp12, pk4, notch}, {0.3f, 0.0f, -0.0f, 0.7f}, 0.8f, false, 0, false, 600, false},
      {{std12, lp24, lp24, hp24}, {0.3f, 0.0f, 0.0f, 0.7f}, 0.8f, false, 0, false, 2500, false},
      {{lp24, lp24, lp24, hp24}, {0.3f, 0.0f, 0.0f, 0.7f}, 0.8f, false, 0, false, 2500, false},
      // Mono: the right channels fall behind, by the resonance in band 1 (and back to the
      // value they last had in band 2), by the cutoff alone in the others.
      {{lp24, lp24, lp24, hp24}, {0.3f, 0.5f, 0.2f, 0.7f}, 0.8f, true, 0, false, 900, false},
      {{lp24, lp24, lp24, hp24}, {0.3f, 0.5f, 0.0f, 0.7f}, 0.8f, true, 0, false, 900, false},
      {{lp24, lp24, lp24, hp24}, {0.3f, 0.5f, 0.0f, 0.7f}, 0.8f, false, 0, false, 900, false},
      // A new rate, at which the top cutoffs meet the rate's limit; a clear; a NaN cutoff.
      {{lp24, lp24, lp36, hp24}, {0.3f, 0.5f, 0.0f, 0.7f}, 0.8f, false, 32000, false, 14000, false},
      {{lp24, lp24, lp36, hp24}, {0.3f, 0.5f, 0.0f, 0.7f}, 0.8f, false, 44100, true, 14000, false},
      {{lp24, lp24, lp36, hp24}, {0.3f, 0.5f, 0.0f, 0.7f}, 0.8f, false, 0, false, nan, true},
      {{lp24, lp24, lp36, hp24}, {0.3f, 0.5f, 0.0f, 0.7f}, 0.8f, false, 0, false, 3000, false},
  };
  const long blocks[] = {8, 7, 1, 33, 8, 64, 8};
  Rig stereo(false);
  Rig left(true);
  Rig right(true);
  std::array<std::vector<float>, 8> out_s, out_l, out_r;
  // The right rig's left channels read the stereo rig's right channels' signal.
  const long offset_s[8] = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
  const long offset_r[8] = {1000, 1000, 3000, 3000, 5000, 5000, 7000, 7000};
  long pos = 0;
  long n_heard = 0;
  for (const Step& st : steps) {
    stereo.mgr.notify_process_mode(st.mono ? BufMgr::MODE_MONO : BufMgr::MODE_STEREO);
    for (Rig* r : {&stereo, &left, &right}) {
      if (st.rate > 0) r->stage.set_sample_freq(st.rate);
      if (st.clear) r->stage.clear_buffers();
    }
    for (long blk : blocks) {
      for (int b = 0; b < 4; ++b) {
        const float swing = st.hold ? 1.0f : std::exp2(std::sin(float(pos) * 0.003f + float(b)));
        const float f = st.freq * float(b + 1) * 0.5f * swing;
        for (Rig* r : {&stereo, &left, &right}) r->stage.set_band_values(b, st.type[b], f, st.reso[b], st.fat);
      }
      std::array<std::vector<float>, 8> s, l, r;
      stereo.run(pos, blk, offset_s, s);
      left.run(pos, blk, offset_s, l);
      // The right channels alone stand still in mono, as the stereo rig's do.
      if (!st.mono) right.run(pos, blk, offset_r, r);
      for (int b = 0; b < 4; ++b) {
        const auto& sl = s[size_t(2 * b)];
        const auto& sr = s[size_t(2 * b + 1)];
        out_s[size_t(2 * b)].insert(out_s[size_t(2 * b)].end(), sl.begin(), sl.end());
        out_l[size_t(2 * b)].insert(out_l[size_t(2 * b)].end(), l[size_t(2 * b)].begin(), l[size_t(2 * b)].end());
        if (st.mono) continue;
        out_s[size_t(2 * b + 1)].insert(out_s[size_t(2 * b + 1)].end(), sr.begin(), sr.end());
        const auto& rr = r[size_t(2 * b)];
        out_r[size_t(2 * b + 1)].insert(out_r[size_t(2 * b + 1)].end(), rr.begin(), rr.end());
      }
      pos += blk;
      n_heard += st.mono ? 0 : blk;
    }
  }
  for (int b = 0; b < 4; ++b) {
    const auto& sl = out_s[size_t(2 * b)];
    const auto& sr = out_s[size_t(2 * b + 1)];
    const auto& l = out_l[size_t(2 * b)];
    const auto& r = out_r[size_t(2 * b + 1)];
    ASSERT_EQ(sl.size(), l.size());
    ASSERT_EQ(sr.size(), r.size());
    ASSERT_EQ(long(sr.size()), n_heard);
    double e = 0;
    for (float x : sr) e += double(x) * x;
    EXPECT_GT(e, 1.0) << "band " << b;
    EXPECT_EQ(0, std::memcmp(sl.data(), l.data(), sl.size() * sizeof(float))) << "band " << b << ", left";
    // The first differing frame, for a failure's message.
    long first = -1;
    for (size_t i = 0; i < sr.size() && first < 0; ++i) {
      if (std::memcmp(&sr[i], &r[i], sizeof(float)) != 0) first = long(i);
    }
    EXPECT_EQ(-1, first) << "band " << b << ", right";
  }
}

// A pair of breeds retuned together (or, refused, each on its own road) against the pair each
// on its own road, after a history in which one channel moved away from the other, or from its
// last update, in each way the retune must see: a shape or a count of stages set and not yet
// taken (or taken by one channel alone, then set back untaken), a resonance, an aux amount or a
// rate taken by one channel alone. Then a retune of the
// cutoff alone on the first pair, on the second its full update, and both rendered.
TEST(FourbFilterRetune, ABreedPairRetunedMatchesTheGeneralRoadAfterEveryHistory) {
  using fb_lib::FilterBreedSvf;
  enum Change {
    NONE,
    L_SHAPE, R_SHAPE, L_COUNT, R_COUNT, L_SHAPE_BACK, R_SHAPE_BACK, L_COUNT_BACK, R_COUNT_BACK,
    L_RESO, R_RESO, L_AUX, R_AUX, L_RATE, R_RATE
  };
  const float reso = 0.3f;
  const float aux = 0.5f;
  constexpr auto update_pair = fourb_test::update_svf_pair;
  for (int c = NONE; c <= R_RATE; ++c) {
    FilterBreedSvf br[2][2];  // [road][channel]: the retune's first
    std::vector<float> out[2][2];
    for (int road = 0; road < 2; ++road) {
      FilterBreedSvf& l = br[road][0];
      FilterBreedSvf& r = br[road][1];
      for (FilterBreedSvf* b : {&l, &r}) {
        b->set_shape(fb_lib::FilterShape_LP);
        b->set_nbr_stages(2);
      }
      update_pair(l, r, 1000, reso, aux);
      l.do_clear_buffers();
      r.do_clear_buffers();
      FilterBreedSvf& moved = (c % 2 == 1) ? l : r;  // the channel the history moves
      switch (c) {
        case L_SHAPE:
        case R_SHAPE: moved.set_shape(fb_lib::FilterShape_BP); break;
        case L_COUNT:
        case R_COUNT: moved.set_nbr_stages(3); break;
        case L_SHAPE_BACK:
        case R_SHAPE_BACK:
          moved.set_shape(fb_lib::FilterShape_BP);
          moved.update_filter_like(nullptr);
          moved.set_shape(fb_lib::FilterShape_LP);
          break;
        case L_COUNT_BACK:
        case R_COUNT_BACK:
          moved.set_nbr_stages(3);
          moved.update_filter_like(nullptr);
          moved.set_nbr_stages(2);
          break;
        case L_RESO:
        case R_RESO:
          // The other channel took the new resonance alone (it then stands where the retune
          // goes), as a band's right channel in mono misses its left one's.
          (c == L_RESO ? r : l).do_set_freq_reso_aux(900, 0.6f, aux);
          (c == L_RESO ? r : l).update_filter_like(nullptr);
          break;
        case L_AUX:
        case R_AUX:
          (c == L_AUX ? r : l).do_set_freq_reso_aux(900, reso, 0.9f);
          (c == L_AUX ? r : l).update_filter_like(nullptr);
          break;
        case L_RATE:
        case R_RATE: moved.do_set_sample_freq(48000); break;
        default: break;
      }
      const float q = (c == L_RESO || c == R_RESO) ? 0.6f : reso;
      const float a = (c == L_AUX || c == R_AUX) ? 0.9f : aux;
      if (road == 0) {
        const bool retuned = FilterBreedSvf::retune_pair(l, r, 1200, q, a, false);
        EXPECT_EQ(retuned, c == NONE) << "history " << c;
        if (!retuned) update_pair(l, r, 1200, q, a);
      } else {
        update_pair(l, r, 1200, q, a);
      }
      for (int k = 0; k < 2; ++k) {
        std::vector<float> in(64);
        for (long i = 0; i < 64; ++i) in[size_t(i)] = stage_noise(i + 500 * k);
        out[road][k].resize(64);
        br[road][k].do_process_block(out[road][k].data(), in.data(), 64);
      }
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(0, std::memcmp(out[0][k].data(), out[1][k].data(), 64 * sizeof(float)))
          << "history " << c << ", channel " << k;
    }
  }
}

// Four "STD" bands of one section kept as eight lanes from block to block, against the lanes
// looked up on every block and against band by band, through gains standing at 1 and away
// from it, and gliding after each step of resonance or fatness (and a glide cut by the next
// step), a band of two sections in the middle (the lanes dropped and taken again), a clear,
// between odd sub-blocks with the cutoffs moving.
TEST(FourbFilterRetune, KeptStdLanesMatchTheLanesLookedUpAndBandByBand) {
  using namespace fb_lib;
  struct Step {
    int type1;  // band 2's type, the others' LP STD 12dB
    float reso;
    float fat;
    long frames;
    bool clear;
  };
  const Step steps[] = {
      {FilterType_LP_STD_12, 0.0f, 1.0f, 300, false},   {FilterType_LP_STD_12, 0.5f, 1.0f, 600, false},
      {FilterType_LP_STD_12, 0.5f, 0.2f, 100, false},   {FilterType_LP_STD_12, 0.8f, 0.2f, 500, false},
      {FilterType_HP_STD_12, 0.8f, 0.2f, 400, false},   {FilterType_LP_STD_24, 0.3f, 0.6f, 400, false},
      {FilterType_LP_STD_12, 0.3f, 0.6f, 500, false},   {FilterType_LP_STD_12, 0.3f, 0.9f, 300, true},
  };
  const long blocks[] = {8, 7, 1, 33, 8, 64, 16};
  const long offset[8] = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
  Rig rig[3] = {Rig(false), Rig(false), Rig(false)};
  rig[1].drop_lanes = true;
  rig[2].by_band = true;
  std::array<std::vector<float>, 8> out[3];
  for (int r = 0; r < 3; ++r) {
    long pos = 0;
    for (const Step& st : steps) {
      if (st.clear) rig[r].stage.clear_buffers();
      for (long done = 0, i = 0; done < st.frames; ++i) {
        const long blk = std::min(blocks[i % 7], st.frames - done);
        for (int b = 0; b < 4; ++b) {
          const float f = 300.0f * float(b + 1) * std::exp2(std::sin(float(pos) * 0.002f + float(b)));
          rig[r].stage.set_band_values(b, b == 2 ? st.type1 : FilterType_LP_STD_12, f, st.reso, st.fat);
        }
        rig[r].run(pos, blk, offset, out[r]);
        pos += blk;
        done += blk;
      }
    }
  }
  for (int k = 0; k < 8; ++k) {
    double e = 0;
    for (float x : out[0][size_t(k)]) e += double(x) * x;
    EXPECT_GT(e, 1.0) << "channel " << k;
    for (int r = 1; r < 3; ++r) {
      ASSERT_EQ(out[0][size_t(k)].size(), out[r][size_t(k)].size());
      EXPECT_EQ(0, std::memcmp(out[0][size_t(k)].data(), out[r][size_t(k)].data(),
                               out[0][size_t(k)].size() * sizeof(float)))
          << "channel " << k << (r == 1 ? ", lanes looked up on every block" : ", band by band");
    }
  }
}

}  // namespace
