#pragma once
// Tess section: mode, offset and morph-time knobs, MIDI channel and sensitivity menus.

#include "GuiPart.h"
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

private:
  direzi::MenuList _menu_list;
};
