// The built installer run as a process from a bundle of its own (Inst.app in a temporary
// folder, its boot script and any other resources in Contents/Resources), with HOME and the XDG
// folders in a home given to the run.
#pragma once

#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zolt::pinst::test {

struct InstallerRun {
  int status = -1;
  std::string log;
  std::string output;
};

// The bundle's Contents folder, the program in it; the boot script is written when not empty.
inline std::string make_installer_bundle(const std::string& dir, const std::string& bootstrap) {
  const std::string contents = dir + "/Inst.app/Contents";
  std::filesystem::create_directories(contents + "/MacOS");
  std::filesystem::create_directories(contents + "/Resources");
  std::filesystem::copy_file(ZOLT_PINST_APP, contents + "/MacOS/Inst");
  std::filesystem::permissions(contents + "/MacOS/Inst", std::filesystem::perms::owner_all);
  if (!bootstrap.empty()) {
    zolt::test::write_all(contents + "/Resources/bootstrap.js", bootstrap);
  }
  return contents;
}

inline std::string installer_log_path(const std::string& home) {
  return home + "/.local/state/Logs/ZoltWerks/ZoltWerks Plugin Installer.log.txt";
}

// Runs the bundle's program once (after the words of prefix, when given: a program that starts
// it; with the arguments args); the log is that of this run alone.
inline InstallerRun run_installer_in(const std::string& contents, const std::string& home,
                                     std::vector<std::string> prefix = {}, std::vector<std::string> env = {},
                                     const std::vector<std::string>& args = {}) {
  std::filesystem::create_directories(home);
  std::filesystem::remove(installer_log_path(home));
  prefix.push_back(contents + "/MacOS/Inst");
  prefix.insert(prefix.end(), args.begin(), args.end());
  for (const char* v : { "HOME=", "XDG_STATE_HOME=/.local/state", "XDG_CONFIG_HOME=/.config",
                         "XDG_DATA_HOME=/.local/share", "XDG_CACHE_HOME=/.cache" }) {
    const std::string s = v;
    const size_t eq = s.find('=') + 1;
    env.push_back(s.substr(0, eq) + home + s.substr(eq));
  }
  const ProgramRun run = run_argv(prefix, env);
  InstallerRun r;
  r.status = run.status;
  r.output = run.output;
  r.log = zolt::test::read_all(installer_log_path(home));
  EXPECT_FALSE(r.log.empty()) << run.output;
  return r;
}

#ifdef ZOLT_HOST_PROGRAM
// The headless host on an installed bundle for 0.1 s, with the home the install had.
inline ProgramRun run_host(const std::string& bundle, const std::string& home, std::vector<std::string> args) {
  args.insert(args.begin(), { ZOLT_HOST_PROGRAM, bundle, "--seconds", "0.1" });
  return run_argv(args, { "HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share",
                          "XDG_STATE_HOME=" + home + "/.local/state", "XDG_CONFIG_HOME=" + home + "/.config" });
}
#endif

inline InstallerRun run_installer(const std::string& bootstrap) {
  const std::string dir = zolt::test::make_temp_dir("app");
  return run_installer_in(make_installer_bundle(dir, bootstrap), dir + "/home");
}

}  // namespace zolt::pinst::test
