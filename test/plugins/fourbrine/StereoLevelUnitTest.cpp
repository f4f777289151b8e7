#include "fourbrine/StereoLevelUnit.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fourbrine/CpuOpt.h"

namespace {

using fourbrine::StereoLevelUnit;

enum Form { MONO_MONO, MONO_STEREO, STEREO_STEREO };

// Two distinct signals so that each output channel tells which input it holds.
float sig_l(long i) { return std::sin(0.05f * float(i)) + 0.25f; }
float sig_r(long i) { return 0.5f * std::cos(0.013f * float(i)) - 0.6f; }

struct Render {
  std::vector<float> l, r;
};

// Renders frames [0, len) in sub-blocks of at most 64 frames, calling the hook before each one
// with its first frame, as the DSP object ticks the unit at every sub-block start.
template <class Hook>
Render render(StereoLevelUnit& unit, Form form, long len, Hook hook, bool add_flag = false, long blk = 64) {
  Render out;
  out.l.assign(size_t(len), add_flag ? 1.0f : 0.0f);
  out.r.assign(size_t(len), add_flag ? 1.0f : 0.0f);
  alignas(16) float in_l[64], in_r[64], o_l[64], o_r[64];
  for (long pos = 0; pos < len; pos += blk) {
    const long n = std::min(blk, len - pos);
    hook(pos);
    unit.tick(n);
    for (long i = 0; i < n; ++i) {
      in_l[i] = sig_l(pos + i);
      in_r[i] = sig_r(pos + i);
      o_l[i] = out.l[size_t(pos + i)];
      o_r[i] = out.r[size_t(pos + i)];
    }
    float* const o_arr[2] = {o_l, o_r};
    const float* const i_arr[2] = {in_l, in_r};
    switch (form) {
      case MONO_MONO: unit.process_block_mono_mono(o_l, in_l, n, add_flag); break;
      case MONO_STEREO: unit.process_block_mono_stereo(o_arr, in_l, n, add_flag); break;
      case STEREO_STEREO: unit.process_block_stereo_stereo(o_arr, i_arr, n, add_flag); break;
    }
    for (long i = 0; i < n; ++i) {
      out.l[size_t(pos + i)] = o_l[i];
      out.r[size_t(pos + i)] = o_r[i];
    }
  }
  return out;
}

Render render(StereoLevelUnit& unit, Form form, long len, bool add_flag = false) {
  return render(unit, form, len, [](long) {}, add_flag);
}

// A unit cleared at the given values, its fade-in played.
void settle(StereoLevelUnit& unit, float gain, float pan) {
  unit.set_values(gain, pan);
  unit.clear_buffers();
  render(unit, MONO_MONO, 256);
}

class FourbStereoLevelUnit : public ::testing::Test {
protected:
  void SetUp() override { fourbrine::CpuOpt::setup(); }
};

TEST_F(FourbStereoLevelUnit, SilentUntilClearedThenFadesInOver256Frames) {
  StereoLevelUnit unit;
  unit.set_values(1, 0);
  const Render before = render(unit, MONO_MONO, 128);
  for (float x : before.l) ASSERT_EQ(x, 0.0f);
  for (Form form : {MONO_MONO, MONO_STEREO, STEREO_STEREO}) {
    unit.clear_buffers();
    const Render out = render(unit, form, 512);
    for (long i = 0; i < 512; ++i) {
      const float g = std::min(float(i) / 256.0f, 1.0f);
      ASSERT_NEAR(out.l[size_t(i)], g * sig_l(i), 1e-5f) << form << " frame " << i;
      if (form != MONO_MONO) {
        ASSERT_NEAR(out.r[size_t(i)], g * ((form == MONO_STEREO) ? sig_l(i) : sig_r(i)), 1e-5f) << form << " frame " << i;
      }
    }
  }
}

// After the ramp: gain g and pan p give these output channels, the mono band placed by the pan
// law, the stereo band moved by the balance law.
TEST_F(FourbStereoLevelUnit, LevelsWithPan) {
  struct Case {
    Form form;
    float g, p;
    float ll, rl, lr, rr;  // left out = ll L + rl R, right out = lr L + rr R
  };
  const Case cases[] = {
      {MONO_STEREO, 0.8f, -1.0f, 1.6f, 0, 0, 0},
      {MONO_STEREO, 0.8f, 0.0f, 0.8f, 0, 0.8f, 0},
      {MONO_STEREO, 0.5f, 0.5f, 0.25f, 0, 0.75f, 0},
      {STEREO_STEREO, 0.8f, 0.5f, 0.4f, 0, 0.4f, 0.8f},
      {STEREO_STEREO, 0.8f, -0.5f, 0.8f, 0.4f, 0, 0.4f},
      {STEREO_STEREO, 1.0f, 0.0f, 1.0f, 0, 0, 1.0f},
      {MONO_MONO, 0.3f, 1.0f, 0.3f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    StereoLevelUnit unit;
    settle(unit, c.g, c.p);
    const Render out = render(unit, c.form, 200);
    for (long i = 0; i < 200; ++i) {
      ASSERT_NEAR(out.l[size_t(i)], c.ll * sig_l(i) + c.rl * sig_r(i), 1e-5f) << c.form << " " << c.p;
      if (c.form != MONO_MONO) {
        ASSERT_NEAR(out.r[size_t(i)], c.lr * sig_l(i) + c.rr * sig_r(i), 1e-5f) << c.form << " " << c.p;
      }
    }
  }
}

// The steady units' sum in one pass gives, bit for bit, what their calls one after the other
// (the first copying, the others mixing) give: 1 to 4 units at several gains and pans, on
// signals holding a NaN, infinities, signed zeros and sums that overflow, blocks of 0 to 64 frames in whole vectors.
// Catches a sum added in another order, a wrong matrix vector or a unit left out.
TEST_F(FourbStereoLevelUnit, SteadyUnitsSummedInOnePassAsOneAfterTheOther) {
  const float gains[4][2] = {{0.8f, 0.5f}, {1.0f, -0.25f}, {0.3f, 1.0f}, {0.0f, -1.0f}};
  StereoLevelUnit units[4];
  for (int k = 0; k < 4; ++k) {
    settle(units[k], gains[k][0], gains[k][1]);
    ASSERT_TRUE(units[k].is_steady());
  }
  alignas(16) float in[8][64];
  for (int c = 0; c < 8; ++c) {
    for (long i = 0; i < 64; ++i) in[c][i] = (c % 2 == 0 ? sig_l(i + 7 * c) : sig_r(i + 5 * c)) * float(c + 1);
  }
  // One NaN a frame: which of two NaNs' payloads a sum keeps is the compiler's choice of
  // operand order, in the per-unit calls too (the engine's bands reach the levels finite).
  in[1][5] = std::numeric_limits<float>::quiet_NaN();
  in[2][9] = std::numeric_limits<float>::infinity();
  in[5][9] = -std::numeric_limits<float>::infinity();
  in[6][12] = -0.0f;
  in[7][12] = -0.0f;
  in[0][20] = 3e38f;
  in[2][20] = 3e38f;
  for (int nbr = 1; nbr <= 4; ++nbr) {
    for (long n = 0; n <= 64; n += 4) {
      alignas(16) float a_l[64], a_r[64], b_l[64], b_r[64];
      float* const a[2] = {a_l, a_r};
      float* const b[2] = {b_l, b_r};
      StereoLevelUnit* u[4] = {&units[0], &units[1], &units[2], &units[3]};
      const float* src[8];
      for (int c = 0; c < 2 * nbr; ++c) src[c] = in[c];
      for (int k = 0; k < nbr; ++k) units[k].process_block_stereo_stereo(a, src + 2 * k, n, k > 0);
      StereoLevelUnit::process_steady_stereo_sum(u, nbr, b, src, n);
      for (long i = 0; i < n; ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a_l[i]), std::bit_cast<std::uint32_t>(b_l[i])) << nbr << " " << n << " " << i;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(a_r[i]), std::bit_cast<std::uint32_t>(b_r[i])) << nbr << " " << n << " " << i;
      }
    }
  }
}

TEST_F(FourbStereoLevelUnit, AddModeMixesIntoTheOutput) {
  StereoLevelUnit unit;
  settle(unit, 0.5f, 0);
  const Render out = render(unit, MONO_STEREO, 64, true);
  for (long i = 0; i < 64; ++i) {
    ASSERT_NEAR(out.l[size_t(i)], 1.0f + 0.5f * sig_l(i), 1e-5f);
    ASSERT_NEAR(out.r[size_t(i)], 1.0f + 0.5f * sig_l(i), 1e-5f);
  }
}

// A change 100 frames into a ramp waits for its remaining 156 frames, then ramps 256 frames of
// its own; the 40 ramp frames left in a sub-block join the constant part without a step.
TEST_F(FourbStereoLevelUnit, AChangeDuringARampWaitsForItsEnd) {
  for (Form form : {MONO_MONO, STEREO_STEREO}) {
    StereoLevelUnit unit;
    settle(unit, 0.2f, 0);
    unit.set_values(1.0f, 0);
    unit.update_params(false);  // ramp 0.2 -> 1 from frame 0
    // Sub-blocks of 50 frames: the change lands at frame 100 and the ramp's end (frame 256)
    // falls 6 frames into a sub-block.
    const Render r = render(unit, form, 800, [&](long pos) { if (pos == 100) unit.set_values(0.5f, 0); }, false, 50);
    for (long i = 0; i < 800; ++i) {
      float want;
      if (i < 256) {
        want = 0.2f + 0.8f * float(i) / 256.0f;
      } else if (i < 300) {
        want = 1.0f;  // the ramp ended, the change waits for the next tick
      } else if (i < 556) {
        want = 1.0f - 0.5f * float(i - 300) / 256.0f;
      } else {
        want = 0.5f;
      }
      ASSERT_NEAR(r.l[size_t(i)], want * sig_l(i), 1e-5f) << form << " frame " << i;
      if (form == STEREO_STEREO) { ASSERT_NEAR(r.r[size_t(i)], want * sig_r(i), 1e-5f) << form << " frame " << i; }
    }
  }
}

// The ramp advances only while the band is processed: a band stopped mid-ramp resumes it.
TEST_F(FourbStereoLevelUnit, AStoppedBandResumesItsRamp) {
  StereoLevelUnit unit;
  settle(unit, 0.0f, 0);
  unit.set_values(1.0f, 0);
  Render a = render(unit, MONO_MONO, 128, [](long) {});  // the tick starts the ramp
  for (int i = 0; i < 10; ++i) unit.tick(64);            // not processed
  EXPECT_EQ(unit.get_ramp_left(), 128);
  const Render b = render(unit, MONO_MONO, 192);
  EXPECT_NEAR(a.l[127], (127.0f / 256.0f) * sig_l(127), 1e-5f);
  EXPECT_NEAR(b.l[0], (128.0f / 256.0f) * sig_l(0), 1e-5f);
  EXPECT_NEAR(b.l[191], sig_l(191), 1e-5f);
}

TEST_F(FourbStereoLevelUnit, ModifiersClampAndSendNanToTheLowEnd) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NEAR(StereoLevelUnit::GainModifier::apply(0.5f, 0.25f, 0, 10), 1.0f, 1e-6f);   // 16^0.25 = 2
  EXPECT_NEAR(StereoLevelUnit::GainModifier::apply(1.0f, -0.5f, 0, 10), 0.25f, 1e-6f);
  EXPECT_EQ(StereoLevelUnit::GainModifier::apply(1.0f, 2.0f, 0, 10), 10.0f);
  EXPECT_EQ(StereoLevelUnit::GainModifier::apply(nan, 0, 0, 10), 0.0f);
  EXPECT_NEAR(StereoLevelUnit::PanModifier::apply(0.25f, 0.5f, -1, 1), 0.75f, 1e-6f);
  EXPECT_EQ(StereoLevelUnit::PanModifier::apply(0.25f, -3.0f, -1, 1), -1.0f);
  EXPECT_EQ(StereoLevelUnit::PanModifier::apply(0, nan, -1, 1), -1.0f);
}

}  // namespace
