// The folder chooser answered from the panels' queue: the result codes, the chosen path, and
// the folder the chooser opened in.
#include "zolt/pinst/DirectorySelector.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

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

}  // namespace
}  // namespace zolt::pinst::test
