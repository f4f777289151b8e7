// The standard edition's control set-ups on the generated skin: hit boxes, the pictures each
// design shows on screen, the switches' click areas and the refusals of the picture lookups.

#include <gtest/gtest.h>

#include <CustomChecker.h>
#include <FbtGuiCtrlSetup.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StdSkinRig.h"
#include "direzi/Diode.h"
#include "direzi/Fader.h"
#include "direzi/FlipFlop.h"
#include "direzi/Knob.h"
#include "direzi/PicLayer.h"
#include "direzi/PushButton.h"
#include "direzi/Spin.h"
#include "direzi/Switch.h"
#include "direzi/VuMeter.h"

namespace {

using direzi::Coord2D;
using direzi::Rect;
using stdskin::SetupWindow;

using Make = std::function<std::unique_ptr<direzi::ControlInterface>(FbtGuiCtrlSetup&)>;

// Turns a set-up method that takes just the control into a Make, so that one table column can hold
// designs of different control classes. C is deduced from the method's parameter: a row naming a
// set-up for a fader builds a fader. Set-ups that need a further argument do not fit this
// signature and have their own lambda in the table.
template <class C>
Make made_by(void (FbtGuiCtrlSetup::*setup)(C&)) {
  return [setup](FbtGuiCtrlSetup& su) {
    auto c = std::make_unique<C>();
    (su.*setup)(*c);
    return std::unique_ptr<direzi::ControlInterface>(std::move(c));
  };
}

// Each design is built alone, its box and top layer are compared with the table, then it is placed
// at (300, 150) and hit-tested on its edges. The checkers come first because the lambda for sw_06
// captures them by reference, so they have to outlive the table and the controls.
TEST_F(SetupWindow, EveryDesignGetsItsHitBoxFromTheSkinTable) {
  CustomChecker checker_arr[3];
  struct Design {
    const char* name;
    Make make;
    Rect box;
    int top_slots;  // reserved top-layer slots; slot 0 (none shown) is current
  };
  const Design designs[] = {
      {"kn_47", made_by(&FbtGuiCtrlSetup::setup_kn_47), Rect(-16, -14, 17, 19), 3},
      {"kn_47b", made_by(&FbtGuiCtrlSetup::setup_kn_47b), Rect(-16, -14, 17, 19), 3},
      {"kn_48", made_by(&FbtGuiCtrlSetup::setup_kn_48), Rect(-11, -10, 12, 13), 3},
      {"kn_49", made_by(&FbtGuiCtrlSetup::setup_kn_49), Rect(-15, -14, 16, 16), 3},
      {"kn_01f", made_by(&FbtGuiCtrlSetup::setup_kn_01f), Rect(-43, -42, 46, 44), 0},
      {"kn_37", [](FbtGuiCtrlSetup& su) {
         // setup_kn_37 has a second parameter, which asks for the selection picture, so made_by
         // cannot wrap it.
         auto k = std::make_unique<direzi::Knob>();
         su.setup_kn_37(*k, true);
         return std::unique_ptr<direzi::ControlInterface>(std::move(k));
       }, Rect(-25, -22, 24, 26), 3},
      {"fd_32", made_by(&FbtGuiCtrlSetup::setup_fd_32), Rect(-4, -7, 4, 40), 3},
      {"fd_33", made_by(&FbtGuiCtrlSetup::setup_fd_33), Rect(-6, -4, 41, 7), 3},
      {"fd_34", made_by(&FbtGuiCtrlSetup::setup_fd_34), Rect(-15, -10, 46, 13), 3},
      {"fc_01", made_by(&FbtGuiCtrlSetup::setup_fc_01), Rect(-1, -4, 14, 75), 0},
      {"pb_103", made_by(&FbtGuiCtrlSetup::setup_pb_103), Rect(0, 0, 36, 15), 0},
      {"pb_105", made_by(&FbtGuiCtrlSetup::setup_pb_105), Rect(0, 0, 36, 15), 0},
      {"pb_106", made_by(&FbtGuiCtrlSetup::setup_pb_106), Rect(0, 0, 17, 15), 0},
      {"pb_108", made_by(&FbtGuiCtrlSetup::setup_pb_108), Rect(0, 0, 36, 15), 0},
      {"pb_144", made_by(&FbtGuiCtrlSetup::setup_pb_144), Rect(-1, -1, 55, 11), 0},
      {"pb_145", made_by(&FbtGuiCtrlSetup::setup_pb_145), Rect(-1, -1, 11, 38), 0},
      {"pb_146", made_by(&FbtGuiCtrlSetup::setup_pb_146), Rect(-1, -1, 11, 52), 0},
      {"pb_147", made_by(&FbtGuiCtrlSetup::setup_pb_147), Rect(-1, -1, 11, 37), 0},
      {"pb_158", made_by(&FbtGuiCtrlSetup::setup_pb_158), Rect(-1, -1, 11, 84), 0},
      {"pb_157", made_by(&FbtGuiCtrlSetup::setup_pb_157), Rect(0, 0, 27, 32), 0},
      {"pb_131_143", [](FbtGuiCtrlSetup& su) {
         // The second argument is the preset slot, from 0 to 12. Slot 5 stands for the family
         // pb_136, since 131 + 5 = 136.
         auto b = std::make_unique<direzi::PushButton>();
         su.setup_pb_131_143(*b, 5);
         return std::unique_ptr<direzi::ControlInterface>(std::move(b));
       }, Rect(2, 3, 19, 18), 0},
      {"sw_06", [&checker_arr](FbtGuiCtrlSetup& su) {
         auto s = std::make_unique<direzi::Switch>();
         su.setup_sw_06(*s, checker_arr);
         return std::unique_ptr<direzi::ControlInterface>(std::move(s));
       }, Rect(-7, -6, 8, 42), 3},
      {"sw_32", made_by(&FbtGuiCtrlSetup::setup_sw_32), Rect(0, 0, 236, 18), 0},
      {"sw_33", made_by(&FbtGuiCtrlSetup::setup_sw_33), Rect(0, 0, 47, 16), 3},
      {"sw_34", made_by(&FbtGuiCtrlSetup::setup_sw_34), Rect(0, 0, 103, 13), 3},
      {"sw_35_6122436", made_by(&FbtGuiCtrlSetup::setup_sw_35_6122436), Rect(1, 1, 49, 10), 3},
      {"sw_35_122436", made_by(&FbtGuiCtrlSetup::setup_sw_35_122436), Rect(1, 1, 49, 10), 3},
      {"sw_36", made_by(&FbtGuiCtrlSetup::setup_sw_36), Rect(3, 1, 45, 9), 3},
      {"sw_37", made_by(&FbtGuiCtrlSetup::setup_sw_37), Rect(3, 0, 45, 9), 3},
      {"sw_38", made_by(&FbtGuiCtrlSetup::setup_sw_38), Rect(5, 0, 87, 98), 3},
      {"sw_39", made_by(&FbtGuiCtrlSetup::setup_sw_39), Rect(0, 0, 15, 47), 3},
      {"sw_40", made_by(&FbtGuiCtrlSetup::setup_sw_40), Rect(13, 1, 46, 10), 3},
      {"sw_41", made_by(&FbtGuiCtrlSetup::setup_sw_41), Rect(7, 0, 35, 10), 3},
      {"sw_42", made_by(&FbtGuiCtrlSetup::setup_sw_42), Rect(0, 0, 29, 41), 3},
      {"ff_04", made_by(&FbtGuiCtrlSetup::setup_ff_04), Rect(-7, -6, 8, 12), 3},
      {"ff_04_inv", made_by(&FbtGuiCtrlSetup::setup_ff_04_inv), Rect(-7, -6, 8, 12), 3},
      {"ff_18", made_by(&FbtGuiCtrlSetup::setup_ff_18), Rect(-8, -8, 9, 9), 0},
      {"ff_47", made_by(&FbtGuiCtrlSetup::setup_ff_47), Rect(1, -1, 61, 19), 3},
      {"ff_48", made_by(&FbtGuiCtrlSetup::setup_ff_48), Rect(0, -2, 15, 29), 0},
      {"clipping_led", made_by(&FbtGuiCtrlSetup::setup_clipping_led), Rect(-8, -8, 9, 9), 0},
      {"pl_02", made_by(&FbtGuiCtrlSetup::setup_pl_02), Rect(-8, -8, 9, 9), 0},
      {"pl_03", made_by(&FbtGuiCtrlSetup::setup_pl_03), Rect(-1, -1, 55, 29), 0},
      {"pl_04", made_by(&FbtGuiCtrlSetup::setup_pl_04), Rect(-36, -19, 51, 23), 0},
      {"sp_07", made_by(&FbtGuiCtrlSetup::setup_sp_07), Rect(-13, -7, 3, 8), 3},
      {"vl_01", made_by(&FbtGuiCtrlSetup::setup_vl_01), Rect(0, 0, 7, 10), 0},
      {"vr_06", made_by(&FbtGuiCtrlSetup::setup_vr_06), Rect(0, -4, 58, 5), 0},
      {"vr_07", made_by(&FbtGuiCtrlSetup::setup_vr_07), Rect(-2, -29, 3, 1), 0},
      {"vn_07", made_by(&FbtGuiCtrlSetup::setup_vn_07), Rect(-23, -59, 51, 1), 0},
      {"vn_08", made_by(&FbtGuiCtrlSetup::setup_vn_08), Rect(-23, -59, 51, 1), 0},
  };
  for (const Design& d : designs) {
    // The control belongs to this pass of the loop and not to the fixture's list, so TearDown will
    // not take it out of the window; the end of the pass has to do that.
    const std::unique_ptr<direzi::ControlInterface> c = d.make(su);
    EXPECT_EQ(c->get_box(), d.box) << d.name;
    EXPECT_EQ(c->get_top_layer_nbr_pic(), d.top_slots) << d.name;
    // A control without reserved slots reports -1 as its current picture, not 0: fc_01 must give
    // -1, kn_47 must give 0.
    EXPECT_EQ(c->get_cur_top_layer_pic(), d.top_slots > 0 ? 0 : -1) << d.name;
    // The box is tested half-open at the control's place.
    add(*c, 300, 150);
    // For kn_47 the corner (284, 136) is inside. The next two points each leave the box in one
    // direction only: (317, 168) is one column too far right on the last valid row, and (284, 169)
    // is one row too low on the first valid column.
    EXPECT_TRUE(c->check_point(Coord2D(300 + d.box._x1, 150 + d.box._y1))) << d.name;
    EXPECT_FALSE(c->check_point(Coord2D(300 + d.box._x2, 150 + d.box._y2 - 1))) << d.name;
    EXPECT_FALSE(c->check_point(Coord2D(300 + d.box._x1, 150 + d.box._y2))) << d.name;
    // Both calls must come before c is destroyed at the end of the pass, or the window and the
    // timer could be left with a control that is gone. The timer call is made for each design,
    // whether or not its set-up joined the timer.
    ctrls.erase(*c);
    fast.remove_client(*c);
  }
  // Every picture the designs ask for is in the table.
  EXPECT_FALSE(su.has_error());
}

// Two controls of one kind at (150, 150) and (400, 150): the set-up's and a reference dressed
// by hand; equal pixels around them.
class SameLook : public SetupWindow {
protected:
  // The two places are 250 pixels apart while the widest area compared is 80 pixels across, so
  // neither area reaches into the other.
  static constexpr int AX = 150, BX = 400, Y = 150;
  // Puts a at AX and b at BX, then opens the window. A test that places several pairs has to close
  // the window and erase the old pair before it calls this again.
  void place(direzi::ControlInterface& a, direzi::ControlInterface& b) {
    add(a, AX, Y);
    add(b, BX, Y);
    open();
  }
  // Both areas have the same size and are read in the same row order, so comparing the two lists
  // compares the pixels place by place. Two empty areas also count as equal, which is why tests
  // check drawn() first.
  bool same(const Rect& around) { return grab(around + Coord2D(AX, Y)) == grab(around + Coord2D(BX, Y)); }
  // Something is drawn there: the pixels differ from the bare background.
  bool drawn(const Rect& around, int x) {
    // One differing pixel is enough. The colour must stay the one SetUp gives to the background,
    // otherwise an empty area would count as drawn.
    const std::vector<std::uint32_t> p = grab(around + Coord2D(x, Y));
    for (std::uint32_t v : p) {
      if (v != 0x202020u) return true;
    }
    return false;
  }
};

TEST_F(SameLook, TheBigKnobHasItsSelectionPictureOnlyWhenAsked) {
  const Rect around(-40, -40, 40, 40);
  direzi::Knob& plain = make<direzi::Knob>();
  direzi::Knob& selectable = make<direzi::Knob>();
  su.setup_kn_37(plain, false);
  su.setup_kn_37(selectable, true);
  // Both knobs get the same value, so they show the same frame and only the selection picture can
  // make them differ.
  plain.set_val_auto(0.3, 1);
  selectable.set_val_auto(0.3, 1);
  place(plain, selectable);
  ASSERT_TRUE(drawn(around, AX));
  EXPECT_TRUE(same(around));
  plain.activate();
  selectable.activate();
  EXPECT_FALSE(same(around));
  // The plain knob looks as it did before: selected, it shows nothing more.
  plain.deactivate();
  // The difference found above does not tell which knob changed. Reading the plain knob deselected
  // and then selected again shows that it was not this one.
  const std::vector<std::uint32_t> before = grab(around + Coord2D(AX, Y));
  plain.activate();
  EXPECT_EQ(grab(around + Coord2D(AX, Y)), before);
}

TEST_F(SameLook, PresetSlotButtonsShowTheFramesOfTheirFamily) {
  const Rect around(-10, -10, 30, 30);
  // The first and the last slot: 0 leads to pb_131 and 12 to pb_143.
  for (int n : {0, 12}) {
    SCOPED_TRACE(n);
    direzi::PushButton& slot = make<direzi::PushButton>();
    su.setup_pb_131_143(slot, n);
    direzi::PushButton& ref = make<direzi::PushButton>();
    ref.set_nbr_button_frames(3);
    // With n = 12 and k = 2 this asks for "pb_143_2".
    for (int k = 0; k < 3; ++k) ref.set_button_pic(k, pic(("pb_" + std::to_string(131 + n) + "_" + std::to_string(k)).c_str()));
    ref.set_box(Rect(2, 3, 19, 18));
    // The reference needs the same play time as the set-up gives, because the frame seen during a
    // press depends on it. Half of 0.25 s is 0.125 s, so the 0.12 s pumped below ends close to the
    // middle.
    ref.set_transition_time(0.25);
    place(slot, ref);
    ASSERT_TRUE(drawn(around, AX));
    EXPECT_TRUE(same(around));
    // Held down, both end on the same frame.
    std::vector<std::uint32_t> held[2];
    // There is one mouse, so the two buttons are pressed in turn. The 0.4 s after each release is
    // longer than the 0.25 s play, so the first button is at rest again before the second one is
    // pressed.
    for (int i = 0; i < 2; ++i) {
      const int x = i == 0 ? AX : BX;
      // The offset (10, 10) lies inside the hit box (2, 3, 19, 18).
      move_to(x + 10, Y + 10);
      press();
      pump_for(0.12, 0.04 + 1e-7);  // the middle of the down-and-up play: the last frame
      held[i] = grab(around + Coord2D(x, Y));
      release();
      pump_for(0.4, 0.04);
    }
    EXPECT_EQ(held[0], held[1]);
    // Shows that the press changed the picture. Without this check the two held areas would also
    // be equal if neither button had reacted.
    EXPECT_NE(held[0], grab(around + Coord2D(AX, Y)));
    // The next pass uses the same two places, so this pair has to leave the window. The buttons
    // themselves stay alive in the fixture's list, and TearDown skips them because they no longer
    // have a group.
    win->close();
    ctrls.erase(slot);
    ctrls.erase(ref);
  }
  // The neighbouring family looks different: the comparison sees the frames.
  direzi::PushButton& slot = make<direzi::PushButton>();
  su.setup_pb_131_143(slot, 0);
  direzi::PushButton& other = make<direzi::PushButton>();
  other.set_nbr_button_frames(3);
  // Slot 0 shows the family pb_131, while this reference takes the frames of pb_132.
  for (int k = 0; k < 3; ++k) other.set_button_pic(k, pic(("pb_132_" + std::to_string(k)).c_str()));
  other.set_box(Rect(2, 3, 19, 18));
  place(slot, other);
  EXPECT_FALSE(same(around));
  EXPECT_FALSE(su.has_error());
}

TEST_F(SameLook, AnotherPresetSlotNumberLeavesTheButtonWithoutPictures) {
  // These are the numbers just outside the range at each end. 13 would lead to pb_144, which
  // belongs to a different design in the hit box table.
  for (int n : {-1, 13}) {
    direzi::PushButton& b = make<direzi::PushButton>();
    su.setup_pb_131_143(b, n);
    EXPECT_TRUE(su.has_error());
    add(b, AX, Y);
    open();
    EXPECT_FALSE(drawn(Rect(-10, -10, 30, 30), AX)) << n;
    win->close();
    ctrls.erase(b);
  }
}

TEST_F(SameLook, TheWaveformSwitchShowsItsPicturesInTheSkinsOrder) {
  // By position, the picture shown.
  const int shown[10] = {0, 1, 6, 2, 4, 3, 5, 7, 8, 9};
  const Rect around(-20, -25, 35, 45);
  direzi::Switch& sw = make<direzi::Switch>();
  su.setup_sw_42(sw);
  direzi::Switch& ref = make<direzi::Switch>();
  // The reference is a switch with one button over the same graduation picture. Its button picture
  // is exchanged by hand for each position, so it does not depend on the order that the set-up
  // chose.
  ref.set_graduation_pic(pic("sw_42_p"));
  ref.set_nbr_buttons(1);
  ref.set_box(Rect(0, 0, 29, 41));
  place(sw, ref);
  for (int p = 0; p < 10; ++p) {
    SCOPED_TRACE(p);
    // Ten positions divide the range 0 to 1 into nine steps. Position 2 is the value 2/9 and shows
    // "sw_42_6".
    sw.set_val_auto(p / 9.0, 1);
    ref.set_button_pic(0, pic(("sw_42_" + std::to_string(shown[p])).c_str()));
    // The reference's picture is exchanged while the window is open, so the control is marked for
    // repainting before the pixels are read.
    ref.invalidate_all();
    EXPECT_TRUE(same(around));
  }
  // A click on a waveform picture selects the position that shows it.
  for (int p = 0; p < 10; ++p) {
    const direzi::Picture& wave = pic(("sw_42_" + std::to_string(shown[p])).c_str());
    const Rect b = wave.get_box();
    // Starts from a value other than the expected one, so that the click has to change it:
    // position 0 starts from 1, the others from 0.
    sw.set_val_auto(p == 0 ? 1.0 : 0.0, 1);
    // Picture boxes are relative to the control's position, so the middle of the box is added to
    // (AX, Y). Clicking the middle of "sw_42_6" must give 2/9, the position that shows it.
    platform::cocoa::click_at(w(), AX + (b._x1 + b._x2) / 2, Y + (b._y1 + b._y2) / 2);
    EXPECT_DOUBLE_EQ(sw.get_val(), p / 9.0) << p;
  }
}

TEST_F(SameLook, TheInvertedFlipFlopStartsOnTheLastPicture) {
  const Rect around(-12, -12, 12, 14);
  // Pairs a set-up with the picture its flip-flop must show while its value is still untouched:
  // the last of the family, "ff_04_4", for the inverted one and "ff_04_0" for the plain one.
  struct Case {
    void (FbtGuiCtrlSetup::*setup)(direzi::FlipFlop&);
    const char* frame_0;
  };
  for (const Case& c : {Case{&FbtGuiCtrlSetup::setup_ff_04_inv, "ff_04_4"}, Case{&FbtGuiCtrlSetup::setup_ff_04, "ff_04_0"}}) {
    SCOPED_TRACE(c.frame_0);
    direzi::FlipFlop& ff = make<direzi::FlipFlop>();
    (su.*c.setup)(ff);
    direzi::FlipFlop& ref = make<direzi::FlipFlop>();
    ref.set_nbr_button_frames(1);
    ref.set_button_pic(0, pic(c.frame_0));
    ref.set_box(ff.get_box());  // a control is drawn where its box is
    place(ff, ref);
    ASSERT_TRUE(drawn(around, AX));
    EXPECT_TRUE(same(around));
    win->close();
    ctrls.erase(ff);
    ctrls.erase(ref);
  }
}

// The mono switch: three rectangles with rows between them that belong to no position.
TEST_F(SetupWindow, MonoSwitchRowsBetweenItsPartsSelectNothing) {
  CustomChecker checker_arr[3];
  direzi::Switch& sw = make<direzi::Switch>();
  su.setup_sw_06(sw, checker_arr);
  zolt_test::RecListener& rec = rec_arr[0];
  sw.set_listener(&rec);
  add(sw, 200, 100);
  open();
  // Runs from two rows above the hit box to two rows below it, as the box spans rows -6 to 41.
  for (int y = -8; y < 44; ++y) {
    // Each part is 11 rows high and starts 16 rows after the one before: -6 to 4, 10 to 20 and 26
    // to 36. Rows 5 to 9, 21 to 25 and 37 to 41 are inside the box but belong to no part.
    const int pos = (y >= -6 && y < 5) ? 0 : (y >= 10 && y < 21) ? 1 : (y >= 26 && y < 37) ? 2 : -1;
    // The start value differs from the one a click on this row would select, so a click that works
    // always changes the value.
    sw.set_val_auto(pos == 2 ? 0.0 : 1.0, 1);
    // Cleared after the value is set, so that only what the click causes is counted.
    rec._user_arr.clear();
    platform::cocoa::click_at(w(), 200, 100 + y);
    if (pos < 0) {
      EXPECT_TRUE(rec._user_arr.empty()) << y;
    } else {
      ASSERT_EQ(rec._user_arr.size(), 1u) << y;
      EXPECT_DOUBLE_EQ(sw.get_val(), pos / 2.0) << y;
    }
  }
  // Left and right columns of the box: inside on the left edge, outside on the right one.
  sw.set_val_auto(1.0, 1);
  // Column -7 is the first one of the box and column 8 the first one beyond it. The value starts
  // at 1 both times, so a click that counts brings it to 0 and one that misses leaves it.
  platform::cocoa::click_at(w(), 200 - 7, 100);
  EXPECT_DOUBLE_EQ(sw.get_val(), 0.0);
  sw.set_val_auto(1.0, 1);
  platform::cocoa::click_at(w(), 200 + 8, 100);
  EXPECT_DOUBLE_EQ(sw.get_val(), 1.0);
}

TEST_F(SetupWindow, TheDisplayFlipFlopIgnoresTheMouse) {
  direzi::FlipFlop& display_only = make<direzi::FlipFlop>();
  su.setup_ff_18(display_only);
  direzi::FlipFlop& toggle = make<direzi::FlipFlop>();
  // The second flip-flop is the control sample: it toggles on the same kind of click, which shows
  // that clicks do arrive and that the first one ignores them.
  su.setup_ff_04(toggle);
  add(display_only, 100, 100);
  add(toggle, 200, 100);
  open();
  platform::cocoa::click_at(w(), 100, 100);
  platform::cocoa::click_at(w(), 200, 100);
  EXPECT_DOUBLE_EQ(display_only.get_val(), 0.0);
  EXPECT_DOUBLE_EQ(toggle.get_val(), 1.0);
}

TEST_F(SetupWindow, LookupsRefuseNamesAndFramesOutsideTheTable) {
  EXPECT_NE(su.find_frame("kn_37_000", 127), nullptr);
  // The frame number is counted from the named picture, and the result is the table's own picture
  // object, so addresses are compared.
  EXPECT_EQ(su.find_frame("kn_37_000", 127), &pic("kn_37_127"));
  // This has to be asked before the first refused lookup, because a refusal raises the error flag.
  EXPECT_FALSE(su.has_error());
  EXPECT_EQ(su.find_frame("fc_01_0", -1), nullptr);
  EXPECT_TRUE(su.has_error());
  // "vn_08_p" is the table's last row.
  EXPECT_NE(su.find_frame("vn_08_p", 0), nullptr);
  // One frame past the last row would leave the table, so the lookup gives null although the name
  // itself is known.
  EXPECT_EQ(su.find_frame("vn_08_p", 1), nullptr);
  EXPECT_EQ(su.find_frame("no_such_family_0", 0), nullptr);
  EXPECT_EQ(su.find_pic("no_such_picture"), nullptr);
}

}  // namespace
