#pragma once
// A text box bound to a hidden parameter through the listener of its editing control: a
// validated entry (custom event 2) is scanned with that listener's parameter and moves its
// control as a user edit with priority 200; text that does not scan shows the current value
// again. Without a control listener nothing happens.

#include "rezi/HPListenerBase.h"

class HPTbListener : public rezi::HPListenerBase {
public:
  void set_ctrl_listener(rezi::HPListenerBase& listener) { _ctrl_listener_ptr = &listener; }
  void send_custom_event(long type, void* data_ptr) override;

private:
  rezi::HPListenerBase* _ctrl_listener_ptr = nullptr;
};
