/*
 * Edits go to the host bridge under the index kept by associate_param, so set_host and
 * associate_param have to come before the control's first edit.
 */
#include "rezi/ListenerBase.h"

#include "direzi/ControlInterface.h"
#include "rezi/HostGuiInterface.h"
#include "rezi/MetaControlTpl.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

bool ListenerBase::can_num_val_be_changed(int priority) { return get_host()->is_param_free(_param_index, priority); }

bool ListenerBase::reserve_num_val(int priority) { return get_host()->reserve_param(_param_index, priority); }

void ListenerBase::release_num_val(int priority) { get_host()->release_param(_param_index, priority); }

// The host receives the value as a float, while the caller gets its double back unrounded.
double ListenerBase::change_num_val_user(double val, int priority) {
  get_host()->set_param(_param_index, float(val), priority);
  return val;
}

void ListenerBase::associate_param(int index, NormalizedParamInterface& param) {
  _param_index = index;
  _param_ptr = &param;
}

void ListenerBase::update_display() { show_param_val(use_ci(), _param_ptr); }

}  // namespace rezi
