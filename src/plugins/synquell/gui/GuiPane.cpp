#include "GuiPane.h"

int GuiPane::init(FBTessalyGui& gui) {
  _gui_ptr = &gui;
  return _pane_layout.init(gui);
}

int GuiPane::build() { return _pane_layout.build(); }

void GuiPane::restore() {}

void GuiPane::show_pane(int) {}

void GuiPane::change_time_unit(const rezi::TimeUnit&) {}

void GuiPane::change_freq_unit(const rezi::FreqUnit&) {}

void GuiPane::notify_delay_link(bool) {}

void GuiPane::notify_freq_link(bool) {}

void GuiPane::notify_band_path_changed() {}

void GuiPane::set_ui_level_expert(bool) {}
