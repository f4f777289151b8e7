// The delay-line high shelf on rendered sines: bypass at 0 dB, the cut above the cutoff, the
// cutoff limit at low rates and the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TapfellowsTestSupport.h"
#include "lib/rezi/mod/StubDsp.h"
#include "tapfellows/ShelfStage.h"

namespace {

using tfl_test::FS;

// These index the parameters in the stub's list, which the rig looks up through use_param().
enum { K_CUTOFF = 0, K_LVL = 1 };

struct ShelfRig {
  rezi::test::StubDsp dsp;
  ShelfStage stage;

  explicit ShelfRig(float fs = float(FS)) {
    stage.init(0, dsp);
    stage.set_sample_freq(fs);
    stage.set_default_state();
  }
  rezi::NormalizedParamInterface& param(int k) { return dsp.use_param(k); }
  // The level is a linear gain, so the decibels are converted first: -12 dB becomes about 0.251.
  // The tick comes after both writes, so the next block runs with both new values.
  void set(double cutoff, double db) {
    param(K_CUTOFF).set_val(cutoff);
    param(K_LVL).set_val(std::pow(10.0, db / 20));
    stage.tick(256);
  }
  // Works in place and measures the second half only, frames 4096 to 8191, once the filter's
  // start-up has died away. Dividing by the input amplitude 0.5 gives the gain. The buffer length
  // must stay a multiple of 256, or the last block would run past its end.
  double gain_at(double freq) {
    auto buf = tfl_test::sine(freq, 8192, 0.5);
    for (std::size_t pos = 0; pos < buf.size(); pos += 256) stage.process_block(&buf[pos], 256);
    return tfl_test::tone_amp(&buf[4096], 4096, freq) / 0.5;
  }
};

TEST(ShelfStage, NearZeroDecibelsLeavesTheBlockUntouched) {
  const auto in = tfl_test::sine(5000, 1024);
  for (const double db : {0.0, -0.05}) {
    ShelfRig rig;
    // At 0 dB the rig is left as built, so this pass checks the default state too. With -0.1 dB
    // below, the test brackets the bypass threshold between -0.05 and -0.1 dB.
    if (db != 0) rig.set(4000, db);
    auto buf = in;
    rig.stage.process_block(buf.data(), 1024);
    EXPECT_EQ(buf, in) << db;
  }
  ShelfRig rig;
  rig.set(4000, -0.1);
  auto buf = in;
  rig.stage.process_block(buf.data(), 1024);
  EXPECT_NE(buf, in);
}

TEST(ShelfStage, CutsTheHighsByTheLevel) {
  ShelfRig rig;
  rig.set(1000, -12);
  EXPECT_NEAR(rig.gain_at(50), 1.0, 0.01);
  EXPECT_NEAR(20 * std::log10(rig.gain_at(18000)), -12, 0.3);
  // -oo: a first-order low-pass at the cutoff, 3 dB down there.
  rig.set(1000, -1000);
  EXPECT_NEAR(20 * std::log10(rig.gain_at(1000)), -3.01, 0.1);
}

TEST(ShelfStage, CutoffIsKeptBelowTheNyquistLimit) {
  ShelfRig rig(32000);
  rig.set(20000, -6);
  // 15680 is 0.49 times 32000. At 44100 Hz the same factor gives 21609, so the 20000 asked for
  // below stays as it is.
  EXPECT_FLOAT_EQ(rig.stage.get_cutoff_freq(), 15680.0f);
  ShelfRig rig44;
  rig44.set(20000, -6);
  EXPECT_FLOAT_EQ(rig44.stage.get_cutoff_freq(), 20000.0f);
}

TEST(ShelfStage, ParametersAndTexts) {
  ShelfRig rig;
  using tfl_test::print;
  using tfl_test::scan;
  EXPECT_EQ(tfl_test::name_of(rig.param(K_CUTOFF)), "D1 HS cutoff");
  EXPECT_EQ(tfl_test::name_of(rig.param(K_LVL)), "D1 HS level");
  EXPECT_EQ(rig.param(K_CUTOFF).get_index(), 10);
  EXPECT_EQ(rig.param(K_LVL).get_index(), 10);
  auto& cutoff = rig.param(K_CUTOFF);
  auto& lvl = rig.param(K_LVL);
  EXPECT_EQ(print(cutoff, 200), "200.0");
  EXPECT_EQ(print(cutoff, 999.4), "999.4");
  EXPECT_EQ(print(cutoff, 999.6), "1000");
  EXPECT_EQ(print(cutoff, 15000), "15000");
  EXPECT_EQ(print(lvl, 0), "-oo");
  EXPECT_EQ(print(lvl, 0.5), "-6.0");
  EXPECT_DOUBLE_EQ(scan(lvl, "6"), 1.0);
  EXPECT_DOUBLE_EQ(scan(lvl, ""), 0.0);
  EXPECT_TRUE(std::isnan(scan(lvl, "nan")));
  EXPECT_DOUBLE_EQ(scan(cutoff, "30000"), 20000);
  EXPECT_DOUBLE_EQ(scan(cutoff, "10"), 200);
  EXPECT_TRUE(std::isnan(scan(cutoff, "inf")));
  // Halfway is the geometric mean of the ends, sqrt(200 * 20000) = 2000, so the scale is
  // logarithmic.
  EXPECT_NEAR(cutoff.denormalize_val(0.5f), 2000, 1e-6);
}

}  // namespace
