// The information section of this edition: the setup button and its menu.
#include <GuiInfo.h>

int GuiInfo::build() {
  build_setup_button();
  return 0;
}

int GuiInfo::post_build() { return init_setup_menu(); }

void GuiInfo::notify_show_expert_pane(bool) {}
