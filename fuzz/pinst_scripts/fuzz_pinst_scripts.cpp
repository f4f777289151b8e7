// Random install scripts against the natives: each input is a boot script run by the binding of
// an engine that is stopped, so every request that waits is answered at once and sleeps return.
// The heap is the binding's bounded one; a watchdog terminates a script after a second. The
// scripts' installs and erasures stay inside a temporary folder, which is also the home, the XDG
// folders and the temporary folder of the run.
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/V8Wrapper.h"
#include "zolt/zdbg/LogMgr.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <stdlib.h>

namespace {

int drop_log(int /*cmd*/, void* /*data_ptr*/) { return 0; }

class Watchdog {
public:
  Watchdog() : _thread([this] { watch(); }) { _thread.detach(); }
  void arm() {
    std::lock_guard<std::mutex> lock(_mutex);
    _deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    _armed_flag = true;
    _cond.notify_all();
  }
  void disarm() {
    std::lock_guard<std::mutex> lock(_mutex);
    _armed_flag = false;
  }

private:
  void watch() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
      if (!_armed_flag) {
        _cond.wait(lock);
      } else if (_cond.wait_until(lock, _deadline) == std::cv_status::timeout && _armed_flag
                 && std::chrono::steady_clock::now() >= _deadline) {
        zolt::pinst::V8Wrapper::use_instance().terminate();
        _armed_flag = false;
      }
    }
  }
  std::mutex _mutex;
  std::condition_variable _cond;
  std::chrono::steady_clock::time_point _deadline;
  bool _armed_flag = false;
  std::thread _thread;
};

// Made before the engine, whose folders it sets.
struct Confinement {
  Confinement() {
    char dir_0[] = "/tmp/zolt-fuzz-pinst-XXXXXX";
    if (::mkdtemp(dir_0) == nullptr) {
      std::abort();
    }
    root = dir_0;
    for (const char* name_0 : { "HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR" }) {
      ::setenv(name_0, root.c_str(), 1);
    }
  }
  std::string root;
};

struct World {
  World() {
    zolt::zdbg::LogMgr::create_as_plugin("fuzz", &drop_log);
    if (!engine.use_install_sequence().set_root_path(confinement.root)) {
      std::abort();
    }
    engine.stop();
  }
  Confinement confinement;
  zolt::pinst::Engine engine;
  Watchdog watchdog;
};

}  // namespace

extern "C" const char* __ubsan_default_options() { return "suppressions=" ZOLT_UBSAN_V8_SUPP; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* const world = new World;
  const std::string text(reinterpret_cast<const char*>(data), size);
  world->watchdog.arm();
  zolt::pinst::V8Wrapper::use_instance().run_boot(text);
  world->watchdog.disarm();
  zolt::pinst::V8Wrapper::use_instance().allow();
  return 0;
}
