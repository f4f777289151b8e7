// The preset and setup sections' bindings, which the two editions share: the preset manager and
// its bank folder, the setup menu.

#include <ClawmereGui.h>
#include <GuiPresets.h>
#include <GuiWeb.h>

#include "rezi/HostGuiInterface.h"

#include <string>

int GuiPresets::init(ClawmereGui& gui) {
  set_gui(gui);
  const int n = _preset_mgr.get_nbr_presets();
  direzi::ControlInterface* mem_arr[NBR_PRESETS];
  for (int i = 0; i < NBR_PRESETS && i < n; ++i) mem_arr[i] = &_button_arr[i];
  _preset_mgr.init(gui, &_prog_st_ld, mem_arr, _store, _button_arr[LOAD_BUTTON], _button_arr[SAVE_BUTTON], _fade,
                   _fade_tb, "default_preset_bank");
  if (rezi::HostGuiInterface* host = gui.get_host()) {
    const std::string dir = host->get_plugin_dir();
    if (!dir.empty()) _preset_mgr.set_bank_dir(dir.c_str());
  }
  return 0;
}

void GuiPresets::restore() { _preset_mgr.restore(); }

int GuiWeb::init(ClawmereGui& gui) {
  set_gui(gui);
  return 0;
}

void GuiWeb::post_build() {
  ClawmereGui& gui = *use_gui();
  _setup_mgr.init(gui, gui.use_mcl(), _button, _web_site_jump, true, false);
}
