#pragma once
// One parameter's control and listener, for the host parameters and the hidden ones alike.
// Changes from outside the GUI reach the control as automatic changes, so they are never sent
// back. KEEP_FIRST: a listener that is already the control's first one keeps the others.

#include "direzi/ControlInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

// The control shows the parameter's current value as a refresh (priority 1).
inline void show_param_val(direzi::ControlInterface* ctrl, const NormalizedParamInterface* param) {
  if (ctrl != nullptr && param != nullptr) ctrl->set_val_auto(double(param->get_val_norm()), 1);
}

template <class L, bool KEEP_FIRST>
class MetaControlTpl {
public:
  virtual ~MetaControlTpl() = default;

  void connect(direzi::ControlInterface& ctrl, L& listener) {
    _ctrl_ptr = &ctrl;
    _listener_ptr = &listener;
    if (!KEEP_FIRST || ctrl.get_listener() != &listener) ctrl.set_listener(&listener);
  }
  bool is_connected() const { return _ctrl_ptr != nullptr && _listener_ptr != nullptr; }
  // False when a listener refused the change or nothing is connected.
  bool set_param(double val, int priority) { return is_connected() && _ctrl_ptr->set_val_auto(val, priority); }
  void update_param() {
    if (is_connected()) show_param_val(_ctrl_ptr, use_param());
  }
  NormalizedParamInterface* use_param() const { return _listener_ptr != nullptr ? _listener_ptr->use_param() : nullptr; }
  direzi::ControlInterface* use_control() const { return _ctrl_ptr; }
  L* use_listener() const { return _listener_ptr; }

private:
  direzi::ControlInterface* _ctrl_ptr = nullptr;
  L* _listener_ptr = nullptr;
};

}  // namespace rezi
