#include "direzi/VuMeter.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <cmath>

namespace {

using direzi::Coord2D;
using direzi::Rect;
using direzi::VuMeterLed;
using direzi::VuMeterNeedle;
using direzi::VuMeterRail;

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

// Every picture a needle meter is given shows, in its order: the scale face under the light,
// the needle and the cover; a removed picture no longer draws.
TEST_F(VuMeterTest, NeedleDrawsGraduationLightArrowAndCover) {
  VuMeterNeedle n;
  n.set_box(Rect(0, 0, 40, 20));
  n.set_graduation_pic(pics.solid(40, 20, 0x0000FF));
  n.set_cover_pic(pics.solid_alpha(40, 5, 0xFF0000));  // the top five rows
  direzi::Picture tip = pics.solid_alpha(2, 2, 0x00FF00);
  tip.set_hot(Coord2D(1, 1));
  n.set_arrow_pic(tip);
  n.set_angles(-0.125f, 0);  // down and right
  n.set_radius(10);
  n.set_time_refresh(0.04f);
  n.select_built_in_timer(false);
  add(n, 100, 100);
  n.set_val_auto(0, 1);
  open();
  EXPECT_EQ(pixel(135, 115), 0x0000FFu);  // the face
  EXPECT_EQ(pixel(135, 102), 0xFF0000u);  // the cover over it
  EXPECT_GT(int(pixel(107, 107) >> 8) & 0xFF, 0x40);  // the needle's tip, 10 px from its pivot
  n.remove_graduation_pic();
  n.invalidate_all();
  display();
  EXPECT_EQ(pixel(135, 115), 0x000000u);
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

// Columns or rows of a rail drawn in red over a black window, counted from its origin.
TEST_F(VuMeterTest, RailBarFollowsValueAndAmplitudeOnScreen) {
  struct Case {
    int type;
    float amp;
    double val;
    int lo, hi;  // drawn range along the axis
  } const cases[] = {
      {0, 1.0f, 0.5, 0, 29},     // the left 29 of 58 columns
      {1, -1.0f, 0.25, 22, 30},  // the bottom quarter of 30 rows
      {1, -1.0f, 0.0, 30, 30},   // nothing
      {0, 2.0f, 0.75, 0, 58},    // a larger amplitude reaches the end early
      {0, 1.0f, -0.5, 0, 0},     // negative: empty from the left
      {0, -1.0f, 1.0, 0, 58},    // from the right, full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " amp " << c.amp << " val " << c.val);
    VuMeterRail rail;
    const int len = c.type == 0 ? 58 : 30;
    rail.set_box(Rect(0, 0, 58, 30));
    rail.set_rail_pic(pics.solid(58, 30, 0xFF0000));
    rail.set_type(c.type);
    rail.set_amplitude(c.amp);
    rail.select_built_in_timer(false);
    add(rail, 200, 100);
    rail.set_val_auto(c.val, 1);
    open();
    display();
    for (int i = 0; i < len; ++i) {
      const int x = c.type == 0 ? 200 + i : 210;
      const int y = c.type == 0 ? 110 : 100 + i;
      EXPECT_EQ(pixel(x, y) == 0xFF0000u, i >= c.lo && i < c.hi) << i;
    }
    win->close();
    ctrls.erase(rail);
  }
}

TEST_F(VuMeterTest, RailRemovedShowsGraduationOnlyAndTimerRules) {
  VuMeterRail rail;
  rail.set_box(Rect(0, 0, 20, 10));
  rail.set_graduation_pic(pics.solid(20, 10, 0x0000FF));
  rail.set_rail_pic(pics.solid(20, 10, 0x00FF00));
  rail.set_type(0);
  rail.set_time_refresh(0.04f);
  rail.set_listener(&listener);
  add(rail, 50, 50);
  rail.set_val_auto(0.5, 1);
  open();
  EXPECT_EQ(pixel(52, 55), 0x00FF00u);
  EXPECT_EQ(pixel(65, 55), 0x0000FFu);
  const int id = rail.get_timer_id();
  ASSERT_GE(id, 0);  // shown with the built-in timer selected
  zolt_event_loop_pump(now);
  pump_for(0.21, 0.04 + 1e-7);
  EXPECT_EQ(listener._event_arr.size(), 5u);
  rail.remove_rail_pic();
  rail.invalidate_all();
  display();
  EXPECT_EQ(pixel(52, 55), 0x0000FFu);
  rail.select_built_in_timer(false);
  EXPECT_EQ(rail.get_timer_id(), -1);
  ctrls.erase(rail);
  rail.select_built_in_timer(true);
  EXPECT_EQ(rail.get_timer_id(), -1);  // hidden: waits to be shown
  ctrls.push_back(rail);
  EXPECT_GE(rail.get_timer_id(), 0);
  ctrls.erase(rail);
}

}  // namespace
