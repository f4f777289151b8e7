// The steady level units' sum in one pass on a host's block of 8 (taken in straight steps with
// four units, and with two by the sum of two) and on the lengths around it, against the units'
// calls one after the other.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "fourbrine/CpuOpt.h"
#include "fourbrine/StereoLevelUnit.h"

namespace {

using fourbrine::StereoLevelUnit;

// A unit cleared at the given values, its fade-in played.
void settle(StereoLevelUnit& unit, float gain, float pan) {
  unit.set_values(gain, pan);
  unit.clear_buffers();
  alignas(16) float x[64] = {};
  alignas(16) float y[64];
  for (int b = 0; b < 4; ++b) {
    unit.tick(64);
    unit.process_block_mono_mono(y, x, 64, false);
  }
}

// Every unit heard (no gain of 0, which would hide a unit left out), each input its own signal,
// the outputs filled beforehand with a value no sum gives, so that a frame left unwritten shows:
// the one pass equals the calls bit for bit, for each output frame and no further.
TEST(FourbLevelSum, FourUnitsOnABlockOfEightMatchOneAfterTheOther) {
  fourbrine::CpuOpt::setup();
  if (!fourbrine::CpuOpt::is_sse()) GTEST_SKIP() << "the one pass runs under the SSE kernels";
  const float values[4][2] = {{0.8f, 0.5f}, {1.0f, -0.25f}, {0.3f, 1.0f}, {0.6f, -1.0f}};
  StereoLevelUnit units[4];
  for (int k = 0; k < 4; ++k) {
    settle(units[k], values[k][0], values[k][1]);
    ASSERT_TRUE(units[k].is_steady());
  }
  alignas(16) float in[8][16];
  for (int c = 0; c < 8; ++c) {
    for (long i = 0; i < 16; ++i) in[c][i] = std::sin(0.3f * float(i) + float(c)) * float(c + 1) * 0.25f;
  }
  const float* src[8];
  for (int c = 0; c < 8; ++c) src[c] = in[c];
  StereoLevelUnit* u[4] = {&units[0], &units[1], &units[2], &units[3]};
  using Sum = void (*)(StereoLevelUnit* const[], int, float* const*, const float* const[], long);
  // The general sum, and for two units the form the engine takes for them.
  struct Case {
    int nbr;
    Sum sum;
    const char* name;
  };
  const Case cases[] = {{2, &StereoLevelUnit::process_steady_stereo_sum, "the sum"},
                        {2, &StereoLevelUnit::process_steady_stereo_sum_2, "the sum of two"},
                        {3, &StereoLevelUnit::process_steady_stereo_sum, "the sum"},
                        {4, &StereoLevelUnit::process_steady_stereo_sum, "the sum"}};
  for (const Case& c : cases) {
    const int nbr = c.nbr;
    for (const long n : {4L, 8L, 12L, 16L}) {
      alignas(16) float a_l[16], a_r[16], b_l[16], b_r[16];
      for (long i = 0; i < 16; ++i) a_l[i] = a_r[i] = b_l[i] = b_r[i] = 7.0f;
      float* const a[2] = {a_l, a_r};
      float* const b[2] = {b_l, b_r};
      for (int k = 0; k < nbr; ++k) units[k].process_block_stereo_stereo(a, src + 2 * k, n, k > 0);
      c.sum(u, nbr, b, src, n);
      const std::string at =
          std::string(c.name) + ", " + std::to_string(nbr) + " units, " + std::to_string(n) + " frames";
      for (long i = 0; i < 16; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a_l[i]), std::bit_cast<std::uint32_t>(b_l[i])) << at << ", frame " << i;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a_r[i]), std::bit_cast<std::uint32_t>(b_r[i])) << at << ", frame " << i;
        if (i >= n) {
          ASSERT_EQ(b_l[i], 7.0f) << at << ", frame " << i;
        }
      }
    }
  }
}

}  // namespace
