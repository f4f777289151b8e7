// The scroll image widget through the window server: the thumb's size and place measured on its
// pixels, the wheel, the thumb's drag, the limits at both ends and content no taller than the
// viewport.
#include "zolt/pinst/WidgetScrollImage.h"

#include "WidgetFixture.h"
#include "WidgetPixels.h"
#include "../../../lib/zolt/kival/PngFixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zolt::pinst {
namespace {

using namespace test;
namespace drv = platform::carbon;

// A 160 x 200 box at (20, 30): the viewport is 144 wide, the bar the 16 on the right.
class ScrollImageTest : public WidgetTest {
protected:
  ScrollImageTest() : _dir(zolt::test::make_temp_dir("scroll")) {
    write_file(_dir + "/thumb.png", kival::test::encode_rgba(12, 12, std::vector<uint32_t>(144, 0xFF404040u)));
    _window_uptr = make_window(400, 300);
  }
  // A picture of the height, as the engine makes the widget.
  void make(WidgetScrollImage& widget, int picture_height, bool shown = true) {
    const std::string stem = "licence" + std::to_string(picture_height);
    write_file(_dir + "/" + stem + ".png",
               kival::test::encode_rgba(100, picture_height, std::vector<uint32_t>(size_t(100 * picture_height), 0xFFF0F0F0u)));
    bind(widget);
    widget.dress("file://" + _dir + "/" + stem, "file://" + _dir + "/thumb", 4, 4, 4, 4);
    widget.layout(20, 30, 160, 200, 16);
    if (shown) {
      widget.show();
    }
    _window_uptr->show();
    _main.pump();
    settle();
  }
  WindowRef w() const { return sys(*_window_uptr); }
  static float origin_y(const WidgetScrollImage& widget) { return widget.get_content()->get_origin().y; }
  void wheel(SInt32 delta) {
    drv::move_mouse_to(w(), 90, 120);
    drv::scroll_wheel(w(), kEventMouseWheelAxisY, delta);
    _main.pump();
  }
  // The drawn thumb's rows, from its pixels.
  std::pair<int, int> thumb_rows(WidgetScrollImage& widget) {
    settle();
    kival::Bitmap bm;
    draw_pixels(bm, *widget.get_scroll_bar()->get_bar(), 16, 200);
    return covered_span(bm, 8, false);
  }

  std::string _dir;
  std::unique_ptr<WidgetWindow> _window_uptr;
};

TEST_F(ScrollImageTest, TheThumbIsDrawnFromTopToBottomOfTheBar) {
  ZOLT_PINST_SKIP_WITHOUT_PIXELS();
  WidgetScrollImage widget;
  make(widget, 1000);
  EXPECT_EQ(thumb_rows(widget), std::make_pair(1, 41));
  widget.get_scroll()->req_set_content(kiva::Point(0, 400));
  EXPECT_EQ(thumb_rows(widget), std::make_pair(81, 121));  // 400 x 159 / 800 + 1 = 80.5
  widget.get_scroll()->req_set_content(kiva::Point(0, 800));
  EXPECT_EQ(thumb_rows(widget), std::make_pair(160, 200));
}

// Content height, then the grab zone and the drawn thumb at the top; equal heights leave no
// room for a thumb and divide by nothing. A content past the pictures' limits is told the bar
// directly.
TEST_F(ScrollImageTest, TheThumbsLengthFollowsTheVisiblePart) {
  const struct {
    int height;
    float length, position, drawn;
  } cases[] = {
      {1000, 40, 1, 40},
      {100000, 16, 1, 16},
      {200, 0, 0, 0},
      {201, 0, 0, 0},  // a thumb of 199 leaves no travel: none to grab, none drawn
      {100, 0, 0, 0},
  };
  for (const auto& c : cases) {
    WidgetScrollImage widget;
    make(widget, c.height > 10000 ? 10 : c.height);
    if (c.height > 10000) {
      widget.get_scroll_bar()->set_content_length(float(c.height));
      settle();
    }
    const FrameScrollBar& frame = *widget.get_scroll_bar()->get_frame();
    EXPECT_FLOAT_EQ(frame.get_thumb_length(), c.length) << c.height;
    EXPECT_FLOAT_EQ(frame.get_thumb_position(), c.position) << c.height;
    const DrawnBox drawn = record_draws(*widget.get_scroll_bar()->get_bar());
    EXPECT_FLOAT_EQ(drawn.box.size.height, c.drawn) << c.height;
    EXPECT_EQ(drawn.draws == 0, c.drawn == 0) << c.height;
  }
}

// 28 pixels a wheel step, never past either end; only after the widget is shown.
TEST_F(ScrollImageTest, TheWheelMovesThePictureWithinItsLimits) {
  WidgetScrollImage widget;
  make(widget, 1000, false);
  wheel(-1);
  EXPECT_FLOAT_EQ(origin_y(widget), 0) << "not shown yet";
  widget.show();
  settle();
  wheel(-1);
  EXPECT_FLOAT_EQ(origin_y(widget), -28);
  wheel(-2);
  EXPECT_FLOAT_EQ(origin_y(widget), -84);
  wheel(1);
  EXPECT_FLOAT_EQ(origin_y(widget), -56);
  wheel(-100);
  EXPECT_FLOAT_EQ(origin_y(widget), -800);
  settle();
  EXPECT_FLOAT_EQ(widget.get_content()->get_picture()->origin.y.get_cur_val(), -800);
  EXPECT_FLOAT_EQ(widget.get_scroll_bar()->get_frame()->get_thumb_position(), 158);
  wheel(100);
  EXPECT_FLOAT_EQ(origin_y(widget), 0);
  // The wheel over the bar moves nothing.
  drv::move_mouse_to(w(), 20 + 150, 120);
  drv::scroll_wheel(w(), kEventMouseWheelAxisY, -1);
  _main.pump();
  EXPECT_FLOAT_EQ(origin_y(widget), 0);
}

// A picture shorter than the viewport: the wheel leaves it at 0 or with its bottom at the
// viewport's bottom, and there is no thumb.
TEST_F(ScrollImageTest, APictureShorterThanTheViewportRestsAtZeroOrItsLimit) {
  WidgetScrollImage widget;
  make(widget, 100);
  wheel(-1);
  EXPECT_FLOAT_EQ(origin_y(widget), 100);
  wheel(1);
  EXPECT_FLOAT_EQ(origin_y(widget), 0);
  wheel(10);
  EXPECT_FLOAT_EQ(origin_y(widget), 0);
  EXPECT_FLOAT_EQ(widget.get_scroll_bar()->get_frame()->get_thumb_length(), 0);
}

// Dragging the thumb 16 pixels moves the picture 80 (800 of travel over 160); a press in the
// track beside the thumb does nothing.
TEST_F(ScrollImageTest, DraggingTheThumbScrollsAndAPressBesideItDoesNothing) {
  WidgetScrollImage widget;
  make(widget, 1000);
  const double bar_x = 20 + 152;
  drv::move_mouse_to(w(), bar_x, 30 + 150);
  drv::press_mouse(w(), kEventMouseButtonPrimary);
  drv::move_mouse_to(w(), bar_x, 30 + 190);
  drv::release_mouse(w(), kEventMouseButtonPrimary);
  _main.pump();
  EXPECT_FLOAT_EQ(origin_y(widget), 0) << "the track does not page";

  drv::move_mouse_to(w(), bar_x, 30 + 10);
  drv::press_mouse(w(), kEventMouseButtonPrimary);
  drv::move_mouse_to(w(), bar_x, 30 + 26);
  _main.pump();
  EXPECT_FLOAT_EQ(origin_y(widget), -80);
  // Far past the end, and outside the bar: the drag goes on and stops at the end.
  drv::move_mouse_to(w(), bar_x + 100, 30 + 400);
  _main.pump();
  EXPECT_FLOAT_EQ(origin_y(widget), -800);
  drv::move_mouse_to(w(), bar_x, 30 + 26);
  drv::release_mouse(w(), kEventMouseButtonPrimary);
  _main.pump();
  EXPECT_FLOAT_EQ(origin_y(widget), -80);
  drv::move_mouse_to(w(), bar_x, 30 + 100);
  _main.pump();
  EXPECT_FLOAT_EQ(origin_y(widget), -80) << "released: moves no more";
}

TEST_F(ScrollImageTest, AWidgetOutlivingItsWindowTouchesNothingOfIt) {
  WidgetScrollImage widget;
  make(widget, 1000);
  _window_uptr.reset();
  settle();
  EXPECT_EQ(widget.get_scroll(), nullptr);
  EXPECT_EQ(widget.get_layer(), nullptr);
  widget.dress("file://nowhere/a", "file://nowhere/b", 1, 1, 1, 1);
  widget.layout(1, 2, 3, 4, 1);
  widget.show();
  EXPECT_TRUE(kivak::test::list_atoms().empty());
}

}  // namespace
}  // namespace zolt::pinst
