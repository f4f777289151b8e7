#include "sys/sys_cocoa/SimpleMessageBox.h"

#include "direzi/WindowInterface.h"
#include "platform/cocoa/CocoaStandIn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Type = sys::SimpleMessageBox::Type;

TEST(SimpleMessageBoxTest, ButtonsAndResults) {
  struct Case {
    Type type;
    int neg_default_flag;
    const char* press;  // "" is the Return key
    int expected;
    const char* default_button;
    const char* alternate_button;
  };
  const Case case_arr[] = {
      {Type::Type_OK, 0, "", 1, "OK", ""},
      {Type::Type_OK_CANCEL, 1, "", 1, "Cancel", "OK"},
      {Type::Type_OK_CANCEL, 1, "OK", 0, "Cancel", "OK"},
      {Type::Type_OK_CANCEL, 0, "", 0, "OK", "Cancel"},
      {Type::Type_OK_CANCEL, 0, "Cancel", 1, "OK", "Cancel"},
      {Type::Type_YES_NO, 0, "", 0, "Yes", "No"},
      {Type::Type_YES_NO, 0, "No", 1, "Yes", "No"},
      {Type::Type_YES_NO, 7, "Yes", 0, "No", "Yes"},
      {Type::Type_YES_NO, 7, "", 1, "No", "Yes"},
  };
  platform::cocoa::clear_stand_in();
  sys::SimpleMessageBox box;
  for (const Case& c : case_arr) {
    bool modal = false;
    platform::cocoa::push_alert_answer({c.press, [&]() { modal = direzi::WindowInterface::is_mode_modal(); }});
    EXPECT_EQ(box.ask("Overwrite File?", "Bank 100% full.pbk", c.type, c.neg_default_flag), c.expected) << c.press;
    EXPECT_TRUE(modal);
    EXPECT_FALSE(direzi::WindowInterface::is_mode_modal());
    const std::vector<platform::cocoa::AlertRun> runs = platform::cocoa::take_alert_runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].title, "Overwrite File?");
    EXPECT_EQ(runs[0].message, "Bank 100% full.pbk");
    EXPECT_EQ(runs[0].default_button, c.default_button);
    EXPECT_EQ(runs[0].alternate_button, c.alternate_button);
  }
}

TEST(SimpleMessageBoxTest, UnknownTypeShowsNothingAndCancelledConfirmationIsNegative) {
  platform::cocoa::clear_stand_in();
  sys::SimpleMessageBox box;
  EXPECT_EQ(box.ask("Error", "x", static_cast<Type>(3), 0), -1);
  EXPECT_TRUE(platform::cocoa::take_alert_runs().empty());
  EXPECT_FALSE(direzi::WindowInterface::is_mode_modal());

  // Nobody answers: the user is taken to have cancelled.
  EXPECT_EQ(box.ask("Warning", "Replace?", Type::Type_OK_CANCEL, 0), 1);
  EXPECT_EQ(box.ask("Overwrite File?", "Replace?", Type::Type_YES_NO, 1), 1);
  EXPECT_EQ(box.ask("Error", "Failed", Type::Type_OK, 0), 1);
}

}  // namespace
