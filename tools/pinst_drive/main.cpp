// zolt_pinst_drive: the installer's real start-up driven headless by a file of steps
// (InstallerDriver.h tells them).
//
//   zolt_pinst_drive [--app INSTALLER.app] [--resource NAME=FILE]... STEPS OUT_DIR
//
// Runs the installer of the build (or INSTALLER.app) from a bundle of its resources, each
// --resource put in place of the one of that name, plays the steps and writes the PNGs they ask
// for into OUT_DIR; prints each alert the installer showed ("alert: title | message"). Exits
// with the installer's status, or 2 when a step could not be played
// (the reason on standard error).
#include "tools/pinst_drive/InstallerDriver.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace drive = zolt::pinst::drive;

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string app = ZOLT_PINST_APP_BUNDLE;
  std::vector<std::pair<std::string, std::string>> overrides;
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--app" && i + 1 < args.size()) {
      app = args[++i];
    } else if (args[i] == "--resource" && i + 1 < args.size() && args[i + 1].find('=') != std::string::npos) {
      const std::string& r = args[++i];
      overrides.emplace_back(r.substr(0, r.find('=')), r.substr(r.find('=') + 1));
    } else {
      rest.push_back(args[i]);
    }
  }
  if (rest.size() != 2) {
    std::fprintf(stderr, "usage: zolt_pinst_drive [--app INSTALLER.app] [--resource NAME=FILE]... STEPS OUT_DIR\n");
    return 2;
  }
  if (!drive::is_child()) {
    const int status = drive::run_in_installer_bundle(app, { rest[0], rest[1] }, overrides);
    if (status < 0) {
      std::fprintf(stderr, "zolt_pinst_drive: cannot run from a bundle of %s\n", app.c_str());
      return 2;
    }
    return status;
  }
  std::ifstream in(rest[0]);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<drive::Step> steps;
  std::string err;
  if (!in || !drive::parse_steps(text.str(), steps, err)) {
    std::fprintf(stderr, "zolt_pinst_drive: %s: %s\n", rest[0].c_str(), err.empty() ? "cannot read" : err.c_str());
    return 2;
  }
  const drive::Outcome o = drive::drive_installer(steps, rest[1]);
  for (const std::string& a : o.alerts) {
    std::printf("alert: %s\n", a.c_str());
  }
  if (!o.steps_done) {
    std::fprintf(stderr, "zolt_pinst_drive: %s\n", o.error.c_str());
    return 2;
  }
  return o.status;
}

// As in the installer's tests (test/app/zolt/pinst/LeakCheckOptions.cpp): the leak checker
// faults on the dynamic TLS it records for the libraries Mesa loads.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
