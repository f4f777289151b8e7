/*
 * Checks controls by what they record: listeners and the control under test append to one shared
 * log, so a single comparison covers both which calls were made and their order. Value changes,
 * mouse clicks and hiding are driven through the control's own entry points, and the redraws they
 * ask for arrive as rectangles in the test window's _invalid_arr, whose size the assertions follow
 * as a running total within a test. The drawing tests need no screen: they send Redraw messages or
 * blits into small pixel buffers and read single pixels back.
 */
#include "RecordingControls.h"
#include "direzi/AlphaPicData24.h"
#include "direzi/CtrlGroupItem.h"
#include "direzi/OutlineRect.h"
#include "direzi/PicData24.h"
#include "direzi/PicLayer.h"
#include "direzi/PictureDrawableTpl.h"
#include "direzi/SystemFnc.h"
#include "support/direzi/PixelBuffer.h"
#include "support/direzi/TestWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using direzi::Coord2D;
using direzi::MouseMessage;
using direzi::Rect;
using direzi_test::Log;
using direzi_test::LogControl;
using direzi_test::LogListener;

// A control shown inside a one-group tree of a test window, which records invalidations.
class ControlFixture : public ::testing::Test {
protected:
  // The order matters: the control is attached and laid out before the window opens, so that
  // opening finds it in the tree and can show it. The log is cleared last, so that each test
  // starts without entries from this setup.
  void SetUp() override {
    _win.set_ctrl_group_root(_group);
    _group.push_back(_ctrl);
    _group.refresh_coord(Coord2D(0, 0));
    ASSERT_EQ(_win.open(nullptr), 0);
    _log.clear();
  }

  zolt_test::TestWindow _win;
  direzi::CtrlGroupItem _group;
  Log _log;
  // Built from _log, so it has to be declared after it. Position (5, 6) and size (20, 10) give the
  // area (5, 6, 25, 16) that the redraw checks expect.
  LogControl _ctrl{_log, "c", Coord2D(5, 6), Coord2D(20, 10)};
};

TEST_F(ControlFixture, UserChangeChainsListenersAndRedraws) {
  LogListener a(_log, "a");
  LogListener b(_log, "b");
  a._user_factor = 0.5;
  _ctrl.set_listener(&a);
  _ctrl.push_back_listener(&b);
  EXPECT_EQ(a.use_ci(), &_ctrl);
  // Every listener is asked for permission before one of them hears of the value. The value then
  // passes down the chain and each listener may alter it for the next: a receives 0.7 and halves
  // it, so b receives 0.35, which is also what the change calls report and what the control keeps.
  ASSERT_TRUE(_ctrl.set_val_user(0.7, 200));
  const Log expected_start = {"a.can", "b.can", "a.user 0.700000 200", "b.user 0.350000 200", "a.change 0.350000",
                              "b.change 0.350000"};
  // Guards the iterator range below; entries after the first six are allowed and not compared.
  ASSERT_GE(_log.size(), expected_start.size());
  EXPECT_EQ(Log(_log.begin(), _log.begin() + 6), expected_start);
  EXPECT_DOUBLE_EQ(_ctrl.get_val(), 0.35);
  ASSERT_EQ(_win._invalid_arr.size(), 1u);
  EXPECT_EQ(_win._invalid_arr[0], Rect(5, 6, 25, 16));

  // Refused: nothing passes, nothing is redrawn.
  _log.clear();
  // One refusal in the chain is enough, even though a agrees.
  b._can_flag = false;
  EXPECT_FALSE(_ctrl.set_val_user(0.9, 200));
  EXPECT_EQ(_log, (Log{"a.can", "b.can"}));
  EXPECT_DOUBLE_EQ(_ctrl.get_val(), 0.35);
  EXPECT_EQ(_win._invalid_arr.size(), 1u);

  // Without auto update a user change does not redraw; an automatic one does.
  b._can_flag = true;
  _ctrl.need_auto_update(false);
  EXPECT_TRUE(_ctrl.set_val_user(0.2, 200));
  EXPECT_EQ(_win._invalid_arr.size(), 1u);
  EXPECT_TRUE(_ctrl.set_val_auto(0.3, 1));
  EXPECT_EQ(_win._invalid_arr.size(), 2u);
}

TEST_F(ControlFixture, ReserveAnswersTheLastListener) {
  LogListener a(_log, "a");
  LogListener b(_log, "b");
  LogListener c(_log, "c");
  b._reserve_flag = false;
  _ctrl.set_listener(&a);
  _ctrl.push_back_listener(&b);
  _ctrl.push_back_listener(&c);
  // b declines but stands in the middle, so its answer is overwritten by that of c.
  EXPECT_TRUE(_ctrl.reserve_val(200));
  // c would still grant the reservation itself; withdrawing its permission to change the value is
  // enough to turn the result to false.
  c._can_flag = false;
  EXPECT_FALSE(_ctrl.reserve_val(200));
}

TEST_F(ControlFixture, ListenerListIsGuardedWhileBusy) {
  LogListener a(_log, "a");
  LogListener b(_log, "b");
  _ctrl.set_listener(&a);
  std::string what;
  // Runs inside set_val_user(), while the control is walking its listeners. The exception is
  // caught here, so the walk goes on and the list still has one entry.
  a._on_change = [&]() {
    try {
      _ctrl.push_back_listener(&b);
    } catch (const std::runtime_error& e) {
      what = e.what();
    }
  };
  _ctrl.set_val_user(0.5, 200);
  EXPECT_EQ(what, "direzi::ControlInterface::push_back_listener() : Recursive call.");
  EXPECT_EQ(_ctrl.get_nbr_listeners(), 1);
  a._on_change = [&]() { _ctrl.set_listener(nullptr); };
  // This time nothing catches the exception in the callback, so it leaves through set_val_auto().
  // The list must be unlocked again on that way out, or the changes below would throw too.
  EXPECT_THROW(_ctrl.set_val_auto(0.5, 1), std::runtime_error);
  a._on_change = nullptr;
  _ctrl.push_back_listener_unique(&a);
  _ctrl.push_back_listener(&b);
  _ctrl.push_back_listener(&a);
  // a is now in the list on both sides of b, and one call takes out both entries; removing just
  // the first would leave a count of 2.
  _ctrl.remove_listener(&a);
  EXPECT_EQ(_ctrl.get_nbr_listeners(), 1);
  EXPECT_EQ(_ctrl.get_listener(), &b);
}

TEST_F(ControlFixture, DispatchSpiesActivatesAndHides) {
  LogListener a(_log, "a");
  _ctrl.set_listener(&a);
  direzi::MouseClick press(Rect(6, 7, 6, 7), Coord2D(6, 7), MouseMessage::MouseState_MAIN, MouseMessage::AltKeys_NONE,
                           MouseMessage::MouseState_RELEASED);
  _ctrl.send_message(press);
  EXPECT_EQ(_log, (Log{"a.pre", "a.activate", "c.click", "a.post"}));
  EXPECT_TRUE(_ctrl.is_activated());

  _log.clear();
  direzi::MouseClick release(Rect(6, 7, 6, 7), Coord2D(6, 7), MouseMessage::MouseState_RELEASED,
                             MouseMessage::AltKeys_NONE, MouseMessage::MouseState_RELEASED);
  _ctrl.send_message(release);
  // Disabling stops the user action at once, hence c.stop. The press that follows still reaches
  // the listener's spies and the click handler, but it no longer activates the control: there is
  // no a.activate in the log.
  _ctrl.disable();
  _ctrl.send_message(press);
  EXPECT_EQ(_log, (Log{"a.pre", "c.click", "a.post", "c.stop", "a.pre", "c.click", "a.post"}));

  // Hiding calls stop_user_action after the handler; a hidden control draws nothing.
  _log.clear();
  _ctrl.set_listener(nullptr);
  direzi::ShowObject hide(direzi::MessageDown::BROADCAST, false);
  _ctrl.send_message(hide);
  EXPECT_FALSE(_ctrl.is_shown());
  EXPECT_EQ(_log, (Log{"c.stop"}));
  // The rectangle covers the whole control, so the missing redraw entry comes from its being
  // hidden and not from clipping.
  direzi::Redraw redraw(_win._buffer, Rect(0, 0, 50, 50));
  EXPECT_EQ(_ctrl.send_message(redraw), 0);
  EXPECT_EQ(_ctrl.invalidate_all(), 0);
  EXPECT_EQ(_log, (Log{"c.stop"}));
}

TEST(ControlTest, WithoutGroupUpMessagesHaveNoReceiver) {
  Log log;
  LogControl ctrl(log, "c");
  direzi::ShowObject show(direzi::MessageDown::BROADCAST, true);
  // Shown first, so that the -1 below comes from the missing group; the hidden control in the test
  // above got 0 from the same call.
  ctrl.send_message(show);
  EXPECT_EQ(ctrl.invalidate_all(), -1);
  int id = 0;
  direzi::SetTimer st(ctrl, 0.1f, id);
  EXPECT_EQ(ctrl.send_message(st), -1);
  direzi::MenuStop stop;
  EXPECT_EQ(ctrl.send_message(stop), -1);
}

TEST(ControlTest, TopLayerDrawsOnlyAValidNonEmptyEntry) {
  std::vector<direzi::AlphaRGB> pix(4 * 4, direzi::AlphaRGB(0, 0, 200, 0));
  // Marks the point (2, 1) with its own red value, so that a wrong offset would read 200 and not
  // 99.
  pix[1 * 4 + 2] = direzi::AlphaRGB(0, 0, 99, 0);
  const direzi::PicData24 data(Coord2D(4, 4), pix.data());
  direzi::Picture pic;
  pic.set_data(data);
  Log log;
  LogControl ctrl(log, "c");
  ctrl.refresh_coord(Coord2D(10, 20));
  ctrl.enable_top_layer(true);
  zolt_test::PixelBuffer buf(Coord2D(4, 4));
  // The rectangle starts at the control's own position, so the control's top left corner falls on
  // buffer pixel (0, 0).
  direzi::Redraw msg(buf, Rect(10, 20, 14, 24));

  // Default index -1: nothing, even with entries.
  ctrl.set_top_layer_nbr_pic(2);
  ctrl.set_top_layer_pic(0, pic);
  EXPECT_EQ(ctrl.redraw_top_layer(msg, 0, 0), 0);
  EXPECT_EQ(buf.at(0, 0)._r, 0);
  // Entry 1 exists but was given no picture; index 7 further down lies outside the two entries.
  // Both must draw nothing.
  ctrl.set_cur_top_layer_pic(1);
  ctrl.redraw_top_layer(msg, 0, 0);
  EXPECT_EQ(buf.at(0, 0)._r, 0);
  ctrl.set_cur_top_layer_pic(7);
  ctrl.redraw_top_layer(msg, 0, 0);
  EXPECT_EQ(buf.at(0, 0)._r, 0);
  // Entry 0 with offset (1, 0) and extra (1, 1): picture point (2, 1) lands on the origin.
  ctrl.set_cur_top_layer_pic(0);
  ctrl.set_top_layer_offset(1, 0);
  ctrl.redraw_top_layer(msg, 1, 1);
  EXPECT_EQ(buf.at(0, 0)._r, 99);
  // Resizing empties every entry.
  ctrl.set_top_layer_nbr_pic(1);
  // Wipes the 99 of the previous draw, which would otherwise hide whether the emptied entry, still
  // the current one, is drawn.
  buf.fill(direzi::AlphaRGB());
  ctrl.redraw_top_layer(msg, 0, 0);
  EXPECT_EQ(buf.at(0, 0)._r, 0);
}

TEST(DrawingTest, OutlineRectBorderAndClipping) {
  zolt_test::PixelBuffer buf(Coord2D(10, 10));
  direzi::OutlineRect outline;
  outline.set_color(zolt_test::argb(0xFF00FF00));
  outline.draw(buf, Rect(2, 3, 6, 5));
  int count = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool on = buf.word(x, y) == 0xFF00FF00u;
      // The rectangle excludes its right and bottom edges: columns 2 to 5, rows 3 and 4. With just
      // two rows, the top and bottom lines fill it completely, 4 * 2 = 8 pixels.
      const bool expected = (y == 3 || y == 4) && (x >= 2 && x <= 5);
      EXPECT_EQ(on, expected) << x << "," << y;
      count += on ? 1 : 0;
    }
  }
  EXPECT_EQ(count, 8);
  // Straddling the right edge: no right line, horizontal lines cut at column 9.
  zolt_test::PixelBuffer edge(Coord2D(10, 10));
  outline.draw(edge, Rect(7, 1, 14, 4));
  EXPECT_EQ(edge.word(9, 1), 0xFF00FF00u);
  EXPECT_EQ(edge.word(9, 2), 0u);
  EXPECT_EQ(edge.word(7, 2), 0xFF00FF00u);
  zolt_test::PixelBuffer out(Coord2D(10, 10));
  outline.draw(out, Rect(20, 20, 30, 30));
  outline.draw(out, Rect(-30, -30, -20, -20));
  for (const auto& p : out._pix_arr) {
    EXPECT_EQ(p._g, 0);
  }
}

TEST(DrawingTest, BoundingRectAlternatesGreenAndRed) {
  Log log;
  LogControl ctrl(log, "c", Coord2D(0, 0), Coord2D(3, 3));
  ctrl.refresh_coord(Coord2D(11, 12));
  zolt_test::PixelBuffer buf(Coord2D(8, 8));
  direzi::Redraw msg(buf, Rect(10, 10, 18, 18));
  ctrl.draw_bounding_rect(msg);
  // The control lies at (11, 12) and the buffer starts at (10, 10), so its 3 by 3 box runs from
  // pixel (1, 2) to (3, 4). Successive calls change the colour, green first.
  EXPECT_EQ(buf.word(1, 2), 0xFF00FF00u);
  ctrl.draw_bounding_rect(msg);
  EXPECT_EQ(buf.word(3, 4), 0xFFFF0000u);
}

TEST(DrawingTest, PicLayerOpacitiesAndClick) {
  const std::vector<direzi::AlphaRGB> red(1, direzi::AlphaRGB(0, 0, 200, 255));
  const direzi::AlphaPicData24 data(Coord2D(1, 1), red.data());
  direzi::Picture pic;
  pic.set_data(data);
  zolt_test::TestWindow win;
  direzi::CtrlGroupItem group;
  win.set_ctrl_group_root(group);
  direzi::PicLayer layer;
  layer.set_box(Rect(0, 0, 1, 1));
  group.push_back(layer);
  group.refresh_coord(Coord2D(0, 0));
  win.open(nullptr);
  // 0.0039 is just below 1/256 and draws nothing, while 0.9961, set further down, is just above
  // 255/256 and counts as fully opaque.
  layer.add_pic(pic, 0.0039f);
  layer.add_pic(pic, 0.5f);
  layer.add_pic(pic, 0.0f);
  EXPECT_TRUE(win._invalid_arr.empty());
  zolt_test::PixelBuffer buf(Coord2D(1, 1));
  direzi::Redraw msg(buf, Rect(0, 0, 1, 1));
  layer.send_message(msg);
  // 6528000 >> 16 gives 99, about half of 200 over the black buffer.
  EXPECT_EQ(buf.at(0, 0)._r, (200 * 128 * 255) >> 16);  // only the faded entry
  layer.set_alpha(0, 0.9961f);
  EXPECT_TRUE(win._invalid_arr.empty());
  buf.fill(direzi::AlphaRGB());
  layer.send_message(msg);
  EXPECT_EQ(buf.at(0, 0)._r, 200);  // plain blit, then the faded one over it

  // Gives entry 1 full opacity and the others none, with one invalidation for the whole change;
  // add_pic() and set_alpha() caused none.
  layer.set_single_pic(1);
  EXPECT_EQ(layer.get_alpha(0), 0.0f);
  EXPECT_EQ(layer.get_alpha(1), 1.0f);
  EXPECT_EQ(layer.get_alpha(2), 0.0f);
  EXPECT_EQ(win._invalid_arr.size(), 1u);

  Log log;
  LogListener l(log, "l");
  layer.set_listener(&l);
  EXPECT_EQ(win.click(Coord2D(0, 0), MouseMessage::MouseState_MAIN), 0);
  EXPECT_EQ(win.click(Coord2D(0, 0), MouseMessage::MouseState_RELEASED), 0);
  layer.disable();
  win.click(Coord2D(0, 0), MouseMessage::MouseState_MAIN);
  // One event in total for the press, the release and the press on the disabled layer.
  EXPECT_EQ(std::count(log.begin(), log.end(), "l.event 0"), 1);
}

TEST(DrawingTest, DrawableIsPictureDataAndMapIsIdentity) {
  direzi::PictureDrawableTpl<direzi::AlphaPicData24> drawable(Coord2D(2, 1));
  drawable.get_data_ptr()[0] = direzi::AlphaRGB(1, 2, 3, 255);
  drawable.get_data_ptr()[1] = direzi::AlphaRGB(4, 5, 6, 255);
  drawable.blit(Coord2D(0, 0), Coord2D(2, 1));
  direzi::Picture pic;
  pic.set_data(drawable.do_use_pic_data());
  zolt_test::PixelBuffer buf(Coord2D(2, 1));
  pic.blit(Rect(0, 0, 2, 1), buf);
  // The constructor takes blue, green, red, alpha, and the word holds alpha in its top byte, so
  // (4, 5, 6, 255) reads as 0xFF060504.
  EXPECT_EQ(buf.word(1, 0), 0xFF060504u);
  direzi::PictureDrawableTpl<direzi::AlphaPicData24> empty(Coord2D(0, 0));
  EXPECT_EQ(empty.get_data_ptr(), nullptr);
  EXPECT_EQ(direzi::SystemFnc::map_char_for_disp(65), 65);
}

}  // namespace
