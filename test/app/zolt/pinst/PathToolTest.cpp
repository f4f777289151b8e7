// Folder tokens, text patterns and the folder for preparing replacements, on real folders of a
// temporary home, with the installer log's lines caught.
#include "zolt/pinst/PathExpander.h"
#include "zolt/pinst/PathTool.h"

#include "zolt/zdbg/LogMgr.h"

#include "EngineFixture.h"

#include "platform/carbon/Folders.h"

#include "support/ScopedEnv.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace zolt::pinst {
namespace {

// The log's lines through the catcher every suite of this program shares: the log manager is
// made once per process, with the first suite's catcher.
class PathToolTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { zdbg::LogMgr::create_as_plugin("pinst test", &test::LogLines::catch_log); }
  void SetUp() override {
    // Lines an earlier test left in the shared catcher are taken off first, so logged() can only
    // match what this test causes.
    test::LogLines::use().take();
    _lines.clear();
  }
  // Moves the newly caught lines into _lines and then searches everything gathered so far, so a
  // test may ask for its lines in any order and more than once.
  bool logged(const std::string& line) {
    for (std::string& l : test::LogLines::use().take()) {
      _lines.push_back(std::move(l));
    }
    return test::has_line(_lines, line);
  }
  std::vector<std::string> _lines;
};

// stat follows links, so a link to a folder counts as one; a missing path gives false.
bool is_dir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The result and the found flag are separate answers: a plain path gives 0 and not found, while a
// token that has the form but cannot be read gives -1 and not found.
TEST_F(PathToolTest, TokensOfEveryForm) {
  struct Case {
    const char* path_0;
    int ret;
    bool found;
    int16_t vol;
    uint32_t type;
    const char* token_0;
  };
  // The four characters of a type are its bytes, highest first: 'a' 'p' 'l' 'g' is 0x61706C67.
  // That is why the short and the hexadecimal spelling below expect the same value.
  const uint32_t aplg = kAudioPlugInsFolderType;
  // The number is read up to its first other character, so "12abc" gives 12, and it must fit 16
  // signed bits: 40000 and -32769 fail. A type has four characters, or "0x" and eight digits;
  // "0x61706C6" is one digit short and so no token at all, while "0x6170zC67" has the right length
  // and fails only at its 'z'.
  const Case cases[] = {
      {"/x/!MACOS@-32763@aplg!/VST/a.vst", 0, true, -32763, aplg, "!MACOS@-32763@aplg!"},
      {"!MACOS@-32763@0x61706C67!/VST", 0, true, -32763, aplg, "!MACOS@-32763@0x61706C67!"},
      {"!MACOS@-32765@0x61636d70!", 0, true, -32765, kAudioComponentsFolderType, "!MACOS@-32765@0x61636d70!"},
      {"!MACOS@12abc@root!", 0, true, 12, kRootFolderType, "!MACOS@12abc@root!"},
      {"!MACOS@+7@root!", 0, true, 7, kRootFolderType, "!MACOS@+7@root!"},
      // Not the whole form: no token, the path is plain.
      {"/Library/Audio", 0, false, 0, 0, ""},
      {"!MACOS@-32763@apl!", 0, false, 0, 0, ""},
      {"!MACOS@-32763@aplgx!", 0, false, 0, 0, ""},
      {"!MACOS@-32763@0x61706C6!", 0, false, 0, 0, ""},
      {"!MACOS@@aplg!", 0, false, 0, 0, ""},
      {"!MACOS@-32763@!", 0, false, 0, 0, ""},
      {"!MACOS@-32763@aplg", 0, false, 0, 0, ""},
      {"!MACOS-32763", 0, false, 0, 0, ""},
      // A number or a hexadecimal type that cannot be read.
      {"!MACOS@word@aplg!", -1, false, 0, 0, ""},
      {"!MACOS@-@aplg!", -1, false, 0, 0, ""},
      {"!MACOS@40000@aplg!", -1, false, 0, 0, ""},
      {"!MACOS@-32769@aplg!", -1, false, 0, 0, ""},
      {"!MACOS@1@0x6170zC67!", -1, false, 0, 0, ""},
      // Only the first prefix counts: its number reaches into the second.
      {"!MACOS@x!MACOS@-32763@aplg!", -1, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // The start values are ones no case expects: found must be cleared by the call itself, and the
    // other three must still hold theirs when there is no token.
    bool found = true;
    int16_t vol = 99;
    uint32_t type = 99;
    std::string token = "untouched";
    EXPECT_EQ(PathTool::get_vol_info(found, vol, type, token, c.path_0), c.ret) << c.path_0;
    EXPECT_EQ(found, c.found) << c.path_0;
    if (c.found) {
      EXPECT_EQ(vol, c.vol) << c.path_0;
      EXPECT_EQ(type, c.type) << c.path_0;
      EXPECT_EQ(token, c.token_0) << c.path_0;
    } else {
      EXPECT_EQ(vol, 99) << c.path_0;
      EXPECT_EQ(type, 99u) << c.path_0;
      EXPECT_EQ(token, "untouched") << c.path_0;
    }
  }
}

TEST_F(PathToolTest, DomainOfAPath) {
  // The volume number decides the domain: -32763 is the user's and -32765 the local one, with the
  // type in either spelling.
  EXPECT_EQ(PathExpander::get_domain("!MACOS@-32763@aplg!/VST"), PathExpander::Domain_USER);
  EXPECT_EQ(PathExpander::get_domain("!MACOS@-32765@0x61706C67!/VST"), PathExpander::Domain_LOCAL);
  EXPECT_EQ(PathExpander::get_domain("!MACOS@-32766@aplg!"), PathExpander::Domain_NONE);
  EXPECT_EQ(PathExpander::get_domain("/plain/path"), PathExpander::Domain_NONE);
  EXPECT_EQ(PathExpander::get_domain("!MACOS@-32763@apl!"), PathExpander::Domain_NONE);
  // Called for its side effect: it moves the caught lines into _lines, without which the empty()
  // check that follows would prove nothing. The plain and the malformed paths above must not log.
  EXPECT_FALSE(logged(""));
  EXPECT_TRUE(_lines.empty());
  // "user" is not a number, so get_vol_info fails. The domain is Domain_NONE as for a plain path,
  // and only the log line tells the two apart.
  EXPECT_EQ(PathExpander::get_domain("!MACOS@user@aplg!"), PathExpander::Domain_NONE);
  EXPECT_TRUE(logged("PathTool::get_vol_info returned an error"));
}

TEST_F(PathToolTest, PatternsReplaceTheirFirstOccurrence) {
  std::string out = "stale";
  EXPECT_TRUE(PathExpander::expand(out, "$P/$P/x", "$P", "/opt"));
  EXPECT_EQ(out, "/opt/$P/x");
  EXPECT_TRUE(PathExpander::expand(out, "/a/$NAME", "$NAME", "Grindace.vst"));
  EXPECT_EQ(out, "/a/Grindace.vst");
  // The return value says whether the pattern occurred. Without a match the output still becomes a
  // copy of the input, replacing what the previous call left in it.
  EXPECT_FALSE(PathExpander::expand(out, "/a/b", "$NAME", "x"));
  EXPECT_EQ(out, "/a/b");
  // An empty pattern matches nothing (it would match everywhere, for ever).
  EXPECT_FALSE(PathExpander::expand(out, "/a/b", "", "x"));
  EXPECT_EQ(out, "/a/b");
}

TEST_F(PathToolTest, PlatformTokensBecomeTheirFolders) {
  const std::string data = zolt::test::make_temp_dir("data");
  // The user's folders are looked up below XDG_DATA_HOME, so the folder made by the expansion
  // lands in the temporary one and not in the real home.
  zolt::test::ScopedEnv data_env("XDG_DATA_HOME", data.c_str());
  std::string out;
  bool expanded = false;
  ASSERT_EQ(PathExpander::expand_platform(out, "!MACOS@-32763@aplg!/VST/Grindace.vst", expanded), 0);
  EXPECT_TRUE(expanded);
  EXPECT_EQ(out, data + "/Audio/Plug-Ins/VST/Grindace.vst");
  EXPECT_TRUE(is_dir(data + "/Audio/Plug-Ins")) << "made when missing";
  // The same type as eight hexadecimal digits names the same folder.
  std::string hex_out;
  ASSERT_EQ(PathExpander::expand_platform(hex_out, "!MACOS@-32763@0x61706C67!/VST/Grindace.vst", expanded), 0);
  EXPECT_EQ(hex_out, out);

  // "apl" has three characters, so this is a plain path: the call succeeds, copies it and clears
  // the flag that the calls before had set.
  ASSERT_EQ(PathExpander::expand_platform(out, "/plain/!MACOS@-32763@apl!", expanded), 0);
  EXPECT_FALSE(expanded);
  EXPECT_EQ(out, "/plain/!MACOS@-32763@apl!");

  // Set by hand because the previous call left it false; only so does the check show that a
  // failing call clears it.
  expanded = true;
  // Here the token reads well but its volume has no folder. The log prints the number as 16
  // unsigned bits in hexadecimal: 65536 - 32766 = 32770, which is 8002.
  EXPECT_EQ(PathExpander::expand_platform(out, "!MACOS@-32766@aplg!/VST", expanded), -1);
  EXPECT_FALSE(expanded);
  EXPECT_TRUE(logged("expand_platform () : can't retreive folder for vref_num 8002 and os_type 61706c67"));

  expanded = true;
  // This one fails a step earlier, while the token is being read, hence the different log line.
  EXPECT_EQ(PathExpander::expand_platform(out, "!MACOS@user@aplg!/VST", expanded), -1);
  EXPECT_FALSE(expanded);
  EXPECT_TRUE(logged("get_vol_info () : failed for path !MACOS@user@aplg!/VST"));
}

// A target whose folders do not exist yet: the search walks up one folder per try.
TEST_F(PathToolTest, TemporaryFolderOfATargetNotYetThere) {
  const std::string dir = zolt::test::make_temp_dir("target");
  const std::string tmp = zolt::test::make_temp_dir("tmp");
  zolt::test::ScopedEnv tmp_env("TMPDIR", tmp.c_str());
  std::string folder;
  // The file name is cut off first, then one folder per try: dir/Audio/VST, dir/Audio, and at last
  // dir, which exists.
  ASSERT_EQ(PathTool::get_temp_path(folder, dir + "/Audio/VST/Grindace.vst"), 0);
  EXPECT_EQ(folder, tmp + "/");
  EXPECT_TRUE(logged("get_temp_path for " + dir + "/Audio/VST/Grindace.vst"));
  EXPECT_TRUE(logged("trying " + dir + "/Audio/VST"));
  EXPECT_TRUE(logged("trying " + dir + "/Audio"));
  EXPECT_TRUE(logged("trying " + dir)) << "the first folder that exists answers";
  // The parent's path is also the beginning of each path tried above, so this check relies on
  // has_line not accepting a mere beginning of a line.
  EXPECT_FALSE(logged("trying " + dir.substr(0, dir.rfind('/'))));
  EXPECT_TRUE(logged("found temp path " + tmp + "/"));

  EXPECT_EQ(PathTool::get_temp_path(folder, ""), -1);
  // A relative path has nothing left to cut after "no_such_folder", so the search ends there with
  // -1.
  EXPECT_EQ(PathTool::get_temp_path(folder, "no_such_folder/here"), -1);
  EXPECT_TRUE(logged("trying no_such_folder"));
  EXPECT_EQ(folder, tmp + "/") << "left alone on failure";
}

}  // namespace
}  // namespace zolt::pinst
