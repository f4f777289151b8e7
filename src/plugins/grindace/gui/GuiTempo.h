#pragma once
// The tempo page: a spin and a text box for the effect's own tempo (parameter 0). The spin is in
// the middle group, and the box enabled and editable, only while the host gives no tempo
// (its "can_tempo" is 0).

#include "GuiPart.h"
#include "TempoListeners.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"

class GrindaceGui;

class GuiTempo : public GuiPart {
public:
  int init(GrindaceGui& gui);
  int build();
  void restore() {}
  // Asks the host and shows or hides the spin accordingly.
  void check_tempo_ctrl();
  // Any answer but 0 (NaN too) means the host gives the tempo.
  bool check_host_can_tempo();

  direzi::Spin& use_spin() { return _spin_tempo; }
  direzi::TextBox& use_tb() { return _tb_tempo; }
  TempoCtrlListener& use_tempo_listener() { return _tempo_listener; }
  TempoTextBoxListener& use_tb_listener() { return _tb_tempo_listener; }
  bool is_tempo_ctrl_shown() const { return _tempo_ctrl_shown; }
  bool get_host_can_tempo() const { return _host_can_tempo; }

private:
  direzi::Spin _spin_tempo;
  TempoCtrlListener _tempo_listener;
  direzi::TextBox _tb_tempo;
  TempoTextBoxListener _tb_tempo_listener;
  bool _host_can_tempo = false;
  bool _tempo_ctrl_shown = false;
};
