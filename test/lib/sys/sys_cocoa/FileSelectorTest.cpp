#include "sys/sys_cocoa/DirectorySelector.h"
#include "sys/sys_cocoa/DynObjcFileSelectorDelegate.h"
#include "sys/sys_cocoa/FileSelector.h"

#include "direzi/WindowInterface.h"
#include "platform/cocoa/CocoaStandIn.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using platform::cocoa::PanelAnswer;
using platform::cocoa::PanelRun;
using FilterList = sys::FileSelector::FilterList;
using Filter = sys::FileSelector::Filter;

class FileSelectorTest : public ::testing::Test {
protected:
  void SetUp() override { platform::cocoa::clear_stand_in(); }
  void TearDown() override { platform::cocoa::clear_stand_in(); }

  // Queues an answer that also checks the modal flag while the panel is up.
  void answer(PanelAnswer a) {
    a.on_run = [this, inner = a.on_run](NSSavePanel& p) {
      _modal_during_run = direzi::WindowInterface::is_mode_modal();
      if (inner) {
        inner(p);
      }
    };
    platform::cocoa::push_panel_answer(a);
  }
  PanelRun last_run() {
    const std::vector<PanelRun> runs = platform::cocoa::take_panel_runs();
    EXPECT_EQ(runs.size(), 1u);
    return runs.empty() ? PanelRun() : runs.back();
  }

  bool _modal_during_run = false;
};

// "FileSelectorDelegate_" followed by 32 upper-case hexadecimal digits.
bool is_delegate_class_name(const std::string& name) {
  const std::string prefix = "FileSelectorDelegate_";
  if (name.size() != prefix.size() + 32 || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  return name.find_first_not_of("0123456789ABCDEF", prefix.size()) == std::string::npos;
}

TEST_F(FileSelectorTest, DefaultsAndFilterList) {
  sys::FileSelector sel;
  ASSERT_EQ(sel.get_filter_list().size(), 1u);
  EXPECT_EQ(sel.get_filter_list()[0]._name, "All files");
  EXPECT_EQ(sel.get_filter_list()[0]._pattern, "*.*");
  EXPECT_EQ(sel.get_active_filter(), 0);
  EXPECT_EQ(sel.get_title(), "");
  EXPECT_EQ(sel.get_filename(), "");

  const FilterList three{Filter("Banks", "*.pbk"), Filter("Text", "*.txt"), Filter("All", "*.*")};
  struct Case {
    int active_before;
    int active_after;
  };
  for (const Case& c : {Case{5, 2}, Case{1, 1}, Case{2, 2}}) {
    sel.set_active_filter(c.active_before);
    sel.set_filter_list(three);
    EXPECT_EQ(sel.get_active_filter(), c.active_after) << c.active_before;
  }
}

TEST_F(FileSelectorTest, SavePanelOpensInTheFolderWithTheNamePreselected) {
  struct Case {
    std::string filename;
    int active;
    std::string dir;
    std::string file;
  };
  const Case case_arr[] = {
      {"/Users/x/Presets/", 0, "/Users/x/Presets", "untitled.pbk"},
      {"/Users/x/Presets/My Bank.pbk", 0, "/Users/x/Presets", "My Bank.pbk"},
      {"/Users/x/Presets/", 2, "/Users/x/Presets", "untitled.*"},
      {"Bank.pbk", 0, "Bank.pbk", "untitled.pbk"},  // no "/": all of it is the folder
  };
  for (const Case& c : case_arr) {
    sys::FileSelector sel;
    sel.set_filter_list({Filter("Banks", "*.pbk"), Filter("Text", "*.txt"), Filter("All", "*.*")});
    sel.set_active_filter(c.active);
    sel.set_title("Save Bank");
    sel.set_filename(c.filename);
    PanelAnswer a;
    a.result = NSCancelButton;
    answer(a);
    EXPECT_EQ(sel.select_file_for_saving(), 1);
    EXPECT_EQ(sel.get_filename(), c.filename);
    const PanelRun run = last_run();
    EXPECT_FALSE(run.open_flag);
    EXPECT_EQ(run.directory, c.dir) << c.filename;
    EXPECT_EQ(run.file, c.file) << c.filename;
    EXPECT_EQ(run.title, "Save Bank");
    EXPECT_TRUE(run.delegate_flag);
    EXPECT_FALSE(run.extension_hidden);
    EXPECT_TRUE(run.allows_other_file_types);
    EXPECT_TRUE(_modal_during_run);
    EXPECT_FALSE(direzi::WindowInterface::is_mode_modal());
  }
}

TEST_F(FileSelectorTest, SaveWithoutUsableFilterIsUntitled) {
  for (const FilterList& list : {FilterList{}, FilterList{Filter("Odd", "")}}) {
    sys::FileSelector sel;
    sel.set_filter_list(list);
    sel.set_filename("/tmp/");
    EXPECT_EQ(sel.select_file_for_saving(), 1);  // no answer queued: cancelled
    const PanelRun run = last_run();
    EXPECT_EQ(run.file, "untitled");
    EXPECT_FALSE(run.answered_flag);
  }
}

TEST_F(FileSelectorTest, ConfirmedNameGivesThePathInThePanelsFolder) {
  sys::FileSelector sel;
  sel.set_filter_list({Filter("Banks", "*.pbk")});
  sel.set_filename("/Users/x/Presets/Old.pbk");
  PanelAnswer a;
  a.directory = "/Users/x";
  a.typed_name = "Bank 2.pbk";
  answer(a);
  EXPECT_EQ(sel.select_file_for_saving(), 0);
  EXPECT_EQ(sel.get_filename(), "/Users/x/Bank 2.pbk");

  PanelAnswer other;
  other.result = 3;
  answer(other);
  EXPECT_EQ(sel.select_file_for_saving(), -1);
  EXPECT_EQ(sel.get_filename(), "/Users/x/Bank 2.pbk");
}

TEST_F(FileSelectorTest, OpenPanelOffersEveryFilterAndFolders) {
  const std::string dir = zolt::test::make_temp_dir("chooser");
  for (const char* f : {"/a.pbk", "/b.txt", "/c.wav"}) {
    std::ofstream(dir + f) << "x";
  }
  sys::FileSelector sel;
  sel.set_filter_list({Filter("Banks", "*.pbk"), Filter("Text", "*.txt")});
  sel.set_active_filter(0);
  sel.set_filename(dir + "/");

  std::vector<bool> shown;
  PanelAnswer a;
  a.paths = {dir + "/b.txt"};
  a.on_run = [&](NSSavePanel& p) {
    for (const char* f : {"/a.pbk", "/b.txt", "/c.wav", ""}) {
      shown.push_back(p.zw_shows_filename(dir + f));
    }
  };
  answer(a);
  EXPECT_EQ(sel.select_file_for_opening(), 0);
  EXPECT_EQ(sel.get_filename(), dir + "/b.txt");
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true}));
  const PanelRun run = last_run();
  EXPECT_TRUE(run.open_flag);
  EXPECT_TRUE(run.can_choose_files);
  EXPECT_FALSE(run.can_choose_directories);
  EXPECT_FALSE(run.allows_multiple_selection);
  EXPECT_EQ(run.directory, dir);

  // With no filter at all, no file is offered; folders still are.
  sel.set_filter_list({});
  shown.clear();
  PanelAnswer cancel;
  cancel.result = NSCancelButton;
  cancel.on_run = a.on_run;
  answer(cancel);
  EXPECT_EQ(sel.select_file_for_opening(), 1);
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true}));
}

TEST_F(FileSelectorTest, EachBuildRegistersItsOwnDelegateClass) {
  const sys::DynObjcFileSelectorDelegate first;
  const sys::DynObjcFileSelectorDelegate second;
  const std::string name_1 = class_getName(first.get_class());
  const std::string name_2 = class_getName(second.get_class());
  EXPECT_NE(name_1, name_2);
  EXPECT_TRUE(is_delegate_class_name(name_1)) << name_1;
  EXPECT_TRUE(is_delegate_class_name(name_2)) << name_2;
  EXPECT_EQ(objc_getClass(name_1.c_str()), first.get_class());
  EXPECT_EQ(class_getSuperclass(first.get_class()), objc_getClass("NSObject"));
  for (const char* sel : {"initWithFileSelector:", "panel:isValidFilename:", "panel:shouldShowFilename:",
                          "panel:userEnteredFilename:confirmed:", "filename", "dealloc"}) {
    EXPECT_TRUE(class_respondsToSelector(first.get_class(), sel_registerName(sel))) << sel;
  }
  EXPECT_STREQ(class_getMethodTypeEncoding(first.get_class(), sel_registerName("panel:userEnteredFilename:confirmed:")),
               "@36@0:8@16@24c32");
}

TEST_F(FileSelectorTest, DirectorySelector) {
  const std::string dir = zolt::test::make_temp_dir("folders");
  const std::string sub = dir + "/Samples";
  ASSERT_EQ(system(("mkdir -p '" + sub + "'").c_str()), 0);
  sys::DirectorySelector sel;
  sel.set_title("Sample folder");
  sel.set_dir_path(dir);

  struct Case {
    NSInteger result;
    std::vector<std::string> paths;
    int expected;
  };
  const Case case_arr[] = {
      {NSCancelButton, {}, -1},
      {NSOKButton, {}, -1},
      {NSOKButton, {sub}, 0},
  };
  for (const Case& c : case_arr) {
    PanelAnswer a;
    a.result = c.result;
    a.paths = c.paths;
    answer(a);
    EXPECT_EQ(sel.select_directory(), c.expected);
    EXPECT_EQ(sel.get_dir_path(), c.expected == 0 ? sub : dir);
    const PanelRun run = last_run();
    EXPECT_EQ(run.directory, dir);
    EXPECT_EQ(run.title, "Sample folder");
    EXPECT_FALSE(run.can_choose_files);
    EXPECT_TRUE(run.can_choose_directories);
    EXPECT_TRUE(_modal_during_run);
    EXPECT_FALSE(direzi::WindowInterface::is_mode_modal());
  }
}

}  // namespace
