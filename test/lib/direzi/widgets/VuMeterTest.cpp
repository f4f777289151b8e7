#include "direzi/VuMeter.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <cmath>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using direzi::VuMeterLed;
using direzi::VuMeterNeedle;

class VuMeterTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
  }
  zolt_test::RecListener listener;
};

TEST_F(VuMeterTest, LedOpacityIsLog16AndClamped) {
  const std::pair<double, float> cases[] = {{0, 0.0f}, {1, 1.0f}, {0.2, 0.5f}, {-0.3, 0.0f}, {1.7, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(VuMeterLed::led_opacity(c.first), c.second, 1e-6) << c.first;
  VuMeterLed led;
  led.set_box(Rect(0, 0, 10, 10));
  led.set_led_pic(pics.solid_alpha(10, 10, 0xFFFFFF));
  led.set_time_refresh(0.05);
  add(led, 100, 50);
  led.set_val_auto(0.2, 1);
  open();
  EXPECT_NEAR(int(pixel(105, 55) & 0xFF), 128, 2);
  led.set_val_auto(1.7, 1);
  display();
  EXPECT_EQ(pixel(105, 55), 0xFEFEFEu);  // full opacity through the alpha blend
  led.remove_led_pic();  // shows at the next redraw only
  display();
  EXPECT_EQ(pixel(105, 55), 0xFEFEFEu);
  ctrls.erase(led);
}

TEST_F(VuMeterTest, NeedleAnglesAndArrowPlacement) {
  VuMeterNeedle n;
  n.set_angles(0.375f, -0.25f);
  n.set_radius(40);
  n.set_val_auto(0, 1);
  EXPECT_NEAR(n.get_angle() * 180 / M_PI, 135, 1e-4);
  n.set_val_auto(1, 1);
  EXPECT_NEAR(n.get_angle() * 180 / M_PI, 45, 1e-4);
  n.set_val_auto(0.5, 1);
  float dx = 1;
  float dy = 1;
  n.get_arrow_offset(dx, dy);
  EXPECT_NEAR(dx, 0, 1e-5);
  EXPECT_EQ(dy, -40.0f);  // drawn at (r.left, r.top + 40)
  // In pixels: a 2 x 2 arrow at the needle's tip (hot spot on its centre), the meter's origin
  // at (300, 150).
  direzi::Picture tip = pics.solid_alpha(2, 2, 0x00FF00);
  tip.set_hot(Coord2D(1, 1));
  n.set_arrow_pic(tip);
  n.set_box(Rect(-50, -50, 50, 50));
  add(n, 300, 150);
  n.set_val_auto(0.0, 1);  // 135 degrees: up and left
  open();
  const double r = 40 / std::sqrt(2.0);
  EXPECT_GT(int(pixel(300 - int(r), 150 - int(r)) >> 8) & 0xFF, 0x40);
  EXPECT_EQ(pixel(300 + int(r), 150 - int(r)), 0x000000u);
  ctrls.erase(n);
}

TEST_F(VuMeterTest, TicksExactlyWhileShownAndSelected) {
  VuMeterLed led;
  led.set_box(Rect(0, 0, 10, 10));
  led.set_time_refresh(0.05);
  led.set_listener(&listener);
  add(led, 100, 50);
  EXPECT_EQ(led.get_timer_id(), -1);  // hidden
  open();
  const int id = led.get_timer_id();
  ASSERT_GE(id, 0);
  zolt_event_loop_pump(now);
  pump_for(0.21, 0.05 + 1e-7);
  EXPECT_EQ(listener._event_arr.size(), 4u);
  for (long e : listener._event_arr) EXPECT_EQ(e, 0);
  led.select_built_in_timer(false);
  EXPECT_EQ(led.get_timer_id(), -1);
  pump_for(0.2, 0.05);
  EXPECT_EQ(listener._event_arr.size(), 4u);
  led.select_built_in_timer(true);
  EXPECT_GT(led.get_timer_id(), id);
  ctrls.erase(led);  // hidden
  EXPECT_EQ(led.get_timer_id(), -1);
  led.select_built_in_timer(false);
  led.select_built_in_timer(true);
  EXPECT_EQ(led.get_timer_id(), -1);  // waits to be shown
  ctrls.push_back(led);
  EXPECT_GE(led.get_timer_id(), 0);
  // The needle follows the same rule, and both stop when destroyed.
  direzi::CtrlGroupItem side;
  side.set_father(win);
  auto* needle = new VuMeterNeedle;
  needle->set_time_refresh(0.05f);
  side.push_back(*needle);
  needle->activate_vu();
  const int nid = needle->get_timer_id();
  ASSERT_GE(nid, 0);
  needle->activate_vu();
  EXPECT_EQ(needle->get_timer_id(), nid);
  delete needle;
  EXPECT_EQ(win->get_component_with_timer_id(nid), nullptr);
  ctrls.erase(led);
}

}  // namespace
