// The progress bar: its drawn width at each fraction, measured on the pixels, the limits of the
// fraction, the glow's opacity over time, and a bar outliving its window.
#include "zolt/pinst/WidgetProgress.h"

#include "WidgetFixture.h"
#include "WidgetPixels.h"
#include "../../../lib/zolt/kival/PngFixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zolt::pinst {
namespace {

using namespace test;

class ProgressTest : public WidgetTest {
protected:
  ProgressTest() : _dir(zolt::test::make_temp_dir("progress")) {
    // 20 x 16, opaque: end caps of 8 columns each side of a centre of 4.
    write_file(_dir + "/bar.png", kival::test::encode_rgba(20, 16, std::vector<uint32_t>(20 * 16, 0xFF3060C0u)));
    _window_uptr = make_window(400, 100);
    bind(_progress);
  }
  // As the engine makes one: a 200 x 16 bar at (10, 20).
  void make_bar() {
    _progress.dress("file://" + _dir + "/bar", 8, 0, 4, 16);
    _progress.layout(10, 20, 200, 16);
  }
  PrimProgress& prim() { return *_progress.get_prim(); }

  std::string _dir;
  std::unique_ptr<WidgetWindow> _window_uptr;
  WidgetProgress _progress;
};

// The bar's pixels start at its origin and reach the fraction of its width, never less than the
// two end caps; the fraction is limited to 0 .. 1 and a NaN counts as 0.
TEST_F(ProgressTest, DrawsTheFractionOfItsWidthAndNeverPastIt) {
  ZOLT_PINST_SKIP_WITHOUT_PIXELS();
  make_bar();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float set, value;
    int width;
  } cases[] = {
      {0.f, 0.f, 16}, {0.5f, 0.5f, 100}, {1.f, 1.f, 200}, {0.25f, 0.25f, 50},
      {1.5f, 1.f, 200}, {-2.f, 0.f, 16}, {nan, 0.f, 16}, {std::numeric_limits<float>::infinity(), 1.f, 200},
  };
  for (const auto& c : cases) {
    _progress.set(c.set);
    settle();
    EXPECT_FLOAT_EQ(prim().value.get_cur_val(), c.value) << c.set;
    kival::Bitmap bm;
    draw_pixels(bm, prim(), 260, 50);
    EXPECT_EQ(covered_span(bm, 28, true), std::make_pair(10, 10 + c.width)) << c.set;
    EXPECT_EQ(covered_span(bm, 12, false), std::make_pair(20, 36)) << c.set;
    EXPECT_EQ(alpha_at(bm, 12, 28), 255u) << c.set << ": no glow before it is shown";
  }
}

// A bar lower than its picture's fixed rows keeps their height; no picture draws nothing.
TEST_F(ProgressTest, KeepsItsBordersAndDrawsNothingWithoutAPicture) {
  _progress.layout(10, 20, 200, 16);
  _progress.set(0.5f);
  _progress.dress("file://" + _dir + "/missing", 8, 0, 4, 16);
  settle();
  EXPECT_EQ(record_draws(prim()).draws, 0u);

  _progress.dress("file://" + _dir + "/bar", 8, 4, 4, 8);  // fixed rows 4 + 4
  _progress.layout(10, 20, 200, 5);
  settle();
  const DrawnBox drawn = record_draws(prim());
  EXPECT_GT(drawn.draws, 0u);
  EXPECT_FLOAT_EQ(drawn.box.origin.x, 10);
  EXPECT_FLOAT_EQ(drawn.box.size.width, 100);
  EXPECT_FLOAT_EQ(drawn.box.size.height, 8);
}

// Shown, the opacity pulses 1 -> 1/2 -> 1 once a second, eased; stopped halfway through a pulse
// it fades back to full from where it was in half a second and stays there.
TEST_F(ProgressTest, GlowsUntilStoppedThenFadesBackInHalfASecond) {
  make_bar();
  _progress.set(1.f);
  settle();
  EXPECT_FALSE(prim().visibility.get_cur_val());
  // Keyframes start at the time of the frame before they arrive.
  const double t0 = _time;
  _progress.show();
  kivak::test::frame(t0);
  EXPECT_TRUE(prim().visibility.get_cur_val());
  EXPECT_TRUE(prim().glow.is_looping());
  const struct {
    double at;
    float alpha;
  } pulse[] = {
      {0.0, 1.f}, {0.125, 1.f - 0.5f * 0.15625f}, {0.25, 0.75f}, {0.5, 0.5f}, {0.75, 0.75f}, {1.0, 1.f}, {1.25, 0.75f}, {2.5, 0.5f},
  };
  for (const auto& p : pulse) {
    kivak::test::frame(t0 + p.at);
    EXPECT_NEAR(record_draws(prim()).alpha, p.alpha, 1e-4) << p.at;
  }
  // Halfway up the next pulse (glow 0.5), then stopped.
  kivak::test::frame(t0 + 3.25);
  EXPECT_NEAR(record_draws(prim()).alpha, 0.75f, 1e-4);
  _progress.stop_glowing();
  kivak::test::frame(t0 + 3.25);
  EXPECT_NEAR(record_draws(prim()).alpha, 0.75f, 1e-4) << "fades from where it was";
  kivak::test::frame(t0 + 3.5);
  EXPECT_NEAR(record_draws(prim()).alpha, 0.875f, 1e-4);
  for (double t : {3.75, 4.5, 9.0}) {
    kivak::test::frame(t0 + t);
    EXPECT_NEAR(record_draws(prim()).alpha, 1.f, 1e-6) << t;
  }
  EXPECT_FALSE(prim().glow.is_looping());
}

TEST_F(ProgressTest, StoppingABarThatDoesNotGlowKeepsItAtFullOpacity) {
  make_bar();
  _progress.set(0.5f);
  _progress.stop_glowing();
  for (double t : {0.1, 0.3, 0.6, 2.0}) {
    kivak::test::frame(t);
    EXPECT_NEAR(record_draws(prim()).alpha, 1.f, 1e-6) << t;
  }
}

TEST_F(ProgressTest, ABarOutlivingItsWindowTouchesNothingOfIt) {
  make_bar();
  settle();
  _window_uptr.reset();
  settle();
  EXPECT_EQ(_progress.get_prim(), nullptr);
  make_bar();
  _progress.set(0.5f);
  _progress.show();
  _progress.stop_glowing();
  EXPECT_TRUE(kivak::test::list_atoms().empty());
}

}  // namespace
}  // namespace zolt::pinst
