#include "zolt/pinst/InstallerMain.h"
#include "zolt/kiva/widget/WidgetLayoutManager.h"
#include "zolt/pinst/Application.h"
#include "zolt/pinst/SystemReport.h"
#include "zolt/task/Clock.h"
#include "zolt/task/EventProvider.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"
#include "zolt/txt/Print.h"
#include "zolt/zdbg/LogMgr.h"

#include "platform/carbon/Folders.h"
#include "platform/carbon/Processes.h"
#include "platform/carbon/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace zolt::pinst {

namespace {

// The run's lock: a file beside the user's installer log, locked while the installer runs, so
// that a second installer of the same user neither installs beside it nor starts its log
// anew. -1 when another holds it; -2 when there is no lock to take (then the run goes on).
int take_run_lock() {
  FSRef ref;
  UInt8 path[4096];
  if (FSFindFolder(kUserDomain, kLogsFolderType, kCreateFolder, &ref) != noErr
      || FSRefMakePath(&ref, path, sizeof(path)) != noErr) {
    return -2;
  }
  const std::string folder = std::string(reinterpret_cast<const char*>(path)) + "/ZoltWerks";
  ::mkdir(folder.c_str(), 0755);
  const std::string lock = folder + "/ZoltWerks Plugin Installer.lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return -2;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return (err == EWOULDBLOCK) ? -1 : -2;
  }
  return fd;
}

}  // namespace

int installer_main() {
  const int lock_fd = take_run_lock();
  if (lock_fd == -1) {
    Application::alert("The installer is already running. Finish or quit it, then start the installer again if you need to.",
                       "Quit");
    return 1;
  }
  const int status = installer_run();
  if (lock_fd >= 0) {
    ::close(lock_fd);
  }
  return status;
}

int installer_run() {
  ProcessSerialNumber psn;
  if (GetCurrentProcess(&psn) == noErr) {
    SetFrontProcess(&psn);
  }

  zdbg::LogMgr::Config config;
  config.print_level = true;
  config.print_file = false;
  config.print_function = false;
  config.print_line = false;
  config.print_module = false;
  config.indent_threads = true;
  config.thread_indent = 20;
  zdbg::LogMgr::create_as_util_library_logs("ZoltWerks", "ZoltWerks Plugin Installer.log.txt", config);

  {
    SystemReport::Values values;
    SystemReport::query(values);
    txt::out::Print report;
    SystemReport::print(report, values);
    const std::string& text = report;
    zdbg::LogMgr::use_instance().write(zdbg::Debugger::Level_NONE, text.c_str(), "", "", -1);
  }

  int status = 0;
  try {
    task::RunLoopGui& loop = task::RunLoopGui::use_instance();
    task::RunLoopManager::use_instance().push_current(loop);
    // The toolkit's deferred widget layouts run at the end of the GUI loop's passes.
    kiva::WidgetLayoutManager::use_instance().init();
    Application::use_instance().run();
    status = Application::use_instance().has_failed() ? 1 : 0;
    kiva::WidgetLayoutManager::use_instance().restore();
    task::RunLoopManager::use_instance().pop_current(loop);
    task::Clock::use_instance().release();
    loop.release();
    task::EventProvider::use_instance().release();
  } catch (...) {
  }
  return status;
}

}  // namespace zolt::pinst
