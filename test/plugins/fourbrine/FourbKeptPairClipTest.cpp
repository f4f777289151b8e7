// A pair of bands kept each as it ran by itself, a "STD" band of one section run as a stereo
// pair of lanes beside a band of another breed, on a loud signal whose sections' states go
// beyond the +/-100 they are kept within after each block (and come back), and through a
// resonance step whose gains glide: bit for bit against the same bands each through
// process_block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fb_lib/FilterType.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/FilterStage.h"

#include "FilterStageRig.h"

namespace {

struct Rig : fourb_test::StageRig {
  bool pairs = false;
  long pos = 0;

  // n frames of the fixed signal at the given level, channel k from k * 1000 on.
  void run(long n, float level, std::array<std::vector<float>, 8>& out) {
    mgr.update_if_needed();
    for (int k = 0; k < 8; ++k) {
      for (long i = 0; i < n; ++i) bufs[2 + k][i] = level * fourb_test::stage_noise(pos + i + k * 1000);
    }
    stage.tick(n);
    stage.process_pre(n);
    if (pairs) {
      for (int b = 0; b < 4; b += 2) stage.process_block_pair(n, b, true);
    } else {
      for (int b = 0; b < 4; ++b) stage.process_block(n, b, true);
    }
    stage.process_post(n);
    gather(n, out);
    pos += n;
  }
};

TEST(FourbKeptPairClip, LoudKeptStdBandsRenderAsTheirOwnBlocks) {
  using namespace fb_lib;
  // Each pair a "STD" band of one section beside a ladder band, either way round.
  const int types[4] = {FilterType_LP_MOOG, FilterType_LP_STD_12, FilterType_BP_STD_6, FilterType_LP_MOOG};
  const float freqs[4] = {900, 300, 800, 2500};
  // Levels from quiet to far beyond the states' bound and back, in sub-blocks of 8 and 7.
  const float levels[] = {0.5f, 20, 400, 5000, 5000, 60, 1, 0.25f, 3000, 0.5f, 0.5f};
  Rig rig[2];
  std::array<std::vector<float>, 8> out[2];
  for (int r = 0; r < 2; ++r) {
    rig[r].pairs = (r == 1);
    for (int rep = 0; rep < 6; ++rep) {
      // A resonance step halfway (the gains glide, the sections move on).
      const float reso = (rep < 3) ? 0.9f : 0.4f;
      for (int b = 0; b < 4; ++b) rig[r].stage.set_band_values(b, types[b], freqs[b], reso, 0.5f);
      for (float level : levels) rig[r].run((rep % 2 == 0) ? 8 : 7, level, out[r]);
    }
  }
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
  // The signal reached where the bound holds the states.
  EXPECT_GT(top, 100.0f);
}

}  // namespace
