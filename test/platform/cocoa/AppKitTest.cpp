#include "platform/cocoa/AppKit.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace platform::cocoa;

// A delegate made at run time: it offers folders and *.pbk files, and keeps typed names with
// a prefix.
BOOL shows_imp(id, SEL, id, id path) {
  // The suffix needs something before it, so a bare ".pbk" fails the first check. A path without a
  // dot anywhere is taken for a folder.
  const std::string p = static_cast<NSString*>(path)->zw_text();
  return (p.size() > 4 && p.compare(p.size() - 4, 4, ".pbk") == 0) || p.find('.') == std::string::npos;
}

// Only a confirmed name gets the prefix; until then the name goes back unchanged.
id typed_imp(id, SEL, id, id name, BOOL confirmed) {
  return confirmed ? NSString::zw_make("kept_" + static_cast<NSString*>(name)->zw_text()) : name;
}

// Showing a file and accepting it as valid share one check, so a path the panel hides is also
// refused as an answer. The object is autoreleased: it needs a current pool, and lives until the
// fixture drains that pool.
id make_delegate() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(objc_getClass("NSObject"), "ZwTestPanelDelegate", 0);
    class_addMethod(c, sel_registerName("panel:shouldShowFilename:"), reinterpret_cast<IMP>(shows_imp), "c32@0:8@16@24");
    class_addMethod(c, sel_registerName("panel:isValidFilename:"), reinterpret_cast<IMP>(shows_imp), "c32@0:8@16@24");
    class_addMethod(c, sel_registerName("panel:userEnteredFilename:confirmed:"), reinterpret_cast<IMP>(typed_imp),
                    "@36@0:8@16@24c32");
    objc_registerClassPair(c);
    return c;
  }();
  return msg_send<id>(msg_send<id>(class_createInstance(cls, 0), "init"), "autorelease");
}

class AppKitTest : public ::testing::Test {
protected:
  void SetUp() override {
    clear_stand_in();
    _pool = NSAutoreleasePool::alloc()->init();
  }
  void TearDown() override {
    _pool->drain();
    clear_stand_in();
  }
  NSAutoreleasePool* _pool = nullptr;
};

TEST_F(AppKitTest, NoAnswerQueuedCancels) {
  NSSavePanel* panel = NSSavePanel::savePanel();
  panel->setTitle(NSString::zw_make("Save bank"));
  EXPECT_EQ(panel->runModalForDirectory_file(NSString::zw_make("/tmp"), NSString::zw_make("a.pbk")), NSCancelButton);
  // The proposed name "a.pbk" does not become the result of a cancelled run.
  EXPECT_EQ(panel->filename(), nullptr);
  const std::vector<PanelRun> runs = take_panel_runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].answered_flag);
  EXPECT_EQ(runs[0].title, "Save bank");
  EXPECT_EQ(runs[0].directory, "/tmp");
  EXPECT_EQ(runs[0].file, "a.pbk");

  // An alert with nothing queued returns its alternate button if it has one, here "Cancel".
  EXPECT_EQ(NSRunAlertPanel(NSString::zw_make("Warning"), NSString::zw_make("%@"), NSString::zw_make("OK"),
                            NSString::zw_make("Cancel"), nullptr, NSString::zw_make("sure?")),
            NSAlertAlternateReturn);
  // With no alternate button the default is returned, and the null default title is recorded as
  // "OK".
  EXPECT_EQ(NSRunAlertPanel(NSString::zw_make("Error"), NSString::zw_make("bad"), nullptr, nullptr, nullptr),
            NSAlertDefaultReturn);
  const std::vector<AlertRun> alerts = take_alert_runs();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_FALSE(alerts[0].answered_flag);
  EXPECT_EQ(alerts[1].default_button, "OK");
}

TEST_F(AppKitTest, SavePanelTakesTheTypedNameThroughTheDelegate) {
  NSSavePanel* panel = NSSavePanel::savePanel();
  panel->setDelegate(make_delegate());
  PanelAnswer answer;
  answer.directory = "/Users/x";
  answer.typed_name = "Bank 2.pbk";
  push_panel_answer(answer);
  // The answer's folder replaces the one the panel started in, and the delegate's version of the
  // name is joined to it: "/Users/x" and "kept_Bank 2.pbk".
  ASSERT_EQ(panel->runModalForDirectory_file(NSString::zw_make("/Users/x/Presets"), nullptr), NSOKButton);
  EXPECT_EQ(panel->directory()->zw_text(), "/Users/x");
  EXPECT_EQ(panel->filename()->zw_text(), "/Users/x/kept_Bank 2.pbk");

  // A name that the delegate refuses keeps the panel from closing: taken as a cancel.
  answer.typed_name = "Bank 2.txt";
  push_panel_answer(answer);
  EXPECT_EQ(panel->runModalForDirectory_file(NSString::zw_make("/Users/x"), nullptr), NSCancelButton);
  // The file name accepted by the run before must not linger after a cancel.
  EXPECT_EQ(panel->filename(), nullptr);

  PanelAnswer other;
  // A result code set in the answer is returned as it is, even when it is neither OK nor Cancel.
  other.result = 7;
  push_panel_answer(other);
  EXPECT_EQ(panel->runModalForDirectory_file(NSString::zw_make("/Users/x"), nullptr), 7);
}

TEST_F(AppKitTest, OpenPanelOffersWhatTheDelegateAccepts) {
  const std::string dir = zolt::test::make_temp_dir("panel");
  std::ofstream(dir + "/a.pbk") << "x";
  std::ofstream(dir + "/b.txt") << "x";

  NSOpenPanel* panel = NSOpenPanel::openPanel();
  panel->setDelegate(make_delegate());
  panel->setCanChooseFiles(YES);
  panel->setCanChooseDirectories(NO);
  panel->setAllowsMultipleSelection(NO);

  PanelAnswer answer;
  // Both start at the opposite of what is expected, so the test also fails if the callback is
  // never run.
  bool shows_pbk = false, shows_txt = true;
  // Called while the panel runs, so the questions go through the delegate set above. The locals it
  // captures by reference outlive the run.
  answer.on_run = [&](NSSavePanel& p) {
    shows_pbk = p.zw_shows_filename(dir + "/a.pbk");
    shows_txt = p.zw_shows_filename(dir + "/b.txt");
  };
  answer.paths = {dir + "/a.pbk"};
  push_panel_answer(answer);
  ASSERT_EQ(panel->runModalForDirectory_file(NSString::zw_make(dir), nullptr), NSOKButton);
  EXPECT_TRUE(shows_pbk);
  EXPECT_FALSE(shows_txt);
  ASSERT_EQ(panel->filenames()->count(), 1u);
  EXPECT_EQ(static_cast<NSString*>(panel->filenames()->objectAtIndex(0))->zw_text(), dir + "/a.pbk");

  struct Case {
    std::vector<std::string> paths;
    NSInteger expected;
  };
  // Refused selections come back as a cancel. For the third, the number of paths is what matters,
  // though both are the same file. The last is confirmed with nothing selected: OK, but without a
  // file name.
  const Case case_arr[] = {
      {{dir + "/b.txt"}, NSCancelButton},                 // not offered
      {{dir}, NSCancelButton},                            // a folder in a file panel
      {{dir + "/a.pbk", dir + "/a.pbk"}, NSCancelButton},  // two in a single-selection panel
      {{}, NSOKButton},
  };
  for (const Case& c : case_arr) {
    PanelAnswer a;
    a.paths = c.paths;
    push_panel_answer(a);
    EXPECT_EQ(panel->runModalForDirectory_file(NSString::zw_make(dir), nullptr), c.expected);
    // Also shows that the "a.pbk" chosen in the successful run above has been forgotten.
    EXPECT_EQ(panel->filename(), nullptr);
  }
}

TEST_F(AppKitTest, AlertAnswersByButton) {
  struct Case {
    const char* press;
    NSInteger expected;
  };
  // A button is pressed by its title. The titles are passed in the order default, alternate,
  // other: "No", "Yes", "Maybe".
  const Case case_arr[] = {
      {"", NSAlertDefaultReturn}, {"No", NSAlertDefaultReturn}, {"Yes", NSAlertAlternateReturn},
      {"Maybe", NSAlertOtherReturn}, {"Nothing", NSAlertDefaultReturn},  // unknown button: "No"
  };
  for (const Case& c : case_arr) {
    push_alert_answer({c.press, nullptr});
    // "%@" takes an NSString, "%%" gives a percent sign and "%s" takes a C string. The inserted
    // text has "%" and "%d" of its own, which must come through untouched and not be read as
    // format.
    EXPECT_EQ(NSRunAlertPanel(NSString::zw_make("Overwrite File?"), NSString::zw_make("%@ 100%% %s"),
                              NSString::zw_make("No"), NSString::zw_make("Yes"), NSString::zw_make("Maybe"),
                              NSString::zw_make("50% of /x/%d.pbk"), "done"),
              c.expected)
        << c.press;
  }
  const std::vector<AlertRun> runs = take_alert_runs();
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].message, "50% of /x/%d.pbk 100% done");
  EXPECT_EQ(runs[0].title, "Overwrite File?");
  EXPECT_EQ(runs[0].alternate_button, "Yes");
}

}  // namespace
