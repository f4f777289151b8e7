// The block loop's input pass on a host's block of 8 outside a fade (copies, mono mix and
// denormal guards in one pass in registers), against the steps it stands for: the copies, the
// SSE and plain mono-mix kernels at 0.5, then the guard (+5e-10 at frame 0, -1e-10 at frame 4).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "FourbrineRig.h"
#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"
#include "fourbrine/CpuOpt.h"
#include "fourbrine/FourbrineDsp.h"

namespace {

using fourbrine::FourbrineDsp;

struct alignas(16) Block {
  float x[8];
};

std::uint32_t bits(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof(u));
  return u;
}

void guard(Block& b) {
  b.x[0] += 5e-10f;
  b.x[4] -= 1e-10f;
}

// Inputs over noise and over the arithmetic's edges: ±0 (whose guard and sum keep or lose the
// sign), values that the guard moves or leaves, denormals, the largest finite value (whose sum
// overflows), ±infinity and NaN, on every frame, the guarded ones among them; unaligned sources.
TEST(FourbInputPass, EqualsTheCopiesTheMixAndTheGuardsBitForBit) {
  const std::vector<float> edge = {0.0f,
                                   -0.0f,
                                   -5e-10f,
                                   1e-10f,
                                   std::numeric_limits<float>::min(),
                                   -std::numeric_limits<float>::denorm_min() * 3,
                                   std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::quiet_NaN()};
  const fourbrine::test::Stereo n = fourbrine::test::noise(64, 7);
  for (std::size_t round = 0; round < 40; ++round) {
    float src[2][9];
    for (int i = 0; i < 8; ++i) {
      src[0][1 + i] = n.l[round + std::size_t(i)];
      src[1][1 + i] = n.r[round + std::size_t(i)];
    }
    // An edge value at each frame in turn, left, right or both.
    const std::size_t e = round % edge.size();
    const int f = int(round % 8);
    if (round % 3 != 1) src[0][1 + f] = edge[e];
    if (round % 3 != 0) src[1][1 + f] = edge[(e + round / 8) % edge.size()];
    const float* in_l = src[0] + 1;
    const float* in_r = src[1] + 1;
    for (int k = 0; k < 2; ++k) {
      Block l{}, r{}, m{};
      FourbrineDsp::sse_copy_input_8(l.x, r.x, m.x, in_l, in_r);
      Block wl{}, wr{}, wm{};
      std::memcpy(wl.x, in_l, sizeof(wl.x));
      std::memcpy(wr.x, in_r, sizeof(wr.x));
      if (k == 0) {
        dsp::BasicMixingSseGccAlign::copy_2_1_v(wm.x, wl.x, wr.x, 8, 0.5f);
      } else {
        dsp::BasicMixing::copy_2_1_v(wm.x, wl.x, wr.x, 8, 0.5f);
      }
      guard(wl);
      guard(wr);
      guard(wm);
      for (int i = 0; i < 8; ++i) {
        const std::string at = "round " + std::to_string(round) + ", frame " + std::to_string(i) +
                               (k == 0 ? ", SSE kernel" : ", plain kernel");
        ASSERT_EQ(bits(l.x[i]), bits(wl.x[i])) << "left, " << at;
        ASSERT_EQ(bits(r.x[i]), bits(wr.x[i])) << "right, " << at;
        ASSERT_EQ(bits(m.x[i]), bits(wm.x[i])) << "mono mix, " << at;
      }
    }
  }
}

// Through a routing change (its connection fade down and up), blocks of 8 under the SSE kernels
// (the one-pass input outside the fade) give what the plain kernels' general path gives, bit
// for bit.
TEST(FourbInputPass, BlocksOfEightThroughARoutingFadeEqualThePlainPath) {
  fourbrine::test::Stereo out[2];
  for (int k = 0; k < 2; ++k) {
    if (k == 0) {
      fourbrine::CpuOpt::setup_sse();
    } else {
      fourbrine::CpuOpt::setup_cpp();
    }
    fourbrine::test::FourbRig rig;
    rig.render(fourbrine::test::noise(512, 3), 8);
    rig.param(FourbrineDsp::Param_SERIAL_1_2).set_val(1.0);
    out[k] = rig.render(fourbrine::test::noise(1024, 4), 8);
  }
  fourbrine::CpuOpt::setup_sse();
  ASSERT_EQ(out[0].l.size(), out[1].l.size());
  long diff = 0;
  for (std::size_t i = 0; i < out[0].l.size(); ++i) {
    if (bits(out[0].l[i]) != bits(out[1].l[i]) || bits(out[0].r[i]) != bits(out[1].r[i])) ++diff;
  }
  EXPECT_EQ(diff, 0);
}

}  // namespace
