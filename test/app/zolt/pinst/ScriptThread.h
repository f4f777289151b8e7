// A script (or any work standing for one) on a thread of its own while the main thread serves
// its requests, pass by pass, until a condition holds.
#pragma once

#include "zolt/pinst/V8Wrapper.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zolt::pinst::test {

class ScriptThread {
public:
  virtual ~ScriptThread() = default;

  void start_work(std::function<void()> work) {
    _thread = std::thread([this, work = std::move(work)] {
      work();
      _done_flag.store(true);
    });
  }
  void start_boot(const std::string& boot) {
    start_work([boot] { V8Wrapper::use_instance().run_boot(boot); });
  }
  // Serves passes until the condition holds or the work has ended (then the condition is asked
  // once more); false after the seconds given.
  bool serve_until(const std::function<bool()>& cond, int seconds) {
    const auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(seconds)) {
      const bool done_flag = _done_flag.load();
      serve_pass();
      if (cond() || done_flag) {
        return cond();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

protected:
  // One pass: the requests posted so far served (and what else the main thread does meanwhile).
  virtual void serve_pass() = 0;

  std::thread _thread;
  std::atomic<bool> _done_flag { false };
};

}  // namespace zolt::pinst::test
