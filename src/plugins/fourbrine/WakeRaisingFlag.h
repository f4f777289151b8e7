#pragma once

#include "rezi/NotificationFlag.h"
#include "rezi/ParamWake.h"

namespace fourbrine {

// A change flag whose raising also raises a wake, after the flag itself is up: a pass that
// finds the wake as it left it has seen every raise of the flag before, and a flag raised
// after the wake of its value was taken brings a raise of its own.
class WakeRaisingFlag : public rezi::NotificationFlag {
public:
  // At set-up, before the flag is raised on another thread.
  void set_wake(rezi::ParamWake* wake) { _wake = wake; }

protected:
  void do_set() override {
    if (_wake != nullptr) _wake->raise();
  }

private:
  rezi::ParamWake* _wake = nullptr;
};

}  // namespace fourbrine
