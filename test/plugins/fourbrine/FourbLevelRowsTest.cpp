// The four steady level units' sum on a host's block of 8 with the units and their inputs found
// at their places (an array of units, rows of the working buffers) against the same sum through
// the units' and the inputs' pointers, bit for bit.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"
#include "FourbrineRig.h"
#include "fourbrine/StereoLevelUnit.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::StereoLevelUnit;

TEST(FourbLevelRows, FourUnitsOnRowsMatchTheSumThroughPointers) {
  fourbrine::CpuOpt::setup();
  if (!fourbrine::CpuOpt::is_sse()) GTEST_SKIP() << "the sum runs under the SSE kernels";
  // Every unit heard and each its own gain and pan, so that a unit or a row taken for another
  // shows.
  const float values[4][2] = {{0.8f, 0.5f}, {1.0f, -0.25f}, {0.3f, 1.0f}, {0.6f, -1.0f}};
  std::array<StereoLevelUnit, 4> units;
  for (int k = 0; k < 4; ++k) {
    StereoLevelUnit& u = units[std::size_t(k)];
    u.set_values(values[k][0], values[k][1]);
    u.clear_buffers();
    alignas(16) float x[64] = {};
    alignas(16) float y[64];
    while (!u.is_steady()) {
      u.tick(64);
      u.process_block_mono_mono(y, x, 64, false);
    }
  }
  alignas(64) static float rows[BufMgr::NBR_BUFS][BufMgr::BUF_LEN];
  for (int r = 0; r < BufMgr::NBR_BUFS; ++r) {
    for (int i = 0; i < BufMgr::BUF_LEN; ++i)
      rows[r][i] = std::sin(0.3f * float(i) + float(r)) * float(r + 1) * 0.125f;
  }
  StereoLevelUnit* u[4] = {&units[0], &units[1], &units[2], &units[3]};
  const float* src[8];
  for (int c = 0; c < 8; ++c) src[c] = rows[BufMgr::BUF_BAND_1 + c];
  alignas(16) float a_l[16], a_r[16], b_l[16], b_r[16];
  for (int i = 0; i < 16; ++i) a_l[i] = a_r[i] = b_l[i] = b_r[i] = 7.0f;
  float* const a[2] = {a_l, a_r};
  StereoLevelUnit::process_steady_stereo_sum(u, 4, a, src, 8);
  StereoLevelUnit::steady_stereo_sum_8_rows(units.data(), b_l, b_r, rows[BufMgr::BUF_BAND_1]);
  for (int i = 0; i < 16; ++i) {
    const std::string at = "frame " + std::to_string(i);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(a_l[i]), std::bit_cast<std::uint32_t>(b_l[i])) << at;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(a_r[i]), std::bit_cast<std::uint32_t>(b_r[i])) << at;
  }
  EXPECT_EQ(b_l[8], 7.0f);
  EXPECT_NE(b_l[0], 7.0f);
}

}  // namespace

namespace fourbrine::test {
namespace {

// Band b's mute and gain parameters; the serial switch of bands 1 and 2.
int mute_param(int b) { return 6 + 31 * b; }
int gain_param(int b) { return 7 + 31 * b; }
constexpr int SERIAL_1_2 = 3;

// With bands 1 and 2 in series and band 2 powered off, band 2 passes band 1's signal on without
// running: the running bands alone are summed, in blocks of 8 as in any other. Every running band
// at a gain of 0, the passing band's unit at full gain (it ran before it was powered off):
// silence, where the same band left on is heard.
TEST(FourbLevelRows, APassingBandIsNotSummed) {
  for (const bool powered : {false, true}) {
    FourbRig rig;
    rig.param(SERIAL_1_2).set_val(1.0);
    for (int b = 0; b < 4; ++b) rig.param(gain_param(b)).set_val(b == 1 ? 1.0 : 0.0);
    const long len = 16384;
    const Stereo in = noise(len, 7);
    const Stereo out = rig.render_changing(in, 8, [&](long pos) {
      if (pos == len / 4) rig.param(mute_param(1)).set_val(powered ? 0.0 : 1.0);
    });
    const double in_rms = rms(in.l, 0, len);
    for (const auto* ch : {&out.l, &out.r}) {
      const double r = rms(*ch, len / 2, len);
      if (powered) {
        EXPECT_GT(r, 0.1 * in_rms) << "band 2 powered on";
      } else {
        EXPECT_LT(r, 1e-6 * in_rms) << "band 2 powered off";
      }
    }
  }
}

}  // namespace
}  // namespace fourbrine::test
