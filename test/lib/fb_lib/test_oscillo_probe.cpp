// The oscilloscope probes: display positions of a modulation source between two columns.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "fb_lib/OscilloProbe.h"

namespace {

void range(const direzi::OscilloProbeInterface& p, float& lo, float& hi) { p.get_min_max(lo, hi); }

TEST(OscilloProbe, BipolarAmountZeroIsTheMiddleLineAndANegativeAmountMirrors) {
  fb_lib::OscilloProbeBiPole zero;
  zero.tick(64, 1.0f, 0.0f);
  zero.tick(64, -1.0f, 0.0f);
  float lo = 0;
  float hi = 0;
  range(zero, lo, hi);
  EXPECT_FLOAT_EQ(lo, 0.5f);
  EXPECT_FLOAT_EQ(hi, 0.5f);

  fb_lib::OscilloProbeBiPole up;
  fb_lib::OscilloProbeBiPole down;
  for (float v : {0.2f, 0.8f, -0.4f}) {
    up.tick(64, v, 1.0f);
    down.tick(64, v, -1.0f);
    if (v == 0.2f) {  // the first column starts at the first tick
      up.reset();
      down.reset();
    }
  }
  float ulo = 0, uhi = 0, dlo = 0, dhi = 0;
  range(up, ulo, uhi);
  range(down, dlo, dhi);
  EXPECT_NEAR(ulo, 0.5f - 0.4f, 1e-6);  // +0.8 goes up
  EXPECT_NEAR(uhi, 0.5f + 0.2f, 1e-6);  // -0.4 goes down
  EXPECT_NEAR(dlo, 1.0f - uhi, 1e-6);
  EXPECT_NEAR(dhi, 1.0f - ulo, 1e-6);
  // A reset starts the range where the trace stands.
  up.reset();
  range(up, ulo, uhi);
  EXPECT_NEAR(ulo, 0.5f + 0.2f, 1e-6);  // the last tick, -0.4
  EXPECT_EQ(ulo, uhi);
}

TEST(OscilloProbe, UnipolarClampsToTheTraceArea) {
  fb_lib::OscilloProbeOnePole p;
  float lo = 0;
  float hi = 0;
  range(p, lo, hi);
  EXPECT_EQ(lo, 1.0f);
  p.tick(64, 1.5f, 1.0f);
  p.reset();
  range(p, lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.0f);
  p.tick(64, -0.5f, 1.0f);
  range(p, lo, hi);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 1.0f);
}

// Fed on an audio thread while the GUI reads and resets: each column shows a range inside the
// trace, and a full period covers the whole swing.
TEST(OscilloProbe, FedOnAnotherThreadWhileTheGuiReads) {
  fb_lib::OscilloProbeBiPole p;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (int i = 0; i < 20000; ++i) p.tick(64, float(std::sin(2 * M_PI * i / 100.0)), 1.0f);
    done.store(true);
  });
  float lo_all = 1;
  float hi_all = 0;
  while (!done.load()) {
    float lo = 0;
    float hi = 0;
    range(p, lo, hi);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    lo_all = std::min(lo_all, lo);
    hi_all = std::max(hi_all, hi);
    p.reset();
  }
  audio.join();
  for (int i = 0; i < 100; ++i) p.tick(64, float(std::sin(2 * M_PI * i / 100.0)), 1.0f);
  float lo = 0;
  float hi = 0;
  range(p, lo, hi);
  EXPECT_NEAR(lo, 0.0f, 1e-3);
  EXPECT_NEAR(hi, 1.0f, 1e-3);
}

}  // namespace
