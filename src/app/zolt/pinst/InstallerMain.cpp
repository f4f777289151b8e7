#include "zolt/pinst/InstallerMain.h"
#include "zolt/pinst/Application.h"
#include "zolt/pinst/SystemReport.h"
#include "zolt/task/Clock.h"
#include "zolt/task/EventProvider.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"
#include "zolt/txt/Print.h"
#include "zolt/zdbg/LogMgr.h"

#include "platform/carbon/Processes.h"

namespace zolt::pinst {

int installer_main() {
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
    Application::use_instance().run();
    status = Application::use_instance().has_failed() ? 1 : 0;
    task::RunLoopManager::use_instance().pop_current(loop);
    task::Clock::use_instance().release();
    loop.release();
    task::EventProvider::use_instance().release();
  } catch (...) {
  }
  return status;
}

}  // namespace zolt::pinst
