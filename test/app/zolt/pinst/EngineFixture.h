// What the engine and binding tests share: the installer log's lines caught in memory, the GUI
// run loop current on the main thread, and scripts run on a thread of their own against an
// engine whose requests the main loop answers.
#pragma once

#include "zolt/kival/Application.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/task/RunLoopManager.h"
#include "zolt/zdbg/LogMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zolt::pinst::test {

class LogLines {
public:
  static LogLines& use() {
    static LogLines lines;
    return lines;
  }
  static int catch_log(int cmd, void* data_ptr) {
    if (cmd == zdbg::LogMgr::Command_LOG) {
      const auto* rec = static_cast<zdbg::LogMgr::PluginLogRecord*>(data_ptr);
      std::lock_guard<std::mutex> lock(use()._mutex);
      use()._line_arr.emplace_back(rec->_msg_0);
    }
    return 0;
  }
  std::vector<std::string> take() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> r;
    r.swap(_line_arr);
    return r;
  }

private:
  std::mutex _mutex;
  std::vector<std::string> _line_arr;
};

// The lines of the script's console ("V8: " removed), in order.
inline std::vector<std::string> console_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> r;
  for (const std::string& l : lines) {
    if (l.compare(0, 4, "V8: ") == 0) {
      r.push_back(l.substr(4));
    }
  }
  return r;
}

inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) {
      return true;
    }
  }
  return false;
}

class EngineFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite() { zdbg::LogMgr::create_as_plugin("pinst test", &LogLines::catch_log); }
  void SetUp() override {
    task::RunLoopManager::use_instance().push_current(task::RunLoopGui::use_instance());
    LogLines::use().take();
  }
  void TearDown() override {
    task::RunLoopManager::use_instance().pop_current(task::RunLoopGui::use_instance());
    task::RunLoopGui::use_instance().release();
  }

public:
  // Runs work on a thread of its own while the main thread runs the GUI loop; the loop ends
  // when the work has. Returns the log lines written meanwhile.
  static std::vector<std::string> on_engine_thread(const std::function<void()>& work) {
    std::thread t([&] {
      work();
      kival::Application::use_instance().request_quit();
    });
    kival::Application::use_instance().run();
    t.join();
    return LogLines::use().take();
  }

  // A boot script run by the binding of a fresh engine; the log lines written meanwhile.
  static std::vector<std::string> boot_lines(const std::string& text) {
    Engine engine;
    const std::vector<std::string> lines = on_engine_thread([&] { V8Wrapper::use_instance().run_boot(text); });
    engine.stop();
    return lines;
  }
  // The same, its console lines only.
  static std::vector<std::string> run_script(const std::string& text) { return console_lines(boot_lines(text)); }
};

}  // namespace zolt::pinst::test
