#pragma once
// Effect section of the standard edition: the pane manager and the on-screen keyboard section
// with its LED meters. The selected parameter's modulation state switches the lower background
// of the oscillator and effect panes.

#include <GuiKeyboard.h>
#include <GuiPane.h>
#include <GuiPart.h>

class GuiEffect : public GuiPart {
public:
  // The pane manager first, then the keyboard section with the DSP's MIDI receiver.
  int init(FBTessalyGui& gui);
  int build();
  void restore();

  PaneMgrInterface& use_pane_mgr() { return _gui_pane; }
  GuiPane& use_gui_pane() { return _gui_pane; }
  GuiKeyboard& use_keyboard() { return _gui_keyboard; }
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _gui_keyboard.use_kbd_mgr(); }
  void notify_param_modulated(bool flag) { _gui_pane.use_bkg_item_pic().show_mod_bkg(flag); }

  void change_time_unit(const rezi::TimeUnit& unit) { _gui_pane.change_time_unit(unit); }
  void change_freq_unit(const rezi::FreqUnit& unit) { _gui_pane.change_freq_unit(unit); }
  void notify_delay_link(bool flag) { _gui_pane.notify_delay_link(flag); }
  void notify_freq_link(bool flag) { _gui_pane.notify_freq_link(flag); }
  void notify_band_path_changed() { _gui_pane.notify_band_path_changed(); }
  void set_ui_level_expert(bool flag) { _gui_pane.set_ui_level_expert(flag); }

private:
  GuiPane _gui_pane;
  GuiKeyboard _gui_keyboard;
};
