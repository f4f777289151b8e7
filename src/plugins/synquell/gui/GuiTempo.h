#pragma once
// Tempo section: the instrument's own tempo (parameter 0) in a spin and a text box, and the
// switches of the editor's time unit (seconds or beats) and frequency unit (Hertz or notes).
// While the host supplies the tempo the spin leaves the editor and the box only shows it.

#include <FreqUnitListener.h>
#include <GuiPart.h>
#include <GuiTempoEdition.h>
#include "direzi/DefaultEventListener.h"
#include "direzi/FlipFlop.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/ListenerBase.h"
#include "rezi/TempoTextBoxListener.h"

// The spin's parameter listener: every value shows its tempo in the box and carries the tempo
// to the time displays.
class TempoCtrlListener : public rezi::ListenerBase, public GuiPart {
public:
  void init(FBTessalyGui& gui, direzi::TextBox& tb) {
    set_gui(gui);
    _tb_ptr = &tb;
  }
  double change_num_val(double val, int priority) override;

private:
  direzi::TextBox* _tb_ptr = nullptr;
};

// The box: a validated tempo moves the spin as a user edit; text that holds no number puts the
// current tempo back.
using TempoTextBoxListener = rezi::TempoTextBoxListener<FBTessalyGui, GuiPart>;

// The time-unit flip-flop: 1 for beats (and milliseconds), 0 for seconds.
class TempoUnitListener : public direzi::DefaultEventListener, public GuiPart {
public:
  void init(FBTessalyGui& gui) { set_gui(gui); }
  void update_value();
  double change_num_val_user(double val, int priority) override;
};

class FbtGuiCtrlSetup;

namespace direzi {
class CtrlGroupItem;
}

// The layout constants, the group that takes the controls and their skin set-ups are each
// edition's own (GuiTempoEdition.h).
class GuiTempo : public GuiPart {
public:
  FBT_TEMPO_EDITION_PUBLIC

  int init(FBTessalyGui& gui);
  int build();
  // Asks the host whether it supplies the tempo and takes the spin out or puts it back.
  void check_tempo_ctrl();
  bool check_host_can_tempo();
  void restore() {}

  bool is_spin_shown() const { return _spin_shown_flag; }
  direzi::Spin& use_spin() { return _spin; }
  direzi::TextBox& use_tb() { return _tb; }
  direzi::FlipFlop& use_time_unit_ff() { return _time_unit_ff; }
  direzi::FlipFlop& use_freq_unit_ff() { return _freq_unit_ff; }

private:
  direzi::CtrlGroupItem& use_group();
  void setup_skin(FbtGuiCtrlSetup& setup);

  direzi::Spin _spin;
  TempoCtrlListener _spin_listener;
  direzi::TextBox _tb;
  TempoTextBoxListener _tb_listener;
  direzi::FlipFlop _time_unit_ff;
  TempoUnitListener _time_unit_listener;
  direzi::FlipFlop _freq_unit_ff;
  FreqUnitListener _freq_unit_listener;
  bool _host_can_tempo_flag = false;
  bool _spin_shown_flag = false;
};
