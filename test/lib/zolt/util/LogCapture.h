// Test helper: routes the debug-log manager to a callback that keeps the messages, so that a
// test can check what was logged.
#pragma once

#include "zolt/zdbg/LogMgr.h"

#include <mutex>
#include <string>
#include <vector>

namespace zolt::test {

class LogCapture {
public:
  LogCapture() {
    zdbg::LogMgr::create_as_plugin("test", &LogCapture::callback);
    clear();
  }

  static std::vector<std::string> messages() {
    std::lock_guard<std::mutex> lock(mutex());
    return store();
  }

  // How many of the messages contain the text.
  static int count_containing(const std::string& text) {
    int n = 0;
    for (const std::string& m : messages()) {
      n += m.find(text) != std::string::npos;
    }
    return n;
  }

  static void clear() {
    std::lock_guard<std::mutex> lock(mutex());
    store().clear();
  }

private:
  static int callback(int cmd, void* data_ptr) {
    if (cmd == zdbg::LogMgr::Command_LOG && data_ptr != nullptr) {
      const auto* rec = static_cast<const zdbg::LogMgr::PluginLogRecord*>(data_ptr);
      std::lock_guard<std::mutex> lock(mutex());
      store().push_back(rec->_msg_0 != nullptr ? rec->_msg_0 : "");
    }
    return 0;
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& store() {
    static std::vector<std::string> s;
    return s;
  }
};

}  // namespace zolt::test
