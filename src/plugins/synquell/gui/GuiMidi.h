#pragma once
// MIDI-modulation section: one modulation group per registered parameter.

#include "GuiPart.h"
#include "basic/SharedPtr.h"

namespace rezi {
class NumParamMgrInterface2;
}

class GuiMidi : public GuiPart {
public:
  int init(FBTessalyGui& gui);
  int build();
  void restore();
  // A new command bound to the modulation group of that host index; empty when the index has
  // no group.
  basic::SharedPtr<rezi::NumParamMgrInterface2> create_cmd_for_main_param(int index);
  basic::SharedPtr<rezi::NumParamMgrInterface2> create_cmd_for_mod_param(int index);
};
