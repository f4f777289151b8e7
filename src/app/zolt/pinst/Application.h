// The installer application: starts the video thread and the engine thread, runs the GUI loop
// until the engine (after its boot script) or the user asks to quit, then ends both.
#pragma once

#include "zolt/util/SingletonBase.h"

#include <memory>

namespace zolt::pinst {

class Engine;

class Application : public util::SingletonBase<Application> {
public:
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The whole installer, on the main thread.
  void run();
  // From any thread: asks the GUI loop to stop.
  void quit();
  // Main thread: an alert of the installer with one button, shown and answered.
  static void alert(const char* message_0, const char* button_0);
  // After run(): its engine's boot script failed (InstallerMain then exits with 1).
  bool has_failed() const { return _failed_flag; }
  // GUI thread: the engine while run() runs the GUI loop; null otherwise.
  Engine* get_engine() const { return _engine_aptr.get(); }

private:
  std::unique_ptr<Engine> _engine_aptr;
  bool _failed_flag = false;
};

}  // namespace zolt::pinst
