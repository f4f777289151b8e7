#pragma once
// Tess section: mode, offset and morph-time knobs, MIDI channel and sensitivity menus.

#include "GuiPart.h"
#include "direzi/Knob.h"
#include "direzi/MenuList.h"

namespace rezi {
class TimeUnit;
}

class GuiTessaly : public GuiPart {
public:
  int init(FBTessalyGui& gui);
  int build();
  // The morph-time knob follows the window's time unit.
  void change_time_unit(const rezi::TimeUnit& unit);
  direzi::MenuList& use_menu_list() { return _menu_list; }
  direzi::Knob& use_ctrl_mode() { return _mode_knob; }
  direzi::Knob& use_ctrl_offset() { return _offset_knob; }

private:
  direzi::Knob _mode_knob;
  direzi::Knob _offset_knob;
  direzi::MenuList _menu_list;
};
