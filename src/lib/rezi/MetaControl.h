#pragma once
// One parameter's control and listener. Changes from outside the GUI (host, automation, MIDI,
// programs, the echo of a user edit) reach the control as automatic changes, so they are never
// sent back.

#include "basic/DynArray.h"

namespace direzi {
class ControlInterface;
}

namespace rezi {

class ListenerBase;
class NormalizedParamInterface;

class MetaControl {
public:
  virtual ~MetaControl() = default;

  // The listener becomes the control's only listener unless it is its first one already.
  void connect(direzi::ControlInterface& ctrl, ListenerBase& listener);
  bool is_connected() const { return _ctrl_ptr != nullptr && _listener_ptr != nullptr; }
  // False when a listener refused the change or nothing is connected.
  bool set_param(double val, int priority);
  // Shows the parameter's current value with priority 1.
  void update_param();
  NormalizedParamInterface* use_param() const;
  direzi::ControlInterface* use_control() const { return _ctrl_ptr; }
  ListenerBase* use_listener() const { return _listener_ptr; }

private:
  direzi::ControlInterface* _ctrl_ptr = nullptr;
  ListenerBase* _listener_ptr = nullptr;
};

// One meta-control per parameter index.
class MetaControlList : public basic::DynArray<MetaControl> {
public:
  // The product GUI's road for a winning change: an index outside the list or without a control
  // changes nothing.
  bool set_param(int index, double val, int priority);
};

// A control with its listener and editor, declared as one member of a product GUI. It links
// nothing itself.
template <class C, class M, class L>
class CtrlBundle {
public:
  C _ctrl;
  L _listener;
  M _mgr;
  int _param_index = -1;
};

}  // namespace rezi
