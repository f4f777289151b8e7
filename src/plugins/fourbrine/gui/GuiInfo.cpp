/*
 * Builds the setup button and fills the setup menu. The button comes first, in build, because
 * init_setup_menu, run from post_build, hands it to the setup manager.
 */
#include <GuiInfo.h>

#include <FourbrineGui.h>

#include "direzi/Coord2D.h"
#include "direzi/Rect.h"

void GuiInfo::build_setup_button() {
  FourbrineGui& gui = *use_gui();
  _setup_button.set_nbr_button_frames(2);
  _setup_button.set_button_pic(0, gui.get_pic(SETUP_PIC_ARR_0[0]));
  _setup_button.set_button_pic(1, gui.get_pic(SETUP_PIC_ARR_0[1]));
  _setup_button.set_transition_time(0.5);
  _setup_button.set_box(direzi::Rect(0, 0, SETUP_W, SETUP_H));
  _setup_button.set_rel_coord(direzi::Coord2D(SETUP_X, SETUP_Y));
  gui.use_tempo_cgi()->push_back(_setup_button);
}

int GuiInfo::init_setup_menu() {
  FourbrineGui& gui = *use_gui();
  rezi::SetupMgr& setup = gui.use_setup_mgr();
  // A failure here does not stop the steps below; the code is only kept for the caller.
  const int ret = setup.init(gui, gui.use_mcl(), _setup_button, _web_jump, true, false);
  setup.add_menu_entry(_delimiter);
  // The listener gets its oscilloscope manager before the entry that uses it joins the menu.
  _osc_listener.set_osc_mgr(*gui.use_oscillo_mgr());
  _osc_item.set_listener(_osc_listener);
  _osc_item.set_checkable(true);
  _osc_item.set_check(gui.use_oscillo_mgr()->is_display_enabled());
  setup.add_menu_entry(_osc_item);
  return ret;
}
