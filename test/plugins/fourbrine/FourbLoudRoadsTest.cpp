// The filter stage's quick roads on a loud signal, whose sections' states go beyond the +/-100
// they are kept within after each block (and come back): the hand-over road's finish, and a pair
// of bands kept each as it ran by itself (a "STD" band of one section run as a stereo pair of
// lanes beside a band of another breed, through a resonance step whose gains glide), bit for bit
// against the same bands each through process_block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/BiquadTpt.h"
#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/FilterStage.h"

#include "FilterStageRig.h"

namespace {

using fourbrine::FilterStage;

using Out = std::array<std::vector<float>, 8>;

enum class Road { alone, hand_over, pairs };

struct Rig : fourb_test::StageRig {
  Road road = Road::alone;
  long pos = 0;

  // n frames of the fixed signal at the given level, channel k from k * 1000 on.
  void run(long n, float level, Out& out) {
    mgr.update_if_needed();
    for (int k = 0; k < 8; ++k) {
      for (long i = 0; i < n; ++i) bufs[2 + k][i] = level * fourb_test::stage_noise(pos + i + k * 1000);
    }
    stage.tick(n);
    stage.process_pre(n);
    if (road == Road::pairs) {
      for (int b = 0; b < 4; b += 2) stage.process_block_pair(n, b, true);
    } else {
      for (int b = 0; b < 4; ++b) {
        FilterStage::SinglePair p;
        if (road == Road::alone) {
          stage.process_block(n, b, true);
        } else if (stage.process_block_or_hand_over(n, b, p)) {
          float* const buf[2] = {bufs[2 + 2 * b], bufs[3 + 2 * b]};
          dsp::BiquadTpt::process_block_pair(p.f, buf, n, p.gain[0], p.gain[1]);
          FilterStage::finish_hand_over(p);
        }
      }
    }
    stage.process_post(n);
    gather(n, out);
    pos += n;
  }
};

// Levels from quiet to far beyond the states' bound and back, in sub-blocks of 8 and 7.
constexpr float LEVELS[] = {0.5f, 20, 400, 5000, 5000, 60, 1, 0.25f, 3000, 0.5f, 0.5f};

// Every channel of the quick road's render (out[1]) bit for bit the bands' own (out[0]), which
// went where the bound holds the states.
void expect_same_loud_render(const Out out[2]) {
  float top = 0;
  for (int k = 0; k < 8; ++k) {
    for (float x : out[0][size_t(k)]) top = std::max(top, std::fabs(x));
    ASSERT_EQ(out[0][size_t(k)].size(), out[1][size_t(k)].size());
    for (size_t i = 0; i < out[0][size_t(k)].size(); ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(out[0][size_t(k)][i]),
                std::bit_cast<std::uint32_t>(out[1][size_t(k)][i]))
          << "channel " << k << " frame " << i;
    }
  }
  EXPECT_GT(top, 100.0f);
}

TEST(FourbHandOverClip, LoudBandsHandedOverRenderAsTheirOwnBlocks) {
  using namespace fb_lib;
  const int types[4] = {FilterType_LP_STD_12, FilterType_HP_STD_12, FilterType_BP_STD_6,
                        FilterType_NOTCH_STD};
  const float freqs[4] = {300, 2000, 800, 5000};
  Rig rig[2];
  Out out[2];
  for (int r = 0; r < 2; ++r) {
    rig[r].road = (r == 1) ? Road::hand_over : Road::alone;
    for (int b = 0; b < 4; ++b) rig[r].stage.set_band_values(b, types[b], freqs[b], 0.9f, 0.5f);
    for (int rep = 0; rep < 6; ++rep) {
      for (float level : LEVELS) rig[r].run((rep % 2 == 0) ? 8 : 7, level, out[r]);
    }
  }
  expect_same_loud_render(out);
}

TEST(FourbKeptPairClip, LoudKeptStdBandsRenderAsTheirOwnBlocks) {
  using namespace fb_lib;
  // Each pair a "STD" band of one section beside a ladder band, either way round.
  const int types[4] = {FilterType_LP_MOOG, FilterType_LP_STD_12, FilterType_BP_STD_6, FilterType_LP_MOOG};
  const float freqs[4] = {900, 300, 800, 2500};
  Rig rig[2];
  Out out[2];
  for (int r = 0; r < 2; ++r) {
    rig[r].road = (r == 1) ? Road::pairs : Road::alone;
    for (int rep = 0; rep < 6; ++rep) {
      // A resonance step halfway (the gains glide, the sections move on).
      const float reso = (rep < 3) ? 0.9f : 0.4f;
      for (int b = 0; b < 4; ++b) rig[r].stage.set_band_values(b, types[b], freqs[b], reso, 0.5f);
      for (float level : LEVELS) rig[r].run((rep % 2 == 0) ? 8 : 7, level, out[r]);
    }
  }
  expect_same_loud_render(out);
}

}  // namespace
