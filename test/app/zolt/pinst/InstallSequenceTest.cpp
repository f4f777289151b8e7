// The install sequence on real files in a temporary folder: erase lists before install lists,
// progress per chunk and per command, payloads byte for byte with their rights, failed steps
// logged with the later steps still run, and targets from the scripts that are refused.
#include "EngineFixture.h"
#include "FileChecks.h"
#include "RefusalShim.h"

#include "zolt/pinst/InstallSequence.h"
#include "zolt/sys/carbon/ResourceLoader.h"

#include "support/TempHome.h"
#include "support/TextFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace zolt::pinst::test {
namespace {

std::string resource(const std::string& name) {
  std::vector<archi::UByte> data;
  EXPECT_TRUE(sys::ResourceLoader::use_instance().load(data, name)) << name;
  return std::string(data.begin(), data.end());
}

// Index of the first line starting with start, or -1.
int find_line(const std::vector<std::string>& lines, const std::string& start) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].compare(0, start.size(), start) == 0) {
      return int(i);
    }
  }
  return -1;
}

class InstallSequenceTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    _dir = zolt::test::make_temp_dir("inst");
    ::umask(022);
    _engine.set_progress_listener([this](float p) { _progress.push_back(p); });
  }
  void TearDown() override {
    set_refused_folder("");
    _engine.stop();
    EngineFixture::TearDown();
  }
  // Runs an install on a thread of its own; its result.
  bool install(const std::vector<std::string>& packs) {
    bool ok_flag = false;
    _lines = on_engine_thread([&] { ok_flag = _engine.use_install_sequence().install(packs); });
    // The progress reports posted last are served by the loop's final pass.
    task::RunLoopGui::use_instance().req_process();
    return ok_flag;
  }
  InstallSequence& seq() { return _engine.use_install_sequence(); }

  std::string _dir;
  Engine _engine;
  std::vector<float> _progress;
  std::vector<std::string> _lines;
};

TEST_F(InstallSequenceTest, InstallsInChunksThenErases) {
  const std::string d = _dir;
  zolt::test::write_all(d + "/old_a", "a");
  zolt::test::write_all(d + "/old_b", "b");
  ASSERT_EQ(::mkdir((d + "/plugins").c_str(), 0755), 0);
  zolt::test::write_all(d + "/plugins/A.txt", "previous version");
  seq().push_install_command("A", d + "/plugins/A.txt", "payload_a.txt", "id_a", "r", 1);
  seq().push_erase_command("A", d + "/old_a");
  seq().push_install_command("B", d + "/plugins/deep/big.bin", "big.bin", "id_b", "rx", 3);
  seq().push_erase_command("B", d + "/old_b");
  seq().push_erase_command("B", d + "/never_was");

  EXPECT_TRUE(install({ "A", "B" }));

  EXPECT_EQ(zolt::test::read_all(d + "/plugins/A.txt"), resource("payload_a.txt"));
  EXPECT_EQ(mode_of(d + "/plugins/A.txt"), mode_t(0664));
  const std::string big = resource("big.bin");
  ASSERT_EQ(big.size(), 600000u);
  EXPECT_EQ(zolt::test::read_all(d + "/plugins/deep/big.bin"), big);
  EXPECT_EQ(mode_of(d + "/plugins/deep/big.bin"), mode_t(0775));
  EXPECT_EQ(mode_of(d + "/plugins/deep"), mode_t(0775));
  EXPECT_FALSE(exists(d + "/old_a"));
  EXPECT_FALSE(exists(d + "/old_b"));

  // Both packs' erase lists ran once every payload was written.
  int writing = -1;
  for (int i = 0; i < int(_lines.size()); ++i) {
    writing = (_lines[size_t(i)].find("Writing on disk") != std::string::npos) ? i : writing;
  }
  ASSERT_GE(writing, 0);
  EXPECT_GT(find_line(_lines, "execute_erase : " + d + "/never_was does not exists"), writing);
  EXPECT_EQ(find_line(_lines, "Installation cancelled"), -1);

  // A: one chunk, then the command; B: 262144, 262144 and 75712 bytes, then the command.
  const float total = 4;
  const std::vector<float> expected = { 1 / total, 1 / total, (1 + 3 * 262144.f / 600000) / total,
                                        (1 + 3 * 524288.f / 600000) / total, 1, 1 };
  ASSERT_EQ(_progress.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(_progress[i], expected[i], 1e-5) << i;
  }

  // The lists were consumed: a second install of the same packs does nothing and succeeds.
  _progress.clear();
  EXPECT_TRUE(install({ "A", "B" }));
  EXPECT_TRUE(_progress.empty());
  EXPECT_EQ(find_line(_lines, "Writing on disk"), -1);
}

TEST_F(InstallSequenceTest, APackNamedTwiceWeighsTwice) {
  seq().push_install_command("E", _dir + "/empty", "payload_empty", "id_e", "", 2);
  EXPECT_TRUE(install({ "E", "E" }));
  // No chunk for an empty payload: only the report after the command, at half the bar.
  EXPECT_EQ(_progress, std::vector<float>({ 0.5f }));
  EXPECT_TRUE(exists(_dir + "/empty"));
  EXPECT_EQ(zolt::test::read_all(_dir + "/empty"), "");
  EXPECT_EQ(mode_of(_dir + "/empty"), mode_t(0600));

  // Nothing to weigh: the bar stays at 0.
  _progress.clear();
  seq().push_install_command("Z", _dir + "/zero", "payload_a.txt", "id_z", "x", 0);
  EXPECT_TRUE(install({ "Z" }));
  EXPECT_EQ(_progress, std::vector<float>({ 0.f, 0.f }));
}

TEST_F(InstallSequenceTest, FailedStepsAreLoggedAndTheRestRuns) {
  const std::string d = _dir;
  const std::string outside = zolt::test::make_temp_dir("outside");
  ASSERT_EQ(::symlink(outside.c_str(), (d + "/link").c_str()), 0);
  zolt::test::write_all(d + "/kept", "old");
  EXPECT_FALSE(seq().set_root_path("relative"));
  ASSERT_TRUE(seq().set_root_path(d));
  seq().set_replacement("@LOOP@", "@LOOP@@LOOP@");
  struct Case {
    std::string path;
    std::string rsrc;
    std::string line;  // the error logged
  };
  const Case cases[] = {
    { d + "/kept", "missing.bin", "resource missing.bin - id not found" },
    { d + "/kept", "../bootstrap.js", "resource ../bootstrap.js - id not found" },
    { "relative/file", "payload_a.txt", "refused path relative/file : not an absolute path" },
    { d + "/../escaped", "payload_a.txt", "refused path " + d + "/../escaped : an empty, \".\" or \"..\" part" },
    { d + "//double", "payload_a.txt", "refused path " + d + "//double : an empty, \".\" or \"..\" part" },
    { d + "/link/file", "payload_a.txt", "refused path " + d + "/link/file : a symbolic link on the way" },
    { d + "/@LOOP@", "payload_a.txt", "expand : " + d + "/@LOOP@ gives up after" },
    { outside + "/file", "payload_a.txt", "refused path " + outside + "/file : outside the root folder" },
    { d + "x/file", "payload_a.txt", "refused path " + d + "x/file : outside the root folder" },
  };
  for (const Case& c : cases) {
    seq().push_install_command("P", c.path, c.rsrc, "id", "r", 1);
  }
  seq().push_install_command("P", d + "/good", "payload_a.txt", "id", "r", 1);
  seq().push_erase_command("P", d + "/link/x");
  seq().push_erase_command("P", outside + "/x");
  zolt::test::write_all(outside + "/x", "not to trash");

  EXPECT_FALSE(install({ "P" }));

  for (const Case& c : cases) {
    EXPECT_GE(find_line(_lines, c.line), 0) << c.line;
  }
  EXPECT_GE(find_line(_lines, "no temporary folder found for " + d + "/kept"), 0);
  EXPECT_EQ(zolt::test::read_all(d + "/kept"), "old");
  EXPECT_EQ(zolt::test::read_all(d + "/good"), resource("payload_a.txt"));
  EXPECT_EQ(zolt::test::read_all(outside + "/x"), "not to trash");
  EXPECT_GE(find_line(_lines, "refused path " + outside + "/x : outside the root folder"), 0);
  EXPECT_FALSE(exists(outside + "/file"));
  EXPECT_FALSE(exists(d + "/../escaped"));
  // Every command counted, failed or not: the bar ends full and never leaves 0..1.
  ASSERT_FALSE(_progress.empty());
  EXPECT_FLOAT_EQ(_progress.back(), 1.0f);
  for (float p : _progress) {
    EXPECT_TRUE(p >= 0 && p <= 1) << p;
  }
}

// A payload written to its temporary file and then not moved into place (a folder holding files
// stands where it goes) leaves nothing in the temporary folder.
TEST_F(InstallSequenceTest, AFailedMoveLeavesNoTemporaryFile) {
  const std::string target = _dir + "/taken";
  ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
  zolt::test::write_all(target + "/inside", "kept");
  seq().push_install_command("P", target, "payload_a.txt", "id", "r", 1);

  EXPECT_FALSE(install({ "P" }));

  const std::string writing = "Writing on disk, target ";
  const int line = find_line(_lines, writing);
  ASSERT_GE(line, 0);
  const std::string tmp_file = _lines[size_t(line)].substr(writing.size());
  ASSERT_FALSE(tmp_file.empty());
  EXPECT_GE(find_line(_lines, "move " + tmp_file + " to " + target + " failed"), 0);
  EXPECT_FALSE(exists(tmp_file)) << tmp_file;
  EXPECT_EQ(zolt::test::read_all(target + "/inside"), "kept");
}

TEST_F(InstallSequenceTest, SubstitutionsInPatternOrder) {
  seq().set_replacement("%a%", "x%b%");
  seq().set_replacement("%b%", "y");
  seq().set_replacement("%c%", "%a%");
  seq().set_replacement("%b%", "z");  // a later one of the same pattern wins
  struct Case {
    const char* in_0;
    const char* out_0;
  };
  const Case cases[] = {
    { "/r/%a%/%a%/%b%", "/r/xz/xz/z" },
    // An earlier substitution never sees what a later one makes.
    { "/r/%c%", "/r/%a%" },
    { "/r/plain", "/r/plain" },
  };
  for (const Case& c : cases) {
    InstallSequence::TmpDomain domain = InstallSequence::TmpDomain_LOCAL;
    std::string out;
    EXPECT_EQ(seq().expand(domain, out, c.in_0), 0) << c.in_0;
    EXPECT_EQ(out, c.out_0);
    EXPECT_EQ(domain, InstallSequence::TmpDomain_NONE);
  }
  seq().set_replacement("%home%", "!MACOS@-32763@asup!");
  InstallSequence::TmpDomain domain = InstallSequence::TmpDomain_NONE;
  std::string out;
  EXPECT_EQ(seq().expand(domain, out, "%home%/ZoltWerks"), 0);
  EXPECT_EQ(domain, InstallSequence::TmpDomain_USER);
  EXPECT_EQ(out, std::string(std::getenv("XDG_DATA_HOME")) + "/ZoltWerks");
}

// A bundle re-installed into a folder on another file system than the user's Trash: the old
// bundle goes to that file system's own Trash (".Trash-<uid>/files" at its top), whole, and the
// new one takes its place with none of the old files in it.
TEST_F(InstallSequenceTest, AReinstallOnAnotherFileSystemReplacesTheBundle) {
  const std::string other = other_file_system(_dir);
  if (other.empty()) {
    GTEST_SKIP() << "no second file system";
  }
  const std::string d = other + "/zolt-pinst-" + std::to_string(::getpid());
  const std::string trash = other + "/.Trash-" + std::to_string(::geteuid()) + "/files";
  ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((d + "/Foo.vst").c_str(), 0755), 0);
  zolt::test::write_all(d + "/Foo.vst/old.txt", "old");
  const bool had_trash = exists(trash.substr(0, trash.rfind('/')));
  const std::set<std::string> trashed_before = exists(trash) ? zolt::test::entry_names(trash) : std::set<std::string>();
  seq().push_erase_command("P", d + "/Foo.vst");
  seq().push_install_command("P", d + "/Foo.vst/new.txt", "payload_a.txt", "id", "r", 1);
  EXPECT_TRUE(install({ "P" }));
  EXPECT_EQ(zolt::test::entry_names(d + "/Foo.vst"), std::set<std::string>({ "new.txt" }));
  std::set<std::string> trashed = zolt::test::entry_names(trash);
  for (const std::string& n : trashed_before) {
    trashed.erase(n);
  }
  ASSERT_EQ(trashed.size(), 1u);
  EXPECT_EQ(zolt::test::read_all(trash + "/" + *trashed.begin() + "/old.txt"), "old");
  zolt::test::remove_tree(had_trash ? trash + "/" + *trashed.begin() : trash.substr(0, trash.rfind('/')));
  zolt::test::remove_tree(d);
}

// As root (CI), the shim refuses the plain calls in one folder: the tool does them, and the
// right is asked for once for all of them.
TEST_F(InstallSequenceTest, RefusedStepsGoThroughTheTool) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "the tool gets the right only when the tests run as root";
  }
  const std::string d = _dir + "/refused";
  ASSERT_EQ(::mkdir(d.c_str(), 0755), 0);
  zolt::test::write_all(d + "/old", "old");
  seq().push_erase_command("P", d + "/old");
  seq().push_install_command("P", d + "/sub/A.txt", "payload_a.txt", "id", "r", 1);
  seq().push_install_command("P", d + "/sub/B.txt", "payload_a.txt", "id", "rx", 1);
  set_refused_folder(d);
  EXPECT_TRUE(install({ "P" }));
  set_refused_folder("");
  EXPECT_EQ(zolt::test::read_all(d + "/sub/A.txt"), resource("payload_a.txt"));
  EXPECT_EQ(mode_of(d + "/sub/A.txt"), mode_t(0664));
  EXPECT_EQ(mode_of(d + "/sub/B.txt"), mode_t(0775));
  EXPECT_FALSE(exists(d + "/old"));
  int tool_runs = 0;
  for (const std::string& l : _lines) {
    tool_runs += l.compare(0, 24, "privtool returned status") == 0 ? 1 : 0;
  }
  EXPECT_GE(tool_runs, 5);
}

}  // namespace
}  // namespace zolt::pinst::test
