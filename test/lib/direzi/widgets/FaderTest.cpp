#include "direzi/Fader.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <cmath>

namespace {

using direzi::Coord2D;
using direzi::Fader;
using direzi::PotBehaviour;
using direzi::Rect;
namespace cg = platform::coregraphics;

int red(std::uint32_t p) { return int(p >> 16) & 255; }
int blue(std::uint32_t p) { return int(p) & 255; }

// A vertical fader of amplitude 200 at (100, 20), its handle a 20 x 10 white picture.
class FaderTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    fader.set_box(Rect(0, 0, 20, 210));
    fader.set_button_pic(pics.solid(20, 10, 0xFFFFFF));
    fader.set_side_click_speed(1.0f);
    fader.set_listener(&listener);
    fader.set_val_auto(0.25, 1);
    add(fader, 100, 20);
  }
  void TearDown() override {
    fader.stop_user_action();
    WidgetWindow::TearDown();
  }
  Fader fader;
  zolt_test::RecListener listener;
};

TEST_F(FaderTest, HandleSitsByValueAndAnEndlessDragEndsWithTheCursorOnIt) {
  open();
  EXPECT_EQ(pixel(105, 20 + 150), 0xFFFFFFu);
  EXPECT_EQ(pixel(105, 20 + 149), 0x000000u);
  EXPECT_EQ(pixel(105, 20 + 159), 0xFFFFFFu);
  float x = 0;
  float y = 0;
  fader.get_button_pos(x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 150.0f);
  move_to(110, 175);
  press();
  EXPECT_EQ(fader.use_behaviour().get_mode(), PotBehaviour::Mode_DRAGGING);
  EXPECT_EQ(cg::get_cursor_hide_count(), 1);
  release();
  // The control at (100, 20) of the window, the window at (100, 100) of the display.
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  EXPECT_EQ(cg::get_cursor_position().x, 200);
  EXPECT_EQ(cg::get_cursor_position().y, 270);
  // A drag of 20 pixels up moves the target 0.1; the handle follows.
  move_to(110, 175);
  press();
  drag(0, -20);
  EXPECT_NEAR(fader.use_behaviour().get_target(), 0.35, 1e-12);
  pump_for(2.0, 0.03);
  release();
  EXPECT_NEAR(fader.get_val(), 0.35, 1e-6);
  EXPECT_EQ(pixel(105, 20 + 130), 0xFFFFFFu);
  EXPECT_EQ(cg::get_cursor_position().y, 100 + 20 + 130);  // released on the handle's new place
}

TEST_F(FaderTest, SideClickSpeedGrowsWithTheDistanceToTheHandle) {
  open();
  move_to(110, 20 + 50);  // 100 pixels above the handle
  press();
  EXPECT_EQ(fader.use_behaviour().get_mode(), PotBehaviour::Mode_ATTRACTING);
  EXPECT_FLOAT_EQ(fader.get_commanded_speed(), 100.5f / 200);
  release();
  fader.stop_user_action();
  move_to(110, 20 + 190);  // 40 below: q = 40, along the value axis -40
  press();
  EXPECT_FLOAT_EQ(fader.get_commanded_speed(), -39.5f / 200);
  // Held, the value runs down; it does not stop at the click.
  pump_for(3.0, 0.03);
  EXPECT_LT(fader.get_val(), 0.25);
  release();
  // Wheel-click mode: a press off the handle drags.
  fader.stop_user_action();
  fader.set_wheel_click_mode(true);
  press();
  EXPECT_EQ(fader.use_behaviour().get_mode(), PotBehaviour::Mode_DRAGGING);
  release();
}

TEST_F(FaderTest, WheelScrollsAndCrossFadesItsFrames) {
  Fader wheel;
  wheel.set_direction(Fader::Direction_HORIZONTAL);
  wheel.set_box(Rect(0, 0, 40, 20));
  wheel.set_nbr_wheel_frames(4);
  const std::uint32_t colours[4] = {0x00FF00, 0xFF0000, 0x0000FF, 0xFFFF00};
  for (int i = 0; i < 4; ++i) wheel.set_wheel_pic(i, pics.solid_alpha(20, 20, colours[i]));
  wheel.set_wheel_pos_step_per_frame_cycle(1.0f);
  wheel.set_wheel_pix_step_per_frame_cycle(40.0f);
  wheel.set_val_auto(0.3, 1);
  add(wheel, 300, 100);
  open();
  // x = 1.2: frame 1 (red) at opacity 0.8 moved by 2 pixels, frame 2 (blue) at 0.2 moved by -8.
  const std::uint32_t only_red = pixel(300 + 15, 105);
  EXPECT_NEAR(red(only_red), 204, 2);
  EXPECT_EQ(blue(only_red), 0);
  const std::uint32_t both = pixel(300 + 5, 105);
  EXPECT_NEAR(red(both), 163, 2);
  EXPECT_NEAR(blue(both), 51, 2);
  EXPECT_EQ(pixel(300 + 1, 105), 0x000000u | std::uint32_t(blue(pixel(300 + 1, 105))));
  EXPECT_NEAR(blue(pixel(300 + 1, 105)), 51, 2);
  EXPECT_EQ(pixel(300 + 22, 105), 0x000000u);
  // A negative phase wraps into the frames; a step of 0 draws no wheel.
  wheel.set_wheel_rel_pos(0.5f);  // phase -0.2 -> 0.8: frame 3 at 0.8, frame 0 at 0.2
  wheel.refresh_display();
  display();
  EXPECT_NEAR(red(pixel(300 + 15, 105)), 204, 2);
  EXPECT_NEAR(int(pixel(300 + 15, 105) >> 8) & 255, 204, 2);
  wheel.set_wheel_pos_step_per_frame_cycle(0.0f);
  wheel.refresh_display();
  display();
  EXPECT_EQ(pixel(300 + 15, 105), 0x000000u);
  ctrls.erase(wheel);
}

}  // namespace
