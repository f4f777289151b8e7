#include "direzi/direzi_mac/WindowCocoa.h"

#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "direzi/MenuRequest.h"

#include "WindowCocoaFixture.h"

namespace {

using direzi::Coord2D;
using direzi::MouseMessage;
using platform::cocoa::MouseButton;
using zolt_test::WindowCocoaTest;

TEST_F(WindowCocoaTest, CommandMakesASecondaryPressAndOptionIsModifierBitTwo) {
  open();
  NSWindow& w = *ns_win;
  platform::cocoa::move_mouse_to(w, 50, 60);
  struct Case {
    unsigned long flags;
    int state;
    int bits;
  };
  const Case cases[] = {
      {1ul << 20, MouseMessage::MouseState_SECONDARY, 0},            // Command
      {1ul << 19, MouseMessage::MouseState_MAIN, 4},                 // Option
      {(1ul << 18) | (1ul << 17), MouseMessage::MouseState_MAIN, 3}, // Control and Shift
  };
  for (const Case& c : cases) {
    probe.clicks.clear();
    platform::cocoa::press_mouse(w, MouseButton::LEFT, c.flags);
    platform::cocoa::release_mouse(w, MouseButton::LEFT, c.flags);
    ASSERT_EQ(probe.clicks.size(), 2u) << c.flags;
    EXPECT_EQ(probe.clicks[0].get_state(), c.state) << c.flags;
    EXPECT_EQ(probe.clicks[0].get_alt_keys(), c.bits) << c.flags;
    EXPECT_EQ(probe.clicks[1].get_state(), MouseMessage::MouseState_RELEASED) << c.flags;
  }
  // Click counts: the double click's second press carries the flag, a third press sends nothing.
  probe.clicks.clear();
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 0, 1);
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 0, 2);
  platform::cocoa::press_mouse(w, MouseButton::LEFT, 0, 3);
  platform::cocoa::release_mouse(w, MouseButton::LEFT);
  ASSERT_EQ(probe.clicks.size(), 3u);
  EXPECT_EQ(probe.clicks[0].get_dbl_click(), MouseMessage::MouseState_RELEASED);
  EXPECT_EQ(probe.clicks[1].get_dbl_click(), MouseMessage::MouseState_MAIN);
  EXPECT_EQ(probe.clicks[2].get_state(), MouseMessage::MouseState_RELEASED);
  platform::cocoa::scroll_wheel(w, 0, -3);
  ASSERT_EQ(probe.wheels.size(), 1u);
  EXPECT_EQ(probe.wheels[0].get_delta_x(), 0.0f);
  EXPECT_EQ(probe.wheels[0].get_delta_y(), -3.0f);
}

TEST_F(WindowCocoaTest, MenuPopsUpAtTheLastMouseLocationMovedByTheRequestsPosition) {
  open();
  NSWindow& w = *ns_win;
  // View point (120.5, 259.75) of the 300-pixel-high window is window location (120.5, 40.25).
  platform::cocoa::move_mouse_to(w, 120.5, 259.75);
  platform::cocoa::press_mouse(w, MouseButton::LEFT);
  platform::cocoa::release_mouse(w, MouseButton::LEFT);
  EXPECT_DOUBLE_EQ(win->get_window_location().x, 120.5);
  EXPECT_DOUBLE_EQ(win->get_window_location().y, 40.25);
  direzi::MenuList list;
  direzi::MenuItem item("Item", false, true, false);
  list.push_back(item);
  for (const auto& [pos, x, y] : std::vector<std::tuple<Coord2D, double, double>>{
           {Coord2D(0, 0), 120.5, 40.25}, {Coord2D(10, 5), 130.5, 45.25}}) {
    direzi::MenuRequest req(list, pos);
    EXPECT_EQ(send(req), 0);
    const auto runs = platform::cocoa::take_menu_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_DOUBLE_EQ(runs[0].location.x, x);
    EXPECT_DOUBLE_EQ(runs[0].location.y, y);
    EXPECT_EQ(runs[0].modifier_flags, 0x10F701u);
  }
}

TEST_F(WindowCocoaTest, ATimerAskedOfAClosedWindowIsRefusedAndKeptNowhere) {
  int id = -1;
  direzi::SetTimer timer(probe, 0.03f, id);
  EXPECT_EQ(send(timer), -1);
  EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
  open();
  direzi::SetTimer again(probe, 0.03f, id);
  EXPECT_EQ(send(again), 0);
  EXPECT_NE(win->get_component_with_timer_id(id), nullptr);
  direzi::ClearTimer clear(id);
  EXPECT_EQ(send(clear), 0);
}

// A host that changes a parameter from its own timer or call, with no autorelease pool of its
// own, can make a shown widget ask for a timer: the window's platform timer is still let go of
// when it is cleared, and nothing is autoreleased into the void.
TEST_F(WindowCocoaTest, ATimerAskedWithNoPoolInPlaceLeaksNothing) {
  open();
  pool->drain();
  pool = nullptr;
  ASSERT_EQ(NSAutoreleasePool::zw_current(), nullptr);
  testing::internal::CaptureStderr();
  int id = -1;
  direzi::SetTimer timer(probe, 0.03f, id);
  EXPECT_EQ(send(timer), 0);
  direzi::ClearTimer clear(id);
  EXPECT_EQ(send(clear), 0);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("no pool"), std::string::npos) << log;
  pool = NSAutoreleasePool::alloc()->init();
}

}  // namespace
