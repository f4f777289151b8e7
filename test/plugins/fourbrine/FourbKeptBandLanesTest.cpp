// A pair of bands whose four channels cannot go side by side, each band run by itself (its two
// channels as lanes of "SVF" breeds with the run they take or of "STD" ones, or each channel
// through its module): kept from block to block, against the breeds looked up on every block
// and against band by band; and a pair whose four channels go side by side as two stereo-pair
// cascades, kept with the list of their stages, the same way.
#include "fourbrine/FilterStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"

#include "FilterStageRig.h"

namespace {

using fourbrine::BufMgr;

enum class Road { PAIRS, ALL, BANDS };

struct Rig : fourb_test::StageRig {
  // Before each sub-block, what the stage keeps of its lanes dropped.
  bool drop_lanes = false;

  // One sub-block of n frames from pos on by the given road, channel k reading the signal from
  // k * 1000 on; the outputs appended to out.
  void run(long pos, long n, Road road, std::array<std::vector<float>, 8>& out) {
    static constexpr long offset[8] = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
    fill(pos, n, offset);
    stage.tick(n);
    stage.process_pre(n);
    if (drop_lanes) stage.drop_kept_lanes();
    const bool stereo = mgr.is_process_stereo();
    if (road == Road::BANDS) {
      for (int b = 0; b < 4; ++b) stage.process_block(n, b, stereo);
    } else if (road == Road::ALL) {
      stage.process_block_pairs(n, stereo);
    } else {
      for (int b = 0; b < 4; b += 2) stage.process_block_pair(n, b, stereo);
    }
    stage.process_post(n);
    gather(n, out);
  }
};

// Each step holds its types, its resonance, the bands muted, mono, a rate and a clear over
// sub-blocks of odd lengths, the cutoffs moving on each (or held), the pairs run by pairs
// unless all four go at once.
struct Step {
  int type[4];
  float reso;
  unsigned muted;  // the bands muted, a bit each
  bool mono;
  float rate;  // or 0
  bool clear;
  bool hold;
  bool all_at_once;
};

// The steps over sub-blocks of odd lengths on three rigs: lanes kept, dropped before every
// sub-block, band by band; each channel heard, and the three bit for bit.
template <std::size_t N>
void expect_kept_roads_follow(const Step (&steps)[N]) {
  const long blocks[] = {8, 7, 1, 33, 8, 64, 19};
  // Kept, dropped before every sub-block, band by band.
  Rig rig[3];
  rig[1].drop_lanes = true;
  std::array<std::vector<float>, 8> out[3];
  long pos = 0;
  for (const Step& st : steps) {
    for (Rig& r : rig) {
      for (int b = 0; b < 4; ++b) r.mgr.notify_mute(b, ((st.muted >> b) & 1u) != 0);
      r.mgr.notify_process_mode(st.mono ? BufMgr::MODE_MONO : BufMgr::MODE_STEREO);
      if (st.rate > 0) r.stage.set_sample_freq(st.rate);
      if (st.clear) r.stage.clear_buffers();
    }
    for (long blk : blocks) {
      for (int b = 0; b < 4; ++b) {
        const float swing = st.hold ? 1.0f : std::exp2(std::sin(float(pos) * 0.004f + float(b)));
        const float f = 300.0f * float(b + 1) * swing;
        for (Rig& r : rig) r.stage.set_band_values(b, st.type[b], f, st.reso, 0.5f);
      }
      for (int r = 0; r < 3; ++r) {
        rig[r].run(pos, blk, r == 2 ? Road::BANDS : (st.all_at_once ? Road::ALL : Road::PAIRS), out[r]);
      }
      pos += blk;
    }
  }
  for (int k = 0; k < 8; ++k) {
    const auto& a = out[0][size_t(k)];
    double e = 0;
    for (float x : a) e += double(x) * x;
    EXPECT_GT(e, 1.0) << "channel " << k;
    for (int r = 1; r < 3; ++r) {
      const auto& b = out[r][size_t(k)];
      ASSERT_EQ(a.size(), b.size());
      EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)))
          << "channel " << k << (r == 1 ? ", lanes looked up on every block" : ", band by band");
    }
  }
}

TEST(FourbKeptBandLanes, KeptBandLanesFollowEveryChange) {
  using namespace fb_lib;
  const int lp24 = FilterType_LP_SVF_24, lp12 = FilterType_LP_SVF_12, hp36 = FilterType_HP_SVF_36,
            notch = FilterType_NOTCH_SVF, bp6 = FilterType_BP_SVF_6, std12 = FilterType_LP_STD_12,
            std24 = FilterType_HP_STD_24, nstd = FilterType_NOTCH_STD, moog = FilterType_LP_MOOG,
            comb = FilterType_COMB_POS, ring = FilterType_RING_MOD;
  const Step steps[] = {
      // An "SVF" band beside an "STD" one in each pair, either way round.
      {{notch, nstd, std12, lp24}, 0.25f, 0, false, 0, false, false, false},
      {{notch, nstd, std12, lp24}, 0.25f, 0, false, 0, false, true, false},
      // A resonance step (the gains glide), then a type change in one band to another count of
      // stages, to other breeds (a band muted among them) and back (the cross-fades on the
      // other modules).
      {{notch, nstd, std12, lp24}, 0.6f, 0, false, 0, false, false, false},
      {{notch, nstd, std12, hp36}, 0.6f, 0, false, 0, false, false, false},
      {{notch, nstd, moog, hp36}, 0.6f, 0, false, 0, false, false, false},
      {{comb, nstd, moog, ring}, 0.6f, 0, false, 0, false, false, false},
      {{comb, nstd, moog, ring}, 0.6f, 4, false, 0, false, false, false},
      {{notch, std24, std12, hp36}, 0.6f, 0, false, 0, false, false, false},
      // Two "SVF" bands of one stage and two shapes (not side by side as four), and all four
      // bands at once in between.
      {{notch, lp12, bp6, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{notch, lp12, bp6, lp24}, 0.3f, 0, false, 0, false, false, true},
      {{notch, lp12, bp6, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{notch, lp12, std12, lp24}, 0.3f, 0, false, 0, false, false, true},
      {{notch, lp12, std12, lp24}, 0.3f, 0, false, 0, false, false, false},
      // Bands 3 and 4 switched off beside the first pair's kept bands, all four at once (with
      // their "SVF" breeds kept, and with nothing kept), one of them, and back.
      {{notch, nstd, lp24, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{notch, nstd, lp24, lp24}, 0.3f, 12, false, 0, false, false, true},
      {{notch, nstd, lp24, lp24}, 0.3f, 8, false, 0, false, false, true},
      {{notch, nstd, lp24, lp24}, 0.3f, 0, false, 0, false, false, true},
      {{notch, nstd, lp24, lp24}, 0.3f, 12, true, 0, false, false, true},
      {{notch, nstd, lp24, lp24}, 0.3f, 4, false, 0, false, false, true},
      {{notch, nstd, lp24, lp24}, 0.3f, 0, false, 0, false, false, true},
      // A band muted, mono, and back; a new rate; a clear.
      {{notch, lp12, std12, lp24}, 0.3f, 2, false, 0, false, false, false},
      {{notch, lp12, std12, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{notch, lp12, std12, lp24}, 0.3f, 0, true, 0, false, false, false},
      {{notch, nstd, std12, lp24}, 0.3f, 0, true, 0, false, false, false},
      {{notch, nstd, std12, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{notch, nstd, std12, lp24}, 0.3f, 0, false, 48000, false, false, false},
      {{notch, nstd, std12, lp24}, 0.3f, 0, false, 44100, true, false, false},
      {{notch, nstd, std12, lp24}, 0.3f, 0, false, 0, false, false, false},
  };
  expect_kept_roads_follow(steps);
}

// A pair of bands whose four channels go side by side as two stereo-pair cascades (each band's
// channels of one shape, both bands of one count of stages), kept from block to block with the
// list of their stages, through changes of shapes, counts of stages, resonance (the gains
// glide), mutes and mono.
TEST(FourbKeptQuadPairs, KeptStereoPairCascadesFollowEveryChange) {
  using namespace fb_lib;
  const int lp24 = FilterType_LP_SVF_24, hp24 = FilterType_HP_SVF_24, lp36 = FilterType_LP_SVF_36,
            hp36 = FilterType_HP_SVF_36, bp12 = FilterType_BP_SVF_12, std12 = FilterType_LP_STD_12;
  const Step steps[] = {
      // Two shapes of two stages in each pair, held and moving; the shapes swapped, then three
      // stages, then other shapes (each a new list of stages and kinds).
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 0, false, true, false},
      {{hp24, lp24, lp24, hp24}, 0.3f, 0, false, 0, false, false, false},
      {{lp36, hp36, hp36, lp36}, 0.3f, 0, false, 0, false, false, false},
      {{bp12, lp24, lp36, bp12}, 0.3f, 0, false, 0, false, false, false},
      {{bp12, lp24, lp24, bp12}, 0.3f, 0, false, 0, false, false, false},
      // A resonance step (the gains glide) and back.
      {{bp12, lp24, lp24, bp12}, 0.8f, 0, false, 0, false, false, false},
      {{bp12, lp24, lp24, bp12}, 0.1f, 0, false, 0, false, false, false},
      // Another breed in a band and back; all four at once in between.
      {{lp24, std12, hp24, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 0, false, false, true},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 0, false, false, false},
      // A band muted, mono, and back; a new rate; a clear.
      {{lp24, hp24, hp24, lp24}, 0.3f, 2, false, 0, false, false, false},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, true, 0, false, false, false},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 0, false, false, false},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 48000, false, false, false},
      {{lp24, hp24, hp24, lp24}, 0.3f, 0, false, 44100, true, false, false},
  };
  expect_kept_roads_follow(steps);
}

}  // namespace
