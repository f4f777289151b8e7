#include "fourbrine/DistortionStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "fourbrine/BufMgr.h"
#include "fourbrine/CpuOpt.h"

namespace {

using fourbrine::BufMgr;
using fourbrine::DistortionStage;
using fourbrine::DistoUnit;

constexpr double pi = 3.14159265358979323846;

struct Rig {
  alignas(64) float bufs[BufMgr::NBR_BUFS][BufMgr::BUF_LEN] = {};
  float* ptrs[BufMgr::NBR_BUFS];
  BufMgr mgr;
  DistortionStage stage;
  long pos = 0;
  float amp = 1e-4f;  // small enough for the overdrive's small-signal gain

  Rig() {
    fourbrine::CpuOpt::setup();
    for (int i = 0; i < BufMgr::NBR_BUFS; ++i) ptrs[i] = bufs[i];
    stage.init(mgr, ptrs);
    stage.set_sample_freq(44100);
    stage.set_default_state();
    stage.clear_buffers();
  }
  static float in(long i, int c) { return float(std::sin(2 * pi * (c == 0 ? 1000.0 : 700.0) * double(i) / 44100.0)); }
  // Renders n frames; returns the RMS of each of the eight band buffers over the last half.
  std::array<float, 8> run(long n) {
    std::array<double, 8> acc{};
    long counted = 0;
    for (long done = 0; done < n; done += 64) {
      mgr.update_if_needed();
      for (int c = 0; c < 8; ++c) {
        for (int i = 0; i < 64; ++i) bufs[2 + c][i] = amp * in(pos + i, c & 1);
      }
      stage.tick(64);
      stage.process_pre(64);
      for (int b = 0; b < 4; ++b) stage.process_block(64, b, mgr.is_process_stereo());
      stage.process_post(64);
      if (done >= n / 2) {
        for (int c = 0; c < 8; ++c) {
          for (int i = 0; i < 64; ++i) acc[size_t(c)] += double(bufs[2 + c][i]) * bufs[2 + c][i];
        }
        counted += 64;
      }
      pos += 64;
    }
    std::array<float, 8> r{};
    for (int c = 0; c < 8; ++c) r[size_t(c)] = float(std::sqrt(acc[size_t(c)] / double(counted)));
    return r;
  }
};

const float sine_rms = 1 / std::sqrt(2.0f);

// Level 1 with density 1 on band 3 only: small-signal gain 64 there, both channels in stereo;
// the other bands at level 0 pass.
TEST(FourbDistortionStage, EachBandDistortsItsOwnBuffers) {
  Rig rig;
  rig.stage.use_unit(2).set_values(0, 1, 1);
  const auto r = rig.run(8192);
  for (int c = 0; c < 8; ++c) {
    const float gain = r[size_t(c)] / (rig.amp * sine_rms);
    EXPECT_NEAR(gain, (c / 2 == 2) ? 64.0f : 1.0f, (c / 2 == 2) ? 0.6f : 0.01f) << c;
  }
}

TEST(FourbDistortionStage, MonoProcessesTheLeftBufferOnly) {
  Rig rig;
  rig.mgr.notify_process_mode(BufMgr::MODE_MONO);
  rig.stage.activate_rms_detection(true);
  for (int b = 0; b < 4; ++b) rig.stage.use_unit(b).set_values(0, 1, 1);
  const auto r = rig.run(4096);
  for (int b = 0; b < 4; ++b) {
    EXPECT_NEAR(r[size_t(2 * b)] / (rig.amp * sine_rms), 64.0f, 0.6f);
    EXPECT_NEAR(r[size_t(2 * b + 1)], rig.amp * sine_rms, 1e-3f * rig.amp);  // untouched
    EXPECT_GT(rig.stage.get_meter_level(b, 0), 0.003f);  // 64 x 1e-4 / sqrt(2) = 0.0045
    EXPECT_EQ(rig.stage.get_meter_level(b, 1), rig.stage.get_meter_level(b, 0));  // the channel that runs
  }
}

// Bands that do not run keep their buffers, and their meters fall with the 0.25 s release;
// with detection off the meters hold.
TEST(FourbDistortionStage, BandsThatDoNotRunAndTheMeters) {
  Rig rig;
  rig.amp = 0.5f;
  rig.stage.activate_rms_detection(true);
  for (int b = 0; b < 4; ++b) rig.stage.use_unit(b).set_values(0, 1, 1);
  rig.run(4096);
  const float lvl = rig.stage.get_meter_level(1, 0);
  EXPECT_GT(lvl, 0.2f);
  rig.mgr.notify_mute(1, true);  // state 1
  const auto r = rig.run(44100 / 4 + 64 * 20);
  for (int c = 2; c < 4; ++c) {  // the last sub-block is the input as it was
    for (int i = 0; i < 64; ++i) ASSERT_EQ(rig.bufs[2 + c][i], rig.amp * Rig::in(rig.pos - 64 + i, c & 1));
  }
  EXPECT_NEAR(r[2], rig.amp * sine_rms, 1e-3f * rig.amp);
  const float fallen = rig.stage.get_meter_level(1, 0);
  EXPECT_LT(fallen, 0.5f * lvl);
  EXPECT_GT(rig.stage.get_meter_level(0, 0), 0.2f);
  rig.stage.activate_rms_detection(false);
  rig.run(4096);
  EXPECT_EQ(rig.stage.get_meter_level(1, 0), fallen);
  EXPECT_EQ(rig.stage.get_meter_level(-1, 0), 0.0f);
  EXPECT_EQ(rig.stage.get_meter_level(4, 0), 0.0f);
  EXPECT_EQ(rig.stage.get_meter_level(0, 2), 0.0f);
}

// A change of the density alone reaches the kernels at the next tick: the loudness moves from
// the shaped level back to the input's.
TEST(FourbDistortionStage, ADensityChangeAloneActs) {
  Rig rig;
  rig.amp = 0.05f;
  rig.stage.use_unit(0).set_values(0, 0.8f, 1);
  const auto before = rig.run(8192);
  rig.stage.use_unit(0).set_values(0, 0.8f, 0);
  const auto after = rig.run(8192);
  EXPECT_GT(before[0] / (rig.amp * sine_rms), 5.0f);
  EXPECT_NEAR(after[0] / (rig.amp * sine_rms), 1.0f, 0.02f);
}

TEST(FourbDistortionStage, ModulationIsClampedToTheRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(DistoUnit::DistoLevelModifier::apply(0.9f, 1.0f, 0, 1), 1.0);
  EXPECT_NEAR(DistoUnit::DistoTypeModifier::apply(0.2f, 0.5f, 0, 1), 0.45, 1e-7);
  EXPECT_EQ(DistoUnit::DistoDensityModifier::apply(0.1f, -1.0f, 0, 1), 0.0);
  EXPECT_EQ(DistoUnit::DistoLevelModifier::apply(nan, 0, 0, 1), 0.0);
}

}  // namespace
