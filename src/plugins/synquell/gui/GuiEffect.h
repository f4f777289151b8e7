#pragma once
// Effect section: the pane manager and the edition's on-screen keyboard section
// (GuiEffectEdition.h). The selected parameter's modulation state goes to the pane manager's
// background switcher (in the standard edition it switches the lower background of the oscillator
// and effect panes).

#include <GuiEffectEdition.h>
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
  GuiEffectKeyboard& use_keyboard() { return _gui_keyboard; }
  rezi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _gui_keyboard.use_kbd_mgr(); }
  void notify_param_modulated(bool flag) { _gui_pane.notify_param_modulated(flag); }

  void change_time_unit(const rezi::TimeUnit& unit) { _gui_pane.change_time_unit(unit); }
  void change_freq_unit(const rezi::FreqUnit& unit) { _gui_pane.change_freq_unit(unit); }
  void notify_delay_link(bool flag) { _gui_pane.notify_delay_link(flag); }
  void notify_freq_link(bool flag) { _gui_pane.notify_freq_link(flag); }
  void notify_band_path_changed() { _gui_pane.notify_band_path_changed(); }
  void set_ui_level_expert(bool flag) { _gui_pane.set_ui_level_expert(flag); }

private:
  GuiPane _gui_pane;
  GuiEffectKeyboard _gui_keyboard;
};
