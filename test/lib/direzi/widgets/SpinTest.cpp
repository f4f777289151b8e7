#include "direzi/AutoRepeat.h"
#include "direzi/Spin.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <cmath>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using direzi::Spin;

// A spin at (100, 50): up button rows 0..9, down button rows 10..19, 20 pixels wide; the
// centre handle over columns 5..14, rows 5..14.
class SpinTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
    spin.set_box(Rect(0, 0, 20, 20));
    spin.set_button_up_pic_up(pics.solid(20, 10, 0x101010));
    spin.set_button_up_pic_down(pics.solid(20, 10, 0xF0F0F0));
    direzi::Picture down_up = pics.solid(20, 10, 0x202020);
    direzi::Picture down_down = pics.solid(20, 10, 0xE0E0E0);
    down_up.set_hot(Coord2D(0, -10));
    down_down.set_hot(Coord2D(0, -10));
    spin.set_button_down_pic_up(down_up);
    spin.set_button_down_pic_down(down_down);
    spin.set_listener(&listener);
    spin.set_val_auto(0.5, 1);
    add(spin, 100, 50);
  }
  void TearDown() override {
    spin.stop_user_action();
    WidgetWindow::TearDown();
  }
  void add_handle() {
    direzi::Picture c_up = pics.solid(10, 10, 0x303030);
    direzi::Picture c_down = pics.solid(10, 10, 0xD0D0D0);
    c_up.set_hot(Coord2D(-5, -5));
    c_down.set_hot(Coord2D(-5, -5));
    spin.set_button_center_pic_up(c_up);
    spin.set_button_center_pic_down(c_down);
  }
  // Presses at the window point; the timer starts 5 ms later, so that no tick falls on the
  // stage boundaries.
  void press_at(int x, int y) {
    move_to(x, y);
    platform::cocoa::press_mouse(w(), platform::cocoa::MouseButton::LEFT);
    pump(0.005);
  }
  Spin spin;
  zolt_test::RecListener listener;
};

TEST_F(SpinTest, HeldButtonStepsAtThePressWaitsThenRepeatsQuicklyThenVeryQuickly) {
  open();
  press_at(110, 55);
  EXPECT_NEAR(spin.get_val(), 0.501, 1e-12);
  EXPECT_EQ(pixel(101, 51), 0xF0F0F0u);  // pressed look
  // Quick period 0.1 s: ticks at 0.105, 0.205, ... after the press.
  const double tick = 0.1 + 1e-7;
  for (int k = 1; k <= 5; ++k) pump(tick);  // up to 0.505: the last one enters stage 1
  EXPECT_NEAR(spin.get_val(), 0.501, 1e-12);
  EXPECT_EQ(spin.get_repeat_stage(), 1);
  for (int k = 6; k <= 19; ++k) {
    pump(tick);
    EXPECT_NEAR(spin.get_val(), 0.501 + 0.001 * (k - 5), 1e-9) << k;
  }
  EXPECT_EQ(spin.get_repeat_stage(), 1);
  pump(tick);  // 2.005: both steps on the entry tick
  EXPECT_EQ(spin.get_repeat_stage(), 2);
  EXPECT_NEAR(spin.get_val(), 0.515 + 0.006, 1e-9);
  // Then 0.005 per tick of the 0.03 s timer.
  double v = spin.get_val();
  std::vector<double> times;
  for (int i = 0; i < 200 && times.size() < 6; ++i) {
    pump(0.001);
    if (spin.get_val() != v) {
      EXPECT_NEAR(spin.get_val() - v, 0.005, 1e-9);
      v = spin.get_val();
      times.push_back(now);
    }
  }
  ASSERT_EQ(times.size(), 6u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.03 - 1e-6);
    EXPECT_LE(times[i] - times[i - 1], 0.0325);
  }
  for (const auto& c : listener._user_arr) EXPECT_EQ(c._priority, 200);
  release();
  EXPECT_EQ(spin.get_timer_id(), -1);
  EXPECT_EQ(pixel(101, 51), 0x101010u);
  const double after = spin.get_val();
  pump_for(0.5, 0.05);
  EXPECT_EQ(spin.get_val(), after);
}

TEST_F(SpinTest, ClampsAtTheTopAndStepsDown) {
  spin.set_val_auto(0.999, 1);
  open();
  press_at(110, 55);
  pump_for(3.0, 0.05);
  EXPECT_EQ(spin.get_val(), 1.0);
  release();
  press_at(110, 65);  // down
  EXPECT_NEAR(spin.get_val(), 0.999, 1e-12);
  release();
}

TEST_F(SpinTest, NotchesMoveOneNotchPerStep) {
  const std::vector<double> notches = {0, 0.25, 0.5, 0.75, 1};
  spin.set_notch_list(notches);
  spin.set_quick_step(0.25);
  EXPECT_EQ(spin.step_val(0.3, 0.25), 0.75);
  EXPECT_EQ(spin.step_val(0.3, -0.25), 0.25);
  EXPECT_EQ(spin.step_val(0.0, -0.25), 0.0);
  EXPECT_EQ(spin.step_val(1.0, 0.25), 1.0);
  EXPECT_EQ(spin.notch_nbr(2.0), 5);
  open();
  spin.set_val_auto(0.3, 1);
  press_at(110, 55);
  EXPECT_EQ(spin.get_val(), 0.75);
  release();
  press_at(110, 65);
  EXPECT_EQ(spin.get_val(), 0.5);
  release();
  // An empty list steps as if there were none.
  const std::vector<double> none;
  spin.set_notch_list(none);
  EXPECT_NEAR(spin.step_val(0.3, 0.25), 0.55, 1e-12);
}

TEST_F(SpinTest, HandleDragsNotchByNotchAndHandleOnTopWins) {
  add_handle();
  const std::vector<double> notches = {0, 0.25, 0.5, 0.75, 1};
  spin.set_notch_list(notches);
  open();
  press_at(110, 58);  // the handle overlaps the up button: on top, the handle wins
  EXPECT_EQ(spin.get_pressed(), Spin::Pressed_CENTER);
  EXPECT_EQ(spin.get_val(), 0.5);
  drag(0, -1);  // 5 x 1/180 rounds to no notch
  EXPECT_EQ(spin.get_val(), 0.5);
  drag(0, -18);  // 18 / 180 x 5 = 0.5: one notch up
  EXPECT_EQ(spin.get_val(), 0.75);
  release();
  spin.set_handle_on_top(false);
  press_at(110, 58);
  EXPECT_EQ(spin.get_pressed(), Spin::Pressed_UP);
  release();
}

TEST_F(SpinTest, DisabledPressDoesNothingAndDestructionWithdrawsTheTimer) {
  spin.disable();
  open();
  press_at(110, 55);
  EXPECT_EQ(spin.get_val(), 0.5);
  EXPECT_EQ(spin.get_timer_id(), -1);
  release();
  spin.enable();
  direzi::CtrlGroupItem side;
  side.set_father(win);
  auto* s = new Spin;
  direzi::Picture up = pics.solid(20, 10, 0x101010);
  s->set_button_up_pic_up(up);
  side.push_back(*s);
  direzi::MouseClick down(Rect(5, 5, 5, 5), Coord2D(5, 5), direzi::MouseMessage::MouseState_MAIN,
                          direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  EXPECT_EQ(s->send_message(down), 1);
  const int id = s->get_timer_id();
  ASSERT_GE(id, 0);
  EXPECT_EQ(win->get_mouse_capturer(), s);
  delete s;
  EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
}

TEST_F(SpinTest, AutoRepeatAcceptsEachEventAQuarterIntervalEarly) {
  direzi::AutoRepeat rep(0.25, 0.05);
  rep.start();
  const struct {
    double t;
    bool event;
  } cases[] = {{0, true},     {0.1, false},  {0.1874, false}, {0.1876, true}, {0.25, false},
               {0.2874, false}, {0.2876, true}, {0.3374, false}, {0.3376, true}};
  for (const auto& c : cases) {
    set_clock(T0 + c.t);
    EXPECT_EQ(rep.test_event(), c.event) << c.t;
  }
  // Far behind: one call catches up to within two periods and reports one event.
  set_clock(T0 + 2.0);
  EXPECT_TRUE(rep.test_event());
  int more = 0;
  for (int i = 0; i < 5; ++i) more += rep.test_event() ? 1 : 0;
  EXPECT_LE(more, 2);  // the due time is now within two periods, not 34 events behind
  EXPECT_FALSE(rep.test_event());
  // A period of 0 cannot loop forever.
  direzi::AutoRepeat zero(0, 0);
  zero.start();
  set_clock(T0 + 3.0);
  EXPECT_TRUE(zero.test_event());
}

}  // namespace
