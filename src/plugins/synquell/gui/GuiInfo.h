#pragma once
// Information section: setup menu, pane selector, texts.

#include "GuiPart.h"

class GuiInfo : public GuiPart {
public:
  int init(FBTessalyGui& gui);
  int build();
  // Fills the setup menu once the whole window is built.
  int post_build();
  void restore();
  void update_menu_items();
};
