// The installer's start-up: the machine's report, and the built installer run as a process from
// a bundle of its own, with its log in a temporary home.
#include "zolt/pinst/SystemReport.h"
#include "zolt/txt/Print.h"

#ifdef ZOLT_PINST_APP
#include "InstallerRun.h"

#include "zolt/kiva/widget/WidgetEmbedderBase.h"
#include "zolt/kiva/widget/WidgetLayoutManager.h"
#include "zolt/kival/Window.h"
#include "zolt/pinst/Application.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/InstallerMain.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/pinst/WidgetWindow.h"

#include "platform/carbon/events/CarbonEvents.h"
#include "platform/carbon/hitoolbox/Driver.h"
#include "platform/carbon/hitoolbox/Menus.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>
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
    int status;  // a boot script that fails is the installer's failure
  };
  const Case cases[] = {
    { "zolt.console.log('hello ' + zolt.sys.get_platform());", { "V8: hello macos" }, 0 },
    { "zolt.console.log('one'); throw new Error('boom');", { "V8: one", "Error: boom" }, 1 },
    { "var x = ;", { "SyntaxError: Unexpected token ';'" }, 1 },
  };
  for (const Case& c : cases) {
    const InstallerRun r = run_installer(c.script_0);
    EXPECT_EQ(r.status, c.status) << c.script_0;
    size_t pos = 0;
    for (const std::string& l : c.lines) {
      pos = r.log.find(l, pos);
      EXPECT_NE(pos, std::string::npos) << c.script_0 << ": " << l << "\n" << r.log;
    }
  }
}

#ifndef __SANITIZE_THREAD__
// Quitting while the welcome page waits for a click, with its Quit button and with the
// application menu's Quit: the installer's process as main() runs it (a copy of this program in
// a bundle whose resources are the built installer's, running only the child case below) ends
// each time with 0 and leaves no thread of its own behind.
TEST(InstallerQuitTest, QuittingWhileThePageWaitsEndsTheProcess) {
  namespace fs = std::filesystem;
  const fs::path app_resources = fs::path(ZOLT_PINST_APP).parent_path().parent_path() / "Resources";
  const std::string dir = zolt::test::make_temp_dir("quit");
  const std::string contents = dir + "/Inst.app/Contents";
  fs::create_directories(contents + "/MacOS");
  fs::create_directories(contents + "/Resources");
  std::error_code ec;
  fs::create_hard_link(fs::read_symlink("/proc/self/exe"), contents + "/MacOS/Inst", ec);
  if (ec) {
    fs::copy_file(fs::read_symlink("/proc/self/exe"), contents + "/MacOS/Inst");
  }
  for (const fs::directory_entry& e : fs::directory_iterator(app_resources)) {
    fs::create_symlink(e.path(), contents + "/Resources/" + e.path().filename().string());
  }
  const ProgramRun r = run_argv({ contents + "/MacOS/Inst", "--gtest_filter=InstallerQuitTest.DISABLED_Child",
                                  "--gtest_also_run_disabled_tests" },
                                { "ZOLT_PINST_QUIT_CHILD=1" });
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
}

// A widget whose deferred layouts are counted.
struct CountedLayout : kiva::WidgetEmbedderBase {
  int nbr_layouts = 0;
  void do_layout() override { ++nbr_layouts; }
};

// A timer of the main event loop plays the user: once the script has waited for a click a
// moment (the page is up), it quits the way it was told to. Meanwhile it asks for a widget's
// layout: the toolkit lays widgets out at the end of the GUI loop's passes while the installer
// runs.
struct QuitDriver {
  std::string how;
  int waited = 0;
  int after = 0;
  bool quit_flag = false;
  bool layout_flag = false;
  CountedLayout widget;

  static void fire(EventLoopTimerRef /*timer*/, void* data_ptr) {
    QuitDriver& d = *static_cast<QuitDriver*>(data_ptr);
    // A quit that ends nothing fails the case in place of hanging it (2,000 fires: 20 s).
    if (d.quit_flag && ++d.after == 2000) {
      ADD_FAILURE() << d.how << ": the quit did not end the installer";
      Application::use_instance().quit();
    }
    Engine* const engine_ptr = Application::use_instance().get_engine();
    // Asked for once the engine runs: the script's requests make the GUI loop's passes.
    if (engine_ptr != nullptr && !d.layout_flag) {
      d.layout_flag = true;
      kiva::WidgetLayoutManager::use_instance().request_layout(d.widget);
    }
    if (d.quit_flag || engine_ptr == nullptr || !engine_ptr->is_waiting_signal()
        || engine_ptr->get_current_window() == nullptr || ++d.waited < 20) {
      return;
    }
    EXPECT_EQ(d.widget.nbr_layouts, 1) << d.how << ": the layout asked for when the engine started";
    d.quit_flag = true;
    const WindowRef w = engine_ptr->get_current_window()->get_system_window()->get_system_window();
    if (d.how == "button") {
      platform::carbon::move_mouse_to(w, 68, 392);
      platform::carbon::press_mouse(w, kEventMouseButtonPrimary);
      platform::carbon::release_mouse(w, kEventMouseButtonPrimary);
      return;
    }
    const platform::carbon::MenuBarRecord bar = platform::carbon::menu_bar();
    for (size_t i = 0; i < bar.application.items.size(); ++i) {
      if (bar.application.items[i].command == kHICommandQuit) {
        platform::carbon::choose_menu_item(bar.application.ref, MenuItemIndex(i + 1));
      }
    }
  }
};

// The threads of this process but the calling one: their names, by their ids.
std::map<std::string, std::string> other_threads() {
  std::map<std::string, std::string> names;
  const std::string self = std::to_string(long(::syscall(SYS_gettid)));
  for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator("/proc/self/task")) {
    const std::string tid = e.path().filename().string();
    if (tid != self) {
      std::string name = zolt::test::read_all((e.path() / "comm").string());
      names[tid] = name.substr(0, name.find('\n'));
    }
  }
  return names;
}

// A thread's name without the number that tells the threads of one pool apart.
std::string thread_pool_name(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') {
    --end;
  }
  return name.substr(0, end);
}

// The child of the case above (skipped unless it is that child).
TEST(InstallerQuitTest, DISABLED_Child) {
  if (std::getenv("ZOLT_PINST_QUIT_CHILD") == nullptr) {
    GTEST_SKIP() << "only as the child of QuittingWhileThePageWaitsEndsTheProcess";
  }
  // V8's workers and Mesa's threads (its rasteriser's, its compiler's, its shader cache's) live
  // as long as the process once a first script has run and a first window has drawn: the first
  // run counts them in. Each later run must leave nothing more behind.
  int run = 0;
  for (const char* how_0 : { "button", "button", "menu" }) {
    const std::string how = how_0;
    const std::map<std::string, std::string> before = other_threads();
    QuitDriver driver;
    driver.how = how;
    EventLoopTimerRef timer = nullptr;
    ASSERT_EQ(InstallEventLoopTimer(GetMainEventLoop(), 0.01, 0.01, &QuitDriver::fire, &driver, &timer), noErr);
    EXPECT_EQ(installer_main(), 0);
    RemoveEventLoopTimer(timer);
    EXPECT_TRUE(driver.quit_flag) << how << ": the page never waited";
    kiva::WidgetLayoutManager::use_instance().cancel_layout(driver.widget);
    // The run's log, in this process's temporary home: the script ran to its end after the
    // button, was ended after the menu's Quit.
    const std::string log = zolt::test::read_all(test::installer_log_path(std::getenv("HOME")));
    EXPECT_NE(log.find(how == "button" ? "V8: installer closed at page 0" : "script terminated"), std::string::npos)
      << how << "\n" << log;
    EXPECT_EQ(log.find("event dropped"), std::string::npos) << log;
    if (run++ > 0) {
      // A thread joined at the quit can still be listed for a moment while the kernel ends it
      // (on a loaded machine, with its name already gone): one left behind stays listed. A pool
      // that was running before the run may grow a thread while it is busy (Mesa's shader cache
      // writers, "disk$0", "disk$1", …): the same name but for its number is that pool's, not
      // the run's.
      std::set<std::string> pools;
      for (const auto& [tid, name] : before) {
        pools.insert(thread_pool_name(name));
      }
      std::vector<std::string> left;
      for (int tries = 0; tries < 200; ++tries) {
        left.clear();
        for (const auto& [tid, name] : other_threads()) {
          if (before.count(tid) == 0 && pools.count(thread_pool_name(name)) == 0) {
            left.push_back(name + " " + tid);
          }
        }
        if (left.empty()) {
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_EQ(left, std::vector<std::string>()) << how;
    }
  }
}

#endif  // __SANITIZE_THREAD__

#endif

}  // namespace
}  // namespace zolt::pinst
