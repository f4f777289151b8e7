#include "direzi/OscilloRenderer.h"
#include "direzi/ScrScrollDisp.h"

#include "direzi/Messages.h"
#include "support/AllocCounter.h"
#include "WidgetWindow.h"

#include <cmath>

namespace {

using direzi::AlphaRGB;
using direzi::Coord2D;
using direzi::OscilloRendererAlpha;
using direzi::Rect;
using direzi::ScrScrollCtrl24;
using direzi::ScrScrollDisp24;

// A probe that reports fixed positions and counts its readings.
class FixedProbe : public direzi::OscilloProbeInterface {
public:
  void do_reset() override { ++resets; }
  void do_get_min_max(float& mn, float& mx) const override {
    mn = lo;
    mx = hi;
  }
  float lo = 0.5f;
  float hi = 0.5f;
  int resets = 0;
};

const Rect MARGINS(-10, -10, 10, 10);

TEST(OscilloTest, GammaTable) {
  OscilloRendererAlpha r;
  const auto& g = OscilloRendererAlpha::_gamma_table;
  EXPECT_EQ(g[0], 0);
  EXPECT_EQ(g[1], 5);
  EXPECT_EQ(g[64], 97);
  EXPECT_EQ(g[128], 158);
  EXPECT_EQ(g[254], 255);
  EXPECT_EQ(g[255], 255);
}

TEST(OscilloTest, RingBufferOf130By80WrapsAfter110Columns) {
  ScrScrollDisp24 d(Coord2D(100, 60), MARGINS);
  EXPECT_EQ(d.get_back_buffer_size(), Coord2D(130, 80));
  Coord2D ofs;
  d.do_get_drawing_offset(ofs);
  EXPECT_EQ(ofs, Coord2D(110, 10));
  // A mark in the margin column that the wrap copies to the left margin.
  d.use_back_pixel(120, 30) = AlphaRGB(1, 2, 3, 255);
  d.do_enable_prefilling(false);
  d.do_scroll(9);
  EXPECT_EQ(d.get_cur_col(), 109);
  d.do_scroll(1);
  EXPECT_EQ(d.get_cur_col(), 0);
  EXPECT_EQ(d.use_back_pixel(10, 30)._a, 255);
  d.do_scroll(110);
  EXPECT_EQ(d.get_cur_col(), 0);
  d.do_scroll(0);
  d.do_scroll(-3);
  EXPECT_EQ(d.get_cur_col(), 0);
}

class OscilloWindowTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    scope.use_disp().do_set_filling_color(AlphaRGB(0, 0, 0, 0));
    rend.set_probe(probe);
    rend.set_scrolling_dev(scope.do_use_display());
    rend.set_amp(58);
    rend.set_offset(1);
    rend.set_scrolling_speed(30);
    add(scope, 100, 50);
  }
  void TearDown() override {
    ctrls.erase(scope);
    WidgetWindow::TearDown();
  }
  // Alpha of the back-buffer pixel of display row y in the column last drawn.
  int alpha_at(int row) {
    return scope.use_disp().use_back_pixel(drawn_col, 10 + row)._a;
  }
  void update() {
    Coord2D ofs;
    scope.use_disp().do_get_drawing_offset(ofs);
    drawn_col = ofs._x;
    rend.update_display();
  }
  ScrScrollCtrl24 scope{Coord2D(100, 60), MARGINS};
  OscilloRendererAlpha rend;
  FixedProbe probe;
  int drawn_col = 0;
};

TEST_F(OscilloWindowTest, FlatTraceCoversItsRowsAndScrollsInFromTheRight) {
  open();
  update();  // first update: one column, from the edges at 0 to the probe's
  EXPECT_EQ(scope.use_disp().get_cur_col(), 101);
  set_clock(now + 1.0 / 30);
  update();  // flat at 0.5: edges at rows 30 and 31
  EXPECT_EQ(scope.use_disp().get_cur_col(), 102);
  EXPECT_EQ(alpha_at(30), 255);
  EXPECT_EQ(alpha_at(29), 0);
  EXPECT_EQ(alpha_at(31), 0);
  scope.refresh_display();
  display();
  // The newest column is the display's rightmost.
  EXPECT_EQ(pixel(100 + 99, 50 + 30), 0xFEFEFEu);
  EXPECT_EQ(pixel(100 + 97, 50 + 30), 0x000000u);  // only two columns drawn so far
  EXPECT_EQ(pixel(100 + 99, 50 + 29), 0x000000u);
  // Thickness 2: edges 29.5 and 31.5, column alpha 128; row 30 full, rows 29 and 31 half.
  rend.set_thickness(2);
  set_clock(now + 1.0 / 30);
  update();
  EXPECT_EQ(alpha_at(30), OscilloRendererAlpha::_gamma_table[128]);
  EXPECT_EQ(alpha_at(29), OscilloRendererAlpha::_gamma_table[64]);
  EXPECT_EQ(alpha_at(31), OscilloRendererAlpha::_gamma_table[64]);
  EXPECT_EQ(alpha_at(32), 0);
}

TEST_F(OscilloWindowTest, ColumnsFollowTheClockAndAnUpdateDrawsAtMostTheWidth) {
  update();
  const int c0 = scope.use_disp().get_cur_col();
  const int reads = probe.resets;
  set_clock(now + 0.01);  // under half a period
  update();
  EXPECT_EQ(scope.use_disp().get_cur_col(), c0);
  EXPECT_EQ(probe.resets, reads);
  set_clock(now + 0.09);  // 0.1 s after the last drawn update
  update();
  EXPECT_EQ(scope.use_disp().get_cur_col(), c0 + 3);
  EXPECT_EQ(probe.resets, reads + 1);
  // An hour later: one display's width of columns.
  const int before = scope.use_disp().get_cur_col();
  set_clock(now + 3600);
  update();
  EXPECT_EQ(scope.use_disp().get_cur_col(), (before + 100) % 110);
  // A probe that reports no number draws no column, but the display still scrolls.
  probe.lo = std::nanf("");
  set_clock(now + 1.0 / 30);
  update();
  for (int row = 0; row < 60; ++row) EXPECT_EQ(alpha_at(row), 0) << row;
}

TEST_F(OscilloWindowTest, UpdatesAllocateNothing) {
  update();
  zolt::test::AllocCounter count;
  for (int i = 0; i < 200; ++i) {
    set_clock(now + 1.0 / 30);
    probe.hi = 0.5f + 0.4f * std::sin(i * 0.1f);
    update();
  }
  EXPECT_EQ(count.count(), 0);
}

}  // namespace
