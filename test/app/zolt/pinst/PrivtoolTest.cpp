// The privileged tool as the installer runs it: each command on real files of a temporary
// folder, its exit status read, and no symbolic link ever followed.
#include "FileChecks.h"

#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Takes the arguments by value because the tool's own path goes in front of them. The exit status
// is compared with errno values: 0 is success, and a failure exits with its error number.
int tool(std::vector<std::string> args) {
  args.insert(args.begin(), ZOLT_PRIVTOOL);
  return run_argv(args).status;
}

using zolt::pinst::test::exists;
using zolt::pinst::test::mode_of;

// Each test gets a new folder with a file of mode 0600, which none of the chmod commands sets, so
// a change of rights, or its absence, is visible.
class Privtool : public ::testing::Test {
protected:
  void SetUp() override {
    _dir = zolt::test::make_temp_dir("priv");
    zolt::test::write_all(_dir + "/file", "payload");
    ::chmod((_dir + "/file").c_str(), 0600);
  }
  std::string _dir;
};

TEST_F(Privtool, CommandsDoTheirWork) {
  // The mask can only be read by setting it, so it is put back at once. The tool inherits it: with
  // 022 the new folder gets 0775 & ~022 = 0755, whereas the chmod command sets its modes whole.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(tool({"mkdir", _dir + "/Plug-Ins"}), 0);
  EXPECT_EQ(mode_of(_dir + "/Plug-Ins"), 0775 & ~mask);
  EXPECT_EQ(tool({"mkdir", _dir + "/Plug-Ins"}), EEXIST);

  EXPECT_EQ(tool({"chmod", _dir + "/file", "resource"}), 0);
  EXPECT_EQ(mode_of(_dir + "/file"), 0664u);
  EXPECT_EQ(tool({"chmod", _dir + "/file", "executable"}), 0);
  EXPECT_EQ(mode_of(_dir + "/file"), 0775u);
  ::chmod((_dir + "/Plug-Ins").c_str(), 0700);
  EXPECT_EQ(tool({"chmod", _dir + "/Plug-Ins", "directory"}), 0);
  EXPECT_EQ(mode_of(_dir + "/Plug-Ins"), 0775u);

  // The destination comes before the source, as in PrivilegedOp::move.
  zolt::test::write_all(_dir + "/Plug-Ins/old", "old");
  EXPECT_EQ(tool({"move", _dir + "/Plug-Ins/old", _dir + "/file"}), 0) << "over the destination";
  EXPECT_EQ(zolt::test::read_all(_dir + "/Plug-Ins/old"), "payload");
  EXPECT_FALSE(exists(_dir + "/file"));
  EXPECT_EQ(tool({"move", _dir + "/x", _dir + "/missing"}), ENOENT);

  // Only an empty folder can be removed, so the order matters: refused while "old" is inside, then
  // the file, then the folder, and ENOENT once it is gone.
  EXPECT_EQ(tool({"remove", _dir + "/Plug-Ins"}), ENOTEMPTY);
  EXPECT_EQ(tool({"remove", _dir + "/Plug-Ins/old"}), 0);
  EXPECT_EQ(tool({"remove", _dir + "/Plug-Ins"}), 0);
  EXPECT_FALSE(exists(_dir + "/Plug-Ins"));
  EXPECT_EQ(tool({"remove", _dir + "/Plug-Ins"}), ENOENT);
}

TEST_F(Privtool, NoSymbolicLinkIsFollowed) {
  const std::string outside = zolt::test::make_temp_dir("outside");
  zolt::test::write_all(outside + "/victim", "keep");
  ::chmod((outside + "/victim").c_str(), 0600);
  ASSERT_EQ(::symlink((outside + "/victim").c_str(), (_dir + "/link").c_str()), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (_dir + "/dirlink").c_str()), 0);

  // The link is the last part of the path here; in the four calls after it, it is a folder on the
  // way.
  EXPECT_NE(tool({"chmod", _dir + "/link", "executable"}), 0);
  EXPECT_NE(tool({"chmod", _dir + "/dirlink/victim", "executable"}), 0);
  EXPECT_NE(tool({"mkdir", _dir + "/dirlink/new"}), 0);
  EXPECT_NE(tool({"move", _dir + "/dirlink/victim", _dir + "/file"}), 0);
  EXPECT_NE(tool({"remove", _dir + "/dirlink/victim"}), 0);
  // A failing status alone would not show that nothing happened, so the files behind the links are
  // looked at too.
  EXPECT_EQ(mode_of(outside + "/victim"), 0600u);
  EXPECT_EQ(zolt::test::read_all(outside + "/victim"), "keep");
  EXPECT_FALSE(exists(outside + "/new"));
  // Removing a link removes the link itself.
  EXPECT_EQ(tool({"remove", _dir + "/link"}), 0);
  EXPECT_TRUE(exists(outside + "/victim"));
}

TEST_F(Privtool, OtherCommandLinesAreRefused) {
  const std::string f = _dir + "/file";
  // Wrong argument counts, unknown words, and paths that are not absolute and plain: relative,
  // with "." or ".." parts, doubled or trailing slashes, the root, or empty.
  const std::vector<std::vector<std::string>> lines = {
      {},
      {"chmod"},
      {"chmod", f},
      {"chmod", f, "world"},
      {"chmod", f, "resource", "extra"},
      {"remove", f, f},
      {"move", f},
      {"copy", f, f},
      {"mkdir", "relative/path"},
      {"mkdir", _dir + "/../escape"},
      {"mkdir", _dir + "/./x"},
      {"mkdir", _dir + "//x"},
      {"mkdir", _dir + "/x/"},
      {"remove", "/"},
      {"remove", ""},
  };
  for (const std::vector<std::string>& l : lines) {
    std::string shown;
    for (const std::string& a : l) shown += a + " ";
    EXPECT_EQ(tool(l), EINVAL) << shown;
  }
  // The refusal comes before any work: the file named in several lines still exists with its first
  // mode.
  EXPECT_EQ(mode_of(f), 0600u);
  // "/./x", "//x" and "/x/" would all have made this one folder.
  EXPECT_FALSE(exists(_dir + "/x"));
}

}  // namespace
