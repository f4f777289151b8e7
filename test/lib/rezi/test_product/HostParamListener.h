#pragma once

#include "direzi/DefaultEventListener.h"
#include "rezi/HostGuiInterface.h"

// A control's listener that passes user edits of a parameter to the host, held while the
// control reserves it; while it sets the parameter, editing holds the parameter's index, so
// that the editor does not show the host's echo back on the control being edited.
class HostParamListener : public direzi::DefaultEventListener {
public:
  HostParamListener(rezi::HostGuiInterface& host, int index, int& editing) : _host(host), _index(index), _editing(editing) {}

  bool can_num_val_be_changed(int priority) override { return priority <= 1 || _host.is_param_free(_index, priority); }
  bool reserve_num_val(int priority) override { return _host.reserve_param(_index, priority); }
  void release_num_val(int priority) override { _host.release_param(_index, priority); }
  double change_num_val_user(double val, int priority) override {
    const int saved = _editing;
    _editing = _index;
    _host.set_param(_index, float(val), priority);
    _editing = saved;
    return val;
  }

private:
  rezi::HostGuiInterface& _host;
  int _index;
  int& _editing;
};
