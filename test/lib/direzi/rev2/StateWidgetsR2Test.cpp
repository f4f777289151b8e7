/*
 * Checks what flip-flop and spin controls draw by reading single pixels of a test window. A test
 * sets up pictures in different greys, opens the window, changes a value, level or transparency,
 * then calls display or pumps time before it samples. Because overlapping layers differ in grey,
 * one sample tells which of them ended on top.
 */
#include "direzi/FlipFlop.h"
#include "direzi/Spin.h"

#include "WidgetWindow.h"

namespace {

using direzi::Coord2D;
using direzi::Rect;

// A 20 x 20 flip-flop at (100, 50) over a black background, its eight frames solid greys
// 0, 30, ..., 210.
class FlipFlopR2 : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    ff.set_box(Rect(0, 0, 20, 20));
    ff.set_nbr_button_frames(8);
    for (int i = 0; i < 8; ++i) ff.set_button_pic(i, pics.solid(20, 20, std::uint32_t(i * 30) * 0x010101u));
    add(ff, 100, 50);
  }
  // The control is a fixture member and outlives this call, so its animation is stopped and it
  // leaves the control list before the window is torn down.
  void TearDown() override {
    ff.stop_user_action();
    ctrls.erase(ff);
    WidgetWindow::TearDown();
  }
  // The pictures have equal channels, so the low byte alone gives the shade.
  int grey(int x = 110, int y = 60) { return int(pixel(x, y) & 0xFF); }
  direzi::FlipFlop ff;
};

TEST_F(FlipFlopR2, FrameOfTheValueAndOfTheAnimationPosition) {
  ff.set_val_auto(1, 1);
  open();
  EXPECT_EQ(grey(), 210);  // frame 7
  ff.set_transition_time(1.0);
  move_to(110, 60);
  press();
  release();
  pump_for(0.5, 0.03);  // position about 0.5 on the way down: 3.5 taken upward
  EXPECT_EQ(grey(), 120);  // frame 4
  pump_for(0.6, 0.03);
  EXPECT_EQ(grey(), 0);
  EXPECT_EQ(ff.get_timer_id(), -1);
}

TEST_F(FlipFlopR2, TransparencyBelowOneStepDrawsNothingAboveTheLastStepCopies) {
  struct Case {
    float t;
    int want;
  };
  // 0xD2 is 210, the grey frame 7 already had, so the expected shades stay the same while the
  // drawing has to blend.
  ff.set_button_pic(7, pics.solid_alpha(20, 20, 0xD2D2D2));  // alpha data, which blends
  ff.set_val_auto(1, 1);
  open();
  for (const Case& c : {Case{0.003f, 0}, Case{0.997f, 210}, Case{0.5f, 210 / 2}}) {
    ff.set_transparency(c.t);
    display();
    EXPECT_NEAR(grey(), c.want, 1) << c.t;
  }
}

TEST_F(FlipFlopR2, HighlightDrawnAfterTheTopPictureAndBeforeTheSelectionWhileItsLevelIsAboveZero) {
  ff.set_top_pic(pics.solid(20, 20, 0x404040));
  ff.set_top_alpha(1);
  ff.set_highlight_pic(0, pics.solid(20, 20, 0x808080), 0);
  ff.set_selection_pic(pics.solid(10, 20, 0xC0C0C0));  // the left half
  open();
  // Column 115 lies right of the selection's columns 100 to 109 and column 105 inside them, so the
  // two samples separate highlight from selection.
  EXPECT_EQ(grey(115, 60), 0x40);
  ff.highlight(0, 0.3f);  // a level change redraws the control
  display();
  EXPECT_EQ(grey(115, 60), 0x80);
  EXPECT_EQ(grey(105, 60), 0xC0);
  ff.highlight(0, 0.0f);
  display();
  EXPECT_EQ(grey(115, 60), 0x40);
}

TEST_F(FlipFlopR2, NoFrameToDrawWithAFrameCountOfZero) {
  ff.set_nbr_button_frames(0);
  ff.set_button_pic(3, pics.solid(20, 20, 0xFFFFFF));  // outside the frames: nothing changes
  open();
  EXPECT_EQ(grey(), 0);
}

using SpinR2 = zolt_test::WidgetWindow;

TEST_F(SpinR2, SpinDrawsItsHighlightWhileTheLevelIsAboveZeroAndTheHandleOnTopLast) {
  set_background(0x000000);
  direzi::Spin spin;
  spin.set_box(Rect(0, 0, 20, 20));
  spin.set_button_up_pic_up(pics.solid(20, 10, 0x101010));
  spin.set_button_up_pic_down(pics.solid(20, 10, 0xF0F0F0));
  direzi::Picture c_up = pics.solid(10, 10, 0x303030);
  c_up.set_hot(Coord2D(-5, -5));
  spin.set_button_center_pic_up(c_up);
  spin.set_button_center_pic_down(c_up);
  direzi::Picture hl = pics.solid(4, 4, 0x707070);
  // The hot point moves the 4 x 4 picture to columns 116 to 119 and rows 66 to 69, clear of the
  // handle, so (117, 67) shows the highlight alone.
  hl.set_hot(Coord2D(-16, -16));
  spin.set_highlight_pic(2, hl, 0);
  add(spin, 100, 50);
  open();
  EXPECT_EQ(pixel(107, 57) & 0xFF, 0x30u);  // the handle over the up button
  EXPECT_EQ(pixel(117, 67) & 0xFF, 0x00u);
  spin.set_handle_on_top(false);
  spin.highlight(2, 0.5f);
  display();
  EXPECT_EQ(pixel(107, 57) & 0xFF, 0x10u);  // the up button over the handle
  EXPECT_EQ(pixel(117, 67) & 0xFF, 0x70u);
  // The spin is a local, so it must leave the control list before it is destroyed.
  ctrls.erase(spin);
}

}  // namespace
