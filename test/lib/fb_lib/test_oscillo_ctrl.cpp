// The oscilloscope screen on rendered pixels: the trace's row in each display column, drawn
// from probes fed by a test signal or by an LFO wrapper ticked on another thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "direzi/AlphaPicData24.h"
#include "direzi/Redraw.h"
#include "fb_lib/OscilloCtrl.h"
#include "fb_lib/OscilloProbe.h"
#include "lib/rezi/mod/StubDsp.h"
#include "platform/carbon/DriverServices.h"
#include "rezi/LfoModWrapper.h"
#include "support/direzi/PixelBuffer.h"

namespace {

using Scope = fb_lib::OscilloCtrl<direzi::AlphaPicData24, direzi::PixBlenderAlpha>;

constexpr int W = 300;
constexpr int H = 60;
constexpr double FS = 48000;
constexpr double FRAME_S = 0.01;  // the scope timer
constexpr float SPEED = 100;      // columns per second: one per timer tick
constexpr double MID_ROW = 30.5;  // probe position 0.5 with amplitude 58 and offset 1

class ScopeTest : public ::testing::Test {
protected:
  void SetUp() override {
    zolt_test_clock_set(uint64_t(500) * 1000000000ull);
    scope.use_renderer().set_probe(probe);
    scope.use_renderer().set_amp(58);
    scope.use_renderer().set_offset(1);
    scope.use_renderer().set_scrolling_speed(SPEED);
  }
  void TearDown() override { zolt_test_clock_release(); }

  // Each timer tick: feed (the samples of one tick), then the clock moves on and the scope
  // refreshes.
  void run(int nbr_ticks, const std::function<void(int)>& feed) {
    const int spl = int(FS * FRAME_S);
    for (int f = 0; f < nbr_ticks; ++f) {
      feed(spl);
      zolt_test_clock_advance(uint64_t(FRAME_S * 1e9));
      scope.refresh_display();
    }
  }
  // The trace's mean row (pixel centres) in each display column, -1 where nothing is drawn.
  std::vector<double> trace_rows() {
    zolt_test::PixelBuffer buf(direzi::Coord2D(W, H), direzi::AlphaRGB(0, 0, 0, 255));
    direzi::Redraw msg(buf, direzi::Rect(0, 0, W, H));
    scope.redraw(msg);
    std::vector<double> rows(W, -1.0);
    for (int x = 0; x < W; ++x) {
      double sum = 0;
      double w = 0;
      for (int y = 0; y < H; ++y) {
        sum += (y + 0.5) * buf.at(x, y)._g;
        w += buf.at(x, y)._g;
      }
      if (w > 0) rows[std::size_t(x)] = sum / w;
    }
    return rows;
  }
  // Display columns where the trace rises through the middle line, sub-column precise.
  static std::vector<double> rising(const std::vector<double>& rows) {
    std::vector<double> ups;
    for (std::size_t x = 1; x < rows.size(); ++x) {
      const double a = rows[x - 1] - MID_ROW;
      const double b = rows[x] - MID_ROW;
      if (rows[x - 1] >= 0 && rows[x] >= 0 && a > 0 && b <= 0) ups.push_back(double(x - 1) + a / (a - b));
    }
    return ups;
  }
  static double mean_spacing(const std::vector<double>& ups) {
    return ups.size() < 2 ? -1 : (ups.back() - ups.front()) / double(ups.size() - 1);
  }

  Scope scope{direzi::Coord2D(W, H)};
  fb_lib::OscilloProbeBiPole probe;
};

TEST_F(ScopeTest, AmountZeroDrawsTheMiddleLineAndMinusOneMirrorsPlusOne) {
  std::vector<double> by_amount[3];
  const float amounts[3] = {0.0f, 1.0f, -1.0f};
  for (int k = 0; k < 3; ++k) {
    scope.use_disp().do_clear_buffers();
    scope.use_renderer().clear_buffers();
    long n = 0;
    run(W + 10, [&](int spl) {
      for (int i = 0; i < spl; i += 48, n += 48) {
        probe.tick(48, float(0.8 * std::sin(2 * M_PI * double(n) / (FS * 0.37))), amounts[k]);
      }
    });
    by_amount[k] = trace_rows();
  }
  for (int x = 0; x < W; ++x) {
    ASSERT_GE(by_amount[0][std::size_t(x)], 0) << x;
    EXPECT_NEAR(by_amount[0][std::size_t(x)], MID_ROW, 0.01) << x;
    ASSERT_GE(by_amount[1][std::size_t(x)], 0) << x;
    EXPECT_NEAR(by_amount[1][std::size_t(x)] + by_amount[2][std::size_t(x)], 2 * MID_ROW, 0.1) << x;
  }
  // The swing of amount 1 spans most of the trace area.
  const auto [lo, hi] = std::minmax_element(by_amount[1].begin(), by_amount[1].end());
  EXPECT_LT(*lo, 10);
  EXPECT_GT(*hi, 50);
}

TEST_F(ScopeTest, ShowsThePeriodOfAnLfoTickedOnAnotherThread) {
  rezi::test::StubDsp dsp;
  dsp.set_tempo(120);
  rezi::LfoModWrapper lfo;
  lfo.init("Cutoff", 0, dsp, 0);
  lfo.use_lfo().set_sample_freq(float(FS));
  lfo.use_ramp().set_sample_freq(float(FS));
  lfo.set_default_state();
  lfo._amt_ptr->set_val(1.0);
  lfo._per_ptr->set_val(1.0);  // one beat: 0.5 s at 120 BPM, 50 columns
  lfo.set_probe(probe);
  // The audio thread renders one timer tick's samples whenever the GUI asks for them.
  std::atomic<int> step{0};
  std::thread audio([&] {
    for (int f = 0;; ++f) {
      int s = 0;
      while ((s = step.load(std::memory_order_acquire)) == 2 * f) std::this_thread::yield();
      if (s < 0) return;
      for (int i = 0; i < int(FS * FRAME_S); i += 48) lfo.tick(48);
      step.store(2 * f + 2, std::memory_order_release);
    }
  });
  int f = 0;
  run(W + 20, [&](int) {
    step.store(2 * f + 1, std::memory_order_release);
    while (step.load(std::memory_order_acquire) != 2 * f + 2) std::this_thread::yield();
    ++f;
  });
  step.store(-1, std::memory_order_release);
  audio.join();
  lfo.remove_probe();
  const std::vector<double> ups = rising(trace_rows());
  ASSERT_GE(ups.size(), 4u);
  EXPECT_NEAR(mean_spacing(ups) / SPEED, 0.5, 0.01);
  // Twice the tempo, half the period on screen.
  dsp.set_tempo(240);
  lfo.update_time();
  lfo.set_probe(probe);
  run(W + 20, [&](int spl) {
    for (int i = 0; i < spl; i += 48) lfo.tick(48);
  });
  EXPECT_NEAR(mean_spacing(rising(trace_rows())) / SPEED, 0.25, 0.01);
}

}  // namespace
