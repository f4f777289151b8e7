// Control set-ups on a skin table that lacks the first frames of some families: those families
// give their controls no pictures at all (never the pictures of the rows before them), and the
// set-up reports the gap. A process of its own: picture names are known process-wide.

#include <gtest/gtest.h>

#include <FbtGuiCtrlSetup.h>

#include <vector>

#include "../setup/StdSkinRig.h"
#include "direzi/Knob.h"
#include "direzi/PushButton.h"
#include "direzi/Switch.h"

namespace {

using direzi::Coord2D;
using direzi::Rect;

class Gaps : public stdskin::SetupWindow {
protected:
  rezi::GraphRscMixin& use_table() override { return stdskin::skin_without({"sw_42_0", "kn_37_000", "pb_131_0"}); }
};

TEST_F(Gaps, AFamilyWithoutItsFirstFrameShowsNoneOfItsFrames) {
  EXPECT_LT(use_table().get_pic_index("sw_42_0"), 0);
  EXPECT_GE(use_table().get_pic_index("sw_42_1"), 0);
  // The waveform switch keeps its graduation, and draws like a switch that has nothing else.
  direzi::Switch& sw = make<direzi::Switch>();
  su.setup_sw_42(sw);
  EXPECT_TRUE(su.has_error());
  EXPECT_EQ(sw.get_nbr_buttons(), 10);
  direzi::Switch& bare = make<direzi::Switch>();
  bare.set_graduation_pic(pic("sw_42_p"));
  bare.set_nbr_buttons(10);
  bare.set_box(sw.get_box());
  add(sw, 150, 150);
  add(bare, 400, 150);
  open();
  const Rect around(-20, -25, 35, 45);
  for (int p : {0, 3, 9}) {
    sw.set_val_auto(p / 9.0, 1);
    bare.set_val_auto(p / 9.0, 1);
    EXPECT_EQ(grab(around + Coord2D(150, 150)), grab(around + Coord2D(400, 150))) << p;
  }
  // No position takes a click.
  sw.set_val_auto(0.0, 1);
  platform::cocoa::click_at(w(), 150 + 20, 150 + 4);
  EXPECT_DOUBLE_EQ(sw.get_val(), 0.0);
}

TEST_F(Gaps, TheBigKnobWithoutFramesNoLongerShowsItsValue) {
  direzi::Knob& knob = make<direzi::Knob>();
  su.setup_kn_37(knob, false);
  EXPECT_TRUE(su.has_error());
  EXPECT_EQ(knob.get_nbr_button_frames(), 128);
  add(knob, 200, 150);
  open();
  const Rect around = Rect(-40, -40, 40, 40) + Coord2D(200, 150);
  knob.set_val_auto(0.0, 1);
  const std::vector<std::uint32_t> at_zero = grab(around);
  for (double v : {0.25, 0.5, 1.0}) {
    knob.set_val_auto(v, 1);
    EXPECT_EQ(grab(around), at_zero) << v;
  }
}

TEST_F(Gaps, PresetButtonsWithoutTheirFirstFamilyDrawNothing) {
  direzi::PushButton& b = make<direzi::PushButton>();
  su.setup_pb_131_143(b, 4);
  EXPECT_TRUE(su.has_error());
  add(b, 200, 150);
  open();
  for (std::uint32_t p : grab(Rect(-10, -10, 30, 30) + Coord2D(200, 150))) ASSERT_EQ(p, 0x202020u);
}

TEST_F(Gaps, FamiliesTheSkinHasStayDressed) {
  direzi::Switch& sw = make<direzi::Switch>();
  su.setup_sw_33(sw);
  EXPECT_FALSE(su.has_error());
}

}  // namespace
