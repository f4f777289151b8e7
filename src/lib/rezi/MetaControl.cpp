#include "rezi/MetaControl.h"

#include "direzi/ControlInterface.h"
#include "rezi/ListenerBase.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

void MetaControl::connect(direzi::ControlInterface& ctrl, ListenerBase& listener) {
  _ctrl_ptr = &ctrl;
  _listener_ptr = &listener;
  if (ctrl.get_listener() != &listener) ctrl.set_listener(&listener);
}

bool MetaControl::set_param(double val, int priority) {
  if (!is_connected()) return false;
  return _ctrl_ptr->set_val_auto(val, priority);
}

void MetaControl::update_param() {
  if (!is_connected()) return;
  _ctrl_ptr->set_val_auto(double(use_param()->get_val_norm()), 1);
}

NormalizedParamInterface* MetaControl::use_param() const {
  return _listener_ptr != nullptr ? _listener_ptr->use_param() : nullptr;
}

bool MetaControlList::set_param(int index, double val, int priority) {
  if (index < 0 || std::uint64_t(index) >= size()) return false;
  return (*this)[std::uint64_t(index)].set_param(val, priority);
}

}  // namespace rezi
