#pragma once
// Effect section: the pane manager, the on-screen keyboard section and a numeric editor.

#include <GuiKeyboardDevud.h>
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
  GuiKeyboardDevud& use_keyboard() { return _gui_keyboard; }
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _gui_keyboard.use_kbd_mgr(); }
  // Nothing changes on screen in this edition.
  void notify_param_modulated(bool) {}

  void change_time_unit(const rezi::TimeUnit& unit) { _gui_pane.change_time_unit(unit); }
  void change_freq_unit(const rezi::FreqUnit& unit) { _gui_pane.change_freq_unit(unit); }
  void notify_delay_link(bool flag) { _gui_pane.notify_delay_link(flag); }
  void notify_freq_link(bool flag) { _gui_pane.notify_freq_link(flag); }
  void notify_band_path_changed() { _gui_pane.notify_band_path_changed(); }
  void set_ui_level_expert(bool flag) { _gui_pane.set_ui_level_expert(flag); }

private:
  GuiPane _gui_pane;
  GuiKeyboardDevud _gui_keyboard;
};
