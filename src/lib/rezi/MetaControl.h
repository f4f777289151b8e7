#pragma once
// The meta-controls of the host parameters: changes from outside the GUI (host, automation,
// MIDI, programs, the echo of a user edit) are shown without being sent back.

#include "basic/DynArray.h"
#include "rezi/ListenerBase.h"
#include "rezi/MetaControlTpl.h"

namespace rezi {

class MetaControl : public MetaControlTpl<ListenerBase, true> {};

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
