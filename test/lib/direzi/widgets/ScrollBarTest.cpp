/*
 * Checks how a scroll bar sizes and places its slider, and which events it sends for presses,
 * drags and wheel moves. The geometry test uses a bare bar and setters only; the others put a
 * vertical bar in a test window, act on it with the mouse, and read back event ids from a
 * recording listener and colours from the window. Time moves only when a test pumps the window, so
 * the repeat times can be compared with fixed values.
 */
#include "direzi/ScrollBar.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <cmath>
#include <limits>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using direzi::ScrollBar;

// Length and position scale by pixel length over virtual length: 320 x 20 / 100 = 64 and 320 x 40
// / 100 = 128. Position 90 would start at 288, but the slider stops at 320 - 64 = 256 so that it
// stays whole on the track.
TEST(ScrollBarGeometryTest, ProportionalSliderWithItsMinimumAndFixedSize) {
  ScrollBar sb;
  sb.set_pix_len(320);
  sb.set_virtual_len(100);
  sb.set_slider_len(20);
  sb.set_slider_pos(40);
  EXPECT_EQ(sb.get_slider_pix_len(), 64);
  EXPECT_EQ(sb.get_slider_pix_pos(), 128);
  sb.set_slider_pos(90);
  EXPECT_EQ(sb.get_slider_pix_pos(), 256);
  sb.set_pix_len(100);
  sb.set_virtual_len(1000);
  sb.set_slider_len(1);
  // In proportion the slider would be 0.1 pixel long; 10 is the minimum. A fixed size may go below
  // that minimum, and a fixed size of 0 brings proportional sizing back.
  EXPECT_EQ(sb.get_slider_pix_len(), 10);
  sb.set_slider_fixed_size(6);
  sb.compute_pix_param();
  EXPECT_EQ(sb.get_slider_pix_len(), 6);
  sb.set_slider_fixed_size(0);
  sb.set_slider_len(5000);
  EXPECT_EQ(sb.get_slider_pix_len(), 100);
  // A virtual length that is not a number gives a slider filling the track from 0, even though
  // position 90 is still set.
  sb.set_virtual_len(std::nan(""));
  EXPECT_EQ(sb.get_slider_pix_len(), 100);
  EXPECT_EQ(sb.get_slider_pix_pos(), 0);
}

// A vertical bar at (100, 10): the track rows 0..269 (L = 270), the decrement arrow at rows
// 270..279 and the increment arrow at 280..289, 10 pixels wide; virtual length 100, 20 shown.
class ScrollBarTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    sb.set_box(Rect(0, 0, 10, 290));
    sb.set_pix_len(270);
    sb.set_slider_bkg_pic(pics.solid(10, 270, 0x202020));
    sb.set_slider_pic(pics.solid(10, 270, 0x808080));
    sb.set_arrow_dec_pic_up(at(pics.solid(10, 10, 0x400000), 270));
    sb.set_arrow_dec_pic_down(at(pics.solid(10, 10, 0xFF0000), 270));
    sb.set_arrow_inc_pic_up(at(pics.solid(10, 10, 0x004000), 280));
    sb.set_arrow_inc_pic_down(at(pics.solid(10, 10, 0x00FF00), 280));
    sb.set_virtual_len(100);
    sb.set_slider_len(20);
    sb.set_listener(&listener);
    add(sb, 100, 10);
  }
  // A failed ASSERT between press and release leaves a test with the button held, so the action is
  // ended here, before the window's own teardown.
  void TearDown() override {
    sb.stop_user_action();
    WidgetWindow::TearDown();
  }
  // Moves a picture down by y pixels: a hot spot at -y puts its top row at y.
  static direzi::Picture at(direzi::Picture p, int y) {
    p.set_hot(Coord2D(0, -y));
    return p;
  }
  ScrollBar sb;
  // Event ids seen in these tests: 1 and 2 are unit steps back and forward, 3 and 4 pages back and
  // forward, 5 a slider drag.
  zolt_test::RecListener listener;
};

TEST_F(ScrollBarTest, ArrowRepeatsOnTheAutoRepeatTimingWithItsPressedPicture) {
  open();
  EXPECT_EQ(pixel(105, 10 + 285), 0x004000u);
  EXPECT_EQ(pixel(105, 10 + 20), 0x808080u);   // slider rows 0..53
  EXPECT_EQ(pixel(105, 10 + 60), 0x202020u);   // track
  move_to(105, 10 + 285);
  press();
  EXPECT_EQ(pixel(105, 10 + 285), 0x00FF00u);
  const double start = now;
  std::vector<double> times;
  std::size_t seen = 0;
  // Stamps the events that arrived since the last call with the current clock, so an event's time
  // is known to one pump step.
  auto note = [&] {
    for (; seen < listener._event_arr.size(); ++seen) {
      EXPECT_EQ(listener._event_arr[seen], 2);
      times.push_back(now - start);
    }
  };
  note();
  for (int k = 0; k < 9; ++k) {
    pump(0.05 + 1e-7);
    note();
  }
  ASSERT_EQ(times.size(), 6u);
  // The times match a first delay of 0.25 s and a period of 0.05 s with events accepted a quarter
  // interval early: the thresholds 0.1875, 0.2875, 0.3375, 0.3875 and 0.4375 are first passed at
  // these steps.
  const double expected[] = {0, 0.2, 0.3, 0.35, 0.4, 0.45};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(times[std::size_t(i)], expected[i], 1e-5) << i;
  release();
  EXPECT_EQ(pixel(105, 10 + 285), 0x004000u);
  const std::size_t n = listener._event_arr.size();
  pump_for(0.3, 0.05);
  EXPECT_EQ(listener._event_arr.size(), n);  // timer gone
}

TEST_F(ScrollBarTest, TrackPressPagesAndTheArrowKeepsItsReleasedLook) {
  open();
  move_to(105, 10 + 200);  // after the slider
  press();
  pump_for(0.5, 0.05 + 1e-7);
  ASSERT_GE(listener._event_arr.size(), 3u);
  for (long e : listener._event_arr) EXPECT_EQ(e, 4);
  EXPECT_EQ(pixel(105, 10 + 285), 0x004000u);
  release();
  listener._event_arr.clear();
  sb.set_slider_pos(50);  // slider at 135
  display();
  move_to(105, 10 + 20);  // before it
  press();
  release();
  EXPECT_EQ(listener._event_arr, std::vector<long>{3});
}

TEST_F(ScrollBarTest, SliderDragMovesTenUnitsPer32PixelsAndWheelStepsUnits) {
  sb.set_pix_len(320);  // rows 0..269 shown of a 320-pixel model
  open();
  move_to(105, 10 + 20);
  press();
  // The slider covers rows 0..63 here (320 x 20 / 100 = 64), so row 20 lies on it.
  EXPECT_EQ(sb.get_zone(), 3);
  drag(0, 1);  // the reference
  drag(0, 32);
  EXPECT_DOUBLE_EQ(sb.get_slider_pos(), 10.0);
  // The first move only sets the reference and leaves the position alone, but it sends an event
  // too. The second moves 32 x 100 / 320 = 10 units.
  EXPECT_EQ(listener._event_arr, (std::vector<long>{5, 5}));
  release();
  listener._event_arr.clear();
  move_to(105, 150);
  wheel(3.7);
  EXPECT_EQ(listener._event_arr, (std::vector<long>{1, 1, 1}));
  listener._event_arr.clear();
  wheel(-0.5);
  wheel(-2);
  // Wheel deltas are cut towards zero: 3.7 gave three events, -0.5 gives none and -2 gives two.
  EXPECT_EQ(listener._event_arr, (std::vector<long>{2, 2}));
  // At most enough events to reach either end; nothing for a delta that is not a number.
  listener._event_arr.clear();
  sb.set_virtual_len(2.5);
  direzi::MouseWheelMove big(Rect(0, 0, 0, 0), Coord2D(0, 0), 0, 1e9f, direzi::MouseMessage::AltKeys_NONE);
  EXPECT_EQ(sb.send_message(big), 0);
  // The cap is the virtual length rounded up: 2.5 allows three events, however large the delta.
  EXPECT_EQ(listener._event_arr.size(), 3u);
  listener._event_arr.clear();
  // An infinite delta is dropped like NaN, whereas the huge finite one above was capped.
  direzi::MouseWheelMove bad(Rect(0, 0, 0, 0), Coord2D(0, 0), 0, std::numeric_limits<float>::infinity(),
                             direzi::MouseMessage::AltKeys_NONE);
  direzi::MouseWheelMove nan(Rect(0, 0, 0, 0), Coord2D(0, 0), 0, std::nanf(""), direzi::MouseMessage::AltKeys_NONE);
  sb.send_message(bad);
  sb.send_message(nan);
  EXPECT_TRUE(listener._event_arr.empty());
}

TEST_F(ScrollBarTest, DestructionWithdrawsItsTimerAndCapture) {
  open();
  direzi::CtrlGroupItem side;
  side.set_father(win);
  // Allocated on the heap so that the test can destroy the bar while its press is still active.
  // The capture is a plain pointer, so one left behind would point at a deleted object.
  auto* s = new ScrollBar;
  s->set_box(Rect(0, 0, 10, 100));
  side.push_back(*s);
  direzi::MouseClick down(Rect(5, 90, 5, 90), Coord2D(5, 90), direzi::MouseMessage::MouseState_MAIN,
                          direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  EXPECT_EQ(s->send_message(down), 0);  // page press, not consumed
  EXPECT_EQ(win->get_mouse_capturer(), s);
  delete s;
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
}

}  // namespace
