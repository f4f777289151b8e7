/*
 * Checks which picture knobs, faders, switches and LED buttons show for a value, highlight level,
 * state or animation position, and when they redraw or run a timer. The fixtures build on one
 * black window: SetUp gives a control pictures of known greys, a test changes it and lets display
 * or pumped time draw it, and a sampled grey then identifies the picture. Black stands for nothing
 * drawn. Controls are taken out of the shared control list before they or the window go away.
 */
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/Knob.h"
#include "direzi/LedButton.h"
#include "direzi/Messages.h"
#include "direzi/Switch.h"

#include "WidgetWindow.h"

#include <cmath>
#include <limits>

namespace {

using direzi::Coord2D;
using direzi::Rect;

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A widget that counts its redraws.
template <class W>
class Counted : public W {
public:
  // Counts first and then hands over to the real redraw, so a call counts even when the widget has
  // no picture to draw.
  int redraw(direzi::Redraw& msg) override {
    ++_redraws;
    return W::redraw(msg);
  }
  int _redraws = 0;
};

class WidgetsR3 : public zolt_test::WidgetWindow {
protected:
  void SetUp() override {
    WidgetWindow::SetUp();
    set_background(0x000000);
  }
  int grey(int x, int y) { return int(pixel(x, y) & 0xFF); }
};

// A 20 x 100 fader at (100, 50) without a handle, four highlight pictures of index 0 in greys
// 40, 80, 120 and 160.
class FaderR3 : public WidgetsR3 {
protected:
  void SetUp() override {
    WidgetsR3::SetUp();
    fader.set_box(Rect(0, 0, 20, 100));
    fader.set_nbr_highlight_pic(0, 4);
    // Picture i has grey 40 * (i + 1), so the shade read back names the index: 120 means picture
    // 2. The pictures carry alpha data and are therefore blended, not just copied.
    for (int i = 0; i < 4; ++i) fader.set_highlight_pic(0, pics.solid_alpha(20, 100, std::uint32_t(40 * (i + 1)) * 0x010101u), i);
    add(fader, 100, 50);
  }
  // The order matters: the fader stops its action while the window still exists, then leaves the
  // list, and only then does the base class take the window down.
  void TearDown() override {
    fader.stop_user_action();
    ctrls.erase(fader);
    WidgetsR3::TearDown();
  }
  direzi::Fader fader;
};

// Two rules meet here. A level must be above zero to draw at all, and not a number fails that
// comparison like 0 and -0.5 do, hence grey 0. A level that passes picks a picture by its size,
// with 0.25 already reaching the second and 7.0 held at the last, grey 160.
TEST_F(FaderR3, TheLevelChoosesAPictureClampedToTheListAndNotANumberChoosesTheFirst) {
  struct Case {
    float level;
    int want;  // the grey drawn, 0 for none
  };
  open();
  for (const Case& c : {Case{0.1f, 40}, Case{0.25f, 80}, Case{0.6f, 120}, Case{1.0f, 160}, Case{7.0f, 160},
                        Case{float(NaN), 0}, Case{0.0f, 0}, Case{-0.5f, 0}}) {
    fader.highlight(0, c.level);
    display();
    EXPECT_EQ(grey(110, 100), c.want) << c.level;
  }
  // A mapping that answers not a number draws the first picture.
  fader.set_highlight_mapping(0, [](double) { return NaN; });
  // The level 0.9 is above zero, so the highlight is drawn, and it would pick a later picture by
  // itself. Grey 40 shows that the mapping's answer makes the choice.
  fader.highlight(0, 0.9f);
  display();
  EXPECT_EQ(grey(110, 100), 40);
}

TEST_F(FaderR3, AnEmptiedOrRemovedListDrawsNothing) {
  open();
  fader.highlight(0, 1.0f);
  display();
  EXPECT_EQ(grey(110, 100), 160);
  fader.set_nbr_highlight_pic(0, 0);
  // Asks for a fresh drawing, so the sample reflects the changed list and not what an earlier
  // display left in the window.
  fader.invalidate_all();
  display();
  EXPECT_EQ(grey(110, 100), 0);
  fader.set_nbr_highlight_pic(0, 1);
  fader.set_highlight_pic(0, pics.solid(20, 100, 0x606060), 0);
  fader.invalidate_all();
  display();
  EXPECT_EQ(grey(110, 100), 0x60);
  fader.remove_highlight_pic(0);
  fader.invalidate_all();
  display();
  EXPECT_EQ(grey(110, 100), 0);
}

// A transparency of 0.002 is about half of one step in 255, so the highlight vanishes although its
// level is 1. At 0.5 the last picture over black gives 160 / 2 = 80, with one grey of tolerance
// for rounding.
TEST_F(FaderR3, TransparencyBelowOneStepDrawsNoHighlightAndAHalfBlendsItAtHalfStrength) {
  fader.highlight(0, 1.0f);
  open();
  fader.set_transparency(0.002f);
  display();
  EXPECT_EQ(grey(110, 100), 0);
  fader.set_transparency(0.5f);
  display();
  EXPECT_NEAR(grey(110, 100), 80, 1);
}

// Knob frames 20 x 20 at (100, 50).
class KnobR3 : public WidgetsR3 {
protected:
  void TearDown() override {
    knob.stop_user_action();
    ctrls.erase(knob);
    WidgetsR3::TearDown();
  }
  // Gives frame i the grey i * step and puts the knob in the window. Here n * step must stay
  // within a byte: 30 frames with step 8 end at 29 * 8 = 232. A test calls this before open, since
  // the fixture's SetUp adds no knob.
  void frames(int n, int step) {
    knob.set_nbr_button_frames(n);
    for (int i = 0; i < n; ++i) knob.set_button_pic(i, pics.solid(20, 20, std::uint32_t(i * step) * 0x010101u));
    knob.set_box(Rect(0, 0, 20, 20));
    add(knob, 100, 50);
  }
  direzi::Knob knob;
};

// The value range and the frame row both span a quarter turn, so value i / 30 turns by i
// thirtieths of it and lands on frame i. Value 1.0 completes the quarter turn and wraps to frame
// 0, not to a last frame held at the end.
TEST_F(KnobR3, ThirtyFramesOverAQuarterTurnAndThenTheFirstAgain) {
  frames(30, 8);
  knob.set_angles(0.0f, -0.25f);  // the value spans a quarter turn
  knob.set_button_angle_per(-0.25f);
  open();
  for (int i = 0; i < 30; ++i) {
    knob.set_val_auto(i / 30.0, 1);
    pump_for(0.1, 0.05);  // past a motion blur
    EXPECT_EQ(grey(110, 60), i * 8) << i;
  }
  knob.set_val_auto(1.0, 1);
  pump_for(0.1, 0.05);
  EXPECT_EQ(grey(110, 60), 0);
}

// With radius 10 the spot moves 10 * 0.7071 = 7.07 pixels on both axes. From its rest at (119, 69)
// it covers columns from about 111.93 at value 0 and 126.07 at value 1, and rows from 76.07. The
// samples at columns 112 and 127 and row 77 lie inside those ranges. The only frame is black, so a
// bright pixel can come from nothing but the spot.
TEST_F(KnobR3, DefaultAnglesPointTheSpotAtFiveEighthsAndMinusOneEighthOfATurn) {
  frames(1, 0);
  knob.set_box(Rect(0, 0, 40, 40));
  knob.set_radius(10);
  direzi::Picture spot = pics.solid(2, 2, 0xFFFFFF);
  spot.set_hot(Coord2D(-19, -19));  // at rest on the knob's centre, (119, 69)
  knob.set_spot_pic(spot);
  open();
  // At 0.625 turn the spot is 7.07 pixels left of and below its rest, at -0.125 right and below.
  const int left = 119 - 7, right = 119 + 8, below = 69 + 8, above = 69 - 8;
  struct Case {
    double val;
    int x;
    int other_x;
  };
  for (const Case& c : {Case{0.0, left, right}, Case{1.0, right, left}}) {
    knob.set_val_auto(c.val, 1);
    pump_for(0.1, 0.05);
    EXPECT_GT(grey(c.x, below), 0) << c.val;
    EXPECT_EQ(grey(c.other_x, below), 0) << c.val;
    EXPECT_EQ(grey(c.x, above), 0) << c.val;
  }
}

// Unlike the fader, the knob does not choose by level: 0.9 with two pictures still draws picture
// 0, grey 0x40. A level without a picture must leave the button frame as it was.
TEST_F(KnobR3, AHighlightWithoutAPictureDrawsAsWithoutAndOneWithDrawsItsFirst) {
  frames(1, 0);
  knob.set_button_pic(0, pics.solid(20, 20, 0x202020));
  open();
  knob.highlight(0, 1.0f);
  display();
  EXPECT_EQ(grey(110, 60), 0x20);
  knob.set_nbr_highlight_pic(0, 2);
  knob.set_highlight_pic(0, pics.solid(20, 20, 0x404040), 0);
  knob.set_highlight_pic(0, pics.solid(20, 20, 0x808080), 1);
  knob.highlight(0, 0.9f);
  display();
  EXPECT_EQ(grey(110, 60), 0x40);
}

// Three buttons put the frames at values 0, 0.5 and 1, so the frame is the value times 2, rounded.
// 0.75 gives 1.5 and goes up to frame 2, which has no picture, so the black background shows and
// not the earlier 0x60. 0.2 gives 0.4 and frame 0, and not a number also falls to frame 0.
TEST_F(WidgetsR3, SwitchRoundsHalvesUpAndAFrameWithoutPictureDrawsNothing) {
  direzi::Switch sw;
  sw.set_nbr_buttons(3);
  sw.set_button_pic(0, pics.solid(20, 20, 0x303030));
  sw.set_button_pic(1, pics.solid(20, 20, 0x606060));
  sw.set_box(Rect(0, 0, 20, 20));
  add(sw, 100, 50);
  open();
  struct Case {
    double val;
    int want;
  };
  for (const Case& c : {Case{0.0, 0x30}, Case{0.5, 0x60}, Case{0.75, 0}, Case{0.2, 0x30}, Case{NaN, 0x30}}) {
    sw.set_val_auto(c.val, 1);
    display();
    EXPECT_EQ(grey(110, 60), c.want) << c.val;
  }
  ctrls.erase(sw);
}

// The counter of each control is read just before its own level change, so redraws from opening
// the window or from earlier rows do not count. The level must be stored in all five cases, even
// where no redraw follows.
TEST_F(WidgetsR3, ALevelChangeRedrawsKnobFaderAndSwitchButOnlyStoresOnDiodeAndLedButton) {
  Counted<direzi::Knob> knob;
  Counted<direzi::Fader> fader;
  Counted<direzi::Switch> sw;
  Counted<direzi::Diode> diode;
  Counted<direzi::LedButton> led;
  struct Row {
    direzi::ControlInterface* ctrl;
    int* redraws;
    bool redrawn;
  };
  const Row rows[] = {{&knob, &knob._redraws, true},
                      {&fader, &fader._redraws, true},
                      {&sw, &sw._redraws, true},
                      {&diode, &diode._redraws, false},
                      {&led, &led._redraws, false}};
  int x = 0;
  for (const Row& r : rows) {
    r.ctrl->set_box(Rect(0, 0, 20, 20));
    add(*r.ctrl, x, 0);
    // Boxes 20 wide set 30 apart do not overlap, so redrawing one area does not touch a
    // neighbour's box.
    x += 30;
  }
  open();
  for (const Row& r : rows) {
    const int before = *r.redraws;
    r.ctrl->highlight(1, 0.5f);
    display();
    EXPECT_FLOAT_EQ(r.ctrl->get_highlight_val(1), 0.5f);
    EXPECT_EQ(*r.redraws > before, r.redrawn) << (r.ctrl - rows[0].ctrl);
  }
  for (const Row& r : rows) ctrls.erase(*r.ctrl);
  diode.desactivate_diode();
}

// A 20 x 20 LED button at (100, 50): off-row greys 0x10, 0x20; on-row 0x90, 0xA0.
class LedR3 : public WidgetsR3 {
protected:
  void SetUp() override {
    WidgetsR3::SetUp();
    led.set_nbr_button_frames(2);
    for (int i = 0; i < 2; ++i) {
      led.set_off_button_pic(i, pics.solid(20, 20, std::uint32_t(0x10 * (i + 1)) * 0x010101u));
      led.set_on_button_pic(i, pics.solid(20, 20, std::uint32_t(0x90 + 0x10 * i) * 0x010101u));
    }
    led.set_box(Rect(0, 0, 20, 20));
    led.set_listener(&listener);
    add(led, 100, 50);
  }
  void TearDown() override {
    led.stop_user_action();
    ctrls.erase(led);
    WidgetsR3::TearDown();
  }
  int shown() { return grey(110, 60); }
  Counted<direzi::LedButton> led;
  zolt_test::RecListener listener;
};

// The animation takes 0.1 s, so each 0.03 s pump moves the position by 0.3. The value reaches the
// listener at once as 1, while the picture changes only when the position passes a half. At 0.09 s
// the timer still runs, and the tick at 0.12 s ends it.
TEST_F(LedR3, APressTogglesAsAUserEditAndShowsTheOldFrameUntilHalfTheTime) {
  open();
  move_to(110, 60);
  press();
  release();
  ASSERT_EQ(listener._user_arr.size(), 1u);
  EXPECT_DOUBLE_EQ(listener._user_arr[0]._val, 1.0);
  EXPECT_EQ(listener._user_arr[0]._priority, 200);
  EXPECT_GE(led.get_timer_id(), 0);
  pump(0.03);
  EXPECT_EQ(shown(), 0x10);  // position 0.3
  pump(0.03);
  EXPECT_EQ(shown(), 0x20);  // position 0.6
  pump(0.03);
  EXPECT_GE(led.get_timer_id(), 0);
  pump(0.03);  // the first tick after 0.1 s
  EXPECT_EQ(led.get_timer_id(), -1);
  EXPECT_EQ(shown(), 0x20);
  // From 0.7 a press goes to 0.
  led.set_val_auto(0.7, 1);
  press();
  release();
  EXPECT_DOUBLE_EQ(listener._user_arr.back()._val, 0.0);
}

// The second press comes 0.03 s into the first animation and toggles the value back to 0, so the
// button must end on 0x10. A left-over first timer would show as a valid timer id later. With a
// transition time of 0 the third press shows the new frame without animating.
TEST_F(LedR3, ASecondPressStopsTheFirstTimerAndWithoutTimeNoTimerStarts) {
  open();
  move_to(110, 60);
  press();
  release();
  const int first = led.get_timer_id();
  ASSERT_GE(first, 0);
  pump(0.03);
  press();
  release();
  EXPECT_GE(led.get_timer_id(), 0);
  pump_for(0.15, 0.03);
  EXPECT_EQ(led.get_timer_id(), -1);
  EXPECT_EQ(shown(), 0x10);
  pump_for(0.1, 0.03);  // no timer of the first press is left to tick
  EXPECT_EQ(led.get_timer_id(), -1);

  led.set_transition_time(0);
  press();
  release();
  EXPECT_EQ(led.get_timer_id(), -1);
  display();
  EXPECT_EQ(shown(), 0x20);
}

TEST_F(LedR3, ADisabledButtonAndAReleaseChangeNothing) {
  open();
  led.disable();
  move_to(110, 60);
  press();
  release();
  EXPECT_TRUE(listener._user_arr.empty());
  EXPECT_EQ(led.get_timer_id(), -1);
}

// The value stays 0 throughout, so only the row changes: 0x10 in the off-row and 0x90 in the
// on-row. Setting the same state again must not add a redraw.
TEST_F(LedR3, TheStateChoosesTheRowAndAnEqualStateDoesNothing) {
  open();
  EXPECT_EQ(shown(), 0x10);
  const int before = led._redraws;
  led.set_state(1);
  display();
  EXPECT_EQ(shown(), 0x90);
  EXPECT_GT(led._redraws, before);
  const int after = led._redraws;
  led.set_state(1);
  display();
  EXPECT_EQ(led._redraws, after);
  led.set_state(2);  // any state but 1 is off
  display();
  EXPECT_EQ(shown(), 0x10);
}

// By default a value set from outside shows its frame with no timer. With the flag set it animates
// like a press: 0.045 s of 0.1 s leaves the position at 1 - 0.45 = 0.55, still frame 1, and a
// further 0.09 s passes the end.
TEST_F(LedR3, AnOutsideChangeJumpsUnlessTheUndirectFlagIsSet) {
  open();
  led.set_val_auto(1, 1);
  display();
  EXPECT_EQ(led.get_timer_id(), -1);
  EXPECT_EQ(shown(), 0x20);
  led.set_undirect_anim_flag(true);
  led.set_val_auto(0, 1);
  display();
  EXPECT_GE(led.get_timer_id(), 0);
  pump(0);  // the new timer takes the present time as its start
  pump(0.045);
  EXPECT_EQ(shown(), 0x20);  // position 0.55 on the way down
  pump_for(0.09, 0.03);
  EXPECT_EQ(led.get_timer_id(), -1);
  EXPECT_EQ(shown(), 0x10);
}

TEST_F(LedR3, AnAbsentFrameDrawsNothingWhileGraduationAndSelectionStay) {
  led.set_graduation_pic(pics.solid(20, 20, 0x050505));
  led.set_selection_pic(pics.solid(10, 20, 0xC0C0C0));
  led.remove_off_button_pic(0);
  open();
  EXPECT_EQ(grey(115, 60), 0x05);
  EXPECT_EQ(grey(105, 60), 0xC0);
}

}  // namespace

namespace {

// Values are held between 0 and 1 before a frame is chosen: 7.0 acts as 1, -3.0 as 0, and not a
// number as 0. The two columns run opposite ways because the knob's default angles reverse its two
// frames. A count of 0 must leave only the background, even though pictures had been set.
TEST_F(WidgetsR3, ACountBelowOneDrawsNoFrameAndOutsideValuesStayInTheRow) {
  direzi::Knob knob;
  direzi::LedButton led;
  knob.set_box(Rect(0, 0, 20, 20));
  led.set_box(Rect(0, 0, 20, 20));
  knob.set_nbr_button_frames(2);
  led.set_nbr_button_frames(2);
  for (int i = 0; i < 2; ++i) {
    knob.set_button_pic(i, pics.solid(20, 20, std::uint32_t(0x40 * (i + 1)) * 0x010101u));
    led.set_off_button_pic(i, pics.solid(20, 20, std::uint32_t(0x40 * (i + 1)) * 0x010101u));
  }
  add(knob, 100, 50);
  add(led, 200, 50);
  open();
  struct Case {
    double val;
    int knob_grey;
    int led_grey;
  };
  // With the default angles the knob shows frame 1 at 0 and frame 0 at 1; the LED its position.
  for (const Case& c : {Case{7.0, 0x40, 0x80}, Case{-3.0, 0x80, 0x40}, Case{NaN, 0x80, 0x40}}) {
    knob.set_val_auto(c.val, 1);
    led.set_val_auto(c.val, 1);
    pump_for(0.1, 0.05);
    EXPECT_EQ(grey(110, 60), c.knob_grey) << c.val;
    EXPECT_EQ(grey(210, 60), c.led_grey) << c.val;
  }
  knob.set_nbr_button_frames(0);
  led.set_nbr_button_frames(0);
  knob.invalidate_all();
  led.invalidate_all();
  display();
  EXPECT_EQ(grey(110, 60), 0);
  EXPECT_EQ(grey(210, 60), 0);
  knob.stop_user_action();
  ctrls.erase(knob);
  ctrls.erase(led);
}

}  // namespace
