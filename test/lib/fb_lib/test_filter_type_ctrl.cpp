// The filter type shown as switches: what the parameter binding hears and which switches show.

#include <gtest/gtest.h>

#include <vector>

#include "direzi/CtrlGroupItem.h"
#include "direzi/DefaultEventListener.h"
#include "fb_lib/FilterTypeCtrl.h"
#include "support/direzi/TestWindow.h"

namespace {

using F = fb_lib::FilterTypeCtrl;

// Stands in for the parameter binding and records what the control sends it. The value arrives
// normalized, so a report only makes sense once turned back into a type index.
class Binding : public direzi::DefaultEventListener {
public:
  double change_num_val_user(double v, int priority) override {
    // Rounds to the nearest of the 30 indexes, so 14.0 / 29 is stored as 14 despite floating-point
    // error.
    reported.push_back(int(v * 29 + 0.5));
    prio = priority;
    return v;
  }
  void activate() override { ++activations; }
  void deactivate() override { ++deactivations; }
  std::vector<int> reported;
  int prio = 0;
  int activations = 0;
  int deactivations = 0;
};

class FilterType : public ::testing::Test {
protected:
  // The group gets its window and position before the control is built into it. The listener is
  // attached first, so a report made while building would show up in the tests that expect none.
  void SetUp() override {
    win.set_ctrl_group_root(group);
    group.refresh_coord(direzi::Coord2D(0, 0));
    ctrl.set_listener(&binding);
    ctrl.init(group);
    ctrl.build();
  }
  // A switch counts as shown when it is a member of the group; find_ctrl gives a negative index
  // for one that is not.
  bool shown(direzi::ControlInterface& c) { return group.find_ctrl(c) >= 0; }

  zolt_test::TestWindow win;
  direzi::CtrlGroupItem group;
  F ctrl;
  Binding binding;
};

TEST_F(FilterType, EveryIndexDecomposesAndComposesBack) {
  for (int i = 0; i < F::NBR_TYPES; ++i) {
    int m = 0, s = 0, k = 0;
    ASSERT_TRUE(F::decompose(i, m, s, k));
    EXPECT_EQ(F::compose(m, s, k), i) << i;
  }
  int m = 9;
  // Only the return value matters here, so one variable serves for all three outputs.
  EXPECT_FALSE(F::decompose(30, m, m, m));
  EXPECT_FALSE(F::decompose(-1, m, m, m));
}

TEST_F(FilterType, ShownTypesSetTheSwitchesWithoutReporting) {
  ctrl.set_val(4.0f / 29);  // LP STD 12 dB
  EXPECT_TRUE(shown(ctrl.use_bq_sub_type_switch()));
  EXPECT_TRUE(shown(ctrl.use_slope_6122436_switch()));
  EXPECT_FALSE(shown(ctrl.use_slope_122436_switch()));
  EXPECT_EQ(ctrl.use_bq_sub_type_switch().get_val(), 0.0);
  // Four slopes spread over 0 to 1 sit 1/3 apart, and 12 dB is the second, hence 1/3.
  EXPECT_NEAR(ctrl.use_slope_6122436_switch().get_val(), 1.0 / 3, 1e-12);
  EXPECT_STREQ(ctrl.use_label_tb().get_text(), "Fatn.");
  ctrl.set_val(29.0f / 29);
  EXPECT_STREQ(ctrl.use_label_tb().get_text(), "Color");
  EXPECT_EQ(group.get_nbr_controls(), 2);  // the main switch and the label only
  ctrl.set_val(25.0f / 29);
  EXPECT_STREQ(ctrl.use_label_tb().get_text(), "");
  EXPECT_TRUE(shown(ctrl.use_bq_sub_type_switch()));
  EXPECT_EQ(group.get_nbr_controls(), 3);
  // 2.0 * 29 is 58, far past the last index 29, so NOTCH from index 25 must survive.
  ctrl.set_val(2.0f);  // outside: the state stays
  EXPECT_EQ(ctrl.get_main_type(), F::NOTCH);
  EXPECT_TRUE(binding.reported.empty());
}

TEST_F(FilterType, UserChoicesReportTheIndexAndEachMainTypeRemembersItsChoice) {
  ctrl.set_val(3.0f / 29);  // LP STD 6 dB
  EXPECT_STREQ(ctrl.use_label_tb().get_text(), "Damp.");
  ctrl.use_bq_sub_type_switch().set_val_user(0.5, 200);  // SVF
  EXPECT_EQ(binding.reported, (std::vector<int>{0}));
  // The switch was set with priority 200, yet the binding hears 100: the control passes on its own
  // priority.
  EXPECT_EQ(binding.prio, 100);
  // Eight main types sit 1/7 apart, so 2/7 picks the third.
  ctrl.use_type_switch().set_val_user(2.0 / 7, 200);  // band-pass, first time
  EXPECT_EQ(binding.reported.back(), 14);
  EXPECT_TRUE(shown(ctrl.use_slope_61218_switch()));
  ctrl.use_type_switch().set_val_user(6.0 / 7, 200);  // comb
  ctrl.use_cb_sub_type_switch().set_val_user(1.0, 200);  // minus
  EXPECT_EQ(binding.reported.back(), 28);
  ctrl.use_type_switch().set_val_user(0.0, 200);
  ctrl.use_type_switch().set_val_user(6.0 / 7, 200);
  // Coming back to comb must give the minus choice made before the detour, not the type's first
  // entry.
  EXPECT_EQ(binding.reported.back(), 28);
}

TEST_F(FilterType, GrabbingASubSwitchOpensAndClosesTheGesture) {
  ctrl.use_bq_sub_type_switch().activate();
  ctrl.use_bq_sub_type_switch().deactivate();
  EXPECT_EQ(binding.activations, 1);
  EXPECT_EQ(binding.deactivations, 1);
  // Listener indexes run up to 6; the next one gives null instead of an invalid pointer.
  EXPECT_EQ(ctrl.use_switch_listener(7), nullptr);
  EXPECT_NE(ctrl.use_switch_listener(6), nullptr);
}

}  // namespace
