/*
 * Checks flip-flops, switches, push buttons and diodes by what they draw, report and register as
 * timers. Each frame is a plain colour, so reading one pixel back tells which frame is showing.
 * Input comes either through the window, with move_to() and press(), or as a message sent straight
 * to the widget; time passes by pumping the event loop or through Notify messages with chosen
 * times. Widgets added to the fixture's tree are locals, so the tests erase them from it before
 * they go out of scope.
 */
#include "direzi/Diode.h"
#include "direzi/FlipFlop.h"
#include "direzi/PushButton.h"
#include "direzi/Switch.h"

#include "direzi/Messages.h"
#include "WidgetWindow.h"

#include <cmath>

namespace {

using direzi::Coord2D;
using direzi::MouseMessage;
using direzi::Rect;

// None is black, the background set by the fixture, so a missing frame cannot pass for one of
// these. The position in the array is the frame number.
const std::uint32_t FRAME_COLOURS[5] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000};

// The frame a 20 x 20 widget at (x, y) shows, by its colour; -1 for none.
class ButtonsTest : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
  }
  // n may be at most 5, the number of colours. The box matches the 20 x 20 pictures.
  template <class B>
  void set_frames(B& b, int n, bool alpha = false) {
    b.set_nbr_button_frames(n);
    for (int i = 0; i < n; ++i) {
      b.set_button_pic(i, alpha ? pics.solid_alpha(20, 20, FRAME_COLOURS[i]) : pics.solid(20, 20, FRAME_COLOURS[i]));
    }
    b.set_box(Rect(0, 0, 20, 20));
  }
  // Redraws first, then samples 5 pixels inside the corner. The match is exact, so a blended
  // colour also gives -1.
  int frame_at(int x, int y) {
    display();
    const std::uint32_t p = pixel(x + 5, y + 5);
    for (int i = 0; i < 5; ++i) {
      if (p == FRAME_COLOURS[i]) return i;
    }
    return -1;
  }
  // Both rectangle corners are the click position. Sent directly to a widget, the message passes
  // by the window's own routing.
  direzi::MouseClick click_msg(Coord2D pos, bool down) {
    return direzi::MouseClick(Rect(pos, pos), pos, down ? MouseMessage::MouseState_MAIN : MouseMessage::MouseState_RELEASED,
                              MouseMessage::AltKeys_NONE, MouseMessage::MouseState_RELEASED);
  }
  zolt_test::RecListener listener;
};

TEST_F(ButtonsTest, FlipFlopTogglesAtOnceOrWalksItsFiveFramesInATransition) {
  direzi::FlipFlop ff;
  set_frames(ff, 2);
  ff.set_listener(&listener);
  // 0.3 shows the off frame, and the click then reports a full 1.0 rather than a step from 0.3.
  ff.set_val_auto(0.3, 1);
  add(ff, 100, 50);
  open();
  EXPECT_EQ(frame_at(100, 50), 0);
  direzi::MouseClick down = click_msg(Coord2D(105, 55), true);
  EXPECT_EQ(ff.send_message(down), 1);
  ASSERT_EQ(listener._user_arr.size(), 1u);
  EXPECT_EQ(listener._user_arr[0]._val, 1.0);
  EXPECT_EQ(listener._user_arr[0]._priority, 200);
  EXPECT_EQ(frame_at(100, 50), 1);
  direzi::MouseClick up = click_msg(Coord2D(105, 55), false);
  // The toggle happened on the press; the release is not handled and reports nothing more.
  EXPECT_EQ(ff.send_message(up), 0);
  EXPECT_EQ(listener._user_arr.size(), 1u);
  ctrls.erase(ff);

  direzi::FlipFlop anim;
  set_frames(anim, 5);
  anim.set_transition_time(0.2);
  anim.set_val_auto(0, 1);
  add(anim, 200, 50);
  display();
  move_to(205, 55);
  press();  // the timer anchors at the press
  release();
  std::vector<int> shown;
  const double tick = 0.03 + 1e-7;
  // Seven ticks of 0.03 pass the transition time of 0.2, at which point the timer id turns
  // negative. The limit of 8 keeps a timer that never stops from hanging the test.
  for (int k = 0; k < 8 && anim.get_timer_id() >= 0; ++k) {
    pump(tick);
    shown.push_back(frame_at(200, 50));
  }
  // Positions 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, then the end at 1.
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 3, 4, 4}));
  EXPECT_EQ(anim.get_timer_id(), -1);
  // Ticks at dt 0.05, 0.1 and 0.15 show frames 1, 2 and 3.
  press();
  release();
  const int id = anim.get_timer_id();
  ASSERT_GE(id, 0);
  const double start = now;
  // This click switches off, so the position falls from 1: after 0.05, a quarter of 0.2, it is
  // 0.75, and 0.75 x 4 gives frame 3; after 0.2 it is frame 0.
  for (const auto& c : {std::pair<double, int>{0.05, 3}, {0.1, 2}, {0.15, 1}, {0.2, 0}}) {
    direzi::Notify n(id, start + c.first);
    anim.send_message(n);
    EXPECT_EQ(frame_at(200, 50), c.second) << c.first;  // falling toward the off frame
  }
  ctrls.erase(anim);
}

TEST_F(ButtonsTest, FlipFlopIndirectAnimationTopAlphaAndTransparency) {
  direzi::FlipFlop ff;
  set_frames(ff, 5);
  ff.set_transition_time(0.2);
  // Lets a value set from outside animate as a click does.
  ff.set_undirect_anim_flag(true);
  // Covers only the 4 x 4 corner: the pixel at (101, 51) lies in it, while the one frame_at()
  // samples lies outside.
  ff.set_top_pic(pics.solid(4, 4, 0xFFFFFF));
  add(ff, 100, 50);
  open();
  EXPECT_NE(pixel(101, 51), 0xFFFFFFu);  // top alpha 0: no top picture
  ff.set_val_auto(1, 1);
  display();  // the redraw starts the animation
  EXPECT_GE(ff.get_timer_id(), 0);
  zolt_event_loop_pump(now);
  // 0.3 outlasts the transition of 0.2, so the animation has ended and its timer is gone.
  pump_for(0.3, 0.03 + 1e-7);
  EXPECT_EQ(ff.get_timer_id(), -1);
  EXPECT_EQ(frame_at(100, 50), 4);
  ff.set_top_alpha(1.0f);
  ff.refresh_display();
  display();
  EXPECT_EQ(pixel(101, 51), 0xFFFFFFu);
  // The same transparency redraws nothing.
  ff.set_transparency(1.0f);
  // The display() above left nothing pending, so any rectangle here would come from the
  // transparency call.
  EXPECT_TRUE(host_view->zw_subviews()[0]->zw_dirty_rects().empty());
  ctrls.erase(ff);
}

TEST_F(ButtonsTest, SwitchChoosesByPictureRoundsHalvesUpAndHoldsTheCapture) {
  direzi::Switch sw;
  sw.set_nbr_buttons(3);
  for (int i = 0; i < 3; ++i) {
    direzi::Picture p = pics.solid(10, 20, FRAME_COLOURS[i]);
    // A picture is drawn at the control's position minus its hot point, so picture i starts at x =
    // 100 + 10 * i and the three lie side by side.
    p.set_hot(Coord2D(-10 * i, 0));
    sw.set_button_pic(i, p);
  }
  sw.set_box(Rect(0, 0, 30, 20));
  sw.set_listener(&listener);
  add(sw, 100, 50);
  open();
  direzi::MouseClick down = click_msg(Coord2D(115, 55), true);
  // x = 115 falls on the middle picture, position 1 of 0 to 2, hence the value 1 / 2 = 0.5.
  EXPECT_EQ(sw.send_message(down), 0);
  ASSERT_EQ(listener._user_arr.size(), 1u);
  EXPECT_EQ(listener._user_arr[0]._val, 0.5);
  EXPECT_TRUE(sw.is_captured());
  EXPECT_EQ(win->get_mouse_capturer(), &sw);
  direzi::MouseClick up = click_msg(Coord2D(115, 55), false);
  sw.send_message(up);
  EXPECT_FALSE(sw.is_captured());
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
  // Position round_int(value x 2), drawn where its picture sits.
  for (const auto& c : {std::pair<double, int>{0.74, 1}, {0.75, 2}, {0.0, 0}, {std::nan(""), 0}, {3.0, 2}}) {
    // 0.74 x 2 = 1.48 rounds to 1, while 0.75 x 2 = 1.5 rounds up to 2. NaN falls back to 0 and
    // 3.0 is held at the last position.
    sw.set_val_auto(c.first, 1);
    display();
    EXPECT_EQ(pixel(100 + 10 * c.second + 5, 55), FRAME_COLOURS[c.second]) << c.first;
  }
  // One position: a click sets 0.
  direzi::Switch one;
  one.set_nbr_buttons(1);
  one.set_button_pic(0, pics.solid(10, 10, 0x00FF00));
  one.set_box(Rect(0, 0, 10, 10));
  zolt_test::RecListener l1;
  one.set_listener(&l1);
  // Starts away from 0, so that the reported 0.0 is a real change.
  one.set_val_auto(0.7, 1);
  add(one, 200, 50);
  direzi::MouseClick d1 = click_msg(Coord2D(205, 55), true);
  // No release follows, so this switch still holds the capture when it is erased.
  one.send_message(d1);
  ASSERT_EQ(l1._user_arr.size(), 1u);
  EXPECT_EQ(l1._user_arr[0]._val, 0.0);
  ctrls.erase(one);  // hiding ends its capture
  EXPECT_EQ(win->get_mouse_capturer(), nullptr);
  ctrls.erase(sw);
}

TEST_F(ButtonsTest, PushButtonFiresOnceAndPlaysDownAndUp) {
  direzi::PushButton pb;
  set_frames(pb, 4, true);
  pb.set_listener(&listener);
  pb.set_val_auto(0.3, 1);
  add(pb, 100, 50);
  open();
  move_to(105, 55);
  press();
  ASSERT_EQ(listener._event_arr.size(), 1u);
  EXPECT_EQ(listener._event_arr[0], 0);
  EXPECT_NE(listener._data_arr[0], nullptr);
  const int id = pb.get_timer_id();
  ASSERT_GE(id, 0);
  const double start = now;
  // a = 2.5 / 3: frames 1, 2, 3 in the first half, 2, 1, 0 in the second.
  const std::pair<double, int> ticks[] = {{0.01, 1}, {0.03, 2}, {0.045, 3}, {0.06, 2}, {0.08, 1}, {0.095, 0}};
  // The cycle lasts 0.1: the frames climb to the last one before 0.05 and come back to 0 after it.
  for (const auto& t : ticks) {
    direzi::Notify n(id, start + t.first);
    pb.send_message(n);
    EXPECT_EQ(frame_at(100, 50), t.second) << t.first;
  }
  direzi::Notify end(id, start + 0.1);
  pb.send_message(end);
  EXPECT_EQ(pb.get_timer_id(), -1);
  EXPECT_EQ(frame_at(100, 50), 0);
  release();
  // The press has already fired, so the release adds no event. The value stays 0.3 throughout, as
  // a click does not touch it.
  EXPECT_EQ(listener._event_arr.size(), 1u);
  EXPECT_EQ(pb.get_val(), 0.3);
  // On release only, when asked.
  pb.set_event_on_press(false);
  press();
  EXPECT_EQ(listener._event_arr.size(), 1u);
  release();
  EXPECT_EQ(listener._event_arr.size(), 2u);
  pb.stop_user_action();
  // Disabled: frame at opacity 0.7, clicks ignored.
  pb.disable();
  pb.refresh_display();
  display();
  // The shift leaves the red byte. Frame 0 has 0x10 = 16 there, and 16 x 0.7 = 11.2 over black, so
  // 11 or 12 passes.
  EXPECT_NEAR(int(pixel(105, 55) >> 16), 0x10 * 0.7, 1);
  press();
  release();
  EXPECT_EQ(listener._event_arr.size(), 2u);
  ctrls.erase(pb);
}

// Switches the diode to a level on its refresh events, as a clip listener does.
class DiodeSource : public direzi::DefaultEventListener {
public:
  void send_custom_event(long id, void*) override {
    if (id != 2 || diode == nullptr) return;
    ++ticks;
    // Acts only on a change of level, so a fade under way is not started again at every refresh.
    if (diode->get_val() != level) {
      diode->start_anim();
      diode->set_val_auto(level, 1);
    }
  }
  direzi::Diode* diode = nullptr;
  double level = 0;
  int ticks = 0;
};

TEST_F(ButtonsTest, DiodeLightsAtTheNextTickAndFadesOverItsReleaseTime) {
  direzi::Diode d;
  d.set_box(Rect(0, 0, 20, 20));
  // No frames yet: draws nothing.
  add(d, 100, 50);
  d.set_time_refresh(0.01);
  d.set_attack_transition_time(0);
  d.set_release_transition_time(0.3);
  DiodeSource src;
  src.diode = &d;
  d.set_listener(&src);
  open();
  EXPECT_EQ(frame_at(100, 50), -1);
  set_frames(d, 5);
  zolt_event_loop_pump(now);
  const int id = d.get_timer_id();
  ASSERT_GE(id, 0);
  d.activate_diode();  // already running: no second timer
  EXPECT_EQ(d.get_timer_id(), id);
  src.level = 1;
  pump(0.01 + 1e-7);  // the source switches it on
  // One tick lets the source set the level, the next one shows it. With an attack time of 0 the
  // diode goes straight to its last frame.
  pump(0.01 + 1e-7);
  EXPECT_EQ(frame_at(100, 50), 4);
  src.level = 0;
  pump(0.01 + 1e-7);
  const double off_at = now;
  std::vector<int> seen;
  // Runs a few ticks beyond the release time of 0.3, so the fade has time to end.
  while (now - off_at < 0.35) {
    pump(0.01 + 1e-7);
    const int f = frame_at(100, 50);
    // Keeps changes only, so the list does not depend on the exact tick of a change but still
    // shows a skipped or repeated frame.
    if (seen.empty() || seen.back() != f) seen.push_back(f);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_FALSE(d.is_animating());
  // Hidden, the timer goes; shown again, a new one.
  direzi::ShowObject hide(direzi::MessageDown::BROADCAST, false);
  d.send_message(hide);
  EXPECT_EQ(d.get_timer_id(), -1);
  EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
  direzi::ShowObject show(direzi::MessageDown::BROADCAST, true);
  d.send_message(show);
  // The new timer gets a higher id than the old one, not the same one again.
  EXPECT_GT(d.get_timer_id(), id);
  const int id2 = d.get_timer_id();
  ctrls.erase(d);
  EXPECT_EQ(win->get_component_with_timer_id(id2), nullptr);
}

TEST_F(ButtonsTest, DestroyedButtonsWithdrawTheirTimers) {
  direzi::CtrlGroupItem side;
  // The group hangs below the window without being its control root, so timer requests from its
  // children still climb to the window.
  side.set_father(win);
  open();
  auto* ff = new direzi::FlipFlop;
  auto* pb = new direzi::PushButton;
  auto* d = new direzi::Diode;
  set_frames(*ff, 2);
  set_frames(*pb, 2);
  // Without a transition time the flip-flop would toggle at once and start no timer to check.
  ff->set_transition_time(0.2);
  d->set_box(Rect(0, 0, 20, 20));
  d->set_time_refresh(0.01);
  side.push_back(*ff);
  side.push_back(*pb);
  side.push_back(*d);
  d->activate_diode();
  direzi::MouseClick down = click_msg(Coord2D(5, 5), true);
  ff->send_message(down);
  pb->send_message(down);
  const int ids[3] = {ff->get_timer_id(), pb->get_timer_id(), d->get_timer_id()};
  // All three timers must be running, or the checks after the deletions would prove nothing.
  for (int id : ids) ASSERT_GE(id, 0);
  // Deleted while still in the group and with their timers running: the destructors alone have to
  // withdraw them.
  delete ff;
  delete pb;
  delete d;
  for (int id : ids) EXPECT_EQ(win->get_component_with_timer_id(id), nullptr);
}

}  // namespace
