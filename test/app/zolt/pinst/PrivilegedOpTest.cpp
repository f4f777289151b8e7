// The privileged operations on real files: plain calls where the user may write (no tool, no
// authorisation), moves that lose nothing when they fail, moves across file systems, the Trash,
// symbolic links never followed; refused calls (scripted by the shim) each run the tool once,
// and as an unprivileged user the authorisation is refused once and every tool start fails.
#include "EngineFixture.h"
#include "FileChecks.h"
#include "RefusalShim.h"

#include "zolt/pinst/PrivilegedOp.h"

#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include "platform/security/Authorization.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zolt::pinst::test {
namespace {

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> r;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") {
        r.push_back(n);
      }
    }
    ::closedir(d);
  }
  return r;
}

int count_lines(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const std::string& l : lines) {
    n += (l.compare(0, start.size(), start) == 0) ? 1 : 0;
  }
  return n;
}

class PrivilegedOpTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    _dir = zolt::test::make_temp_dir("priv");
    ::umask(022);
    // A Trash of this case's own: what other suites trashed is not in it.
    _data_env = std::make_unique<zolt::test::ScopedEnv>("XDG_DATA_HOME", (_dir + "/data").c_str());
  }
  void TearDown() override {
    set_refused_folder("");
    _data_env.reset();
    EngineFixture::TearDown();
  }
  std::string _dir;
  std::unique_ptr<zolt::test::ScopedEnv> _data_env;
};

TEST_F(PrivilegedOpTest, PlainCallsWhereTheUserMayWrite) {
  Engine engine;
  PrivilegedOp& op = engine.use_privileged_op();
  const std::string d = _dir;

  EXPECT_EQ(op.mkdir(d + "/a"), 0);
  EXPECT_EQ(mode_of(d + "/a"), mode_t(0775));
  // An existing folder keeps its rights.
  ::chmod((d + "/a").c_str(), 0700);
  EXPECT_EQ(op.mkdir(d + "/a"), 0);
  EXPECT_EQ(mode_of(d + "/a"), mode_t(0700));

  EXPECT_EQ(op.complete(d + "/x/y/z/file"), 0);
  EXPECT_TRUE(exists(d + "/x/y/z"));
  EXPECT_FALSE(exists(d + "/x/y/z/file"));
  EXPECT_EQ(op.complete(d + "/x/y/z/file"), 0);

  zolt::test::write_all(d + "/file", "one");
  ::chmod((d + "/file").c_str(), 0600);
  EXPECT_EQ(op.set_right_resource(d + "/file"), 0);
  EXPECT_EQ(mode_of(d + "/file"), mode_t(0664));
  EXPECT_EQ(op.set_right_executable(d + "/file"), 0);
  EXPECT_EQ(mode_of(d + "/file"), mode_t(0775));
  // Already right: nothing is changed, not even the status time.
  struct stat before;
  struct stat after;
  ::lstat((d + "/file").c_str(), &before);
  EXPECT_EQ(op.set_right_executable(d + "/file"), 0);
  ::lstat((d + "/file").c_str(), &after);
  EXPECT_EQ(before.st_ctim.tv_nsec, after.st_ctim.tv_nsec);
  EXPECT_EQ(before.st_ctim.tv_sec, after.st_ctim.tv_sec);

  const std::vector<std::string> lines = LogLines::use().take();
  EXPECT_EQ(count_lines(lines, "privtool"), 0);
  EXPECT_EQ(count_lines(lines, "AuthorizationCreate"), 0);
  engine.stop();
}

TEST_F(PrivilegedOpTest, MovesLoseNothingWhenTheyFail) {
  Engine engine;
  PrivilegedOp& op = engine.use_privileged_op();
  const std::string d = _dir;
  struct Case {
    const char* what_0;
    std::vector<std::string> folders;  // made before, with a file "keep" inside when named "full"
    std::string dst;
    bool ok;
  };
  const Case cases[] = {
    { "over a file", {}, "over_file", true },
    { "onto nothing", {}, "new_name", true },
    { "over an empty folder", { "empty" }, "empty", true },
    { "over a folder that is not empty", { "full" }, "full", false },
  };
  zolt::test::write_all(d + "/over_file", "old");
  for (const Case& c : cases) {
    for (const std::string& f : c.folders) {
      ::mkdir((d + "/" + f).c_str(), 0755);
      if (f == "full") {
        zolt::test::write_all(d + "/full/keep", "kept");
      }
    }
    zolt::test::write_all(d + "/src", c.what_0);
    const int ret = op.move(d + "/" + c.dst, d + "/src");
    EXPECT_EQ(ret == 0, c.ok) << c.what_0 << " " << ret;
    if (c.ok) {
      EXPECT_EQ(zolt::test::read_all(d + "/" + c.dst), c.what_0);
      EXPECT_FALSE(exists(d + "/src")) << c.what_0;
    } else {
      EXPECT_EQ(zolt::test::read_all(d + "/src"), c.what_0);
      EXPECT_EQ(zolt::test::read_all(d + "/full/keep"), "kept");
    }
  }
  // A link is moved as the link; rights are never set through one.
  zolt::test::write_all(d + "/target", "t");
  ::chmod((d + "/target").c_str(), 0600);
  ASSERT_EQ(::symlink((d + "/target").c_str(), (d + "/link").c_str()), 0);
  EXPECT_NE(op.set_right_executable(d + "/link"), 0);
  EXPECT_EQ(mode_of(d + "/target"), mode_t(0600));
  EXPECT_EQ(op.move(d + "/link2", d + "/link"), 0);
  struct stat st;
  ASSERT_EQ(::lstat((d + "/link2").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(zolt::test::read_all(d + "/target"), "t");
  engine.stop();
}

TEST_F(PrivilegedOpTest, MoveAcrossFileSystems) {
  const std::string other = other_file_system(_dir);
  if (other.empty()) {
    GTEST_SKIP() << "no second file system to move from";
  }
  Engine engine;
  const std::string src = other + "/zolt-pinst-" + std::to_string(::getpid());
  zolt::test::write_all(src, std::string(200000, 'p'));
  ::chmod(src.c_str(), 0640);
  zolt::test::write_all(_dir + "/dst", "old");
  EXPECT_EQ(engine.use_privileged_op().move(_dir + "/dst", src), 0);
  EXPECT_EQ(zolt::test::read_all(_dir + "/dst"), std::string(200000, 'p'));
  EXPECT_EQ(mode_of(_dir + "/dst"), mode_t(0640));
  EXPECT_FALSE(exists(src));
  EXPECT_EQ(entries(_dir), std::vector<std::string>({ "dst" }));
  engine.stop();
}

TEST_F(PrivilegedOpTest, TrashedTwinsGetDifferentNames) {
  Engine engine;
  PrivilegedOp& op = engine.use_privileged_op();
  for (int i = 0; i < 2; ++i) {
    zolt::test::write_all(_dir + "/Twin.vst", std::to_string(i));
    EXPECT_EQ(op.trash(_dir + "/Twin.vst"), 0);
    EXPECT_FALSE(exists(_dir + "/Twin.vst"));
  }
  EXPECT_EQ(op.trash(_dir + "/missing"), -1);
  const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files";
  const std::vector<std::string> names = entries(trash);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_NE(names[0], names[1]);
  for (const std::string& n : names) {
    EXPECT_EQ(n.size(), std::string("Twin.vst").size() + 32) << n;
    EXPECT_EQ(n.compare(0, 8, "Twin.vst"), 0) << n;
  }
  EXPECT_EQ(count_lines(LogLines::use().take(), "privtool"), 0);
  engine.stop();
}

// As root (CI) the tool does what the shim refused; each refused call starts it once.
TEST_F(PrivilegedOpTest, RefusedCallsRunTheToolOnceEach) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "the tool gets the right only when the tests run as root";
  }
  const std::string d = _dir + "/refused";
  ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
  zolt::test::write_all(d + "/file", "f");
  ::chmod((d + "/file").c_str(), 0600);
  zolt::test::write_all(d + "/src", "moved");
  set_refused_folder(d);
  Engine engine;
  PrivilegedOp& op = engine.use_privileged_op();
  std::vector<int> results;
  const std::vector<std::string> lines = on_engine_thread([&] {
    results.push_back(op.mkdir(d + "/new"));           // mkdir, then chmod of the new folder
    results.push_back(op.set_right_resource(d + "/file"));
    results.push_back(op.move(d + "/dst", d + "/src"));
    results.push_back(op.move(d + "/dst2", d + "/missing"));  // the tool's ENOENT is the result
  });
  set_refused_folder("");
  engine.stop();
  EXPECT_EQ(results, std::vector<int>({ 0, 0, 0, ENOENT }));
  EXPECT_EQ(count_lines(lines, "privtool returned status"), 5);
  EXPECT_EQ(count_lines(lines, "privtool returned status 2"), 1);
  EXPECT_EQ(mode_of(d + "/new"), mode_t(0775));
  EXPECT_EQ(mode_of(d + "/file"), mode_t(0664));
  EXPECT_EQ(zolt::test::read_all(d + "/dst"), "moved");
  EXPECT_FALSE(exists(d + "/src"));
}

// A user without the right: the plain calls on root's folders are refused, the authorisation
// is refused once for all of them, and each later tool start fails with the refusal. As root,
// the test runs itself again as "nobody".
TEST_F(PrivilegedOpTest, AnUnprivilegedUserIsRefusedOnce) {
  if (::geteuid() == 0) {
    char exe[4096];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    exe[n] = '\0';
    const ProgramRun run =
      run_argv({ "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", exe,
                 "--gtest_filter=PrivilegedOpTest.AnUnprivilegedUserIsRefusedOnce" },
               { "TMPDIR=/tmp" });
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    return;
  }
  const std::string root_dir = "/usr";
  struct stat st;
  ASSERT_EQ(::stat(root_dir.c_str(), &st), 0);
  ASSERT_EQ(st.st_uid, 0u);
  Engine engine;
  PrivilegedOp& op = engine.use_privileged_op();
  std::vector<int> results;
  const std::string name = root_dir + "/zolt-pinst-" + std::to_string(::getpid());
  const std::vector<std::string> lines = on_engine_thread([&] {
    results.push_back(op.mkdir(name));
    results.push_back(op.set_right_resource(root_dir));
    results.push_back(op.move(root_dir + "/zolt-pinst-moved", root_dir + "/bin"));
  });
  engine.stop();
  EXPECT_EQ(results, std::vector<int>(3, errAuthorizationDenied));
  EXPECT_EQ(count_lines(lines, "AuthorizationCreate denied/canceled"), 1);
  EXPECT_EQ(count_lines(lines, "AuthorizationExecuteWithPrivileges for "), 2);
  EXPECT_FALSE(exists(name));
  EXPECT_TRUE(exists(root_dir + "/bin"));
}

}  // namespace
}  // namespace zolt::pinst::test
