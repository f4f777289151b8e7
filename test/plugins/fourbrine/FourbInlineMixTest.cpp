// The block loop's input mono mix, output sum and steady master volume, run inline on a host's
// block of 8 under the SSE kernels, against the kernels the loop calls otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FourbrineRig.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "fourbrine/FourbrineDsp.h"

namespace {

using fourbrine::FourbrineDsp;

constexpr long LEN = 512;

// A working buffer's alignment.
struct alignas(16) Buf {
  float x[LEN];
};

// Noise with the values at the edges of the arithmetic: ±0, the smallest normal and a denormal,
// the largest finite value (whose sums overflow), ±infinity and NaN.
void fill(Buf& b, unsigned seed) {
  const std::vector<float> edge = {0.0f,
                                   -0.0f,
                                   std::numeric_limits<float>::min(),
                                   -std::numeric_limits<float>::denorm_min() * 3,
                                   std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()};
  const fourbrine::test::Stereo n = fourbrine::test::noise(LEN, seed);
  for (long i = 0; i < LEN; ++i) b.x[i] = n.l[std::size_t(i)];
  for (std::size_t k = 0; k < edge.size(); ++k) b.x[3 + 7 * long(k) + long(seed % 3)] = edge[k];
}

std::uint32_t bits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof(u));
  return u;
}

void expect_same(const Buf& a, const Buf& b, long n, const std::string& at) {
  for (long i = 0; i < LEN; ++i) {
    ASSERT_EQ(bits(a.x[i]), bits(b.x[i])) << at << ", " << n << " frames, frame " << i;
  }
}

// Bit for bit as the SSE kernels and the plain ones give them, over lengths from one vector to a
// full sub-block, gains of 0.5 (the mono mix's), 1 and others, frames past the end untouched.
TEST(FourbInlineMix, EqualsTheKernelsBitForBit) {
  Buf s1;
  Buf s2;
  fill(s1, 1);
  fill(s2, 2);
  for (const long n : {4L, 8L, 12L, 16L, 64L, LEN}) {
    for (const float g : {0.5f, 1.0f, 0.6309573f, 3.5f}) {
      const std::string at = "gain " + std::to_string(g);
      for (int k = 0; k < 2; ++k) {
        Buf a{};
        Buf b{};
        FourbrineDsp::sse_sum_2_1_v(a.x, s1.x, s2.x, n, g);
        if (k == 0) {
          dsp::BasicMixingSseGccAlign::copy_2_1_v(b.x, s1.x, s2.x, n, g);
        } else {
          dsp::BasicMixing::copy_2_1_v(b.x, s1.x, s2.x, n, g);
        }
        expect_same(a, b, n, "sum_2_1_v, " + at);
      }
      for (int k = 0; k < 2; ++k) {
        Buf l[2] = {s1, s1};
        Buf r[2] = {s2, s2};
        FourbrineDsp::sse_scale_2(l[0].x, r[0].x, n, g);
        if (k == 0) {
          dsp::BasicMixingSseGccAlign::copy_2_2_v(l[1].x, r[1].x, l[1].x, r[1].x, n, g);
        } else {
          dsp::BasicMixing::copy_2_2_v(l[1].x, r[1].x, l[1].x, r[1].x, n, g);
        }
        expect_same(l[0], l[1], n, "scale_2 left, " + at);
        expect_same(r[0], r[1], n, "scale_2 right, " + at);
      }
    }
    for (int k = 0; k < 2; ++k) {
      Buf a{};
      Buf b{};
      FourbrineDsp::sse_sum_2_1(a.x, s1.x, s2.x, n);
      if (k == 0) {
        dsp::BasicMixingSseGccAlign::copy_2_1(b.x, s1.x, s2.x, n);
      } else {
        dsp::BasicMixing::copy_2_1(b.x, s1.x, s2.x, n);
      }
      expect_same(a, b, n, "sum_2_1");
    }
  }
}

// After a host reset the master volume counts its ramp again at a steady gain; the inline
// volume waits for its end, so that a change coming after it is taken: the output falls silent,
// in blocks that run inline (8) and in blocks that do not (12, 7).
TEST(FourbInlineMix, AChangeAfterTheRampThatFollowsAResetIsTaken) {
  for (const long blk : {8L, 12L, 7L}) {
    fourbrine::test::FourbRig rig;
    const fourbrine::test::Stereo warm = fourbrine::test::noise(2048, 5);
    rig.render(warm, blk);
    rig.dsp.clear_buffers();
    const fourbrine::test::Stereo loud = rig.render(warm, blk);
    ASSERT_GT(fourbrine::test::rms(loud.l, 1024, 2048), 0.05) << blk;
    rig.param(FourbrineDsp::Param_MASTER_VOL).set_val(0.0);
    const fourbrine::test::Stereo out = rig.render(fourbrine::test::noise(2048, 6), blk);
    EXPECT_EQ(fourbrine::test::rms(out.l, 1024, 2048), 0.0) << blk;
    EXPECT_EQ(fourbrine::test::rms(out.r, 1024, 2048), 0.0) << blk;
  }
}

}  // namespace
