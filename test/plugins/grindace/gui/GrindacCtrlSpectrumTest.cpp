// The main display's spectra: the level scale, the curve's edges, and a sine rendered through
// the engine drawn at its own column.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../GrindaceDspRig.h"
#include "GuiTestRig.h"

namespace {

using grindace_test::Display;
using S = GrindacCtrl;

// The rows the layer's column x holds ink in: first and last, -1 when none.
std::pair<int, int> ink_rows(const std::vector<std::uint8_t>& layer, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < 122; ++y) {
    if (layer[std::size_t(y * 386 + x)] != 0) {
      if (first < 0) first = y;
      last = y;
    }
  }
  return {first, last};
}

// A tap that has no new transform and a given rate.
struct IdleTap : FftDataMgrInterface {
  float fs;
  explicit IdleTap(float f) : fs(f) {}
  float get_sample_freq() const override { return fs; }
  long get_spectrum_length() const override { return 4096; }
  bool update_spectrum(float*) override { return false; }
};

}  // namespace

TEST(GrindacCtrlSpectrum, LevelScaleFromBottomEdgeToZeroDecibels) {
  Display d;
  struct Case {
    float level, y;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{0, 122}, Case{1e-20f, 122}, Case{1, 20}, Case{100, 20}, Case{1e-6f, 122 - 0.375f * 102},
                        Case{nan, 122}}) {
    EXPECT_NEAR(d.gc->level_y(c.level), c.y, 0.05) << c.level;
  }
  EXPECT_NEAR(S::get_dB_fast(1000), 60, 0.1);
  EXPECT_FLOAT_EQ(S::get_dB_fast(0.25f), 20 * std::log10(0.25f));
  // 20 Hz at the left edge, 20480 Hz at the right.
  EXPECT_NEAR(d.gc->bin_x(2, 40960), 0, 1e-3);
  EXPECT_NEAR(d.gc->bin_x(2048, 40960), 386, 1e-3);
  EXPECT_EQ(d.gc->bin_x(1, 44100), 0);
}

// Silence lies on the bottom edge and nothing is written below it; a loud flat spectrum runs
// along y = 20 to the right edge, where the bins above 20480 Hz end it.
TEST(GrindacCtrlSpectrum, CurveEdges) {
  for (float fs : {44100.0f, 96000.0f}) {
    Display d;
    IdleTap tap(fs);
    const auto& layer = d.gc->use_spec_layer(S::Spectrum_OUT);
    d.gc->draw_spectrum(tap, d.gc->use_spec_lvl(S::Spectrum_OUT), 1.0f, S::Spectrum_OUT);
    int inked = 0;
    for (int x = 0; x < 386; ++x) {
      const auto [first, last] = ink_rows(layer, x);
      if (first < 0) continue;
      ++inked;
      EXPECT_GE(first, 119) << x << " at " << fs;
      EXPECT_EQ(last, 121) << x << " at " << fs;
    }
    EXPECT_GT(inked, 100) << fs;
    auto& lvl = d.gc->use_spec_lvl(S::Spectrum_IN);
    for (int i = 0; i < S::NBR_BINS; ++i) lvl[i] = (i % 7 == 3) ? std::numeric_limits<float>::quiet_NaN() : 1.0f;
    d.gc->draw_spectrum(tap, lvl, 0.5f, S::Spectrum_IN);
    const auto& in = d.gc->use_spec_layer(S::Spectrum_IN);
    EXPECT_LE(ink_rows(in, 385).first, 21) << fs;
    EXPECT_EQ(*std::max_element(in.begin(), in.end()), 128) << "intensity 0.5";
  }
}

// A tap without a new transform leaves levels and decays as they were.
TEST(GrindacCtrlSpectrum, NoNewTransformKeepsTheLevels) {
  Display d;
  IdleTap tap(44100);
  auto& lvl = d.gc->use_spec_lvl(S::Spectrum_IN);
  lvl[100] = 0.5f;
  d.gc->update_spectrum(tap, lvl, d.gc->use_spec_decay(S::Spectrum_IN));
  EXPECT_EQ(lvl[100], 0.5f);
  EXPECT_EQ(d.gc->use_spec_decay(S::Spectrum_IN)[100], 0.85f);
}

// A sine rendered through the engine: its input spectrum peaks at the sine's own column, at
// both rates, and the curve's highest point is there.
TEST(GrindacCtrlSpectrum, ASineThroughTheEnginePeaksAtItsColumn) {
  for (float fs : {44100.0f, 96000.0f}) {
    grtest::Rig rig(fs);
    ASSERT_EQ(rig.init_result, 0);
    rig.dsp->enable_fft_analysis_input(true);
    rig.dsp->enable_fft_analysis_output(true);
    Display d;
    d.gc->set_fft_mgr(*rig.dsp->use_fft_mgr_input(), *rig.dsp->use_fft_mgr_output());
    d.gc->enable_fft_out(false);
    const double f = 1000;
    std::vector<float> l(4096 * 3), r;
    for (std::size_t i = 0; i < l.size(); ++i) l[i] = 0.5f * float(std::sin(2 * M_PI * f * double(i) / fs));
    r = l;
    rig.render(l, r);
    d.gc->update_spectrum(*rig.dsp->use_fft_mgr_input(), d.gc->use_spec_lvl(S::Spectrum_IN),
                          d.gc->use_spec_decay(S::Spectrum_IN));
    const auto& lvl = d.gc->use_spec_lvl(S::Spectrum_IN);
    int peak = 0;
    for (int i = 1; i < S::NBR_BINS; ++i) peak = lvl[i] > lvl[peak] ? i : peak;
    EXPECT_NEAR(peak * fs / 4096, f, fs / 4096) << fs;
    d.gc->draw_spectrum(*rig.dsp->use_fft_mgr_input(), lvl, 0.5f, S::Spectrum_IN);
    const double expected_x = 386 * std::log2(f / 20) / 10;
    // The middle of the columns that reach the curve's highest row.
    int top_y = 1000, x_sum = 0, x_nbr = 0;
    for (int x = 0; x < 386; ++x) {
      const int y = ink_rows(d.gc->use_spec_layer(S::Spectrum_IN), x).first;
      if (y >= 0 && y < top_y) top_y = y, x_sum = 0, x_nbr = 0;
      if (y == top_y) x_sum += x, ++x_nbr;
    }
    ASSERT_GT(x_nbr, 0) << fs;
    EXPECT_NEAR(double(x_sum) / x_nbr, expected_x, 3) << fs;
    EXPECT_LT(top_y, 40) << fs;
  }
}

// A transform whose power is not a number at some bins counts as silence there: the levels stay
// numbers and the next real power takes over.
TEST(GrindacCtrlSpectrum, APowerThatIsNotANumberCountsAsSilence) {
  struct NanTap : IdleTap {
    NanTap() : IdleTap(44100) {}
    float value = std::numeric_limits<float>::quiet_NaN();
    bool update_spectrum(float* s) override {
      for (int i = 0; i < 4096; ++i) s[i] = (i == 10 || i == 2048 + 10 || i == 0) ? value : 0.0f;
      return true;
    }
  } tap;
  Display d;
  auto& lvl = d.gc->use_spec_lvl(S::Spectrum_OUT);
  auto& dec = d.gc->use_spec_decay(S::Spectrum_OUT);
  for (int n = 0; n < 3; ++n) d.gc->update_spectrum(tap, lvl, dec);
  for (int i : {0, 10}) {
    EXPECT_EQ(lvl[i], 0.0f) << i;
    EXPECT_FALSE(std::isnan(dec[i])) << i;
  }
  tap.value = 2;
  d.gc->update_spectrum(tap, lvl, dec);
  EXPECT_NEAR(lvl[10], (4 + 4) * 0.1f * 10, 1e-3) << "the unscaled power of the new peak";
}
