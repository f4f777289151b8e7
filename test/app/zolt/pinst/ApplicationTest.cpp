// The installer's start-up: the machine's report, and the built installer run as a process from
// a bundle of its own, with its log in a temporary home.
#include "zolt/pinst/SystemReport.h"
#include "zolt/txt/Print.h"

#ifdef ZOLT_PINST_APP
#include "InstallerRun.h"
#endif

#include "support/RunProgram.h"
#include "support/TempHome.h"
#include "support/TextFile.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zolt::pinst {
namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> r;
  std::stringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    r.push_back(l);
  }
  return r;
}

std::string report_of(const SystemReport::Values& v) {
  txt::out::Print prt;
  SystemReport::print(prt, v);
  return prt;
}

TEST(SystemReportTest, FileSystemAttributeLines) {
  struct Case {
    long attr;
    int nbr_yes;
    const char* first_yes_0;  // name of the first "yes" line, if any
  };
  const Case cases[] = {
    { 0, 0, nullptr },
    { 0x3FFFE, 15, "HasFSSpecCalls" },
    { 0x1 | 0x40 | 0x400, 0, nullptr },  // the bits that are not reported
    { 0x20000, 1, "FSAllowsConcurrentAsyncIO" },
    { 0x800, 1, "FSSupportsDirectIO" },
  };
  for (const Case& c : cases) {
    SystemReport::Values v;
    v.fs_attr = c.attr;
    const std::vector<std::string> lines = split_lines(report_of(v));
    int nbr_attr = 0;
    int nbr_yes = 0;
    std::string first_yes;
    for (const std::string& l : lines) {
      if (l.compare(0, 2, "\t\t") != 0) {
        continue;
      }
      ++nbr_attr;
      // Names padded to 30 characters: every "=" in the same column.
      ASSERT_GE(l.size(), 36u) << l;
      EXPECT_EQ(l.substr(31, 3), " = ") << l;
      const std::string val = l.substr(34);
      EXPECT_TRUE(val == "yes" || val == "no") << l;
      if (val == "yes") {
        if (nbr_yes++ == 0) {
          first_yes = l.substr(2, l.find(' ') - 2);
        }
      }
    }
    EXPECT_EQ(nbr_attr, 15) << c.attr;
    EXPECT_EQ(nbr_yes, c.nbr_yes) << c.attr;
    if (c.first_yes_0 != nullptr) {
      EXPECT_EQ(first_yes, c.first_yes_0) << c.attr;
    }
  }
}

TEST(SystemReportTest, FrameAndValues) {
  SystemReport::Values v;
  v.bundle_path = "/Applications/Installer.app";
  v.sys_major = 6;
  v.sys_minor = 1;
  v.sys_patch = 12;
  v.cpu = 0x1A2B;
  const std::string r = report_of(v);
  EXPECT_EQ(r.substr(0, 4), "\n\n\n\t");
  const std::string tail = "\n\n/*** LOG ***/\n\n";
  ASSERT_GE(r.size(), tail.size());
  EXPECT_EQ(r.substr(r.size() - tail.size()), tail);
  EXPECT_NE(r.find("\tBundle Path       = /Applications/Installer.app\n"), std::string::npos);
  EXPECT_NE(r.find("\tSystem version    = 6.1.12\n"), std::string::npos);
  EXPECT_NE(r.find("\tCarbon version    = 0x0\n"), std::string::npos);
  EXPECT_NE(r.find("\tCPU type          = 0x1A2B\n"), std::string::npos);
}

TEST(SystemReportTest, QueriesOfThisMachine) {
  SystemReport::Values v;
  v.carbon = 5;
  SystemReport::query(v);
  struct utsname u;
  ASSERT_EQ(uname(&u), 0);
  EXPECT_EQ(v.sys_major, std::stol(u.release));
  // Nothing answers the selectors of another platform.
  EXPECT_EQ(v.carbon, 0);
  EXPECT_EQ(v.quicktime, 0);
  EXPECT_EQ(v.fs_attr, 0);
  EXPECT_NE(v.bundle_path.find("PinstTest.app"), std::string::npos) << v.bundle_path;
}

#ifdef ZOLT_PINST_APP

using test::InstallerRun;
using test::run_installer;

TEST(InstallerProcessTest, WithoutBootScriptItEndsAtOnce) {
  const InstallerRun r = run_installer("");
  EXPECT_EQ(r.status, 0);
  // The report is the first entry, written whole.
  const size_t report_pos = r.log.find("\n\n\n\tBundle Path       = ");
  const size_t end_pos = r.log.find("/*** LOG ***/\n\n");
  EXPECT_NE(report_pos, std::string::npos);
  EXPECT_NE(end_pos, std::string::npos);
  EXPECT_NE(r.log.find("Inst.app"), std::string::npos);
  const size_t booting = r.log.find("Booting");
  const size_t missing = r.log.find("Bootstrap not found");
  ASSERT_NE(booting, std::string::npos) << r.log;
  ASSERT_NE(missing, std::string::npos) << r.log;
  EXPECT_LT(end_pos, booting);
  EXPECT_LT(booting, missing);
  // An engine whose thread has ended leaves no answer behind in its port.
  EXPECT_EQ(r.log.find("event dropped"), std::string::npos) << r.log;
}

TEST(InstallerProcessTest, TheBootScriptRunsAndTheInstallerQuits) {
  struct Case {
    const char* script_0;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
    { "zolt.console.log('hello ' + zolt.sys.get_platform());", { "V8: hello macos" } },
    { "zolt.console.log('one'); throw new Error('boom');", { "V8: one", "Error: boom" } },
    { "var x = ;", { "SyntaxError: Unexpected token ';'" } },
  };
  for (const Case& c : cases) {
    const InstallerRun r = run_installer(c.script_0);
    EXPECT_EQ(r.status, 0) << c.script_0;
    size_t pos = 0;
    for (const std::string& l : c.lines) {
      pos = r.log.find(l, pos);
      EXPECT_NE(pos, std::string::npos) << c.script_0 << ": " << l << "\n" << r.log;
    }
  }
}

#endif

}  // namespace
}  // namespace zolt::pinst
