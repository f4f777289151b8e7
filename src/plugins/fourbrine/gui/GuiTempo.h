#pragma once
// The tempo section: the tempo value, the spin while the host gives no tempo, the time-unit
// and frequency-unit switches and the expert switch (which shows the path and block panes).

#include <GuiBand.h>
#include <GuiPart.h>
#include <VuMeterListeners.h>

#include "direzi/FlipFlop.h"
#include "direzi/Spin.h"
#include "direzi/TextBox.h"
#include "rezi/TempoListeners.h"
#include "rezi/TempoTextBoxListener.h"

class FourbrineGui;

class GuiTempo : public GuiSection {
public:
  using TempoCtrlListener = rezi::TempoCtrlListener<FourbrineGui, GuiPart>;
  using TempoTextBoxListener = rezi::TempoTextBoxListener<FourbrineGui, GuiPart>;
  using TempoUnitListener = rezi::TempoUnitListener<FourbrineGui, GuiPart, true>;

  // The edition's places, sizes, spin pictures and colour.
#include <GuiTempoEdition.h>

  int init(FourbrineGui& gui) override;
  int build() override;
  // Run again at every open.
  void open_section() override;

  // The spin and a typed tempo only while the host gives none ("can_tempo" not above 0).
  void check_tempo_ctrl();
  // The expert panes as the expert switch stands.
  void check_expert_ctrl();

  // For the tests.
  bool is_manual_shown() const { return _manual_flag; }
  direzi::Spin& use_spin() { return _spin; }
  direzi::TextBox& use_val_tb() { return _val_tb; }
  direzi::FlipFlop& use_time_unit_ctrl() { return _time_unit_ff; }
  direzi::FlipFlop& use_freq_unit_ctrl() { return _freq_unit_ff; }
  direzi::FlipFlop& use_expert_ctrl() { return _expert_ff; }

private:
  // The build's shared steps: the spin in the edition's pictures and the tempo box; the
  // listeners and the spin's binding to the tempo parameter; the checks once the controls are in
  // their groups.
  void build_spin_and_tb();
  void connect_ctrls();
  void update_ctrls();

  direzi::Spin _spin;
  TempoCtrlListener _spin_listener;
  direzi::TextBox _val_tb;
  TempoTextBoxListener _tb_listener;
  direzi::FlipFlop _time_unit_ff;
  TempoUnitListener _time_unit_listener;
  direzi::FlipFlop _freq_unit_ff;
  FreqUnitListener _freq_unit_listener;
  direzi::FlipFlop _expert_ff;
  ExpertToggleListener _expert_listener;
  bool _host_tempo_flag = false;
  bool _manual_flag = false;
};
