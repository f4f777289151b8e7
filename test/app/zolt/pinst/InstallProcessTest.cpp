// End to end, without widgets: the built installer runs a boot script that installs the
// project's Testtone bundles (copied into its Resources as the payload, one install command per
// file) into the plug-in folders of a temporary home. Every file arrives byte for byte with the
// rights asked; a step whose payload is missing is logged, leaves its target alone, lets the
// other steps run and makes the script's install fail; a second run trashes the first one's
// bundles; the headless host renders the installed bundles and the foreign scanner reads the
// installed VST 2 bundle (the unsanitized copy of the scan tree).
#include "FileChecks.h"
#include "InstallerRun.h"

#include "support/effect/ForeignScanner.h"

#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#if defined(ZOLT_PINST_APP) && defined(ZOLT_PAYLOAD_AU) && defined(ZOLT_PAYLOAD_VST)

namespace zolt::pinst::test {
namespace {

namespace fs = std::filesystem;

struct PayloadFile {
  std::string rsrc;    // below Resources
  std::string target;  // below the plug-in folder
  bool exec_flag;
};

// Copies a bundle's files into Resources/payload, one entry per regular file.
std::vector<PayloadFile> add_payload(const std::string& contents, const std::string& bundle, const std::string& pack) {
  std::vector<PayloadFile> files;
  const fs::path root(bundle);
  const std::string name = root.filename().string();
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.is_symlink()) {
      continue;
    }
    const std::string rel = name + "/" + fs::relative(e.path(), root).string();
    const fs::path dst = fs::path(contents) / "Resources/payload" / pack / rel;
    fs::create_directories(dst.parent_path());
    fs::copy_file(e.path(), dst);
    const bool exec_flag = (fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none;
    files.push_back({ "payload/" + pack + "/" + rel, rel, exec_flag });
  }
  return files;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct Pack {
  std::string name;
  std::string folder;     // the substitution pattern of its plug-in folder
  std::string installed;  // that folder below the user's Audio Plug-Ins folder
  std::string bundle;
  std::vector<PayloadFile> files;
};

std::string make_script(const std::vector<Pack>& packs, bool broken_flag) {
  std::ostringstream js;
  for (const Pack& p : packs) {
    js << "zolt.inst.substitute({ pattern: " << quoted(p.folder) << ", replacement: "
       << quoted("!MACOS@-32763@aplg!/" + p.installed) << " });\n";
  }
  std::string names;
  if (broken_flag) {
    js << "zolt.inst.describe({ pack: 'broken', path: '%VST%/Broken.txt', rsrc: 'payload/none.bin', rc_id: '7',"
          " rights: 'r', weight: 1 });\n";
    names = "'broken', ";
  }
  for (const Pack& p : packs) {
    const std::string top = p.folder + "/" + fs::path(p.bundle).filename().string();
    js << "zolt.inst.trash({ pack: " << quoted(p.name) << ", path: " << quoted(top) << " });\n";
    for (const PayloadFile& f : p.files) {
      js << "zolt.inst.describe({ pack: " << quoted(p.name) << ", path: " << quoted(p.folder + "/" + f.target)
         << ", rsrc: " << quoted(f.rsrc) << ", rc_id: '1', rights: " << (f.exec_flag ? "'rx'" : "'r'")
         << ", weight: " << fs::file_size(p.bundle + "/../" + f.target) << " });\n";
    }
    names += quoted(p.name) + ", ";
  }
  js << "zolt.console.log('result ' + zolt.inst.install([" << names << "]));\n";
  return js.str();
}

class InstallProcessTest : public ::testing::Test {
protected:
  void SetUp() override {
    _dir = zolt::test::make_temp_dir("e2e");
    _home = _dir + "/home";
    _contents = make_installer_bundle(_dir, "");
    _packs = { { "vst", "%VST%", "VST", ZOLT_PAYLOAD_VST, {} }, { "au", "%AU%", "Components", ZOLT_PAYLOAD_AU, {} } };
#ifdef ZOLT_SCAN_VST_BUNDLE
    // The unsanitized copy, for the foreign scanner.
    _packs.push_back({ "scan", "%SCAN%", "Scan", ZOLT_SCAN_VST_BUNDLE, {} });
#endif
    for (Pack& p : _packs) {
      p.files = add_payload(_contents, p.bundle, p.name);
      // At least the property list, the pictures and the executables.
      ASSERT_GE(p.files.size(), 3u) << p.bundle;
      int nbr_exec = 0;
      for (const PayloadFile& f : p.files) {
        nbr_exec += f.exec_flag ? 1 : 0;
      }
      ASSERT_GE(nbr_exec, 1) << p.bundle;
    }
  }
  InstallerRun run(bool broken_flag) {
    zolt::test::write_all(_contents + "/Resources/bootstrap.js", make_script(_packs, broken_flag));
    return run_installer_in(_contents, _home);
  }
  std::string folder_of(const Pack& p) const { return _home + "/.local/share/Audio/Plug-Ins/" + p.installed; }
  // Every payload file at its target, the same bytes, with the rights asked.
  void check_installed() {
    for (const Pack& p : _packs) {
      for (const PayloadFile& f : p.files) {
        const std::string target = folder_of(p) + "/" + f.target;
        EXPECT_EQ(zolt::test::read_all(target), zolt::test::read_all(p.bundle + "/../" + f.target)) << target;
        EXPECT_EQ(mode_of(target), f.exec_flag ? mode_t(0775) : mode_t(0664)) << target;
      }
    }
  }

  std::string _dir;
  std::string _home;
  std::string _contents;
  std::vector<Pack> _packs;
};

TEST_F(InstallProcessTest, InstallsTheBundlesFileByFile) {
  const InstallerRun first = run(true);
  EXPECT_EQ(first.status, 0) << first.output;
  check_installed();
  const std::string broken = folder_of(_packs[0]) + "/Broken.txt";
  EXPECT_FALSE(exists(broken));
  EXPECT_NE(first.log.find("resource payload/none.bin - 7 not found"), std::string::npos) << first.log;
  EXPECT_NE(first.log.find("no temporary folder found for " + broken), std::string::npos) << first.log;
  EXPECT_NE(first.log.find("V8: result Installation failed"), std::string::npos) << first.log;
  EXPECT_NE(first.log.find("does not exists"), std::string::npos);

  // A second run trashes what the first installed, then installs again.
  const InstallerRun second = run(false);
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.log.find("V8: result null"), std::string::npos) << second.log;
  check_installed();
  int nbr_trashed = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(_home + "/.local/share/Trash/files")) {
    const std::string n = e.path().filename().string();
    nbr_trashed += (n.compare(0, 12, "Testtone.vst") == 0 || n.compare(0, 18, "Testtone.component") == 0) ? 1 : 0;
  }
  EXPECT_EQ(nbr_trashed, int(_packs.size()));

#ifdef ZOLT_HOST_PROGRAM
  // The installed bundles load and render in the headless host.
  for (const Pack& p : _packs) {
    if (p.name == "scan") {
      continue;
    }
    const std::string bundle = folder_of(p) + "/" + fs::path(p.bundle).filename().string();
    const std::string wav = _dir + "/" + p.name + ".wav";
    const ProgramRun host = run_host(bundle, _home, { "--out", wav });
    EXPECT_EQ(host.status, 0) << bundle << "\n" << host.output;
    EXPECT_TRUE(fs::exists(wav) && fs::file_size(wav) > 44) << wav;
  }
#endif
#ifdef ZOLT_SCAN_VST_BUNDLE
  // The foreign scanner reads the installed VST 2 bundle through the link a host puts beside it.
  const std::string scan_dir = folder_of(_packs.back());
  fs::create_symlink("Testtone.vst/Contents/MacOS/Testtone", scan_dir + "/Testtone.so");
  const std::vector<zolt::fxh::ScanRun> runs = zolt::fxh::scan_vst2(scan_dir + "/Testtone.vst", "Testtone");
  ASSERT_EQ(runs.size(), 2u);
  for (const zolt::fxh::ScanRun& r : runs) {
    EXPECT_EQ(r.run.status, 0) << r.so << "\n" << r.run.output;
    EXPECT_NE(r.run.output.find("name=\"Testtone\" creator=\"Zolt Werks\""), std::string::npos) << r.run.output;
  }
#endif
}

// A re-install onto a disk too small to hold the old bundles and the new ones side by side (a
// small file system mounted on the plug-in folders, so root only): the install fails and says
// so, and each bundle is whole, the one that did not fit the old one, nothing half-written beside.
TEST_F(InstallProcessTest, AFullDiskKeepsTheOldBundles) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to mount a small file system";
  }
  const std::string plug = _home + "/.local/share/Audio/Plug-Ins";
  fs::create_directories(plug);
  uintmax_t need = 0;
  for (const Pack& p : _packs) {
    for (const PayloadFile& f : p.files) {
      need += (fs::file_size(p.bundle + "/../" + f.target) + 8191) / 4096 * 4096;
    }
  }
  // Room for one copy and a half.
  const std::string mount = "mount -t tmpfs -o size=" + std::to_string(need * 3 / 2) + " zolt-pinst-full '" + plug + "'";
  ASSERT_EQ(std::system(mount.c_str()), 0) << mount;
  struct Unmount {
    std::string path;
    ~Unmount() { (void)!std::system(("umount '" + path + "'").c_str()); }
  } unmount{ plug };

  const InstallerRun first = run(false);
  ASSERT_NE(first.log.find("V8: result null"), std::string::npos) << first.log;
  check_installed();
  // Marks the old bundles, to tell them from new ones.
  for (const Pack& p : _packs) {
    zolt::test::write_all(folder_of(p) + "/" + fs::path(p.bundle).filename().string() + "/old.txt", "old");
  }
  const InstallerRun second = run(false);
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.log.find("V8: result Installation failed"), std::string::npos) << second.log;
  EXPECT_NE(second.log.find("failed with error 28"), std::string::npos) << second.log;
  // Each bundle whole, the old one (marked) or the new one; the one that did not fit is the old.
  check_installed();
  int nbr_old = 0;
  for (const Pack& p : _packs) {
    const std::string name = fs::path(p.bundle).filename().string();
    nbr_old += exists(folder_of(p) + "/" + name + "/old.txt") ? 1 : 0;
    EXPECT_EQ(zolt::test::entry_names(folder_of(p)), std::set<std::string>({ name })) << folder_of(p);
  }
  EXPECT_GE(nbr_old, 1);
  EXPECT_NE(second.log.find("is not whole: the bundle in place is kept"), std::string::npos) << second.log;
}

// A user without the right: the steps into a folder of root's are refused (the authorisation,
// asked once, is denied), the step after them still runs, and the script's install fails. As root
// (CI), the installer runs as "nobody" in a folder that user may use.
TEST(InstallProcessUnprivilegedTest, ARootOwnedTargetIsRefused) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to run the installer as another user";
  }
  char root_0[] = "/tmp/zolt-pinst-nobody-XXXXXX";
  ASSERT_NE(::mkdtemp(root_0), nullptr);
  const std::string root = root_0;
  const std::string denied = "/usr/zolt-pinst-" + std::to_string(::getpid()) + "/denied.txt";
  const std::string contents = make_installer_bundle(
    root, "zolt.inst.describe({ pack: 'p', path: '" + denied + "', rsrc: 'payload.txt', rc_id: '1', rights: 'r',"
          " weight: 1 });\n"
          "zolt.inst.describe({ pack: 'p', path: '" + denied + "2', rsrc: 'payload.txt', rc_id: '1', rights: 'r',"
          " weight: 1 });\n"
          "zolt.inst.describe({ pack: 'p', path: '!MACOS@-32763@aplg!/ok.txt', rsrc: 'payload.txt', rc_id: '2',"
          " rights: 'r', weight: 1 });\n"
          "zolt.console.log('result ' + zolt.inst.install(['p']));\n");
  zolt::test::write_all(contents + "/Resources/payload.txt", "payload");
  const std::string home = root + "/home";
  const std::string tmp = root + "/tmp";
  fs::create_directories(home);
  fs::create_directories(tmp);
  // Shared folders as a system has them (sticky, as /tmp is), the home the user's own: the
  // installer refuses to go through a folder that another user may change.
  for (const std::string& d : { root, tmp }) {
    ::chmod(d.c_str(), 01777);
  }
  ASSERT_EQ(::chown(home.c_str(), 65534, 65534), 0);
  fs::permissions(contents + "/MacOS/Inst", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const InstallerRun r = run_installer_in(
    contents, home, { "/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups" }, { "TMPDIR=" + tmp });
  EXPECT_EQ(r.status, 0) << r.output;
  // Asked for once, for both refused steps.
  const size_t denial = r.log.find("AuthorizationCreate denied/canceled");
  EXPECT_NE(denial, std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("AuthorizationCreate denied/canceled", denial + 1), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("failed with error -60005"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("V8: result Installation failed"), std::string::npos) << r.log;
  EXPECT_FALSE(exists(denied.substr(0, denied.rfind('/'))));
  EXPECT_EQ(zolt::test::read_all(home + "/.local/share/Audio/Plug-Ins/ok.txt"), "payload") << r.log;
  fs::remove_all(root);
}

// The boot script's targets that are not plain absolute paths, or lead through a symbolic link,
// are refused by the installer itself: nothing is written or trashed for them, the plain step
// still runs and the script's install fails.
TEST(InstallProcessRefusalTest, TheScriptsUnsafeTargetsAreRefused) {
  const std::string dir = zolt::test::make_temp_dir("refuse");
  const std::string outside = dir + "/outside";
  const std::string d = dir + "/inst";
  fs::create_directories(outside);
  fs::create_directories(d + "/in");
  fs::create_directory_symlink(outside, d + "/link");
  zolt::test::write_all(outside + "/victim", "kept");
  const auto describe = [](const std::string& path) {
    return "zolt.inst.describe({ pack: 'p', path: '" + path + "', rsrc: 'payload.txt', rc_id: '1', rights: 'r',"
           " weight: 1 });\n";
  };
  const std::string contents = make_installer_bundle(
    dir, "zolt.inst.substitute({ pattern: '%UP%', replacement: '" + d + "/in/..' });\n" + describe("relative/x")
           + describe("%UP%/../outside/up") + describe(d + "/link/through") + describe(d + "/good")
           + "zolt.inst.trash({ pack: 'p', path: '" + d + "/link/victim' });\n"
           + "zolt.console.log('result ' + zolt.inst.install(['p']));\n");
  zolt::test::write_all(contents + "/Resources/payload.txt", "payload");
  const InstallerRun r = run_installer_in(contents, dir + "/home");
  EXPECT_EQ(r.status, 0) << r.output;
  for (const std::string& line :
       { std::string("refused path relative/x : not an absolute path"),
         "refused path " + d + "/in/../../outside/up : an empty, \".\" or \"..\" part",
         "refused path " + d + "/link/through : a symbolic link on the way",
         "refused path " + d + "/link/victim : a symbolic link on the way", std::string("V8: result Installation failed") }) {
    EXPECT_NE(r.log.find(line), std::string::npos) << line << "\n" << r.log;
  }
  EXPECT_EQ(zolt::test::read_all(d + "/good"), "payload");
  EXPECT_EQ(zolt::test::read_all(outside + "/victim"), "kept");
  EXPECT_FALSE(exists(outside + "/up"));
  EXPECT_FALSE(exists(outside + "/through"));
  EXPECT_FALSE(exists(dir + "/relative"));
  fs::remove_all(dir);
}

// A root install into a folder that an unprivileged user owns: that user (a process of
// "nobody") swaps the folder on the way for a link to a root-only folder as soon as the
// installer's temporary file appears. Nothing is written outside the destination, and the
// script's install fails.
TEST(InstallProcessSwapTest, AFolderSwappedForALinkRedirectsNothing) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root for a root install and another user to attack it";
  }
  char dir_0[] = "/tmp/zolt-pinst-swap-XXXXXX";
  ASSERT_NE(::mkdtemp(dir_0), nullptr);
  const std::string dir = dir_0;
  ::chmod(dir.c_str(), 0755);
  const std::string user = dir + "/user";
  const std::string secret = dir + "/secret";
  const std::string tmp = dir + "/tmp";
  fs::create_directories(user + "/Plug");
  fs::create_directories(secret);
  fs::create_directories(tmp);
  ::chmod(secret.c_str(), 0700);
  ::chmod(tmp.c_str(), 01777);
  ASSERT_EQ(::chown(user.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chown((user + "/Plug").c_str(), 65534, 65534), 0);
  const std::string contents = make_installer_bundle(
    dir, "zolt.inst.describe({ pack: 'p', path: '" + user + "/Plug/Foo.vst/Contents/MacOS/Foo', rsrc: 'big.bin',"
         " rc_id: '1', rights: 'rx', weight: 1 });\n"
         "zolt.console.log('result ' + zolt.inst.install(['p']));\n");
  // Large enough that writing it leaves the attacker its time.
  zolt::test::write_all(contents + "/Resources/big.bin", std::string(size_t(48) << 20, 'x'));

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t attacker = ::fork();
  ASSERT_GE(attacker, 0);
  if (attacker == 0) {
    ::alarm(120);
    const int in = ::inotify_init();
    if (in < 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 || ::inotify_add_watch(in, tmp.c_str(), IN_CREATE) < 0) {
      ::_exit(1);
    }
    (void)!::write(ready[1], "r", 1);
    char buf[4096];
    if (::read(in, buf, sizeof(buf)) > 0) {
      ::rename((user + "/Plug").c_str(), (user + "/Plug.old").c_str());
      ::symlink(secret.c_str(), (user + "/Plug").c_str());
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the attacker did not start";
  ::close(ready[0]);
  const InstallerRun r = run_installer_in(contents, dir + "/home", {}, { "TMPDIR=" + tmp });
  ::kill(attacker, SIGKILL);
  ::waitpid(attacker, nullptr, 0);
  EXPECT_EQ(zolt::test::entry_names(secret), std::set<std::string>()) << r.log;
  EXPECT_NE(r.log.find("V8: result Installation failed"), std::string::npos) << r.log;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zolt::pinst::test

#endif
