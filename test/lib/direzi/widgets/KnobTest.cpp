#include "direzi/Knob.h"

#include "direzi/Messages.h"
#include "sys/sys_mac/PersistentKeyList.h"
#include "support/AllocCounter.h"
#include "WidgetWindow.h"
#include "support/direzi/TestWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using direzi::Coord2D;
using direzi::Knob;
using direzi::PotBehaviour;
using direzi::Rect;
namespace cg = platform::coregraphics;

const double PI = 3.14159265358979323846;

// A 30 x 30 knob at (100, 50), value 0.5, with its listener.
class KnobTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    knob.set_box(Rect(0, 0, 30, 30));
    knob.set_listener(&listener);
    knob.set_val_auto(0.5, 1);
    add(knob, 100, 50);
  }
  void TearDown() override {
    knob.stop_user_action();
    WidgetWindow::TearDown();
  }
  std::string stored_behaviour() {
    sys::PersistentKeyList keys("Zolt Werks", false);
    std::string text;
    return keys.get_key("MouseCompatibility", text) >= 0 ? text : "<none>";
  }
  const PotBehaviour& beh() { return knob.use_behaviour(); }

  Knob knob;
  zolt_test::RecListener listener;
};

TEST_F(KnobTest, EndlessDragMovesTheTargetOnePixelIn200HiddenCursorBackAtTheEnd) {
  open();
  move_to(115, 65);
  press();
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_DRAGGING);
  EXPECT_EQ(cg::get_cursor_hide_count(), 1);
  drag(0, -10);
  drag(0, -6);
  EXPECT_NEAR(beh().get_target(), 0.5 + 16.0 / 200, 1e-12);
  EXPECT_EQ(cg::get_cursor_position().x, 215);  // held in place
  EXPECT_EQ(cg::get_cursor_position().y, 165);
  // The value follows at 3 Hz on the 0.03 s ticks, as user changes of priority 200.
  pump(0.03);
  const double gap = 16.0 / 200;
  EXPECT_NEAR(knob.get_val(), 0.5 + gap * (1 - std::exp(-0.03 * 3 * 2 * PI)), 1e-9);
  ASSERT_FALSE(listener._user_arr.empty());
  EXPECT_EQ(listener._user_arr.back()._priority, 200);
  release();
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  EXPECT_EQ(cg::get_cursor_position().x, 215);
  listener._user_arr.clear();
  pump_for(2.0, 0.03);
  EXPECT_EQ(knob.get_val(), beh().get_target());  // landed exactly on the target
  EXPECT_NEAR(knob.get_val(), 0.5 + gap, 1e-12);
  ASSERT_FALSE(listener._user_arr.empty());
  for (const auto& c : listener._user_arr) EXPECT_EQ(c._priority, 50);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);  // settled: timer withdrawn
  EXPECT_EQ(beh().get_timer_id(), -1);
  EXPECT_EQ(stored_behaviour(), "0");
}

// The listener's holds as a host bridge sees them: at no moment between the press and the last
// settling step is the value left without one, and the settling hold goes once it has settled.
TEST_F(KnobTest, ReleaseHandsTheHoldToTheSettlingPriorityUntilTheValueHasSettled) {
  struct HoldListener : zolt_test::RecListener {
    bool reserve_num_val(int priority) override {
      _log.push_back("reserve " + std::to_string(priority));
      return true;
    }
    void release_num_val(int priority) override { _log.push_back("release " + std::to_string(priority)); }
    double change_num_val_user(double val, int priority) override {
      if (_log.empty() || _log.back() != "value " + std::to_string(priority)) {
        _log.push_back("value " + std::to_string(priority));
      }
      return RecListener::change_num_val_user(val, priority);
    }
    std::vector<std::string> _log;
  } holds;
  knob.set_listener(&holds);
  open();
  move_to(115, 65);
  press();
  drag(0, -10);
  drag(0, -10);
  release();  // at once: the value has everything left to settle
  pump_for(2.0, 0.03);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
  std::vector<std::string> folded;
  for (const std::string& e : holds._log) {
    if (e == "reserve 200" && !folded.empty() && folded.back() == "reserve 200") continue;
    folded.push_back(e);
  }
  EXPECT_EQ(folded, (std::vector<std::string>{"release 200", "reserve 50", "value 50", "release 50"}));
  knob.set_listener(&listener);
}

TEST_F(KnobTest, PlainDragFirstMoveOnlySetsTheReference) {
  store_mouse_behaviour(1);
  open();
  move_to(115, 65);
  press();
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  drag(0, -10);
  EXPECT_EQ(beh().get_target(), 0.5);
  drag(0, -10);
  EXPECT_NEAR(beh().get_target(), 0.55, 1e-12);
  drag(0, 4);
  EXPECT_NEAR(beh().get_target(), 0.53, 1e-12);
  release();
}

TEST_F(KnobTest, SidewaysMovesSwitchToTheFineAxisAndBack) {
  knob.set_xy_rate(1.0f / 32);
  open();
  move_to(115, 65);
  press();
  drag(5, 0);  // smoothed (0.1, 4.5): well under pi/8
  EXPECT_EQ(beh().get_axis(), 1u);
  EXPECT_NEAR(beh().get_target(), 0.5 + 5.0 / 32 / 200, 1e-12);
  // Vertical moves bring the coarse axis back once the smoothed angle reaches 3 pi / 8.
  drag(0, -1);
  EXPECT_EQ(beh().get_axis(), 1u);  // (0.91, 0.45): atan 1.11 < 1.178
  drag(0, -1);
  EXPECT_EQ(beh().get_axis(), 0u);  // (0.991, 0.045)
  release();
}

TEST_F(KnobTest, NotchesHoldUntilThreeTimesNearerAndTheValueGlidesThere) {
  const std::vector<double> notches = {0, 0.5, 1};
  knob.set_notch_list(notches);
  knob.set_val_auto(0, 1);
  open();
  move_to(115, 65);
  press();
  for (int i = 0; i < 74; ++i) drag(0, -1);
  EXPECT_NEAR(beh().get_raw_target(), 0.37, 1e-12);
  EXPECT_EQ(beh().get_target(), 0.0);
  drag(0, -2);  // 0.38: past 0.375
  EXPECT_EQ(beh().get_target(), 0.5);
  release();
  pump_for(2.0, 0.03);
  EXPECT_EQ(knob.get_val(), 0.5);
}

TEST_F(KnobTest, CornersAttractTheBodyDrags) {
  open();
  struct Case {
    int x, y;
    PotBehaviour::Mode mode;
    float speed;
  };
  const Case cases[] = {{2, 28, PotBehaviour::Mode_ATTRACTING, -1.0f},
                        {28, 28, PotBehaviour::Mode_ATTRACTING, 1.0f},
                        {15, 28, PotBehaviour::Mode_DRAGGING, 0.0f}};
  for (const Case& c : cases) {
    knob.stop_user_action();
    move_to(100 + c.x, 50 + c.y);
    press();
    EXPECT_EQ(beh().get_mode(), c.mode) << c.x;
    if (c.mode == PotBehaviour::Mode_ATTRACTING) {
      EXPECT_EQ(knob.get_commanded_speed(), c.speed) << c.x;
    }
    release();
  }
}

TEST_F(KnobTest, AttractionEasesTowardItsSpeedThenDecaysAndASideMoveCommandsASquareLaw) {
  open();
  move_to(128, 78);  // lower right: up at 1 unit per second
  press();
  listener._user_arr.clear();
  pump(0.03);
  EXPECT_NEAR(beh().get_attract_speed(), 8 * 0.03 / 64, 1e-12);
  EXPECT_EQ(listener._user_arr.back()._priority, 200);
  const double s1 = beh().get_attract_speed();
  pump(0.03);
  EXPECT_NEAR(beh().get_attract_speed(), s1 + 8 * 0.03 / 64 * (1 - s1), 1e-12);
  // Sideways by up to 4 pixels changes nothing; by 10, the speed is 10 * 10 / 65536.
  drag(4, 0);
  EXPECT_EQ(knob.get_commanded_speed(), 1.0f);
  drag(6, 0);
  EXPECT_FLOAT_EQ(knob.get_commanded_speed(), 100.0f / 65536);
  EXPECT_TRUE(beh().is_attract_mvt_uniform());
  release();
  knob.stop_user_action();
  // Released without a side move: the speed decays by 8 dt of itself each tick, priority 50.
  knob.set_val_auto(0.5, 1);
  move_to(128, 78);
  press();
  pump_for(0.3, 0.03);
  release();
  const double s = beh().get_attract_speed();
  listener._user_arr.clear();
  pump(0.03);
  EXPECT_NEAR(beh().get_attract_speed(), s * (1 - 8 * 0.03), 1e-12);
  EXPECT_EQ(listener._user_arr.back()._priority, 50);
  pump_for(3.0, 0.03);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
}

TEST_F(KnobTest, DoubleClickResetsWithPriorityOneEvenWhenDisabled) {
  knob.set_neutral_val(0.25);
  knob.disable();
  open();
  move_to(115, 65);
  press(2);
  ASSERT_EQ(listener._user_arr.size(), 1u);
  EXPECT_EQ(listener._user_arr[0]._val, 0.25);
  EXPECT_EQ(listener._user_arr[0]._priority, 1);
  release();
  // A plain press on the disabled knob does nothing.
  press();
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
  release();
}

TEST_F(KnobTest, RefusedChangeEndsTheGesture) {
  open();
  move_to(115, 65);
  press();
  drag(0, -20);
  listener._refuse_flag = true;
  pump(0.03);
  EXPECT_EQ(beh().get_mode(), PotBehaviour::Mode_IDLE);
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  release();
}

TEST_F(KnobTest, FramesByAngleAndARotatedSingleFrame) {
  const std::uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  knob.set_nbr_button_frames(4);
  for (int i = 0; i < 4; ++i) knob.set_button_pic(i, pics.solid(30, 30, colours[i]));
  open();
  // Angle in turns 0.625 - 0.75 v; frame floor(((0.125 + angle) mod 1) x 4).
  const struct {
    double v;
    int frame;
  } cases[] = {{0, 3}, {0.5, 1}, {1, 0}, {0.2, 2}, {std::nan(""), 3}, {7.0, 0}};
  for (const auto& c : cases) {
    knob.set_val_auto(c.v, 1);
    display();
    EXPECT_EQ(pixel(115, 65), colours[c.frame]) << c.v;
    EXPECT_EQ(knob.get_shown_frame(), c.frame) << c.v;
  }
  // One frame, left half red and right half blue, its hot spot at its centre, rotating: at
  // the angle 0 turn it is drawn upright, at half a turn upside down.
  Knob rot;
  std::vector<std::uint32_t> px(30 * 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) px[std::size_t(y * 30 + x)] = x < 15 ? 0xFFFF0000u : 0xFF0000FFu;
  direzi::Picture p = pics.make(skingen::make_alpha24(30, 30, px));  // rotation needs alpha data
  p.set_hot(Coord2D(15, 15));
  rot.set_button_pic(0, p);
  rot.set_rotating_button_flag(true);
  rot.set_box(Rect(-15, -15, 15, 15));
  add(rot, 300, 100);
  rot.set_val_auto(0.625 / 0.75, 1);  // angle 0
  direzi::Invalidate all(0, 0, 600, 300);
  win->send_message(all);
  display();
  EXPECT_EQ(pixel(290, 100), 0xFF0000u);
  EXPECT_EQ(pixel(310, 100), 0x0000FFu);
  rot.set_val_auto(0.125 / 0.75, 1);  // half a turn
  display();
  EXPECT_GT(pixel(290, 100) & 0xFF, 0xF0u);  // interpolated: within a step of pure blue
  EXPECT_LT(pixel(290, 100) >> 16, 0x10u);
  EXPECT_GT(pixel(310, 100) >> 16, 0xF0u);
  EXPECT_LT(pixel(310, 100) & 0xFF, 0x10u);
  ctrls.erase(rot);
}

// The platform's dirty-rectangle list grows as it likes: here the window is the test back end,
// whose records have room reserved, so that only the knob's own work is counted.
TEST(KnobAllocTest, DragAttractionAndTicksAllocateNothing) {
  zolt_test::TestWindow tw;
  direzi::CtrlGroupItem root;
  tw.set_ctrl_group_root(root);
  root.refresh_coord(Coord2D(0, 0));
  Knob k;
  k.set_box(Rect(0, 0, 30, 30));
  zolt_test::RecListener l;
  l._user_arr.reserve(1000);
  k.set_listener(&l);
  root.push_back(k);
  ASSERT_EQ(tw.open(nullptr), 0);
  tw._invalid_arr.reserve(1000);
  tw._cleared_arr.reserve(10);
  for (const Coord2D at : {Coord2D(15, 15), Coord2D(28, 28)}) {  // body, then a corner
    tw.click(at, direzi::MouseMessage::MouseState_MAIN);
    const int id = k.use_behaviour().get_timer_id();
    ASSERT_GE(id, 0);
    zolt::test::AllocCounter count;
    for (int i = 0; i < 20; ++i) {
      direzi::MouseMove mv(Rect(0, 0, 0, 0), Coord2D(i % 3 - 1, -3));
      k.send_message(mv);
      tw.tick(id, 1000.0 + 0.03 * (i + 1));
    }
    tw.click(at, direzi::MouseMessage::MouseState_RELEASED);
    for (int i = 20; i < 40; ++i) tw.tick(id, 1000.0 + 0.03 * (i + 1));
    EXPECT_EQ(count.count(), 0);
    k.stop_user_action();
  }
  tw.close();
}

TEST_F(KnobTest, DestructorWithdrawsTimerAndCaptureAndIsSilentWhenIdle) {
  open();
  // A group of its own under the window, so that nothing else refers to the knob.
  direzi::CtrlGroupItem side;
  side.set_father(win);
  auto* k = new Knob;
  k->set_box(Rect(0, 0, 30, 30));
  side.push_back(*k);
  direzi::MouseClick down(Rect(5, 5, 5, 5), Coord2D(5, 5), direzi::MouseMessage::MouseState_MAIN,
                          direzi::MouseMessage::AltKeys_NONE, direzi::MouseMessage::MouseState_RELEASED);
  k->send_message(down);
  const int id = k->use_behaviour().get_timer_id();
  ASSERT_GE(id, 0);
  EXPECT_EQ(win->get_mouse_capturer(), k);
  EXPECT_EQ(cg::get_cursor_hide_count(), 1);
  delete k;
  EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
  EXPECT_EQ(cg::get_cursor_hide_count(), 0);
  // An idle knob outside any window sends nothing.
  { Knob idle; }
}

}  // namespace

namespace {

TEST(MouseSettingsTest, BadOrMissingValuesReadAsEndlessAndAreWrittenBack) {
  direzi::PersistentMouseSettings& s = direzi::PersistentMouseSettings::get_instance();
  const struct {
    const char* stored;  // null: no key
    int behaviour;
    const char* after;
  } cases[] = {{"1", 1, "1"}, {"0", 0, "0"}, {"2", 0, "0"}, {"x", 0, "0"}, {"1x", 0, "0"}, {"", 0, "0"}, {nullptr, 0, "0"}};
  int n = 0;
  for (const auto& c : cases) {
    const std::string base = "Zolt Mouse Test " + std::to_string(n++);
    if (c.stored != nullptr) {
      sys::PersistentKeyList keys(base, false);
      keys.set_key("MouseCompatibility", c.stored);
    }
    s.set_base_path(base.c_str());
    s.forget_mouse_behaviour();
    EXPECT_EQ(s.get_mouse_behaviour(), c.behaviour) << base;
    sys::PersistentKeyList keys(base, false);
    std::string text;
    EXPECT_GE(keys.get_key("MouseCompatibility", text), 0);
    EXPECT_EQ(text, c.after) << base;
  }
  s.set_base_path("Zolt Werks");
  s.forget_mouse_behaviour();
}

}  // namespace

// A knob of part-transparent frames turned to values it was never shown at, the window redrawn
// after each: its frames go through the window buffer's memo, whose block for the knob's place
// was made at the first draw, so the turns allocate nothing; and each frame, shown again, looks
// as when it was first drawn.
TEST_F(KnobTest, TurningAKnobOfPartTransparentFramesAllocatesNothing) {
  constexpr int NBR_FRAMES = 8;
  knob.set_nbr_button_frames(NBR_FRAMES);
  for (int i = 0; i < NBR_FRAMES; ++i) {
    std::vector<std::uint32_t> px(30 * 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 30; ++x) {
        const int d2 = (x - 15) * (x - 15) + (y - 15) * (y - 15);
        const std::uint32_t a = d2 < 100 ? 255u : d2 < 225 ? std::uint32_t(480 - 2 * d2) & 0xFFu : 0u;
        px[std::size_t(y * 30 + x)] = (a << 24) | (std::uint32_t(0x102030 * (i + 1) + x * 7 + y) & 0xFFFFFFu);
      }
    }
    knob.set_button_pic(i, pics.make(skingen::make_alpha24(30, 30, px)));
  }
  set_background(0x405060);
  open();
  constexpr std::size_t AREA = 30 * 30;
  // The knob's pixels into a place made beforehand.
  const auto grab = [&](std::uint32_t* out) {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) *out++ = pixel(100 + x, 50 + y);
  };
  const auto at_frame = [](int i) { return (0.5 + i) / NBR_FRAMES; };
  std::vector<std::uint32_t> first(AREA);
  std::vector<std::uint32_t> frames(AREA * NBR_FRAMES);
  std::vector<std::uint32_t> again(AREA);
  knob.set_val_auto(at_frame(0), 1);
  display();
  display();
  grab(first.data());
  zolt::test::AllocCounter count;
  for (int i = 1; i < NBR_FRAMES; ++i) {
    knob.set_val_auto(at_frame(i), 1);
    display();
    grab(frames.data() + AREA * std::size_t(i));
  }
  EXPECT_EQ(count.count(), 0);
  for (int i = 1; i < NBR_FRAMES; ++i) {
    knob.set_val_auto(at_frame(i), 1);
    display();
    grab(again.data());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), frames.begin() + std::ptrdiff_t(AREA * std::size_t(i)))) << i;
    EXPECT_NE(again, first) << i;
  }
  knob.set_val_auto(at_frame(0), 1);
  display();
  grab(again.data());
  EXPECT_EQ(again, first);
}
