// What the keyboard section takes from the window object, apart from its own sources so that
// these serve any skin, group and knobs without the window.

#include <FBTessalyGui.h>
#include <FBTessalyGuiData.h>
#include <FbtGuiLayout.h>
#include <FbtHPGuiMgr.h>
#include <GuiKeyboard.h>
#include <GuiTessaly.h>

#include "synquell/FBTessalyDsp.h"

int GuiKeyboard::init(FBTessalyGui& gui, rezi::MidiReceiverInterface& receiver) {
  set_gui(gui);
  // std::bad_cast for another DSP: the key LEDs would have nothing to show.
  FBTessalyDsp& dsp = gui.use_dsp();
  return init(gui.get_host(), receiver, dsp.use_led_mgr());
}

int GuiKeyboard::build() {
  FBTessalyGui& gui = *_gui_ptr;
  GuiTessaly& tess = gui.use_data()._gui_tessaly;
  return build({gui.use_ctrl_setup(), gui, gui.use_gui_layout().use_cgi(CGI_KBD), tess.use_ctrl_mode(),
                tess.use_ctrl_offset(), gui.use_hp_gui_mgr(), gui.use_timer_multi_client_fast()});
}
