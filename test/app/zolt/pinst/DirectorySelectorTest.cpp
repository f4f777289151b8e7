// The folder chooser answered from the panels' queue: the result codes, the chosen path, and
// the folder the chooser opened in.
#include "zolt/pinst/DirectorySelector.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include "platform/carbon/hitoolbox/Navigation.h"
#include "platform/cocoa/CocoaStandIn.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zolt::pinst::test {
namespace {

TEST(DirectorySelectorTest, ResultsAndPaths) {
  const std::string dir = zolt::test::make_temp_dir("sel");
  const std::string chosen = dir + "/Chosen";
  ASSERT_EQ(::mkdir(chosen.c_str(), 0755), 0);
  zolt::test::write_all(chosen + "/f", "x");
  const std::string home = std::getenv("HOME");
  struct Case {
    const char* what_0;
    bool queued;
    NSInteger result;
    std::vector<std::string> paths;
    std::string start;
    int expected;
    std::string path_after;
    std::string opened_in;
  };
  const Case cases[] = {
    { "chosen", true, NSOKButton, { chosen + "/" }, dir, 0, chosen, dir },
    { "cancelled", true, NSCancelButton, {}, dir, 1, dir, dir },
    { "nothing queued", false, NSOKButton, {}, dir, 1, dir, dir },
    { "no choice", true, NSOKButton, {}, dir, -127, dir, dir },
    { "a file is no folder", true, NSOKButton, { chosen + "/f" }, dir, 1, dir, dir },
    // Start folders the chooser cannot open in: it opens at home.
    { "missing start", true, NSOKButton, { chosen }, dir + "/missing", 0, chosen, home },
    { "long start", true, NSCancelButton, {}, "/" + std::string(300, 'l'), 1, "/" + std::string(300, 'l'), home },
    { "no start", true, NSOKButton, { chosen }, "", 0, chosen, home },
  };
  for (const Case& c : cases) {
    platform::cocoa::clear_stand_in();
    if (c.queued) {
      platform::cocoa::PanelAnswer answer;
      answer.result = c.result;
      answer.paths = c.paths;
      platform::cocoa::push_panel_answer(answer);
    }
    DirectorySelector sel;
    sel.set_title("Where");
    sel.set_dir_path(c.start);
    EXPECT_EQ(sel.select_directory(), c.expected) << c.what_0;
    EXPECT_EQ(sel.get_dir_path(), c.path_after) << c.what_0;
    const std::vector<platform::cocoa::PanelRun> runs = platform::cocoa::take_panel_runs();
    ASSERT_EQ(runs.size(), 1u) << c.what_0;
    EXPECT_EQ(runs[0].directory, c.opened_in) << c.what_0;
    EXPECT_TRUE(runs[0].can_choose_directories);
    EXPECT_FALSE(runs[0].can_choose_files);
    EXPECT_EQ(runs[0].answered_flag, c.queued) << c.what_0;
  }
  platform::cocoa::clear_stand_in();
}

// The chooser's reply as the selector reads it, and the stand-in's refusals.
TEST(DirectorySelectorTest, ReplyDescriptors) {
  const std::string dir = zolt::test::make_temp_dir("reply");
  platform::cocoa::clear_stand_in();
  platform::cocoa::PanelAnswer answer;
  answer.paths = { dir };
  platform::cocoa::push_panel_answer(answer);
  NavReplyRecord reply;
  ASSERT_EQ(NavChooseFolder(nullptr, &reply, nullptr, nullptr, nullptr, nullptr), noErr);
  ASSERT_TRUE(reply.validRecord);
  long count = 0;
  EXPECT_EQ(AECountItems(&reply.selection, &count), noErr);
  EXPECT_EQ(count, 1);
  AEDesc item = { typeNull, nullptr };
  struct Case {
    long index;
    DescType type;
    OSErr err;
  };
  const Case cases[] = { { 0, typeFSRef, errAEIllegalIndex }, { 2, typeFSRef, errAEIllegalIndex },
                         { 1, typeFSS, errAECoercionFail }, { 1, typeFSRef, noErr } };
  for (const Case& c : cases) {
    EXPECT_EQ(AEGetNthDesc(&reply.selection, c.index, c.type, nullptr, &item), c.err) << c.index;
  }
  EXPECT_EQ(AEGetDescDataSize(&item), Size(sizeof(FSRef)));
  EXPECT_EQ(AECountItems(&item, &count), errAEWrongDataType);
  AEDisposeDesc(&item);
  EXPECT_EQ(NavDisposeReply(&reply), noErr);
  EXPECT_EQ(reply.selection.dataHandle, nullptr);

  // Only the full-path form of a file record.
  const unsigned char relative[] = { 3, 'a', '/', 'b' };
  const unsigned char full[] = { 4, '/', 't', 'm', 'p' };
  FSSpec fss;
  EXPECT_EQ(FSMakeFSSpec(0, 0, relative, &fss), bdNamErr);
  EXPECT_EQ(FSMakeFSSpec(1, 0, full, &fss), paramErr);
  EXPECT_EQ(FSMakeFSSpec(0, 0, full, &fss), noErr);
  std::string path;
  EXPECT_EQ(platform_carbon::fsspec_to_path(&fss, path), noErr);
  EXPECT_EQ(path, "/tmp");
  platform::cocoa::clear_stand_in();
}

}  // namespace
}  // namespace zolt::pinst::test
